/*
 * Starts this same program again through a shell pipe and parses the numbers it prints, which must
 * come before any other text.
 */
#include "bench/common/SelfRun.hpp"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace bench {

std::vector<double> run_self(const std::string& launcher, const std::string& arguments,
                             std::size_t figures) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command = launcher + " '" + self + "' " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::vector<double> read;
    double figure = 0;
    while (read.size() < figures && std::fscanf(pipe, "%lf", &figure) == 1)
        read.push_back(figure);
    // pclose waits for the child, so one that printed every figure but exited with an error still
    // counts as failed.
    if (pclose(pipe) != 0 || read.size() != figures) throw std::runtime_error(command + " failed");
    return read;
}

} // namespace bench
