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
// that the run would actually get, and at least half of them. Idle ones it
// gets whole; busy ones the kernel shares out among the threads runnable on
// them, so that with B other threads runnable on U processors, U threads of
// this run get U·U/(U + B) of them, and a thread beyond those mostly takes
// processor time from the others. Below half of U the run's share falls
// faster than the threads cost: on a machine two or three times over its
// processors, half of them were as fast as all, fewer clearly slower
// (bench/RESULTS.md). B is the fewer of the last minute's average and this
// instant's count (less the asking thread): a build that just ended still
// weighs in the average, and so do the runs of this program just before,
// while one instant may catch the machine between two jobs. Of the machine's
// runnable threads, the processors this process may use carry their share.
unsigned WorkersForLoad(const ProcessorLoad& load);

// The load as Linux reports it (the affinity mask, /proc/loadavg); where it
// cannot be read, every usable processor counts as idle.
ProcessorLoad CurrentProcessorLoad();

// The two runnable figures of /proc/loadavg's text, such as
// "0.61 0.52 0.43 3/512 1234"; nothing when it reads otherwise.
std::optional<ProcessorLoad> ReadLoadAverage(std::string_view text);

}  // namespace waldci::csv
