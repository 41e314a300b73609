// How many threads a run starts from the machine's load: one for each usable
// processor the run would get beside the other runnable threads, never fewer
// than half of them nor more; and /proc/loadavg read as the kernel writes it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "WorkerCount.h"

namespace waldci::csv::testing {
namespace {

struct LoadCase {
  const char* name;
  ProcessorLoad load;
  unsigned workers;
};

TEST(WorkerCount, OneWorkerForEachProcessorTheRunWouldGet) {
  constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
  for (const LoadCase& c : {
           LoadCase{"IdleMachine", {8, 8, 0.10, 1}, 8},
           // Others: the fewer of the minute's average and those runnable now;
           // U threads get U·U/(U + others) processors, and at least U/2 start.
           LoadCase{"AverageFewer", {8, 8, 3.60, 9}, 6},
           LoadCase{"NowFewer", {8, 8, 7.00, 5}, 5},
           LoadCase{"BuildJustEnded", {8, 8, 7.00, 1}, 8},
           LoadCase{"MachineFull", {8, 8, 8.00, 9}, 4},
           LoadCase{"Overloaded", {8, 8, 16.00, 17}, 4},
           LoadCase{"FarOverloaded", {8, 8, 100.00, 101}, 4},
           LoadCase{"OddHalfRoundsUp", {3, 3, 30.00, 31}, 2},
           LoadCase{"HalfRoundsUp", {6, 6, 2.00, 3}, 5},
           LoadCase{"JustBelowHalf", {6, 6, 2.01, 4}, 4},
           // taskset: the usable processors carry their share of the others.
           LoadCase{"TwoOfEightShare", {2, 8, 4.00, 9}, 1},
           LoadCase{"TwoOfEightLight", {2, 8, 2.00, 5}, 2},
           LoadCase{"OneUsable", {1, 8, 0.00, 1}, 1},
           // Nothing read, or nothing sensible.
           LoadCase{"NoLoadRead", {4, 4, 0, 0}, 4},
           LoadCase{"AverageNotANumber", {4, 4, kNotANumber, 3}, 4},
           LoadCase{"NoUsableCounted", {0, 0, 0, 0}, 1},
           LoadCase{"FewerOnlineThanUsable", {4, 2, 2.00, 3}, 3},
       }) {
    EXPECT_EQ(WorkersForLoad(c.load), c.workers) << c.name;
  }
}

TEST(WorkerCount, CurrentLoadStaysWithinTheUsableProcessors) {
  const ProcessorLoad load = CurrentProcessorLoad();
  EXPECT_GE(load.usable, 1u);
  EXPECT_GE(load.online, load.usable);
  const unsigned workers = WorkersForLoad(load);
  EXPECT_GE(workers, 1u);
  EXPECT_LE(workers, load.usable);
}

struct LoadAverageText {
  const char* name;
  std::string_view text;
  std::optional<ProcessorLoad> read;  // only the two runnable figures count
};

TEST(WorkerCount, ReadsTheLoadAverageAsTheKernelWritesIt) {
  for (const LoadAverageText& c : {
           LoadAverageText{"Light", "0.61 0.52 0.43 3/512 1234\n", ProcessorLoad{1, 1, 0.61, 3}},
           LoadAverageText{"Heavy", "12.05 7.29 5.35 14/237 10837\n",
                           ProcessorLoad{1, 1, 12.05, 14}},
           LoadAverageText{"Zero", "0.00 0.00 0.00 1/80 5", ProcessorLoad{1, 1, 0, 1}},
           LoadAverageText{"Empty", "", std::nullopt},
           LoadAverageText{"CutShort", "0.61 0.52", std::nullopt},
           LoadAverageText{"NoTotal", "0.61 0.52 0.43 3 512", std::nullopt},
           LoadAverageText{"NotNumbers", "load: high", std::nullopt},
       }) {
    const std::optional<ProcessorLoad> read = ReadLoadAverage(c.text);
    ASSERT_EQ(read.has_value(), c.read.has_value()) << c.name;
    if (!read) continue;
    EXPECT_DOUBLE_EQ(read->averageRunnable, c.read->averageRunnable) << c.name;
    EXPECT_EQ(read->runnableNow, c.read->runnableNow) << c.name;
  }
}

}  // namespace
}  // namespace waldci::csv::testing
