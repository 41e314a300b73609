#include "Reasons.h"

#include <charconv>

#include "ComputeInterval.h"
#include "Errors.h"
#include "Utf8Text.h"

namespace waldci {

namespace {

std::string integerText(std::int64_t value) {
  char digits[24];
  const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, static_cast<std::size_t>(end - digits));
}

// The expected counts below which the normal approximation is poor, as the
// usual rule of thumb (and R's prop.test warning) has it.
constexpr std::int64_t kSmallestExpectedCount = 5;

}  // namespace

std::string_view EntryName(Entry entry) {
  return entry == Entry::SampleSize ? "sample size" : "observed number";
}

std::int32_t EntryMinimum(Entry entry) {
  return entry == Entry::SampleSize ? kMinimumSampleSize : kMinimumObservedNumber;
}

EntryValue Judged(Entry entry, EntryValue value) {
  if (value.fault == EntryFault::None && value.value < EntryMinimum(entry)) {
    value.fault = EntryFault::BelowMinimum;
  }
  return value;
}

std::string QuotedText(std::string_view text) {
  constexpr std::size_t kShownBytes = 40;
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  const std::size_t shownBytes = Utf8PrefixLength(text, kShownBytes);
  std::string printable;
  for (const char c : text.substr(0, shownBytes)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\n') {
      printable += "\\n";
    } else if (byte == '\r') {
      printable += "\\r";
    } else if (byte == '\t') {
      printable += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      printable.append("\\x").append(1, kHexDigits[byte >> 4]).append(1, kHexDigits[byte & 0x0F]);
    } else {
      printable += c;
    }
  }
  std::string shown = "'";
  AppendCleanUtf8(shown, printable);
  if (shownBytes < text.size()) shown += "...";
  return shown + "'";
}

std::string DescribeEntry(Entry entry, std::string_view text, EntryValue value) {
  const std::string name(EntryName(entry));
  switch (Judged(entry, value).fault) {
    case EntryFault::None:
      return {};
    case EntryFault::Empty:
      return name + " is empty";
    case EntryFault::Missing:
      return name + " is missing";
    case EntryFault::NotANumber:
      return name + " " + QuotedText(text) + " is not a number";
    case EntryFault::NotWhole:
      return name + " " + QuotedText(text) + " is not a whole number";
    case EntryFault::OutOfRange:
      return name + " " + QuotedText(text) + " is out of range: " +
             (value.value < 0 ? "the smallest whole number taken is -"
                              : "the largest whole number taken is ") +
             integerText(kLargestEntry);
    case EntryFault::BelowMinimum:
      break;
  }
  return name + " " + integerText(value.value) + " is below the minimum of " +
         integerText(EntryMinimum(entry));
}

std::string WhyNotComputed(std::string_view sampleSizeText, EntryValue sampleSize,
                           std::string_view observedNumberText, EntryValue observedNumber) {
  std::string why = DescribeEntry(Entry::SampleSize, sampleSizeText, sampleSize);
  const std::string observed =
      DescribeEntry(Entry::ObservedNumber, observedNumberText, observedNumber);
  if (!observed.empty()) why += why.empty() ? observed : " and " + observed;
  return why;
}

std::string WhyInvalidOperation(std::int32_t sampleSize, std::int32_t observedNumber) {
  return "observed number " + integerText(observedNumber) + " exceeds the sample size " +
         integerText(sampleSize) + " (" + InvalidOperationError::kMessage + ")";
}

bool ApproximationIsPoor(std::int32_t sampleSize, std::int32_t observedNumber) {
  const std::int64_t failures = std::int64_t{sampleSize} - observedNumber;
  return observedNumber < kSmallestExpectedCount || failures < kSmallestExpectedCount;
}

std::string ApproximationNote(std::int32_t sampleSize, std::int32_t observedNumber) {
  if (!ApproximationIsPoor(sampleSize, observedNumber)) return {};
  const std::int64_t successes = observedNumber;
  const std::int64_t failures = std::int64_t{sampleSize} - observedNumber;
  const std::string count = successes < kSmallestExpectedCount
                                ? "n*p = " + integerText(successes)
                                : "n*(1-p) = " + integerText(failures);
  return "normal approximation poor: " + count + " is below " +
         integerText(kSmallestExpectedCount) + "; see the wilson or clopper-pearson interval";
}

}  // namespace waldci
