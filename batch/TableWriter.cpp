/*
 * Writes the header and the rows of the CSV table. Both begin with the input's own columns and go
 * on with the added ones, so the order of the fields in writeRow has to match the names in
 * addedColumns_. A row gets the same number of fields whatever its outcome, with empty fields
 * where there is no value. Numbers pass through NumberField, which applies the decimal mark; texts
 * that may need quotes go through the CSV writer's field().
 */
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

namespace waldci::batch {

namespace {

// A text of blanks alone gives an empty view, since substr would raise an error on npos.
std::string_view withoutLeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// Writes a number's text with the decimal mark asked for.
class NumberField {
 public:
  NumberField(csv::CsvWriter& row, DecimalMark mark) : row_(row), mark_(mark) {}

  void operator()(std::string_view text) {
    if (mark_ == DecimalMark::Point) {
      row_.plainField(text);
      return;
    }
    marked_.assign(text);
    // The enumerator's value is itself the character written: with ',' the text 12.5 becomes 12,5.
    // The member string is reused from one number to the next.
    std::replace(marked_.begin(), marked_.end(), '.', static_cast<char>(mark_));
    row_.plainField(marked_);
  }

  // The shortest text that reads back as the same double.
  void operator()(double value) {
    char text[kShortestDoubleMaxLength];
    const char* const end = WriteShortestDouble(text, value);
    (*this)(std::string_view(text, static_cast<std::size_t>(end - text)));
  }

 private:
  csv::CsvWriter& row_;
  DecimalMark mark_;
  std::string marked_;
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

// Writes seven pairs of fields in every case; pairs from the stored count on are left empty, which
// keeps the columns after them in place.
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

// The layout is held by reference and must outlive the writer. The name check needs the added
// columns, so it runs after the members are set; an error it raises leaves no writer to start the
// output with.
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
  // Without a record no field counts as given, and a record that is too short is filled up to the
  // header's width. Fields beyond that width are not copied.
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
    number(PercentDigits(state.SampleProportion));
    number(PercentDigits(state.LowerBound));
    number(PercentDigits(state.UpperBound));
    number(withoutLeadingBlanks(state.ReliabilityText));
  } else {
    // One empty field for each of the four percentages written above; the two branches must stay
    // equal in number.
    for (int i = 0; i < 4; ++i) row.plainField({});
  }
  row.field(RowMessage(input.texts, result, layout_.fieldCount(), options_.compare));
  row.field(result.outcome == RowOutcome::Computed
                ? ApproximationNote(result.sampleSize.value, result.observedNumber.value)
                : std::string());
  if (options_.exact) writeExactColumns(row, number, result);
  for (std::size_t i = 0; i < options_.compare.size(); ++i) {
    // The comparisons are matched by position: compared[i] belongs to the method compare[i], so
    // the result needs an entry for each method asked for.
    const std::optional<CompareOutcome>& compared = result.compared[i];
    if (compared && compared->found()) {
      const ProportionInterval percent = InPercent(compared->interval);
      number(percent.lower);
      number(percent.upper);
    } else {
      // Two empty fields hold the place of the lower and upper bound.
      row.plainField({});
      row.plainField({});
    }
  }
  row.endRecord();
}

}  // namespace waldci::batch
