#pragma once
// A scratch copy of the game's content to spoil, and the game and checker run on it.

#include <filesystem>
#include <string>

namespace hostile {

// A fresh folder holding a copy of content/ and an empty data folder; removed at the end.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    std::filesystem::path content() const { return root_ / "content"; }
    std::filesystem::path data() const { return root_ / "data"; }
    std::filesystem::path root() const { return root_; }
    // Writes a file under the content copy, making its folders.
    void write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path root_;
};

struct Outcome {
    int code = -1;      // the exit code, -1 when the program did not exit (a crash, a timeout)
    std::string output; // stdout and stderr together
};

// Runs a program with a time limit (a hang fails as surely as a crash).
Outcome run(const std::string& program, const std::string& args);
// The game, headless for a few frames, on the sandbox's content and data.
Outcome runGame(const Sandbox& box, const std::string& args);
// The content checker on the sandbox's content.
Outcome runCheck(const Sandbox& box);

// Text nested n levels deep: open n times, then middle, then close n times.
std::string nested(size_t n, const std::string& open, const std::string& middle, const std::string& close);

} // namespace hostile
