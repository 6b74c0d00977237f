/*
 * Composes the message once, at construction, from the file, the shortened pointer and the
 * problem, while the untouched parts are kept for the accessors.
 */
#include "engine/data/DataError.hpp"

#include "engine/core/Printable.hpp"

#include <vector>

namespace engine {

namespace {

// A pointer of more steps than this shows only its first and last few.
constexpr std::size_t longest_path = 12;

std::string shortened(const std::string& path) {
    std::vector<std::string_view> steps;
    for (std::size_t start = 1; start <= path.size();) {
        std::size_t slash = std::min(path.find('/', start), path.size());
        steps.push_back(std::string_view(path).substr(start, slash - start));
        start = slash + 1;
    }
    if (steps.size() <= longest_path) return path;
    std::string out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // With 20 steps, six are written, then "/... 8 steps ...", and i jumps to 14 so that the
        // last six follow.
        if (i == longest_path / 2) {
            out += "/... " + std::to_string(steps.size() - longest_path) + " steps ...";
            i = steps.size() - longest_path / 2;
        }
        out += "/";
        out += steps[i];
    }
    return out;
}

std::string one_line(const std::string& file, const std::string& path, const std::string& problem) {
    std::string line = file + ": ";
    if (!path.empty()) line += shortened(path) + ": ";
    line += problem;
    return printable(line);
}

} // namespace

// The base class is initialised before the members, so one_line reads the arguments before they
// are moved from.
DataError::DataError(std::string file, std::string path, std::string problem)
    : std::runtime_error(one_line(file, path, problem)), file_(std::move(file)),
      path_(std::move(path)), problem_(std::move(problem)) {}

} // namespace engine
