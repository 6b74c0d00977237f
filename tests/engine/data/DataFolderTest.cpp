// Files are read only from inside the data folder: a symbolic link that leads
// out of it is refused like a name with "..", one that stays inside is fine.

#include "engine/data/DataFolder.hpp"
#include "engine/data/Resources.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Gives each test its own tree with the data folder and an outside folder side by side. The
// process id and test name keep parallel runs apart. root must stay declared first, because data
// and outside are initialised from it.
struct DataFolderTest : ::testing::Test {
    fs::path root = fs::temp_directory_path() /
                    ("stormwing-folder-test-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = root / "data";
    fs::path outside = root / "outside";
    DataFolderTest() {
        // Clears what a crashed run under the same name may have left, since create_symlink fails
        // on an existing path.
        fs::remove_all(root);
        for (const char* folder : {"templates", "scenes"})
            fs::create_directories(data / folder);
        fs::create_directories(outside / "templates");
        // The targets exist and hold valid JSON, so a refusal can come from the link and not from
        // a missing or malformed file.
        for (const fs::path& file : {data / "templates" / "Inside.json", outside / "secret.json",
                                     outside / "templates" / "Far.json"})
            std::ofstream(file) << R"({"name": "x"})";
        std::ofstream(outside / "scene.json") << R"({"objects": []})";
    }
    // remove_all deletes symbolic links themselves and does not follow them.
    ~DataFolderTest() override { fs::remove_all(root); }

    // Turns the outcome into text: a load that goes through gives "accepted", which fails the
    // search for the message and is printed with it.
    std::string refusal(const std::function<void()>& load) {
        try {
            load();
        } catch (const DataError& error) {
            return error.what();
        }
        return "accepted";
    }
};

TEST_F(DataFolderTest, ALinkLeadingOutsideIsADataErrorNamingTheFile) {
    fs::create_symlink(outside / "secret.json", data / "templates" / "Secret.json");
    fs::create_symlink(outside / "scene.json", data / "scenes" / "Secret.json");
    // Here the folder is the link and Far.json an ordinary file, so checking the last step of the
    // path alone would miss it.
    fs::create_symlink(outside / "templates", data / "far");
    Resources resources(data);
    std::string message = refusal([&] { resources.template_named("Secret"); });
    EXPECT_NE(message.find("templates/Secret.json: a link that leads outside the data folder"),
              std::string::npos)
        << message;
    message = refusal([&] { resources.load_scene("Secret"); });
    EXPECT_NE(message.find("scenes/Secret.json: a link that leads outside"), std::string::npos)
        << message;
    message = refusal([&] { check_inside_data_folder(data, data / "far" / "Far.json"); });
    EXPECT_NE(message.find("far/Far.json: a link that leads outside"), std::string::npos)
        << message;
}

TEST_F(DataFolderTest, ALinkThatStaysInsideIsFollowed) {
    fs::create_symlink(data / "templates" / "Inside.json", data / "templates" / "Alias.json");
    // The data folder itself may be reached through a link. Both sides have to be resolved before
    // comparing, or files in it would seem to lie outside.
    fs::create_symlink(data, root / "data link");
    EXPECT_NE(Resources(data).template_named("Alias"), nullptr);
    EXPECT_NE(Resources(root / "data link").template_named("Inside"), nullptr);
}

} // namespace
