#pragma once
// The headless twin of SystemCalendar: today is whatever the test or the
// script (--date, date DAY) says.
#include "engine/Time.h"

namespace platform {

class ManualCalendar : public engine::ICalendar {
 public:
  explicit ManualCalendar(engine::LocalDate day = {2026, 6, 1}) : date(day) {}
  engine::LocalDate date;
  engine::LocalDate Today() override { return date; }
};

}  // namespace platform
