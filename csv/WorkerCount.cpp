#include "WorkerCount.h"

#if defined(__linux__)
#include <sched.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <thread>

namespace waldci::csv {

unsigned WorkersForLoad(const ProcessorLoad& load) {
  const double usable = std::max(load.usable, 1u);
  const double online = std::max<double>(load.online, usable);
  const double othersNow = load.runnableNow > 0 ? load.runnableNow - 1.0 : 0.0;
  double others = std::min(load.averageRunnable, othersNow);
  if (!(others > 0)) others = 0;  // also when not a number
  const double othersOnUsable = others * usable / online;
  const double gotten = std::round(usable * usable / (usable + othersOnUsable));
  return static_cast<unsigned>(std::clamp(gotten, std::ceil(usable / 2), usable));
}

// The averages over 1, 5 and 15 minutes with two decimals, the threads
// runnable now of all there are, and the last process made. Read as integers,
// which no locale changes.
std::optional<ProcessorLoad> ReadLoadAverage(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const auto readWhole = [&](unsigned& value, char after) {
    const auto [next, error] = std::from_chars(p, end, value);
    if (error != std::errc() || next == end || *next != after) return false;
    p = next + 1;
    return true;
  };
  unsigned whole = 0;
  unsigned hundredths = 0;
  if (!readWhole(whole, '.') || !readWhole(hundredths, ' ')) return std::nullopt;
  ProcessorLoad load;
  load.averageRunnable = whole + hundredths / 100.0;
  for (int spaces = 1; p != end && spaces < 3; ++p) spaces += *p == ' ';
  if (!readWhole(load.runnableNow, '/')) return std::nullopt;
  return load;
}

ProcessorLoad CurrentProcessorLoad() {
  ProcessorLoad load;
  load.usable = std::max(1u, std::thread::hardware_concurrency());
  load.online = load.usable;
#if defined(__linux__)
  // The cores this process may run on, which taskset or a container may limit.
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) {
    load.usable = static_cast<unsigned>(std::max(CPU_COUNT(&cores), 1));
  }
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  load.online = std::max(load.usable, online > 0 ? static_cast<unsigned>(online) : 1u);
  if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
    char text[128];
    const std::size_t length = std::fread(text, 1, sizeof text, file);
    std::fclose(file);
    if (const std::optional<ProcessorLoad> read = ReadLoadAverage({text, length})) {
      load.averageRunnable = read->averageRunnable;
      load.runnableNow = read->runnableNow;
    }
  }
#endif
  return load;
}

}  // namespace waldci::csv
