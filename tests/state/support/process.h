#pragma once
// Runs a program to its end with its output captured, for tests of the tools and the reference side.

#include <string>
#include <vector>

namespace lc::test {

struct ProcessResult {
    bool exited = false; // false when a signal ended it
    int status = -1;     // the exit status, or the signal number
    std::string out;
    std::string err;
};

ProcessResult run(const std::vector<std::string>& argv);

} // namespace lc::test
