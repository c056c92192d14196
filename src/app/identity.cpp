#include "app/identity.h"

#include "app/run_file.h"
#include "app/simulation_version.h"
#include "engine/limits.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

namespace app {

namespace {
std::string identityHex(std::uint64_t v) {
    char b[20];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
    return b;
}

// Adds a file's bytes to the hash; false when it cannot be read.
bool hashFile(const std::filesystem::path& file, std::uint64_t& h) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        h = fnv1a(chunk, static_cast<std::size_t>(in.gcount()), h);
    return !in.bad();
}
// Adds a JSON file's content written one way (no spaces, keys in order); false when it does not
// read as JSON, which is then hashed byte for byte.
bool hashJson(const std::filesystem::path& file, std::uint64_t& h) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return false;
    const std::string text = doc.dump();
    h = fnv1a(text.data(), text.size(), h);
    return true;
}
} // namespace

std::string simulationIdentity() {
    return LC_SIMULATION_VERSION;
}

std::string contentIdentity(const std::filesystem::path& contentDir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) {
            auto file = std::filesystem::relative(it->path(), contentDir, ec);
            if (!file.empty() && *file.begin() != "proofs") files.push_back(std::move(file));
        }
    std::sort(files.begin(), files.end());
    std::uint64_t h = 1469598103934665603ull;
    for (const auto& f : files) {
        const std::string name = f.generic_string();
        h = fnv1a(name.data(), name.size() + 1, h); // with its terminating zero, so names cannot run together
        // A file larger than any the loader takes is never content the game plays: its size stands
        // for it, so a huge stray file cannot hold up the launch or its end.
        const auto size = std::filesystem::file_size(contentDir / f, ec);
        if (!ec && size > engine::limits::kMaxContentFileBytes) {
            const std::uint64_t bytes = size;
            h = fnv1a(reinterpret_cast<const char*>(&bytes), sizeof bytes, h);
            continue;
        }
        if (f.extension() == ".json" && hashJson(contentDir / f, h)) continue;
        hashFile(contentDir / f, h);
    }
    return identityHex(h);
}

} // namespace app
