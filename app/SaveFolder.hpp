#pragma once
// SaveFolder: the folder a run keeps the player's progress in.
//
//   --prefs DIR               DIR, read and written as the game would
//   --progress or --level     a trial run: without --prefs it plays on a scratch
//                             copy of the player's own saves, so they are read
//                             but never written
//   otherwise                 the player's own folder
//
// A folder that cannot be written is said once at start, and the run goes on
// with a scratch copy: progress is not kept, and nothing else complains.
// A scratch copy is removed when the SaveFolder goes.

#include "app/CommandLine.hpp"

#include <filesystem>

namespace app {

class SaveFolder {
  public:
    // Throws UsageError when there is no place for saves at all, or no room
    // for a scratch copy.
    explicit SaveFolder(const Options& options);
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    // Where the preference store reads and writes.
    const std::filesystem::path& path() const { return path_; }
    // True when writes do not reach the folder the saves came from.
    bool is_scratch() const { return scratch_; }

  private:
    void use_scratch_copy_of(const std::filesystem::path& saves);

    std::filesystem::path path_;
    bool scratch_ = false;
};

} // namespace app
