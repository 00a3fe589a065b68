// A moment as the history file writes it: the local date and time with the
// offset from UTC, in ISO 8601's extended form, 2024-05-01T14:03:22+02:00.
// Computed from the calendar itself, so neither the time zone of the process
// nor the C library's range of dates changes what a line says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace history {

// The local calendar date and time of a moment.
struct LocalTime {
  int year = 1970;  // 1..9999
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The offsets a moment may carry: less than a day either way, in minutes.
inline constexpr int32_t kMaxOffsetMinutes = 24 * 60 - 1;

// The local time of utcSeconds at offsetMinutes east of UTC; nullopt when it
// falls outside the years 1 to 9999 or the offset is out of range.
std::optional<LocalTime> localTime(int64_t utcSeconds, int32_t offsetMinutes);

// "YYYY-MM-DDTHH:MM:SS+HH:MM" ("-HH:MM" west of UTC; "+00:00" at UTC); ""
// when localTime has none.
std::string formatIsoTime(int64_t utcSeconds, int32_t offsetMinutes);

struct Moment {
  int64_t utcSeconds = 0;
  int32_t offsetMinutes = 0;
};

// Reads exactly the form formatIsoTime writes, checking every field (a real
// date, hours 0-23, minutes and seconds 0-59, the offset's hours 0-23);
// nullopt for anything else.
std::optional<Moment> parseIsoTime(std::string_view text);

}  // namespace history
