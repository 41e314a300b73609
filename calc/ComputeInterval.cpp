#include "ComputeInterval.h"

#include "EntryReading.h"
#include "Errors.h"
#include "Extended.h"
#include "LevelTable.h"

namespace waldci {

namespace {

// Reads both entries into the state; false when either is unreadable. A reading
// step after a failed one is skipped, so its field keeps its old value.
bool readEntries(IntervalState& state, std::string_view sampleSizeText,
                 std::string_view observedNumberText) {
  const std::optional<std::int32_t> sampleSize = ReadEntryInteger(sampleSizeText);
  if (!sampleSize) return false;
  state.SampleSize = SixByteReal::ofInteger(*sampleSize);
  const std::optional<std::int32_t> observedNumber = ReadEntryInteger(observedNumberText);
  if (!observedNumber) return false;
  state.ObservedNumber = SixByteReal::ofInteger(*observedNumber);
  return true;
}

}  // namespace

IntervalOutcome TryComputeInterval(IntervalState& state, std::string_view sampleSizeText,
                                   std::string_view observedNumberText) {
  // Every step below in the arithmetic's own mode, whatever a library of the
  // process has loaded.
  const Extended::ModeGuard mode;
  state.BadEntry = !readEntries(state, sampleSizeText, observedNumberText);
  if (state.BadEntry) return IntervalOutcome::NotComputed();

  const Extended n = WidenSixByteReal(state.SampleSize);
  const Extended x = WidenSixByteReal(state.ObservedNumber);
  if (!(n > Extended(kMinimumSampleSize - 1)) || !(x > Extended(kMinimumObservedNumber - 1))) {
    return IntervalOutcome::NotComputed();
  }

  state.ZValue = ZValueForLevel(state.ConfidenceLevel);
  state.SampleProportion = NarrowToSixByteReal(x / n);

  // From the stored (rounded) proportion, not from the quotient above.
  const Extended p = WidenSixByteReal(state.SampleProportion);
  const Extended z = WidenSixByteReal(state.ZValue);
  const Extended d = Extended(1) - p;
  const Extended v = p * d;
  const Extended q = v / n;
  // q < 0 exactly when x > n: the square root would raise InvalidOperationError.
  if (q < Extended()) return IntervalOutcome::InvalidOperation();
  const Extended s = sqrt(q);
  const Extended h = z * s;

  state.LowerBound = NarrowToSixByteReal(p - h);
  state.UpperBound = NarrowToSixByteReal(p + h);
  return IntervalOutcome::Computed(NarrowToSixByteReal(h));
}

IntervalOutcome ComputeInterval(IntervalState& state, std::string_view sampleSizeText,
                                std::string_view observedNumberText) {
  const IntervalOutcome outcome = TryComputeInterval(state, sampleSizeText, observedNumberText);
  if (outcome.kind == IntervalOutcome::Kind::InvalidOperation) throw InvalidOperationError();
  return outcome;
}

}  // namespace waldci
