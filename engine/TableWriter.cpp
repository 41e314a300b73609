#include "TableWriter.h"

#include <algorithm>
#include <string>

#include "CellText.h"
#include "CsvWriter.h"
#include "DecimalFormat.h"
#include "OutputColumns.h"
#include "Reasons.h"
#include "ResultLines.h"
#include "RowMessage.h"
#include "ShortestDouble.h"
#include "StoredValues.h"

namespace waldci::engine {

namespace {

// Writes numbers with the decimal mark asked for, straight into the row.
class NumberField {
 public:
  NumberField(csv::CsvWriter& row, DecimalMark mark) : row_(row), mark_(mark) {}

  void operator()(const FixedPoint& number) {
    row_.plainField(number.length(), [&](char* text) {
      number.write(text);
      markDecimals(text, number.length());
    });
  }

  // A number's text with a decimal point.
  void operator()(std::string_view text) {
    if (mark_ == DecimalMark::Point) {
      row_.plainField(text);
      return;
    }
    row_.plainField(text.size(), [&](char* marked) {
      std::copy(text.begin(), text.end(), marked);
      markDecimals(marked, text.size());
    });
  }

  // A number's text of fixed capacity.
  template <std::size_t Capacity>
  void operator()(const FixedText<Capacity>& text) {
    row_.plainField(text.size(), [&](char* at) {
      std::copy_n(text.data(), text.size(), at);
      markDecimals(at, text.size());
    });
  }

  // The shortest text that reads back as the same double.
  void operator()(double value) {
    char text[kShortestDoubleMaxLength];
    const char* const end = WriteShortestDouble(text, value);
    (*this)(std::string_view(text, static_cast<std::size_t>(end - text)));
  }

 private:
  void markDecimals(char* text, std::size_t length) const {
    if (mark_ != DecimalMark::Point)
      std::replace(text, text + length, '.', static_cast<char>(mark_));
  }

  csv::CsvWriter& row_;
  DecimalMark mark_;
};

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

void writeExactColumns(csv::CsvWriter& row, NumberField& number, const RowResult& result) {
  const std::array<SixByteReal, 7> values = StoredValues(result);
  const std::size_t stored = StoredValueCount(result);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i < stored) {
      row.plainField(hexBytes(values[i]));
      number(ExactDecimal(WidenSixByteReal(values[i])));
    } else {
      row.plainField({});
      row.plainField({});
    }
  }
}

}  // namespace

TableWriter::TableWriter(const HeaderLayout& layout, char delimiter, const BatchOptions& options)
    : layout_(layout),
      delimiter_(delimiter),
      options_(options),
      addedColumns_(AddedColumns(options)) {
  CheckColumnNames(layout_, addedColumns_);
}

void TableWriter::writeHeader(std::string& output) const {
  csv::CsvWriter row(output, delimiter_);
  std::string scratch;
  for (const std::string& name : layout_.names) {
    WriteCopiedField(row, name, options_.spreadsheetSafe, scratch);
  }
  for (const std::string& name : addedColumns_) row.field(name);
  row.endRecord();
}

void TableWriter::writeRow(std::string& output, const RowInput& input,
                           const RowResult& result) const {
  csv::CsvWriter row(output, delimiter_);
  NumberField number(row, options_.reading.mark);
  // The input's fields in their columns: as many as were read, the rest empty.
  std::string scratch;
  const std::size_t given = input.record == nullptr ? 0 : input.fieldCount;
  for (std::size_t i = 0; i < layout_.fieldCount(); ++i) {
    if (i < given) {
      WriteCopiedField(row, input.record->field(i), options_.spreadsheetSafe, scratch);
    } else {
      row.plainField({});
    }
  }
  row.plainField(OutcomeName(result.outcome));
  if (result.outcome == RowOutcome::Computed) {
    const IntervalState& state = result.state;
    number(Percent(state.SampleProportion));
    number(Percent(state.LowerBound));
    number(Percent(state.UpperBound));
    // The reliability as its text in the window shows it, which cuts only a
    // number longer than its place.
    const FixedPoint reliability = Percent(result.reliability);
    if (reliability.length() <= IntervalState::kReliabilityTextCapacity) {
      number(reliability);
    } else {
      number(ReliabilityDigits(result.reliability));
    }
  } else {
    for (int i = 0; i < 4; ++i) row.plainField({});
  }
  // Most rows have neither a message nor a note: those texts are made only
  // where there is one.
  if (HasRowMessage(result)) {
    row.field(RowMessage(input.texts, result, layout_.fieldCount(), options_.compare));
  } else {
    row.plainField({});
  }
  const std::int32_t sampleSize = result.sampleSize.value;
  const std::int32_t observedNumber = result.observedNumber.value;
  if (result.outcome == RowOutcome::Computed && ApproximationIsPoor(sampleSize, observedNumber)) {
    row.field(ApproximationNote(sampleSize, observedNumber));
  } else {
    row.plainField({});
  }
  if (options_.exact) writeExactColumns(row, number, result);
  for (std::size_t i = 0; i < options_.compare.size(); ++i) {
    const std::optional<CompareOutcome> compared = result.compared.at(i);
    if (compared && compared->found()) {
      number(compared->interval.lower);
      number(compared->interval.upper);
    } else {
      row.plainField({});
      row.plainField({});
    }
  }
  row.endRecord();
}

}  // namespace waldci::engine
