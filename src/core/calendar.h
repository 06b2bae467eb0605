// Dates and times as the list shows them.
#pragma once

#include <cstdint>
#include <string>

namespace varnel {

// Seconds from 1904-01-01 00:00 (the movie clock) to 1970-01-01 00:00.
inline constexpr int64_t kMovieEpochOffset = 2082844800;

// A date of the proleptic Gregorian calendar.
struct CivilDate {
    int64_t Year;
    int Month, Day;
};

// The date `days` after 1970-01-01 (before it for negative days).
CivilDate DateFromDays(int64_t days) noexcept;

// A moment given in seconds since 1970-01-01 00:00, written as the date
// "yyyy/mm/dd" followed by the time "h:mm:ss" (hour without a leading zero);
// the time is left out when the moment falls exactly on midnight.
std::string DateTimeText(int64_t secondsSince1970);
// Seconds since 1970-01-01 as "yyyy:mm:dd hh:nn:ss".
std::string UnixDateTimeText(uint32_t seconds);

}  // namespace varnel
