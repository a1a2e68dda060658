/*
 * Decides from an optional local date whether it falls between 24 and 31 December.
 */
#include "game/seasonal_date.h"

namespace halvrost {

namespace {

constexpr int december = 11;  // tm_mon counts from 0
constexpr int first_late_day = 24;

}  // namespace

bool is_late_december(const std::optional<std::tm>& date) {
    return date && date->tm_mon == december && date->tm_mday >= first_late_day;
}

}  // namespace halvrost
