// Feeds arbitrary bytes to the entry reading and the whole calculation.
// Input: one byte choosing the level, then the sample-size text, a line feed,
// and the observed-number text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ComputeInterval.h"
#include "DecimalFormat.h"
#include "EntryReading.h"
#include "Errors.h"
#include "ResultLines.h"

namespace {

using namespace waldci;

void check(bool condition) {
  if (!condition) std::abort();
}

// The integer an entry reads as, or nothing when it is unreadable.
bool readable(std::string_view text, std::int32_t& value) {
  try {
    value = ReadEntryInteger(text);
  } catch (const ConversionError&) {
    return false;
  }
  // Whatever reads, its plain form reads back the same; only -2^31 has no
  // decimal form (its magnitude is out of range) and comes from $80000000.
  if (value != INT32_MIN) check(ReadEntryInteger(FormatInteger(value)) == value);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr std::int32_t kLevels[] = {90, 95, 99, 0};
  const std::int32_t level = kLevels[data[0] % 4];
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = input.find('\n');
  const std::string_view sampleText = input.substr(0, split);
  const std::string_view observedText =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  std::int32_t n = 0;
  std::int32_t x = 0;
  const bool bothReadable = readable(sampleText, n) && readable(observedText, x);
  const bool largeEnough = bothReadable && n >= kMinimumSampleSize && x >= kMinimumObservedNumber;

  IntervalState state;
  state.ConfidenceLevel = level;
  try {
    const IntervalOutcome outcome = ComputeInterval(state, sampleText, observedText);
    check(state.BadEntry == !bothReadable);
    check(outcome.computed() == (largeEnough && x <= n && level != 0));
    if (outcome.computed()) {
      MakeReliabilityText(state, outcome.reliability);
      const ResultLines lines = BuildResultLines(state);
      const std::size_t lengths[] = {25, 48, 26, 29, 77};
      for (std::size_t i = 0; i < lines.size(); ++i) check(lines[i].size() == lengths[i]);
    }
  } catch (const InvalidOperationError&) {
    check(largeEnough && x > n && level != 0);
  } catch (const UnknownLevelError&) {
    check(largeEnough && level == 0);
  }
  return 0;
}
