#include "platform/atomic_file.h"

#include "core/file_replace.h"
#include "core/regular_file.h"

namespace platform {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view data, std::string& error) {
    return core::replaceFile(path, data, error);
}

bool writePrivateFileAtomically(const std::filesystem::path& path, std::string_view data,
                                std::string& error) {
    return core::replaceFile(path, data, error, 0600);
}

bool writeFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& data,
                         std::string& error) {
    return writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), error);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    core::FileRead r = core::readRegularFile(path, maxBytes);
    if (r.status != core::FileStatus::Ok) return std::nullopt;
    return std::move(r.bytes);
}

} // namespace platform
