/*
 * Breaks the clock's time into local date fields, giving a default date if the conversion fails.
 */
#include "platform/calendar/SystemCalendar.h"

#include <ctime>

namespace platform {

engine::LocalDate SystemCalendar::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return {};
  // tm_year counts from 1900 and tm_mon from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace platform
