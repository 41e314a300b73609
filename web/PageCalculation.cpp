#include "PageCalculation.h"

#include <cmath>

#include "Calculation.h"
#include "CompareMethods.h"
#include "DataReading.h"
#include "DecimalFormat.h"
#include "Reasons.h"

namespace waldci::web {

namespace {

// A compared bound as the page shows it: in percent to two decimals,
// rounded half away from zero from the double's exact value, as the result
// lines round theirs.
void appendPercent(std::string& record, double percent) {
  int exponent = 0;
  // percent = fraction × 2^exponent with 0.5 ≤ |fraction| < 1, or zero: its
  // 53 bits move exactly into the top of 64.
  const double fraction = std::frexp(percent, &exponent);
  const ExtendedParts parts{std::signbit(percent),
                            static_cast<std::uint64_t>(std::ldexp(std::fabs(fraction), 64)),
                            exponent - 64};
  const FixedPoint fixed(parts, 2);
  const std::size_t start = record.size();
  record.resize(start + fixed.length());
  fixed.write(record.data() + start);
}

// The fault of an entry in the core's words, if any.
void appendFault(std::string& record, Entry entry, std::string_view text, EntryValue value) {
  if (Judged(entry, value).fault != EntryFault::None) {
    record += DescribeEntry(entry, text, value);
  }
}

void appendNames(std::string& record, const CompareMethodNames& names) {
  record.append(names.name).append(1, kPartEnd).append(names.title).append(1, kPartEnd);
}

void appendCompared(std::string& record, std::int32_t sampleSize, std::int32_t observedNumber,
                    std::int32_t level) {
  for (const CompareMethodNames& names : kCompareMethods) {
    appendNames(record, names);
    const CompareOutcome outcome =
        CompareInterval(names.method, observedNumber, sampleSize, static_cast<double>(level));
    if (outcome.found()) {
      const ProportionInterval percent = InPercent(outcome.interval);
      appendPercent(record, percent.lower);
      record += kPartEnd;
      appendPercent(record, percent.upper);
    } else {
      record.append(CompareOutcomeText(outcome.kind));
    }
    record.append(1, kPartEnd).append(1, kItemEnd);
  }
}

}  // namespace

void WritePageCalculation(std::string& record, std::string_view sampleSizeText,
                          std::string_view observedNumberText, std::int32_t level, bool compare) {
  const EntryValue sampleSize = ReadCount(sampleSizeText, DecimalMark::Point);
  const EntryValue observedNumber = ReadCount(observedNumberText, DecimalMark::Point);
  IntervalState state;
  state.ConfidenceLevel = level;
  const Calculation calculation = Calculate(state, sampleSize, observedNumber);

  record.clear();
  appendFault(record, Entry::SampleSize, sampleSizeText, sampleSize);
  record += kFieldEnd;
  if (calculation.outcome.kind == IntervalOutcome::Kind::InvalidOperation) {
    record += WhyInvalidOperation(sampleSize.value, observedNumber.value);
  } else {
    appendFault(record, Entry::ObservedNumber, observedNumberText, observedNumber);
  }
  record += kFieldEnd;
  if (calculation.lines) {
    for (std::size_t i = 0; i < ResultLines::size(); ++i) {
      record.append((*calculation.lines)[i]).append(1, kItemEnd);
    }
  }
  record += kFieldEnd;
  if (calculation.lines) record += ApproximationNote(sampleSize.value, observedNumber.value);
  record += kFieldEnd;
  if (compare && calculation.lines) {
    appendCompared(record, sampleSize.value, observedNumber.value, level);
  }
  record += kFieldEnd;
}

std::string CompareMethodList() {
  std::string record;
  for (const CompareMethodNames& names : kCompareMethods) {
    appendNames(record, names);
    record += kItemEnd;
  }
  return record;
}

}  // namespace waldci::web
