#include "app/bounded_read.h"

#include <fstream>
#include <system_error>

namespace app {

std::optional<std::string> readBounded(const std::filesystem::path& file, std::size_t maxBytes,
                                       const std::string& what, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = file.string() + ": is a folder, not " + what;
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read " + what;
        return std::nullopt;
    }
    std::string text;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            error = file.string() + ": larger than " + std::to_string(maxBytes) + " bytes, the most " + what +
                    " may hold";
            return std::nullopt;
        }
    }
    if (in.bad()) {
        error = file.string() + ": cannot read " + what;
        return std::nullopt;
    }
    return text;
}

} // namespace app
