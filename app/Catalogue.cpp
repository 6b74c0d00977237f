/*
 * Turns the catalogue's JSON into CatalogueEntry values, checking as it goes and throwing a
 * DataError at the first fault. read_catalogue fetches the text from disk and hands it to
 * read_catalogue_text, which walks the "aircraft" list and has read_entry fill one entry at a time
 * through the typed field readers. A path such as "/aircraft/2" is passed down so an error can say
 * where it arose. aircraft_template is a later, separate step: it needs entries already read.
 */
#include "app/Catalogue.hpp"

#include "engine/data/DataError.hpp"
#include "engine/data/DataFolder.hpp"
#include "engine/data/JsonReader.hpp"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace app {

namespace {

using nlohmann::json;

// Returns a reference into the parsed document, so the result must not outlive it. A missing key
// is reported at the object's own path, while the typed readers report a wrong value one level
// deeper, as in "/aircraft/2/price".
const json& member(const json& object, const char* key, const std::string& file,
                   const std::string& path) {
    auto found = object.find(key);
    if (found == object.end())
        throw engine::DataError(file, path, std::string("missing \"") + key + "\"");
    return *found;
}

std::string text(const json& object, const char* key, const std::string& file,
                 const std::string& path) {
    const json& value = member(object, key, file, path);
    if (!value.is_string()) throw engine::DataError(file, path + "/" + key, "expected a string");
    return value.get<std::string>();
}

float rating(const json& object, const char* key, const std::string& file,
             const std::string& path) {
    const json& value = member(object, key, file, path);
    if (!value.is_number()) throw engine::DataError(file, path + "/" + key, "expected a number");
    float v = value.get<float>();
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
    if (!(v >= 0 && v <= 1))
        throw engine::DataError(file, path + "/" + key, "expected a rating from 0 to 1");
    return v;
}

int stars(const json& object, const char* key, const std::string& file, const std::string& path) {
    const json& value = member(object, key, file, path);
    // The type test comes first, so 3.5 or "3" is refused before any conversion. An unsigned value
    // too big for 64 signed bits, such as 2^63, turns negative when converted and is caught by the
    // test against 0. The upper limit keeps the narrowing to int below from losing digits.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
        value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
        throw engine::DataError(file, path + "/" + key, "expected a whole number of stars");
    return value.get<int>();
}

CatalogueEntry read_entry(const json& entry, const std::string& file, const std::string& path) {
    if (!entry.is_object()) throw engine::DataError(file, path, "expected an object");
    CatalogueEntry e;
    e.name = text(entry, "name", file, path);
    e.template_name = text(entry, "template", file, path);
    e.speed = rating(entry, "speed", file, path);
    e.acceleration = rating(entry, "acceleration", file, path);
    e.Controllability = rating(entry, "Controllability", file, path);
    e.armor = rating(entry, "armor", file, path);
    e.rocket = rating(entry, "rocket", file, path);
    e.price = stars(entry, "price", file, path);
    return e;
}

} // namespace

std::filesystem::path catalogue_file(const std::filesystem::path& data_dir) {
    return data_dir / "catalogue.json";
}

std::optional<std::vector<CatalogueEntry>> read_catalogue(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // Only a file that is absent counts as having no catalogue; one that exists but won't open
        // is an error.
        if (!std::filesystem::exists(file)) return std::nullopt;
        throw engine::DataError(file.string(), "", "cannot be read");
    }
    engine::check_inside_data_folder(file.parent_path(), file);
    std::ostringstream text;
    text << in.rdbuf();
    return read_catalogue_text(text.str(), file.string());
}

engine::Object& aircraft_template(engine::Resources& resources, const std::filesystem::path& file,
                                  const std::vector<CatalogueEntry>& entries, std::size_t index) {
    // The index is not checked here: it must be below entries.size().
    const std::string& name = entries[index].template_name;
    engine::Object* root = resources.template_named(name);
    if (!root) {
        throw engine::DataError(file.string(), "/aircraft/" + std::to_string(index) + "/template",
                                "no template named '" + name + "'");
    }
    return *root;
}

std::vector<CatalogueEntry> read_catalogue_text(std::string_view text, const std::string& file) {
    // A syntax error is reported with its line and column, as in scene files.
    json root = engine::JsonReader::parse(text, file);
    if (!root.is_object()) throw engine::DataError(file, "", "expected an object");
    const json& list = member(root, "aircraft", file, "");
    if (!list.is_array()) throw engine::DataError(file, "/aircraft", "expected a list");
    if (list.empty()) throw engine::DataError(file, "/aircraft", "the catalogue is empty");
    std::vector<CatalogueEntry> entries;
    // Entries keep the order of the list, so an entry's position in the vector matches the index
    // in its error path.
    for (std::size_t i = 0; i < list.size(); ++i)
        entries.push_back(read_entry(list[i], file, "/aircraft/" + std::to_string(i)));
    return entries;
}

} // namespace app
