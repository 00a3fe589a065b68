// The proleptic Gregorian calendar in day counts from 1970-01-01 (the
// well-known era arithmetic: 400 years are 146097 days), which is all the
// conversion needs.
#include "history/iso_time.h"

#include <cstdio>

namespace history {

namespace {

// Converts UTC seconds with an offset to local date text and back. Going out, localTime adds the
// offset, splits off whole days for civilFromDays, and formatIsoTime prints the result. Coming in,
// parseIsoTime checks shape and ranges, lets daysFromCivil count the days and takes the offset off
// again. Both day functions start their years on 1 March, so a leap day comes last in its year,
// and both shift by 719468, the days from 0000-03-01 to 1970-01-01.
constexpr int64_t kSecondsPerDay = 86400;
// 0001-01-01 and 9999-12-31 as days from 1970-01-01.
constexpr int64_t kFirstDay = -719162;
constexpr int64_t kLastDay = 2932896;

// Rounds down where / rounds towards zero: floorDiv(-1, 86400) is -1, so the second before 1970
// falls on the day before. b must not be 0.
int64_t floorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

int64_t daysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const int64_t era = floorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // With months counted from March as 0, (153 * month + 2) / 5 is the days before that month: 0,
  // 31, 61, 92. For 1970-01-01 the year is 1969, doy 306 and doe 135080, and the result is 4 *
  // 146097 + 135080 - 719468 = 0.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, LocalTime& t) {
  z += 719468;
  const int64_t era = floorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Leap days are taken out before dividing by 365, so a leap year's last day stays in its year:
  // doe 1460 gives 1459 / 365 = 3, not 4.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the year begun the March before, so they get one year more.
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
}

bool leapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, as it indexes the table.
int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// The digits at text[at..at+count) as a number; -1 when any is no digit.
int digits(std::string_view text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<LocalTime> localTime(int64_t utcSeconds, int32_t offsetMinutes) {
  if (offsetMinutes < -kMaxOffsetMinutes || offsetMinutes > kMaxOffsetMinutes) return std::nullopt;
  // Beyond these the sum below could overflow; they are far outside the years.
  constexpr int64_t kBound = int64_t{1} << 50;
  if (utcSeconds < -kBound || utcSeconds > kBound) return std::nullopt;
  const int64_t local = utcSeconds + int64_t{offsetMinutes} * 60;
  // Rounding down keeps inDay within 0..86399 before 1970 too: local -1 gives day -1 and inDay
  // 86399, which is 23:59:59.
  const int64_t day = floorDiv(local, kSecondsPerDay);
  if (day < kFirstDay || day > kLastDay) return std::nullopt;
  const int64_t inDay = local - day * kSecondsPerDay;
  LocalTime t;
  civilFromDays(day, t);
  t.hour = static_cast<int>(inDay / 3600);
  t.minute = static_cast<int>(inDay / 60 % 60);
  t.second = static_cast<int>(inDay % 60);
  return t;
}

std::string formatIsoTime(int64_t utcSeconds, int32_t offsetMinutes) {
  const std::optional<LocalTime> t = localTime(utcSeconds, offsetMinutes);
  if (!t) return "";
  // The sign is printed apart, so the division works on the magnitude: -90 becomes "-01:30".
  const int32_t off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  // Room for any int in each field: the values are in range, but the
  // compiler cannot see that and would warn of a cut.
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t->year, t->month,
                t->day, t->hour, t->minute, t->second, offsetMinutes < 0 ? '-' : '+', off / 60,
                off % 60);
  return text;
}

std::optional<Moment> parseIsoTime(std::string_view text) {
  // 2024-05-01T14:03:22+02:00
  constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd+dd:dd";
  if (text.size() != kShape.size()) return std::nullopt;
  for (size_t i = 0; i < kShape.size(); ++i) {
    // Digits and the sign are only passed over here; the sign is tested next, and digits returns
    // -1 for a non-digit, which fails the ranges below.
    if (kShape[i] == 'd' || kShape[i] == '+') continue;
    if (text[i] != kShape[i]) return std::nullopt;
  }
  if (text[19] != '+' && text[19] != '-') return std::nullopt;
  const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
  const int offHours = digits(text, 20, 2), offMinutes = digits(text, 23, 2);
  // The month is tested before daysInMonth is called, and || stops at the first failure, so its
  // table is not read out of bounds.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      offHours < 0 || offHours > 23 || offMinutes < 0 || offMinutes > 59)
    return std::nullopt;
  Moment m;
  // The sign covers hours and minutes alike: "-01:30" is -90.
  m.offsetMinutes = (offHours * 60 + offMinutes) * (text[19] == '-' ? -1 : 1);
  const int64_t local =
      daysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
  m.utcSeconds = local - int64_t{m.offsetMinutes} * 60;
  return m;
}

}  // namespace history
