// Feeds arbitrary bytes to the entry reading and the whole calculation.
// Input: one byte choosing the level, then the sample-size text, a line feed,
// and the observed-number text.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "Calculation.h"
#include "DataReading.h"
#include "DecimalFormat.h"
#include "EntryReading.h"
#include "Errors.h"

namespace {

using namespace waldci;

void check(bool condition) {
  if (!condition) std::abort();
}

// The integer an entry reads as, or nothing when it is unreadable.
std::optional<std::int32_t> readable(std::string_view text) {
  const EntryValue value = ReadTypedEntry(text);
  if (value.fault != EntryFault::None) return std::nullopt;
  // Whatever reads, its plain form reads back the same, also as data tools
  // write it; only -2^31 has no decimal form (its magnitude is out of
  // range) and comes from $80000000.
  if (value.value != INT32_MIN) {
    check(ReadTypedEntry(std::to_string(value.value)) == value);
    check(ReadCount(std::to_string(value.value), DecimalMark::Point) == value);
  }
  return value.value;
}

// A count as data tools write it reads as the same whole number in its
// other spellings.
void checkDataReading(std::string_view text) {
  const EntryValue value = ReadCount(text, DecimalMark::Point);
  if (value.fault != EntryFault::None) return;
  const std::string plain = std::to_string(value.value);
  check(ReadCount(plain + ".0", DecimalMark::Point) == value);
  check(ReadCount(plain + "e0", DecimalMark::Point) == value);
  check(ReadCount(" " + plain + " ", DecimalMark::Point) == value);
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

  checkDataReading(sampleText);
  ReadLevel(observedText, DecimalMark::Point);
  const std::optional<std::int32_t> n = readable(sampleText);
  const std::optional<std::int32_t> x = n ? readable(observedText) : std::nullopt;
  const bool bothReadable = n && x;
  const bool largeEnough = bothReadable && *n >= kMinimumSampleSize && *x >= kMinimumObservedNumber;

  IntervalState state;
  state.ConfidenceLevel = level;
  try {
    const std::optional<ResultLines> lines = CalculateResultLines(state, sampleText, observedText);
    check(state.BadEntry == !bothReadable);
    check(lines.has_value() == (largeEnough && *x <= *n && level != 0));
    if (lines) {
      const std::size_t lengths[] = {25, 48, 26, 29, 77};
      for (std::size_t i = 0; i < lines->size(); ++i) check((*lines)[i].size() == lengths[i]);
    }
  } catch (const InvalidOperationError&) {
    check(largeEnough && *x > *n && level != 0);
  } catch (const UnknownLevelError&) {
    check(largeEnough && level == 0);
  }
  return 0;
}
