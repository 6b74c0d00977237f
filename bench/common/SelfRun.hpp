#pragma once
// SelfRun: runs this benchmark program again in a child process, for settings
// a process reads only once (Mesa's LP_NUM_THREADS), and reads back the
// figures the child prints on one line.

#include <string>
#include <vector>

namespace bench {

// `launcher` prefixes the command ("env LP_NUM_THREADS=2", perhaps under
// taskset); `arguments` go after the program. Throws std::runtime_error when
// the child fails or prints fewer than `figures` numbers.
std::vector<double> run_self(const std::string& launcher, const std::string& arguments,
                             std::size_t figures);

} // namespace bench
