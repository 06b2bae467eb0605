/*
 * Converts day and second counts since 1970-01-01 into the calendar dates and times the list
 * shows; DateFromDays does the calendar arithmetic for both text forms.
 */
#include "core/calendar.h"

#include "core/text.h"

namespace varnel {

CivilDate DateFromDays(int64_t days) noexcept {
    days += 719468;  // days from 0000-03-01 to 1970-01-01
    // Floor division by the 146097 days of a 400-year era, so negative counts fall into the era
    // before instead of rounding toward zero.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // March = 0
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    // Years are counted from March, so January and February (shifted months 10 and 11) belong to
    // the next year: day 0 gives shifted month 10, day 1, year 369 + 1600 + 1, that is 1970-01-01.
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::string DateTimeText(int64_t secondsSince1970) {
    constexpr int64_t kDay = 86400;
    int64_t days = secondsSince1970 / kDay;
    int64_t rest = secondsSince1970 % kDay;
    // The remainder of a negative moment is negative; for -1 seconds this gives day -1 and 86399
    // seconds, 1969/12/31 23:59:59.
    if (rest < 0) {
        rest += kDay;
        --days;
    }
    const CivilDate date = DateFromDays(days);
    std::string text = Fmt("%04lld/%02d/%02d", static_cast<long long>(date.Year), date.Month, date.Day);
    if (rest != 0)
        text += Fmt(" %d:%02d:%02d", static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                    static_cast<int>(rest % 60));
    return text;
}

std::string UnixDateTimeText(uint32_t seconds) {
    const CivilDate date = DateFromDays(seconds / 86400);
    const uint32_t time = seconds % 86400;
    return Fmt("%04lld:%02d:%02d %02u:%02u:%02u", static_cast<long long>(date.Year), date.Month, date.Day, time / 3600,
               time / 60 % 60, time % 60);
}

}  // namespace varnel
