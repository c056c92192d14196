#pragma once
// Proves a posted run by replaying it in the game's own verifier, a process of its own: a run file
// is hostile input, so the replay runs apart from the server with limits on its CPU time, memory
// and wall time, and is killed past them. The file reaches it through a private temporary file.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct RunCheckConfig {
    // The game, run as `PROGRAM --verify FILE [--content-dir DIR]` without a shell.
    std::string program;
    // The content folders whose runs are accepted, tried in order; none: the game's own content.
    std::vector<std::string> contentDirs;
    int cpuSeconds = 20;
    int wallSeconds = 30;
    std::uint64_t memoryBytes = 1ull << 30;
    // Replays at once; 0: one per core. More posts wait their turn.
    int parallel = 0;
};

// What the replay proved, or why the run is refused.
struct RunProof {
    bool proven = false;
    std::string reason; // refused: one line a player can read
    std::string scene;
    std::int64_t height = 0;
    std::int64_t frames = 0;
    std::int64_t wallMs = -1; // -1: the run does not say
    std::string account;      // empty: the run does not say
};

class RunCheck {
public:
    // Makes a private folder (mode 0700) for the runs being checked; throws std::runtime_error.
    explicit RunCheck(RunCheckConfig config);
    ~RunCheck();
    RunCheck(const RunCheck&) = delete;
    RunCheck& operator=(const RunCheck&) = delete;

    RunProof check(std::string_view runFile);

    const RunCheckConfig& config() const { return config_; }

private:
    RunProof checkWith(const std::string& file, const std::string* contentDir);

    RunCheckConfig config_;
    std::string folder_;
    std::mutex mutex_;
    std::condition_variable freed_;
    int running_ = 0;
};

// Reads the verifier's answer: its exit and what it printed.
RunProof readVerdict(int exitStatus, const std::string& output);

} // namespace server
