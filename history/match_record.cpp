// The record's own rules: its margin, its end time from the clock, and the
// ranges a stored record keeps to.
#include "history/match_record.h"

#include "history/iso_time.h"

namespace history {

// Derives a record's margin and local offset, and judges whether its values fit together. margin
// goes below zero when the named winner has the lower total, and recordProblem relies on that as
// its test.
int64_t MatchRecord::margin() const {
  const SideResult& won = side(winner);
  const SideResult& lost = side(winner == Side::kPlayer ? Side::kComputer : Side::kPlayer);
  return int64_t{won.total} - lost.total;
}

void setEndTime(MatchRecord& record, std::time_t when) {
  record.endedAt = when;
  // Zero stays when no local time can be had or its offset is out of range, so the time then reads
  // as UTC.
  record.utcOffsetMinutes = 0;
  std::tm local{};
  if (::localtime_r(&when, &local) != nullptr) {
    const long minutes = local.tm_gmtoff / 60;
    if (minutes >= -kMaxOffsetMinutes && minutes <= kMaxOffsetMinutes)
      record.utcOffsetMinutes = static_cast<int32_t>(minutes);
  }
}

std::string recordProblem(const MatchRecord& r) {
  if (!localTime(r.endedAt, r.utcOffsetMinutes))
    return "its end time is not a date of the years 1 to 9999";
  if (r.name.size() > kMaxNameBytes)
    return "the name is longer than " + std::to_string(kMaxNameBytes) + " bytes";
  for (const SideResult* s : {&r.player, &r.computer})
    for (const int32_t n : {s->total, s->gins, s->knocks, s->underknocks})
      if (n < 0 || n > kMaxCount) return "a count or total is out of range";
  if (r.hands < 0 || r.hands > kMaxCount) return "the count of hands is out of range";
  // Equal totals pass, whichever side is named winner.
  if (r.margin() < 0) return "the winner's total is below the other side's";
  // handsWon adds in 64 bits, so three counts of 999999999 do not overflow.
  if (r.player.handsWon() + r.computer.handsWon() > r.hands)
    return "more hands were won than played";
  return "";
}

}  // namespace history
