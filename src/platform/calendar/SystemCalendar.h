#pragma once
// The calendar of the machine: the local date of its clock and time zone.
// Its headless twin, ManualCalendar.h, holds a date the caller sets.
#include "engine/Time.h"

namespace platform {

class SystemCalendar : public engine::ICalendar {
 public:
  engine::LocalDate Today() override;
};

}  // namespace platform
