#include "server/options.h"

#include "core/log.h"

#include <charconv>

namespace server {

namespace {
bool number(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}
} // namespace

const char* usage() {
    return "usage: lavaclimb-services [--data FILE | --postgres CONNINFO] [--host ADDR] [--port N]\n"
           "                          [--cert FILE --key FILE] [--allow-origin ORIGIN]...\n"
           "                          [--rate-address N] [--rate-account N] [--signups-per-hour N]\n"
           "                          [--claims-per-minute N] [--threads N] [--db-connections N]\n"
           "                          [--access-log] [--log-level info|warning|error|off]\n"
           "                          [--verifier PROGRAM] [--content DIR]... [--verify-seconds N]\n"
           "                          [--verify-cpu-seconds N] [--verify-memory-mb N] [--verify-parallel N]\n"
           "                          [--unverified-scores]\n"
           "  --data FILE          the SQLite file (default lavaclimb-services.db, made if missing)\n"
           "  --postgres CONNINFO  a PostgreSQL connection string instead (or LAVACLIMB_SERVICES_POSTGRES)\n"
           "  --host, --port       where to listen (default 127.0.0.1:8427; port 0 picks a free one)\n"
           "  --cert, --key        serve HTTPS with this PEM certificate and key\n"
           "  --allow-origin       a web page origin whose scripts may call the API (repeat for more)\n"
           "  --rate-address N     requests a second per address (default 100; 0 turns it off)\n"
           "  --rate-account N     requests a second per account (default 20; 0 turns it off)\n"
           "  --verifier PROGRAM   the game, which replays each posted run (default: lavaclimb beside\n"
           "                       this program)\n"
           "  --content DIR        a content folder whose runs count (repeat for more; default the game's)\n"
           "  --verify-seconds N   wall time a replay may take (default 30); --verify-cpu-seconds N its\n"
           "                       CPU time (default 20); --verify-memory-mb N its memory (default 1024)\n"
           "  --verify-parallel N  replays at once (default one per core)\n"
           "  --unverified-scores  take scores as posted, without their runs (load tests only)\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, const char* postgresFromEnv,
                                    std::string& error) {
    Options o;
    auto& h = o.host;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        auto rate = [&](double& target) {
            const std::string* v = value();
            if (!v) return false;
            if (!number(*v, target)) {
                error = a + " needs a number of 0 or more, not \"" + *v + "\"";
                return false;
            }
            return true;
        };
        auto count = [&](int& target, int min, int max) {
            double n = 0;
            if (!rate(n)) return false;
            if (n < min || n > max || n != static_cast<int>(n)) {
                error =
                    a + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
                return false;
            }
            target = static_cast<int>(n);
            return true;
        };
        const std::string* v = nullptr;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--data") {
            if (!(v = value())) return std::nullopt;
            h.dataFile = *v;
        } else if (a == "--postgres") {
            if (!(v = value())) return std::nullopt;
            h.postgres = *v;
        } else if (a == "--host") {
            if (!(v = value())) return std::nullopt;
            h.host = *v;
        } else if (a == "--port") {
            if (!count(h.port, 0, 65535)) return std::nullopt;
        } else if (a == "--cert") {
            if (!(v = value())) return std::nullopt;
            h.certFile = *v;
        } else if (a == "--key") {
            if (!(v = value())) return std::nullopt;
            h.keyFile = *v;
        } else if (a == "--allow-origin") {
            if (!(v = value())) return std::nullopt;
            h.allowedOrigins.insert(*v);
        } else if (a == "--rate-address") {
            if (!rate(h.limits.perAddress)) return std::nullopt;
            h.limits.perAddressBurst = h.limits.perAddress * 4;
        } else if (a == "--rate-account") {
            if (!rate(h.limits.perAccount)) return std::nullopt;
            h.limits.perAccountBurst = h.limits.perAccount * 3;
        } else if (a == "--signups-per-hour") {
            if (!rate(h.limits.signupsPerHour)) return std::nullopt;
        } else if (a == "--claims-per-minute") {
            if (!rate(h.limits.claimsPerMinute)) return std::nullopt;
        } else if (a == "--threads") {
            if (!count(h.threads, 1, 4096)) return std::nullopt;
        } else if (a == "--db-connections") {
            if (!count(h.connections, 1, 512)) return std::nullopt;
        } else if (a == "--verifier") {
            if (!(v = value())) return std::nullopt;
            h.runCheck.program = *v;
        } else if (a == "--content") {
            if (!(v = value())) return std::nullopt;
            h.runCheck.contentDirs.push_back(*v);
        } else if (a == "--verify-seconds") {
            if (!count(h.runCheck.wallSeconds, 1, 3600)) return std::nullopt;
        } else if (a == "--verify-cpu-seconds") {
            if (!count(h.runCheck.cpuSeconds, 1, 3600)) return std::nullopt;
        } else if (a == "--verify-memory-mb") {
            int mb = 0;
            if (!count(mb, 64, 65536)) return std::nullopt;
            h.runCheck.memoryBytes = static_cast<std::uint64_t>(mb) << 20;
        } else if (a == "--verify-parallel") {
            if (!count(h.runCheck.parallel, 1, 1024)) return std::nullopt;
        } else if (a == "--unverified-scores") {
            h.verifyRuns = false;
        } else if (a == "--access-log") {
            h.accessLog = true;
        } else if (a == "--log-level") {
            if (!(v = value())) return std::nullopt;
            if (!core::log::parseLevel(*v, o.logLevel)) {
                error = "--log-level is info, warning, error or off, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (!h.dataFile.empty() && !h.postgres.empty()) {
        error = "--data and --postgres name two stores: give one";
        return std::nullopt;
    }
    if (h.postgres.empty() && h.dataFile.empty() && postgresFromEnv && *postgresFromEnv)
        h.postgres = postgresFromEnv;
    if (h.postgres.empty() && h.dataFile.empty()) h.dataFile = "lavaclimb-services.db";
    if (h.certFile.empty() != h.keyFile.empty()) {
        error = "--cert and --key go together";
        return std::nullopt;
    }
    return o;
}

} // namespace server
