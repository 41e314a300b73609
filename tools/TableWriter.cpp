#include "TableWriter.h"

#include <array>
#include <string>

#include "DecimalFormat.h"
#include "ResultLines.h"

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

}  // namespace

void TableWriter::writeHeader() {
  for (const char* name : {"sample_size", "observed_number", "level", "outcome", "proportion",
                           "lower", "upper", "reliability", "message"}) {
    csv_.field(name);
  }
  if (exact_) {
    for (const char* name : kStoredValueNames) {
      csv_.field(std::string(name) + "_hex");
      csv_.field(std::string(name) + "_exact");
    }
  }
  csv_.endRecord();
}

void TableWriter::writeRow(const RowInput& input, const RowResult& result) {
  csv_.field(input.sampleSizeText);
  csv_.field(input.observedNumberText);
  csv_.field(input.levelText);
  csv_.field(outcomeName(result.outcome));
  if (result.outcome == RowOutcome::Computed) {
    const IntervalState& state = result.state;
    csv_.field(PercentText(state.SampleProportion, 0));
    csv_.field(PercentText(state.LowerBound, 0));
    csv_.field(PercentText(state.UpperBound, 0));
    csv_.field(withoutLeadingBlanks(state.ReliabilityText));
  } else {
    for (int i = 0; i < 4; ++i) csv_.field({});
  }
  csv_.field(result.errorMessage);
  if (exact_) writeExactColumns(result);
  csv_.endRecord();
}

void TableWriter::writeExactColumns(const RowResult& result) {
  const std::array<SixByteReal, 7> values = storedValues(result);
  const std::size_t stored = storedValueCount(result);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i < stored) {
      csv_.field(hexBytes(values[i]));
      csv_.field(ExactDecimal(WidenSixByteReal(values[i])));
    } else {
      csv_.field({});
      csv_.field({});
    }
  }
}

}  // namespace waldci::batch
