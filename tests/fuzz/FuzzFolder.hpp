#pragma once
// A data folder of the fuzz process's own, for loaders that read files by
// name: the input is written to DIR/KIND/Fuzz.json before each run. It lies in
// memory (/dev/shm) where there is such a folder, so that runs do not wait on
// the disk.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

class FuzzFolder {
  public:
    // `copied` (a folder of the data test fixtures, or empty) is copied in whole.
    FuzzFolder(const std::string& kind, const std::filesystem::path& copied)
        : dir_(scratch_root() / ("stormwing-fuzz-" + kind + "-" + std::to_string(::getpid()))),
          file_(dir_ / kind / "Fuzz.json") {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(file_.parent_path());
        if (!copied.empty()) {
            std::filesystem::copy(copied, file_.parent_path(),
                                  std::filesystem::copy_options::overwrite_existing);
        }
    }
    ~FuzzFolder() { std::filesystem::remove_all(dir_); }

    const std::filesystem::path& dir() const { return dir_; }

    void write(const std::uint8_t* data, std::size_t size) const {
        std::ofstream(file_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

  private:
    static std::filesystem::path scratch_root() {
        std::error_code error;
        if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
        return std::filesystem::temp_directory_path();
    }

    std::filesystem::path dir_;
    std::filesystem::path file_;
};

} // namespace fuzz
