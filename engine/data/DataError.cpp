#include "engine/data/DataError.hpp"

namespace engine {

namespace {
std::string one_line(const std::string& file, const std::string& path, const std::string& problem) {
    std::string line = file + ": ";
    if (!path.empty()) line += path + ": ";
    line += problem;
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return line;
}
} // namespace

DataError::DataError(std::string file, std::string path, std::string problem)
    : std::runtime_error(one_line(file, path, problem)), file_(std::move(file)),
      path_(std::move(path)), problem_(std::move(problem)) {}

} // namespace engine
