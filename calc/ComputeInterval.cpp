#include "ComputeInterval.h"

#include "Extended.h"
#include "LevelTable.h"

namespace waldci {

namespace {

// The steps after the minimums, from the entries stored in the state on.
// Precondition: the arithmetic's own floating-point mode is in force.
IntervalOutcome storeInterval(IntervalState& state, Extended n, Extended x) {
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

// Precondition: the arithmetic's own floating-point mode is in force.
IntervalOutcome computeInMode(IntervalState& state, EntryValue sampleSize,
                              EntryValue observedNumber) {
  // A reading step after a failed one is skipped, so its field keeps its old value.
  state.BadEntry = !sampleSize.readable();
  if (state.BadEntry) return IntervalOutcome::NotComputed();
  state.SampleSize = SixByteReal::ofInteger(sampleSize.value);
  state.BadEntry = !observedNumber.readable();
  if (state.BadEntry) return IntervalOutcome::NotComputed();
  state.ObservedNumber = SixByteReal::ofInteger(observedNumber.value);

  const Extended n = WidenSixByteReal(state.SampleSize);
  const Extended x = WidenSixByteReal(state.ObservedNumber);
  if (!(n > Extended(kMinimumSampleSize - 1)) || !(x > Extended(kMinimumObservedNumber - 1))) {
    return IntervalOutcome::NotComputed();
  }
  return storeInterval(state, n, x);
}

}  // namespace

IntervalOutcome ComputeInterval(IntervalState& state, EntryValue sampleSize,
                                EntryValue observedNumber) {
  // Every step in the arithmetic's own mode, whatever a library of the
  // process has loaded.
  const Extended::ModeGuard mode;
  return computeInMode(state, sampleSize, observedNumber);
}

IntervalOutcome ComputeInterval(const FloatingPointModeGuard&, IntervalState& state,
                                EntryValue sampleSize, EntryValue observedNumber) {
  return computeInMode(state, sampleSize, observedNumber);
}

std::optional<NormalBounds> NormalInterval(const FloatingPointModeGuard&, std::int32_t sampleSize,
                                           std::int32_t observedNumber, std::int32_t level) {
  IntervalState state;
  state.ConfidenceLevel = level;
  state.SampleSize = SixByteReal::ofInteger(sampleSize);
  state.ObservedNumber = SixByteReal::ofInteger(observedNumber);
  const IntervalOutcome outcome = storeInterval(state, WidenSixByteReal(state.SampleSize),
                                                WidenSixByteReal(state.ObservedNumber));
  if (!outcome.computed()) return std::nullopt;
  return NormalBounds{state.LowerBound, state.UpperBound};
}

}  // namespace waldci
