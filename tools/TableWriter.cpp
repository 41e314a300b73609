#include "TableWriter.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "CsvWriter.h"
#include "DecimalFormat.h"
#include "EntryReading.h"
#include "ResultLines.h"
#include "RowMessage.h"

namespace waldci::batch {

namespace {

// The stored values in the order of the --exact columns.
constexpr std::array<const char*, 7> kStoredValueNames = {
    "sample_size", "observed_number", "z_value", "proportion", "lower", "upper", "reliability"};

std::array<SixByteReal, 7> storedValues(const RowResult& result) {
  const IntervalState& s = result.state;
  return {s.SampleSize, s.ObservedNumber, s.ZValue,          s.SampleProportion,
          s.LowerBound, s.UpperBound,     result.reliability};
}

// How many of them the calculation of this row stored: an error at the square
// root comes after the proportion, an entry below its minimum after both
// entries. After an unreadable entry none is shown, as what was read then
// depends on which entry failed.
std::size_t storedValueCount(const RowResult& result) {
  switch (result.outcome) {
    case RowOutcome::Computed:
      return 7;
    case RowOutcome::Error:
      return 4;
    case RowOutcome::NotComputed:
      break;
  }
  return result.state.BadEntry ? 0 : 2;
}

const char* outcomeName(RowOutcome outcome) {
  switch (outcome) {
    case RowOutcome::Computed:
      return "computed";
    case RowOutcome::NotComputed:
      return "not-computed";
    case RowOutcome::Error:
      break;
  }
  return "error";
}

std::string_view withoutLeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// Bytes 0 to 5 in storage order, two uppercase hexadecimal digits each.
std::string hexBytes(const SixByteReal& value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::uint8_t byte : value.bytes) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

void writeExactColumns(CsvWriter& csv, const RowResult& result) {
  const std::array<SixByteReal, 7> values = storedValues(result);
  const std::size_t stored = storedValueCount(result);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i < stored) {
      csv.plainField(hexBytes(values[i]));
      csv.plainField(ExactDecimal(WidenSixByteReal(values[i])));
    } else {
      csv.plainField({});
      csv.plainField({});
    }
  }
}

// The shortest text that reads back as the same double.
void writeDouble(CsvWriter& csv, double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  csv.plainField(std::string_view(text, static_cast<std::size_t>(end - text)));
}

// The observed number and the sample size, when both entries read as whole
// numbers; whether the methods to compare with have an interval for them is
// theirs to say.
std::optional<std::pair<std::int64_t, std::int64_t>> comparable(const RowInput& input) {
  const std::optional<std::int32_t> n = ReadEntryInteger(input.sampleSizeText);
  const std::optional<std::int32_t> x = ReadEntryInteger(input.observedNumberText);
  if (!n || !x) return std::nullopt;
  return std::pair<std::int64_t, std::int64_t>(*x, *n);
}

}  // namespace

void TableWriter::writeHeader(std::string& output) const {
  CsvWriter csv(output, delimiter_);
  for (const std::string& name : layout_.names) csv.field(name);
  for (const char* name : {"outcome", "proportion", "lower", "upper", "reliability", "message"}) {
    csv.plainField(name);
  }
  if (exact_) {
    for (const char* name : kStoredValueNames) {
      csv.plainField(std::string(name) + "_hex");
      csv.plainField(std::string(name) + "_exact");
    }
  }
  for (const CompareMethod method : compare_) {
    csv.plainField(std::string(NamesOf(method).columnPrefix) + "_lower");
    csv.plainField(std::string(NamesOf(method).columnPrefix) + "_upper");
  }
  csv.endRecord();
}

void TableWriter::writeRow(std::string& output, const RowInput& input,
                           const RowResult& result) const {
  CsvWriter csv(output, delimiter_);
  for (std::size_t i = 0; i < input.record.fieldCount(); ++i) csv.field(input.record.field(i));
  csv.plainField(outcomeName(result.outcome));
  switch (result.outcome) {
    case RowOutcome::Computed: {
      const IntervalState& state = result.state;
      csv.plainField(PercentDigits(state.SampleProportion));
      csv.plainField(PercentDigits(state.LowerBound));
      csv.plainField(PercentDigits(state.UpperBound));
      csv.plainField(withoutLeadingBlanks(state.ReliabilityText));
      csv.plainField({});
      break;
    }
    case RowOutcome::NotComputed:
      for (int i = 0; i < 4; ++i) csv.plainField({});
      csv.field(NotComputedMessage(input.sampleSizeText, input.observedNumberText));
      break;
    case RowOutcome::Error:
      for (int i = 0; i < 4; ++i) csv.plainField({});
      csv.field(ErrorMessage(input.sampleSizeText, input.observedNumberText, result.errorMessage));
      break;
  }
  if (exact_) writeExactColumns(csv, result);
  if (!compare_.empty()) {
    const auto entries = comparable(input);
    for (const CompareMethod method : compare_) {
      if (entries) {
        const CompareOutcome outcome =
            CompareInterval(method, entries->first, entries->second, input.level);
        if (outcome.found()) {
          const ProportionInterval percent = InPercent(outcome.interval);
          writeDouble(csv, percent.lower);
          writeDouble(csv, percent.upper);
          continue;
        }
      }
      csv.plainField({});
      csv.plainField({});
    }
  }
  csv.endRecord();
}

}  // namespace waldci::batch
