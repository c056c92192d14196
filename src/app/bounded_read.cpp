#include "app/bounded_read.h"

#include "core/regular_file.h"

#include <system_error>

namespace app {

std::optional<std::string> readBounded(const std::filesystem::path& file, std::size_t maxBytes,
                                       const std::string& what, std::string& error) {
    core::FileRead r = core::readRegularFile(file, maxBytes);
    switch (r.status) {
    case core::FileStatus::Ok:
        return std::move(r.bytes);
    case core::FileStatus::TooLarge:
        error = file.string() + ": larger than " + std::to_string(maxBytes) + " bytes, the most " + what +
                " may hold";
        return std::nullopt;
    case core::FileStatus::NotRegular: {
        std::error_code ec;
        error = file.string() +
                (std::filesystem::is_directory(file, ec) ? ": is a folder, not "
                                                         : ": is not a regular file, not ") +
                what;
        return std::nullopt;
    }
    case core::FileStatus::Missing:
    case core::FileStatus::Failed:
        break;
    }
    error = file.string() + ": cannot read " + what;
    return std::nullopt;
}

} // namespace app
