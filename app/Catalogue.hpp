#pragma once
// Catalogue: the aircraft a player can fly, read from DATA/catalogue.json until
// the hangar scene carries them:
//
//   { "aircraft": [ { "name": "Sparrow", "template": "Sparrow", "speed": 0.3,
//                     "acceleration": 0.3, "Controllability": 0.4, "armor": 0.2,
//                     "rocket": 0.2, "price": 0 }, ... ] }
//
// Ratings are fractions from 0 to 1; "template" names DATA/templates/NAME.json;
// "price" is in stars. An aircraft's index is its identity in the saves.

#include "engine/data/Resources.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct CatalogueEntry {
    std::string name;
    std::string template_name;
    float speed = 0;
    float acceleration = 0;
    float Controllability = 0;
    float armor = 0;
    float rocket = 0;
    int price = 0;
};

// The file's path under a data directory.
std::filesystem::path catalogue_file(const std::filesystem::path& data_dir);

// The entries, or nothing when the file does not exist. A bad file throws
// engine::DataError naming the file, the place and what is wrong.
// An empty list is an error too: there would be nothing to fly.
std::optional<std::vector<CatalogueEntry>> read_catalogue(const std::filesystem::path& file);
// The root of entry `index`'s template, loaded; a DataError naming the
// catalogue's `file` when there is none.
engine::Object& aircraft_template(engine::Resources& resources, const std::filesystem::path& file,
                                  const std::vector<CatalogueEntry>& entries, std::size_t index);
// The entries of a catalogue's text; `file` names it in errors.
std::vector<CatalogueEntry> read_catalogue_text(std::string_view text, const std::string& file);

} // namespace app
