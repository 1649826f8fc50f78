/*
 * Gives the local time split into fields and a running millisecond count, and lets a stored
 * function answer in place of either clock. One mutex guards both stored functions, while they are
 * set and while they are called.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace plat {

namespace {
std::mutex overrideMutex;
// A static inside the function is built on first use, so the order in which files are initialized
// does not matter.
std::function<LocalTime()>& clockOverride() {
  static std::function<LocalTime()> f;
  return f;
}
std::function<uint32_t()>& ticksOverride() {
  static std::function<uint32_t()> f;
  return f;
}
}  // namespace

LocalTime now() {
  {
    std::lock_guard<std::mutex> lock(overrideMutex);
    // The override runs with the mutex held, so it must not call now(), ticks() or a setter:
    // std::mutex is not recursive.
    if (clockOverride()) return clockOverride()();
  }
  auto tp = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(tp);
  std::tm tm{};
  localtime_r(&t, &tm);
  LocalTime lt;
  lt.year = tm.tm_year + 1900;
  lt.month = tm.tm_mon + 1;
  lt.day = tm.tm_mday;
  lt.hour = tm.tm_hour;
  lt.minute = tm.tm_min;
  lt.second = tm.tm_sec;
  lt.weekday = tm.tm_wday;
  lt.millisecond = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(tp.time_since_epoch()).count() % 1000);
  return lt;
}

uint32_t ticks() {
  {
    std::lock_guard<std::mutex> lock(overrideMutex);
    if (ticksOverride()) return ticksOverride()();
  }
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  // Keeps the low 32 bits, which wrap after about 49.7 days. Unsigned subtraction survives one
  // wrap: 5 - 0xFFFFFFFB is 10.
  return static_cast<uint32_t>(ms.count());
}

void sleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void setClockOverride(std::function<LocalTime()> clock) {
  std::lock_guard<std::mutex> lock(overrideMutex);
  clockOverride() = std::move(clock);
}

void setTicksOverride(std::function<uint32_t()> t) {
  std::lock_guard<std::mutex> lock(overrideMutex);
  ticksOverride() = std::move(t);
}

}  // namespace plat
