/*
 * Settles where saves are read and written once, in the constructor, and keeps the answer in path_
 * and scratch_. A trial run without --prefs goes straight to a temporary copy; otherwise the
 * chosen folder is tested with a real write and replaced by a copy if that fails. The destructor
 * looks at scratch_ to decide whether the folder is its own to delete.
 */
#include "app/SaveFolder.hpp"

#include "app/PlatformServices.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/PreferenceStore.hpp"

#include <fstream>
#include <optional>
#include <stdlib.h>
#include <string>
#include <unistd.h>

namespace app {

namespace {

bool is_trial(const Options& options) {
    return options.progress || options.level;
}

// Why the folder cannot take the store's writes, or nothing when it can. Makes
// the folder, as the first write would.
std::optional<std::string> why_not_writable(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return error.message();
    if (!std::filesystem::is_directory(folder)) return std::string("it is not a folder");
    std::filesystem::path probe = folder / (".write-check-" + std::to_string(::getpid()));
    // Having the folder is not enough, as it may be read-only, so a file is really opened in it.
    // The stream is a temporary, closed at the end of this statement, before the file is removed.
    // The process id in the name keeps two runs started together apart.
    bool written = static_cast<bool>(std::ofstream(probe) << "");
    std::filesystem::remove(probe, error);
    if (!written) return std::string("a file cannot be made there");
    return std::nullopt;
}

} // namespace

SaveFolder::SaveFolder(const Options& options) {
    if (!options.prefs_dir && is_trial(options)) {
        use_scratch_copy_of(engine::PreferenceStore::default_directory().value_or(""));
        return;
    }
    std::filesystem::path saves = prefs_directory(options);
    path_ = saves;
    if (std::optional<std::string> why = why_not_writable(saves)) {
        engine::log_warning("saves in ", saves.string(), " cannot be written: ", *why,
                            "; progress will not be kept");
        use_scratch_copy_of(saves);
    }
}

// A folder named by the player stays, as scratch_ is false for it. Errors go into the code and are
// dropped, since a destructor must not throw.
SaveFolder::~SaveFolder() {
    if (!scratch_) return;
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

void SaveFolder::use_scratch_copy_of(const std::filesystem::path& saves) {
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    std::string pattern = (temporary / "stormwing-saves-XXXXXX").string();
    if (error)
        throw UsageError("no temporary folder for a scratch copy of the saves (TMPDIR: " +
                         error.message() + "); use --prefs DIR");
    // mkdtemp makes the folder and writes its real name over the X's in pattern, so path_ can be
    // taken from it only afterwards.
    if (!::mkdtemp(pattern.data()))
        throw UsageError("no scratch copy of the saves can be made in " + temporary.string() +
                         "; use --prefs DIR");
    path_ = pattern;
    scratch_ = true;
    if (!saves.empty() && std::filesystem::is_directory(saves, error))
        std::filesystem::copy(saves, path_, std::filesystem::copy_options::recursive, error);
    // A failed copy is not fatal: the run goes on with whatever reached the scratch folder.
    if (error)
        engine::log_warning("saves in ", saves.string(), " cannot be read: ", error.message());
}

} // namespace app
