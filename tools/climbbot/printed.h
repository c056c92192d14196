#pragma once
// printf into a string, for the bot's tables and pages.

#include <cstdio>
#include <string>

namespace climbbot {

template <class... Args> std::string printed(const char* fmt, Args... args) {
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), fmt, args...);
    out.pop_back();
    return out;
}

} // namespace climbbot
