// Nesting through template instances: one depth limit over the whole chain,
// so no file can make the loader (or any later walk of the tree) recurse
// deeper than it.

#include "engine/data/Resources.hpp"
#include "engine/data/detail/TreeBuilder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

namespace fs = std::filesystem;

struct TemplateChainTest : ::testing::Test {
    // The process id and test name keep the folders of tests running in parallel apart, so one
    // cannot delete another's files.
    fs::path dir = fs::temp_directory_path() /
                   ("stormwing-chain-test-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TemplateChainTest() {
        // Clears what an interrupted run with the same process id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir / "templates");
    }
    ~TemplateChainTest() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the file is complete before a
    // loader opens it.
    void write_template(const std::string& name, const std::string& json) {
        std::ofstream(dir / "templates" / (name + ".json")) << json;
    }
    // T0 holds an instance of T1 as its child, T1 of T2, and so on.
    void write_chain(int length) {
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on "T" + string.
        auto name = [](int i) { return std::string("T").append(std::to_string(i)); };
        // The last file stays "{}" and ends the chain: length 3 writes T0 holding T1, T1 holding
        // T2, and an empty T2.
        for (int i = 0; i < length; ++i) {
            std::string entry = "{}";
            if (i + 1 < length) entry = R"({"children": [{"template": ")" + name(i + 1) + "\"}]}";
            write_template(name(i), entry);
        }
    }
    std::string too_deep(const std::function<void()>& load) {
        try {
            load();
        } catch (const DataError& error) {
            EXPECT_EQ(error.path(), "");
            return error.what();
        }
        // ADD_FAILURE, since FAIL cannot be used in a function that returns a value.
        ADD_FAILURE() << "loaded";
        return {};
    }
};

TEST_F(TemplateChainTest, ALongChainIsADataErrorNamingItsFirstFileTheDepthAndTheTemplate) {
    // Far past the limit. T0 sits at depth 0 and Tn at depth n, so T101 is the first one too deep.
    write_chain(5000);
    Resources resources(dir);
    std::string message = too_deep(
        [&] { resources.load_scene_text(R"({"objects": [{"template": "T0"}]})", "chain.json"); });
    EXPECT_EQ(message, "chain.json: objects nested through templates reach depth 101 at template "
                       "'T101' (at most 100)");
    // Asked for directly, with no scene around it, the chain is reported under T0's own file.
    message = too_deep([&] { resources.template_named("T0"); });
    EXPECT_EQ(message, (dir / "templates" / "T0.json").string() +
                           ": objects nested through templates reach depth 101 at template "
                           "'T101' (at most 100)");
}

TEST_F(TemplateChainTest, AChainWithinTheLimitLoads) {
    // One file more than the limit: T0 to T100 are 101 templates, with the deepest at depth 100.
    write_chain(TreeBuilder::max_depth + 1);
    Resources resources(dir);
    std::unique_ptr<World> scene =
        resources.load_scene_text(R"({"objects": [{"template": "T0"}]})", "chain.json");
    EXPECT_EQ(resources.template_height("T0"), TreeBuilder::max_depth);
}

TEST_F(TemplateChainTest, ALoadedTemplateCannotBeInstancedDeeperThanTheLimit) {
    std::string deep = "{}";
    // Each pass wraps the JSON in one more parent, so a single file ends up max_depth levels deep
    // without nesting any template.
    for (int i = 0; i < TreeBuilder::max_depth; ++i)
        deep = R"({"children": [)" + deep + "]}";
    write_template("Deep", deep);
    Resources resources(dir);
    EXPECT_NO_THROW(resources.load_scene_text(R"({"objects": [{"template": "Deep"}]})", "a.json"));
    std::string message = too_deep([&] {
        // Deep is already loaded by now and fits at depth 0. One level down, its deepest object
        // would reach 1 + 100 = 101.
        resources.load_scene_text(R"({"objects": [{"children": [{"template": "Deep"}]}]})",
                                  "b.json");
    });
    EXPECT_EQ(message, "b.json: objects nested through templates reach depth 101 at template "
                       "'Deep' (at most 100)");
}

} // namespace
