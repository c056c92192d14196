#include "hostile_support.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sys/wait.h>

namespace hostile {

namespace fs = std::filesystem;

Sandbox::Sandbox() {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("lc-hostile-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(data());
    fs::copy(LC_CONTENT_DIR, content(), fs::copy_options::recursive);
}

Sandbox::~Sandbox() {
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void Sandbox::write(const std::string& relative, const std::string& text) const {
    const fs::path file = content() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

Outcome run(const std::string& program, const std::string& args) {
    Outcome r;
    // 60 s is far beyond any case; `timeout` turns a hang into a failure instead of a stuck test.
    FILE* p = popen(("timeout 60 " + program + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        if (r.output.size() < (1u << 20)) r.output.append(buf, n);
    const int status = pclose(p);
    if (WIFEXITED(status) && WEXITSTATUS(status) != 124) r.code = WEXITSTATUS(status);
    return r;
}

Outcome runGame(const Sandbox& box, const std::string& args) {
    return run(LC_GAME_BINARY, "--headless --frames 3 --log-level warning --content-dir " +
                                   box.content().string() + " --data-dir " + box.data().string() + " " +
                                   args);
}

Outcome runCheck(const Sandbox& box) {
    return run(LC_CHECK_BINARY, box.content().string() + " " + LC_ASSETS_DIR);
}

std::string nested(size_t n, const std::string& open, const std::string& middle, const std::string& close) {
    std::string s;
    s.reserve(n * (open.size() + close.size()) + middle.size());
    for (size_t i = 0; i < n; ++i)
        s += open;
    s += middle;
    for (size_t i = 0; i < n; ++i)
        s += close;
    return s;
}

} // namespace hostile
