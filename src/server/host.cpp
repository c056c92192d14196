#include "server/host.h"

#include "core/log.h"
#include "server/postgres_db.h"
#include "server/sqlite_db.h"

#include <filesystem>
#include <sys/socket.h>
#include <unistd.h>

namespace server {

Host::Host(HostConfig config) : config_(std::move(config)) {
    if (!config_.postgres.empty())
        database_ = std::make_unique<PostgresDatabase>(config_.postgres);
    else
        database_ = std::make_unique<SqliteDatabase>(config_.dataFile);
    if (config_.verifyRuns) {
        const std::string& program = config_.runCheck.program;
        if (program.empty() || ::access(program.c_str(), X_OK) != 0)
            throw std::runtime_error("cannot run the game's verifier " +
                                     (program.empty() ? "(none given)" : program) +
                                     ": scores are checked by replaying their runs (--verifier PROGRAM)");
        for (const auto& dir : config_.runCheck.contentDirs)
            if (!std::filesystem::is_directory(dir)) throw std::runtime_error("no content folder " + dir);
        runCheck_ = std::make_unique<RunCheck>(config_.runCheck);
    } else {
        core::log::warning("services: scores are taken as posted, without replaying their runs");
    }
    services_ = std::make_unique<Services>(*database_, config_.connections, config_.clock, runCheck_.get());
    api_ = std::make_unique<HttpApi>(*services_, config_.limits, config_.allowedOrigins, config_.accessLog);
}

Host::~Host() {
    stop();
}

void Host::start() {
    if (config_.certFile.empty() != config_.keyFile.empty())
        throw std::runtime_error("--cert and --key go together");
    if (!config_.certFile.empty()) {
        for (const auto& f : {config_.certFile, config_.keyFile})
            if (!std::filesystem::is_regular_file(f)) throw std::runtime_error("cannot read " + f);
        auto tls = std::make_unique<httplib::SSLServer>(config_.certFile.c_str(), config_.keyFile.c_str());
        if (!tls->is_valid())
            throw std::runtime_error("the certificate " + config_.certFile + " and key " + config_.keyFile +
                                     " do not make a usable TLS setup");
        http_ = std::move(tls);
    } else {
        http_ = std::make_unique<httplib::Server>();
    }
    int threads = config_.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Clients keep their connection for many requests; a quiet one is closed after a few
    // seconds, which is also the longest a stop waits for it.
    // Answers go out at once, not held back for the client's delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    http_->set_keep_alive_max_count(100000);
    http_->set_keep_alive_timeout(5);
    http_->set_read_timeout(10);
    http_->set_write_timeout(10);
    http_->set_payload_max_length(kLargeBodyLimit);
    // The library listens with a short queue; many clients connecting at once would wait for
    // SYN retries. Listening again on the same socket only lengthens the queue.
    int listening = -1;
    http_->set_socket_options([&listening](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    api_->mount(*http_);
    if (config_.port == 0) {
        port_ = http_->bind_to_any_port(config_.host);
        if (port_ <= 0) throw std::runtime_error("cannot listen on " + config_.host);
    } else {
        if (!http_->bind_to_port(config_.host, config_.port))
            throw std::runtime_error("cannot listen on " + config_.host + ":" + std::to_string(config_.port));
        port_ = config_.port;
    }
    if (listening >= 0) ::listen(listening, 1024);
    serving_ = std::thread([this] { http_->listen_after_bind(); });
    // Until the loop runs, a stop would not reach it.
    for (int i = 0; i < 5000 && !http_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    housekeeping_ = std::thread([this] {
        std::unique_lock lock(stopMutex_);
        do {
            lock.unlock();
            try {
                services_->housekeeping();
            } catch (const std::exception& e) {
                core::log::warning(std::string("services: housekeeping failed: ") + e.what());
            }
            lock.lock();
        } while (!stopped_.wait_for(lock, std::chrono::minutes(10), [this] { return stopping_; }));
    });
}

void Host::stop() {
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (http_) http_->stop();
    if (serving_.joinable()) serving_.join();
    if (housekeeping_.joinable()) housekeeping_.join();
}

std::string Host::url() const {
    std::string scheme = config_.certFile.empty() ? "http" : "https";
    std::string host = config_.host == "0.0.0.0" ? "127.0.0.1" : config_.host;
    return scheme + "://" + host + ":" + std::to_string(port_);
}

} // namespace server
