#pragma once

#include <optional>
#include <string_view>

namespace waldci::csv {

// What the machine's processors are doing as a run starts.
struct ProcessorLoad {
  unsigned usable = 1;         // processors this process may run on (its affinity)
  unsigned online = 1;         // processors of the whole machine
  double averageRunnable = 0;  // threads running or waiting to, over the last minute
  unsigned runnableNow = 0;    // the same at this instant, the asking thread included
};

// How many threads to give work: one for each processor this process may use
// that other work leaves idle, never more than those processors, at least 1.
// The busy ones are the fewer of the last minute's average and this instant's
// count (less the asking thread): a build that just ended still weighs in the
// average, and so do the runs of this program just before, while one instant
// may catch the machine between two jobs. Of the machine's busy processors,
// those this process may use take their share.
unsigned WorkersForIdleProcessors(const ProcessorLoad& load);

// The load as Linux reports it (the affinity mask, /proc/loadavg); where it
// cannot be read, every usable processor counts as idle.
ProcessorLoad CurrentProcessorLoad();

// The two runnable figures of /proc/loadavg's text, such as
// "0.61 0.52 0.43 3/512 1234"; nothing when it reads otherwise.
std::optional<ProcessorLoad> ReadLoadAverage(std::string_view text);

}  // namespace waldci::csv
