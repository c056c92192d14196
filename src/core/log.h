#pragma once
// The console log, with three levels. There is one log per process, like the device's console;
// tests and tools swap its sink to capture or silence it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace log {

void info(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);
void write(LogLevel level, std::string_view message);

// Messages below this level are dropped. Default: Info.
void setLevel(LogLevel level);
LogLevel level();
// Replaces the sink (default: stderr with a level prefix); returns the previous one.
LogSink setSink(LogSink sink);
// Parses "info", "warning", "error" or "off"; false on anything else.
bool parseLevel(std::string_view text, LogLevel& out);
const char* levelName(LogLevel level);

} // namespace log

// Captures every message while alive and restores the previous sink after; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Entry {
        LogLevel level;
        std::string text;
    };
    const std::vector<Entry>& entries() const { return entries_; }
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    LogSink previous_;
    LogLevel previousLevel_;
};

} // namespace core
