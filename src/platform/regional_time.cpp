#include "platform/regional_time.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
struct Region {
    std::string_view language; // the part before '_'
    std::string_view country;  // the part after it, or "" for any
    RegionalFormat format;
};

using Order = RegionalFormat::Order;
constexpr RegionalFormat kUnitedStates{Order::MonthDayYear, '/', false, true, false};
constexpr RegionalFormat kBritish{Order::DayMonthYear, '/', true, false, true};
constexpr RegionalFormat kFrench{Order::DayMonthYear, '/', true, false, true};
constexpr RegionalFormat kGerman{Order::DayMonthYear, '.', true, false, true};
constexpr RegionalFormat kDutch{Order::DayMonthYear, '-', false, false, true};
constexpr RegionalFormat kEastAsian{Order::YearMonthDay, '/', true, false, false};
constexpr RegionalFormat kSwedish{Order::YearMonthDay, '-', true, false, true};

// The first match wins: a language with its country before the language alone.
constexpr Region kRegions[] = {
    {"en", "US", kUnitedStates}, {"en", "GB", kBritish},    {"en", "AU", kBritish}, {"en", "IE", kBritish},
    {"en", "NZ", kBritish},      {"en", "", kUnitedStates}, {"fr", "", kFrench},    {"es", "", kFrench},
    {"it", "", kFrench},         {"pt", "", kFrench},       {"de", "", kGerman},    {"ru", "", kGerman},
    {"pl", "", kGerman},         {"nl", "", kDutch},        {"ja", "", kEastAsian}, {"zh", "", kEastAsian},
    {"sv", "", kSwedish},
};

std::string_view languageOf(std::string_view name) {
    return name.substr(0, name.find_first_of("_.@-"));
}
std::string_view countryOf(std::string_view name) {
    size_t sep = name.find_first_of("_-");
    if (sep == std::string_view::npos) return {};
    std::string_view rest = name.substr(sep + 1);
    return rest.substr(0, rest.find_first_of(".@"));
}
} // namespace

RegionalFormat regionalFormatFor(std::string_view localeName) {
    std::string_view language = languageOf(localeName);
    std::string_view country = countryOf(localeName);
    for (const Region& r : kRegions)
        if (r.language == language && (r.country.empty() || r.country == country)) return r.format;
    return kUnitedStates;
}

RegionalFormat regionalFormatFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return regionalFormatFor(value);
    }
    return kUnitedStates;
}

std::string formatGeneralDateTime(const LocalDateTime& t, const RegionalFormat& f) {
    auto part = [&](int v, bool pad) {
        char buf[16];
        std::snprintf(buf, sizeof buf, pad ? "%02d" : "%d", v);
        return std::string(buf);
    };
    std::string day = part(t.day, f.padDayAndMonth);
    std::string month = part(t.month, f.padDayAndMonth);
    std::string year = part(t.year, false);
    std::string sep(1, f.dateSeparator);
    std::string date;
    switch (f.order) {
    case Order::MonthDayYear:
        date = month + sep + day + sep + year;
        break;
    case Order::DayMonthYear:
        date = day + sep + month + sep + year;
        break;
    case Order::YearMonthDay:
        date = year + sep + month + sep + day;
        break;
    }
    int hour = t.hour;
    if (f.twelveHour) {
        hour = t.hour % 12;
        if (hour == 0) hour = 12;
    }
    std::string time = part(hour, f.padHour) + ":" + part(t.minute, true) + ":" + part(t.second, true);
    if (f.twelveHour) time += t.hour < 12 ? " AM" : " PM";
    return date + " " + time;
}

LocalDateTime toLocalDateTime(std::time_t moment) {
    std::tm tm{};
    localtime_r(&moment, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

} // namespace platform
