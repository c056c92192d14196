/*
 * Runs a program in a forked child with its standard output and error sent to two files in a
 * temporary directory, waits for it to end, and returns how it ended with the text of both files.
 * Files rather than pipes mean that a child with much to say cannot block on a full pipe while the
 * parent only waits.
 */
#include "support/process.h"

#include "support/temp_dir.h"

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace lc::test {

namespace {
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

ProcessResult run(const std::vector<std::string>& argv) {
    TempDir dir;
    const std::string outPath = dir.file("out"), errPath = dir.file("err");
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the argument list by this null pointer.
    args.push_back(nullptr);

    ProcessResult result;
    const pid_t pid = ::fork();
    if (pid < 0) return result;
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    return result;
}

} // namespace lc::test
