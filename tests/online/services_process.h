#pragma once
// A real lavaclimb-services on loopback for one test: started on a SQLite file in a folder of its
// own, stopped (SIGTERM, then waited for) when the test is done. It can be stopped and started
// again on the same port and file, as a server that goes away and comes back.

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace online::test {

class ServicesProcess {
public:
    // The program under test: the build's own, or $LAVACLIMB_SERVICES; empty when there is none.
    static std::string program();

    explicit ServicesProcess(std::filesystem::path dataFile) : dataFile_(std::move(dataFile)) {}
    ~ServicesProcess() { stop(); }
    ServicesProcess(const ServicesProcess&) = delete;
    ServicesProcess& operator=(const ServicesProcess&) = delete;

    // Starts the server and waits (a few seconds at most) until it says where it serves. Port 0:
    // the port of the last start, or a free one the first time.
    bool start(std::string& why);
    void stop();
    // Gone at once (SIGKILL), as a crash or a lost machine.
    void kill();
    bool running() const { return pid_ > 0; }
    // "http://127.0.0.1:<port>", known before the first start.
    std::string url() const;
    // From the next start, scores count only with runs that `game --verify` proves on `contentDir`
    // (empty `game`: scores are taken as posted, as by default).
    void verifyRuns(std::string game, std::string contentDir) {
        verifier_ = std::move(game);
        contentDir_ = std::move(contentDir);
    }

private:
    std::filesystem::path dataFile_;
    std::string verifier_, contentDir_;
    int port_ = 0;
    pid_t pid_ = -1;
};

} // namespace online::test
