/*
 * Loads the data folder's contents one by one and reports what fails, without stopping at the
 * first bad file. run_check_data lists the names in each subfolder, then runs each load through a
 * Checker, which catches the DataError and counts distinct messages. One Resources object serves
 * the templates, the scenes and the catalogue's aircraft. The count decides the exit status.
 */
#include "app/CheckData.hpp"

#include "app/Catalogue.hpp"
#include "app/PlatformServices.hpp"
#include "engine/content/MeshRecipes.hpp"
#include "engine/data/Resources.hpp"

#include <algorithm>
#include <functional>
#include <iostream>
#include <set>
#include <vector>

namespace app {

namespace {

// The names of DIR/FOLDER/NAME.json that can name a resource, in order.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
    // With the error_code form, a folder that is missing or can't be opened yields an empty list
    // instead of an exception, so a data folder without "meshes" simply counts 0 mesh recipes.
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& file = entry.path();
        std::string name = file.stem().string();
        if (file.extension() == ".json" && engine::is_valid_resource_name(name))
            names.push_back(name);
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Catches DataError only; any other exception passes through and ends the whole check.
class Checker {
  public:
    // Runs one load; a data error becomes a problem, said once however often it is met.
    void check(const std::function<void()>& load) {
        try {
            load();
        } catch (const engine::DataError& error) {
            // The set's insert tells whether the message is new, so a broken template met again
            // through a scene with the same message is neither printed nor counted twice.
            if (problems_.insert(error.what()).second) std::cout << error.what() << '\n';
        }
    }
    std::size_t problems() const { return problems_.size(); }

  private:
    std::set<std::string> problems_;
};

} // namespace

int run_check_data(const Options& options) {
    std::filesystem::path dir = data_directory(options);
    // Thrown outside the Checker, so a wrong --data is a usage error and not one of the counted
    // problems.
    if (!std::filesystem::is_directory(dir))
        throw UsageError("--data: no data folder at " + dir.string());
    engine::Resources resources(dir);
    engine::MeshRecipes recipes(dir);
    Checker checker;
    std::vector<std::string> scenes = names_in(dir / "scenes");
    std::vector<std::string> templates = names_in(dir / "templates");
    std::vector<std::string> meshes = names_in(dir / "meshes");
    for (const std::string& name : templates)
        checker.check([&] { resources.template_named(name); });
    for (const std::string& name : scenes)
        checker.check([&] { resources.load_scene(name); });
    // A terrain recipe is built by its chunks: its first one checks the whole recipe.
    for (const std::string& name : meshes)
        checker.check([&] { recipes.mesh(name) || recipes.mesh(name + "#0,0"); });
    std::filesystem::path catalogue = catalogue_file(dir);
    checker.check([&] {
        std::optional<std::vector<CatalogueEntry>> entries = read_catalogue(catalogue);
        // With no catalogue file, entries is empty and the loop never starts, so its absence is
        // not a problem.
        for (std::size_t i = 0; entries && i < entries->size(); ++i)
            aircraft_template(resources, catalogue, *entries, i);
    });
    // Adds a plain "s" except for exactly one: "1 scene", "0 scenes".
    auto count = [](std::size_t n, const std::string& thing) {
        return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
    };
    std::cout << dir.string() << ": " << count(scenes.size(), "scene") << ", "
              << count(templates.size(), "template") << ", " << count(meshes.size(), "mesh recipe")
              << " and the catalogue checked, " << count(checker.problems(), "problem") << '\n';
    return checker.problems() == 0 ? 0 : 2;
}

} // namespace app
