// libFuzzer target: any bytes as a command line, one argument per NUL-separated
// piece. A usage error is the expected answer to bad arguments.

#include "app/CommandLine.hpp"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    try {
        (void)app::parse_command_line(arguments);
    } catch (const app::UsageError&) {
    }
    return 0;
}
