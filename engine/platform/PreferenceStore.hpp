#pragma once
// PreferenceStore: 32-bit integers by string key that survive restarts.
//
// A key never written reads 0. A write is visible to reads at once and is on
// the disk before set_int returns: the whole store goes to a temporary file,
// is fsynced and renamed over DIR/preferences, and the file it replaces is
// kept as DIR/preferences.bak. A killed process therefore leaves the last or
// the previous store, never a mix. At start a damaged or truncated file falls
// back to the backup, then to empty, with one log line saying which. A write
// that fails (disk full, read-only) is logged once per kind of failure; the
// value stays in memory and the next write tries the whole store again. A
// save folder or file deleted while the game runs is made again, and the
// backup is never removed before the new file is in place.
//
// The file is length-prefixed and checksummed, so any key string (spaces,
// newlines, any bytes) round-trips.

#include "engine/scene/System.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore : public System {
  public:
    // Reads DIR's store; DIR is made on the first write.
    explicit PreferenceStore(std::filesystem::path dir);

    // $XDG_DATA_HOME/stormwing, else $HOME/.local/share/stormwing; none without either.
    static std::optional<std::filesystem::path> default_directory();

    std::int32_t get_int(std::string_view key) const;
    void set_int(std::string_view key, std::int32_t value);
    bool has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, std::int32_t, std::less<>>& values() const { return values_; }

    // The file format, exposed for tests of damaged files.
    static std::string encode(const std::map<std::string, std::int32_t, std::less<>>& values);
    static std::optional<std::map<std::string, std::int32_t, std::less<>>>
    decode(std::string_view bytes);
    // `body` followed by the checksum line that ends every store file.
    static std::string with_checksum(std::string body);

  private:
    void read_at_start();
    bool write_all();

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::filesystem::path backup_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    bool file_is_good_ = false;       // the file on disk decodes and may become the backup
    std::set<int> reported_failures_; // errno values logged since the last good write
};

} // namespace engine
