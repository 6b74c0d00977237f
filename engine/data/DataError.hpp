#pragma once
// DataError: bad content in a data file. It names the file, the place in it
// (a JSON pointer such as "/objects/2/components/0/fields/speed", empty for
// the whole file) and what is wrong, and reads as one line:
//   data/scenes/Menu.json: /objects/2/components/0/fields/speed: expected a number, found a string
// with control characters escaped and a very long path cut to its first and
// last steps (path() keeps it whole).

#include <stdexcept>
#include <string>

namespace engine {

class DataError : public std::runtime_error {
  public:
    DataError(std::string file, std::string path, std::string problem);

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }

  private:
    std::string file_;
    std::string path_;
    std::string problem_;
};

} // namespace engine
