#include "TableWriter.h"

#include <algorithm>
#include <string>

#include "CellText.h"
#include "CsvWriter.h"
#include "DecimalFormat.h"
#include "ShortestDouble.h"

namespace waldci::engine {

namespace {

// Writes numbers with the decimal mark asked for, straight into the row.
class NumberField {
 public:
  NumberField(csv::CsvWriter& row, DecimalMark mark) : row_(row), mark_(mark) {}

  void operator()(const ShownPercent& percent) {
    row_.plainField(percent.length(), [&](char* text) {
      percent.write(text);
      markDecimals(text, percent.length());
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

// Writes the cell of one added column of a row.
void writeCell(csv::CsvWriter& row, NumberField& number, const AddedColumn& column,
               const ShownRow& shown) {
  const bool computed = shown.outcome == RowOutcome::Computed;
  const auto percent = [&](const ShownPercent& value) {
    if (computed) {
      number(value);
    } else {
      row.plainField({});
    }
  };
  const auto text = [&](const std::string& value) {
    if (value.empty()) {
      row.plainField({});
    } else {
      row.field(value);
    }
  };
  const auto bound = [&](bool lower) {
    const std::optional<CompareOutcome> compared = shown.compared.at(column.item);
    if (compared && compared->found()) {
      number(lower ? compared->interval.lower : compared->interval.upper);
    } else {
      row.plainField({});
    }
  };
  const bool stored = column.item < shown.storedCount;
  switch (column.role) {
    case ColumnRole::Outcome:
      row.plainField(OutcomeName(shown.outcome));
      break;
    case ColumnRole::Proportion:
      percent(shown.proportion);
      break;
    case ColumnRole::Lower:
      percent(shown.lower);
      break;
    case ColumnRole::Upper:
      percent(shown.upper);
      break;
    case ColumnRole::Reliability:
      percent(shown.reliability);
      break;
    case ColumnRole::Message:
      // Most rows have no message: its text is made only where there is one.
      if (shown.words.empty()) {
        row.plainField({});
      } else {
        row.field(shown.words.message());
      }
      break;
    case ColumnRole::Note:
      text(shown.note);
      break;
    case ColumnRole::StoredHex:
      row.plainField(stored ? hexBytes(shown.stored[column.item]) : std::string());
      break;
    case ColumnRole::StoredExact:
      if (stored) {
        number(ExactDecimal(WidenSixByteReal(shown.stored[column.item])));
      } else {
        row.plainField({});
      }
      break;
    case ColumnRole::ComparedLower:
      bound(true);
      break;
    case ColumnRole::ComparedUpper:
      bound(false);
      break;
    case ColumnRole::NeededSize:  // a column of plans alone
      row.plainField({});
      break;
  }
}

}  // namespace

TableWriter::TableWriter(const HeaderLayout& layout, char delimiter, const RunOptions& options)
    : layout_(layout),
      delimiter_(delimiter),
      mark_(options.reading.mark),
      spreadsheetSafe_(options.spreadsheetSafe),
      addedColumns_(AddedColumns(options)) {
  CheckColumnNames(layout_, addedColumns_, options.spelling);
}

void TableWriter::writeHeader(std::string& output) const {
  csv::CsvWriter row(output, delimiter_);
  std::string scratch;
  for (const std::string& name : layout_.names) {
    WriteCopiedField(row, name, spreadsheetSafe_, scratch);
  }
  for (const AddedColumn& column : addedColumns_) row.field(column.name);
  row.endRecord();
}

void TableWriter::writeRow(std::string& output, const RowInput& input,
                           const ShownRow& shown) const {
  csv::CsvWriter row(output, delimiter_);
  NumberField number(row, mark_);
  std::string scratch;
  WriteInputFields(row, layout_.fieldCount(), input, spreadsheetSafe_, scratch);
  for (const AddedColumn& column : addedColumns_) writeCell(row, number, column, shown);
  row.endRecord();
}

}  // namespace waldci::engine
