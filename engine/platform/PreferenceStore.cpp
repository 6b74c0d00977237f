#include "engine/platform/PreferenceStore.hpp"

#include "engine/core/Log.hpp"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {

namespace {

using Values = std::map<std::string, std::int32_t, std::less<>>;

constexpr std::string_view header = "stormwing preferences 1\n";
constexpr std::string_view footer = "fnv1a64 ";

std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes)
        hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

std::string hex(std::uint64_t value) {
    char text[17];
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[i] = "0123456789abcdef"[value & 15];
    text[16] = '\0';
    return text;
}

// Reads a decimal number up to `stop` from the front of `bytes`, consuming both.
template <class Number>
bool take_number(std::string_view& bytes, char stop, Number& out) {
    std::size_t end = bytes.find(stop);
    if (end == std::string_view::npos || end == 0) return false;
    auto [last, error] = std::from_chars(bytes.data(), bytes.data() + end, out);
    if (error != std::errc{} || last != bytes.data() + end) return false;
    bytes.remove_prefix(end + 1);
    return true;
}

std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool write_fully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool write_synced(const std::filesystem::path& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = write_fully(fd, bytes) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// A second name (or, where links are not supported, a synced copy) of `file`
// at `aside`; false when there is no file to keep.
bool keep_aside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    ::unlink(aside.c_str());
    if (::link(file.c_str(), aside.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    std::optional<std::string> bytes = read_file(file);
    return bytes && write_synced(aside, *bytes);
}

void sync_directory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::string PreferenceStore::encode(const Values& values) {
    std::string bytes(header);
    bytes += std::to_string(values.size()) + "\n";
    for (const auto& [key, value] : values) {
        bytes += std::to_string(key.size()) + " " + std::to_string(value) + "\n";
        bytes += key;
        bytes += "\n";
    }
    return with_checksum(bytes);
}

std::string PreferenceStore::with_checksum(std::string body) {
    return body + std::string(footer) + hex(fnv1a64(body)) + "\n";
}

std::optional<Values> PreferenceStore::decode(std::string_view bytes) {
    // The footer is the last line: "fnv1a64 " and 16 hex digits of the checksum of all before it.
    constexpr std::size_t footer_size = footer.size() + 16 + 1;
    if (bytes.size() < footer_size) return std::nullopt;
    std::string_view body = bytes.substr(0, bytes.size() - footer_size);
    if (bytes.substr(body.size()) != std::string(footer) + hex(fnv1a64(body)) + "\n")
        return std::nullopt;
    if (!body.starts_with(header)) return std::nullopt;
    body.remove_prefix(header.size());

    std::size_t count = 0;
    if (!take_number(body, '\n', count)) return std::nullopt;
    Values values;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t length = 0;
        std::int32_t value = 0;
        if (!take_number(body, ' ', length) || !take_number(body, '\n', value)) return std::nullopt;
        if (length >= body.size() || body[length] != '\n') return std::nullopt;
        values[std::string(body.substr(0, length))] = value;
        body.remove_prefix(length + 1);
    }
    if (!body.empty()) return std::nullopt;
    return values;
}

std::optional<std::filesystem::path> PreferenceStore::default_directory() {
    // Relative XDG paths are invalid and to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "stormwing";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "stormwing";
    return std::nullopt;
}

PreferenceStore::PreferenceStore(std::filesystem::path dir)
    : dir_(std::move(dir)), file_(dir_ / "preferences"), backup_(dir_ / "preferences.bak") {
    read_at_start();
}

void PreferenceStore::read_at_start() {
    std::optional<std::string> main = read_file(file_);
    std::optional<Values> values = main ? decode(*main) : std::nullopt;
    if (values) {
        values_ = std::move(*values);
        file_is_good_ = true;
        return;
    }
    std::optional<std::string> backup = read_file(backup_);
    if (!main && !backup) return; // nothing saved yet
    std::string problem = main ? "is damaged" : "is missing";
    std::optional<Values> saved = backup ? decode(*backup) : std::nullopt;
    if (saved) {
        values_ = std::move(*saved);
        log_warning("preferences: ", file_.string(), " ", problem, "; using the backup ",
                    backup_.string());
    } else {
        log_warning("preferences: ", file_.string(), " ", problem, " and the backup ",
                    backup_.string(), backup ? " is damaged" : " is missing",
                    "; starting with no saved values");
    }
}

std::int32_t PreferenceStore::get_int(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second;
}

void PreferenceStore::set_int(std::string_view key, std::int32_t value) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    if (write_all()) {
        if (!reported_failures_.empty())
            log_info("preferences: saved again to ", file_.string(), " with every value");
        reported_failures_.clear();
        return;
    }
    // A full disk fails every write; one line per kind of failure is enough.
    int failure = errno;
    if (reported_failures_.insert(failure).second) {
        log_error("preferences: cannot write ", file_.string(), ": ", std::strerror(failure),
                  "; values are kept and saved at the next write that succeeds");
    }
}

bool PreferenceStore::write_all() {
    // The folder may have been deleted while the game runs.
    std::error_code error;
    std::filesystem::create_directories(dir_, error);
    std::filesystem::path temporary = dir_ / "preferences.tmp";
    if (!write_synced(temporary, encode(values_))) return false;
    // The old backup stays until the new file is in place: the current file
    // is linked aside, the new one renamed over it, then the link renamed over
    // the backup. Only a sound current file becomes the backup (after a fall
    // back to the backup the damaged file must not replace it), and a file
    // deleted under us leaves the backup as it is.
    std::filesystem::path next_backup = dir_ / "preferences.bak.tmp";
    bool keep_current = file_is_good_ && keep_aside(file_, next_backup);
    if (::rename(temporary.c_str(), file_.c_str()) != 0) return false;
    file_is_good_ = true;
    bool backed_up = !keep_current || ::rename(next_backup.c_str(), backup_.c_str()) == 0;
    sync_directory(dir_);
    return backed_up;
}

} // namespace engine
