#include "app/identity_cache.h"

#include "app/identity.h"
#include "app/run_file.h"
#include "state/save_file.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <system_error>
#include <vector>

namespace app {

namespace {

// Names, sizes and change times of every file under the folder, in sorted order.
std::uint64_t fingerprint(const std::filesystem::path& dir) {
    struct Entry {
        std::string name;
        std::uintmax_t size;
        std::int64_t changed;
    };
    std::vector<Entry> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const auto when = it->last_write_time(ec).time_since_epoch().count();
        files.push_back({std::filesystem::relative(it->path(), dir, ec).generic_string(), it->file_size(ec),
                         static_cast<std::int64_t>(when)});
    }
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    std::uint64_t h = 1469598103934665603ull;
    for (const Entry& f : files) {
        h = fnv1a(f.name.data(), f.name.size() + 1, h);
        h = fnv1a(&f.size, sizeof f.size, h);
        h = fnv1a(&f.changed, sizeof f.changed, h);
    }
    return h;
}

} // namespace

std::string cachedContentIdentity(const std::filesystem::path& contentDir,
                                  const std::filesystem::path& cacheFile) {
    std::error_code ec;
    const std::string folder = std::filesystem::absolute(contentDir, ec).lexically_normal().generic_string();
    const std::string print = std::to_string(fingerprint(contentDir));
    // The file's lines: the folder, its fingerprint, its identity.
    if (auto kept = lc::savefile::read(cacheFile.string(), 4096);
        kept.status == lc::savefile::ReadStatus::Ok) {
        std::istringstream in(std::string(kept.bytes.begin(), kept.bytes.end()));
        std::string keptFolder, keptPrint, identity;
        if (std::getline(in, keptFolder) && std::getline(in, keptPrint) && std::getline(in, identity) &&
            keptFolder == folder && keptPrint == print && identity.size() == 16)
            return identity;
    }
    const std::string identity = contentIdentity(contentDir);
    const std::string text = folder + "\n" + print + "\n" + identity + "\n";
    std::string error;
    // A cache that cannot be written only costs the next launch the hashing.
    lc::savefile::replace(cacheFile.string(),
                          {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error);
    return identity;
}

} // namespace app
