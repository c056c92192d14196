#pragma once
// The local date and time in a region's general form: short date, then long time, as a phone
// writes it ("6/15/2024 1:45:30 PM" in the United States, "15/06/2024 13:45:30" in France).

#include <ctime>
#include <string>
#include <string_view>

namespace platform {

struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;
};

struct RegionalFormat {
    enum class Order { MonthDayYear, DayMonthYear, YearMonthDay };
    Order order = Order::MonthDayYear;
    char dateSeparator = '/';
    bool padDayAndMonth = false; // "06/05" rather than "6/5"
    bool twelveHour = true;      // "1:45:30 PM" rather than "13:45:30"
    bool padHour = false;        // "09:05:00" rather than "9:05:00"
};

// The format of a locale name as the environment gives it ("fr_FR.UTF-8", "en_GB", "de"). Unknown
// or empty names, and "C" or "POSIX", get the United States form.
RegionalFormat regionalFormatFor(std::string_view localeName);
// The format of the user's environment: LC_ALL, else LC_TIME, else LANG.
RegionalFormat regionalFormatFromEnvironment();

std::string formatGeneralDateTime(const LocalDateTime& time, const RegionalFormat& format);

// The broken-down local time of a moment, in the device's time zone.
LocalDateTime toLocalDateTime(std::time_t moment);

} // namespace platform
