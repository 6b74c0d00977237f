#pragma once
// A data folder of the fuzz process's own, for loaders that read files by
// name: the input is written to DIR/KIND/Fuzz.json before each run.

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
        : dir_(std::filesystem::temp_directory_path() /
               ("stormwing-fuzz-" + kind + "-" + std::to_string(::getpid()))),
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
    std::filesystem::path dir_;
    std::filesystem::path file_;
};

} // namespace fuzz
