#include "core/log.h"

#include <cstdio>
#include <mutex>

namespace core {

namespace {
struct LogState {
    LogLevel level = LogLevel::Info;
    LogSink sink;
    // Saves are written on a thread of their own and say how it went: one message at a time.
    std::recursive_mutex mutex;
};
LogState& state() {
    static LogState s;
    return s;
}
void toStderr(LogLevel level, std::string_view message) {
    std::fprintf(stderr, "[%s] %.*s\n", log::levelName(level), static_cast<int>(message.size()),
                 message.data());
}
} // namespace

namespace log {

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Off:
        return "off";
    }
    return "?";
}

void write(LogLevel level, std::string_view message) {
    auto& s = state();
    const std::lock_guard lock(s.mutex);
    if (level < s.level || level == LogLevel::Off) return;
    if (s.sink)
        s.sink(level, message);
    else
        toStderr(level, message);
}

void info(std::string_view message) {
    write(LogLevel::Info, message);
}
void warning(std::string_view message) {
    write(LogLevel::Warning, message);
}
void error(std::string_view message) {
    write(LogLevel::Error, message);
}

void setLevel(LogLevel level) {
    state().level = level;
}
LogLevel level() {
    return state().level;
}

LogSink setSink(LogSink sink) {
    const std::lock_guard lock(state().mutex);
    LogSink old = std::move(state().sink);
    state().sink = std::move(sink);
    return old;
}

bool parseLevel(std::string_view text, LogLevel& out) {
    for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (text == levelName(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

} // namespace log

LogCapture::LogCapture() : previousLevel_(log::level()) {
    previous_ = log::setSink([this](LogLevel level, std::string_view text) {
        entries_.push_back({level, std::string(text)});
    });
    log::setLevel(LogLevel::Info);
}

LogCapture::~LogCapture() {
    log::setSink(std::move(previous_));
    log::setLevel(previousLevel_);
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace core
