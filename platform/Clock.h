// Local time and a millisecond counter, both replaceable by tests.
#pragma once
#include <cstdint>
#include <functional>

namespace plat {

struct LocalTime {
  int year = 0, month = 0, day = 0;  // month 1-12
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int weekday = 0;  // 0 = Sunday
};

LocalTime now();
uint32_t ticks();  // milliseconds since some start, wrapping like a 32-bit counter
void sleepMs(int ms);

// Tests: a fixed or scripted time; nullptr restores the system clock.
void setClockOverride(std::function<LocalTime()> clock);
void setTicksOverride(std::function<uint32_t()> ticks);

}  // namespace plat
