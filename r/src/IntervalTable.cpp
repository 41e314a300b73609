/*
 * Builds the R vectors, tables and matrix that carry the results of a calculation. Each
 * calculation allocates or sizes its storage on R's thread, then passes ComputeRows a lambda that
 * writes every row into its own place from the block's thread. Numbers go directly into R's memory
 * and texts into coded columns, as R strings can't be made there. Once all blocks are done, R's
 * thread makes the strings, attaches names or dimensions and hands back the object.
 */
#include "IntervalTable.h"

#include <array>
#include <cpp11/protect.hpp>
#include <cpp11/sexp.hpp>
#include <vector>

#include "AddedColumns.h"
#include "BlockTexts.h"
#include "ShownRow.h"
#include "SixByteReal.h"

namespace waldci::r {

namespace {

// The place of an outcome here must match its enumerator's value: IntervalTable stores that value
// plus one as the factor code, and R takes the label at that 1-based place.
constexpr std::array kOutcomes = {engine::RowOutcome::Computed, engine::RowOutcome::NotComputed,
                                  engine::RowOutcome::Error, engine::RowOutcome::Skipped};

// The texts a message quotes are the arguments as R holds them, and the
// words name options as arguments.
engine::ShowSettings showSettings(const RowArguments& arguments) {
  engine::ShowSettings settings;
  settings.headerFields = 3;
  settings.reading.asTyped = arguments.asTyped;
  settings.spelling = engine::OptionSpelling::Keyword;
  return settings;
}

// What the row shows; the texts of its arguments are made only for a row
// that has something to say about them.
engine::ShownRow show(const RowArguments& arguments, std::size_t row,
                      const engine::RowResult& result, const engine::ShowSettings& settings,
                      const FloatingPointModeGuard& mode) {
  if (result.outcome == engine::RowOutcome::Computed) return ShowRow(result, {}, settings, mode);
  const std::string sampleSize = arguments.sampleSize.text(row);
  const std::string observedNumber = arguments.observedNumber.text(row);
  const std::string level = arguments.level.text(row);
  return ShowRow(result, {sampleSize, observedNumber, level}, settings, mode);
}

// The vector comes back unprotected, so each caller puts it in a cpp11::sexp before anything else
// allocates. cpp11::safe turns an R error into a C++ exception, so that destructors still run.
SEXP allocate(SEXPTYPE type, std::size_t length) {
  return cpp11::safe[Rf_allocVector](type, static_cast<R_xlen_t>(length));
}

// Makes the named list of a table; `names` must hold a name for each column, in the same order.
SEXP named(const std::vector<cpp11::sexp>& columns, const std::vector<std::string>& names) {
  const cpp11::sexp list = allocate(VECSXP, columns.size());
  const cpp11::sexp listNames = allocate(STRSXP, columns.size());
  // Making a string can start R's garbage collector, which is why the list, its names and the
  // columns are all held by a cpp11::sexp meanwhile.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    SET_VECTOR_ELT(list, static_cast<R_xlen_t>(i), columns[i]);
    SET_STRING_ELT(listNames, static_cast<R_xlen_t>(i),
                   cpp11::safe[Rf_mkCharCE](names[i].c_str(), CE_UTF8));
  }
  Rf_setAttrib(list, R_NamesSymbol, listNames);
  return list;
}

// The single-byte characters of a result line in UTF-8.
std::string latin1ToUtf8(std::string_view line) {
  std::string text;
  text.reserve(line.size());
  for (const char c : line) {
    // char may be signed: without the cast a byte such as 0xE9 would be negative and pass for
    // ASCII in the test below.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      // The top two bits go into the lead byte and the low six into the second: 0xE9 gives 0xC0 |
      // 3 = 0xC3, then 0x80 | 0x29 = 0xA9. Two bytes are enough for any value up to 0xFF.
      text += static_cast<char>(0xC0 | byte >> 6);
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

}  // namespace

SEXP OutcomeLevels() {
  const cpp11::sexp levels = allocate(STRSXP, kOutcomes.size());
  for (std::size_t i = 0; i < kOutcomes.size(); ++i) {
    // A view need not end in a null character, so its length is passed along with its start.
    const std::string_view name = engine::OutcomeName(kOutcomes[i]);
    SET_STRING_ELT(
        levels, static_cast<R_xlen_t>(i),
        cpp11::safe[Rf_mkCharLenCE](name.data(), static_cast<int>(name.size()), CE_UTF8));
  }
  return levels;
}

SEXP IntervalTable(const RowArguments& arguments, unsigned jobs) {
  const std::size_t rows = arguments.rows;
  // The text columns are sized by this count and ComputeRows is given the same one, as each block
  // number picks the block's own set of texts.
  const std::size_t blocks = engine::RowBlockCount(rows, jobs);
  const engine::ShowSettings settings = showSettings(arguments);

  // The numbers go straight into R's vectors, the texts are coded first.
  const cpp11::sexp outcome = allocate(INTSXP, rows);
  // The plain pointers are taken before the threads start, since INTEGER and REAL are calls into
  // R. They stay valid because R doesn't move its vectors and the sexp objects keep them alive.
  int* const outcomeCodes = INTEGER(outcome);
  std::array<cpp11::sexp, engine::kStoredValueNames.size()> stored;
  std::array<double*, engine::kStoredValueNames.size()> storedValues{};
  for (std::size_t i = 0; i < stored.size(); ++i) {
    stored[i] = allocate(REALSXP, rows);
    storedValues[i] = REAL(stored[i]);
  }
  // The first four must stay in the order of kPercents below, as one index serves both; the count
  // of columns on the next line must match the enumerators.
  enum Text : std::size_t { kProportion, kLower, kUpper, kReliability, kMessage, kNote };
  std::vector<CodedTextColumn> texts(6, CodedTextColumn(rows, blocks));
  const double missing = NA_REAL;

  // No lock is needed: a row belongs to one block, and each block codes its texts in a set of its
  // own.
  ComputeRows(arguments, {}, Alternative::TwoSided, blocks,
              [&](std::size_t block, std::size_t row, const engine::RowResult& result,
                  const FloatingPointModeGuard& mode) {
                const engine::ShownRow shown = show(arguments, row, result, settings, mode);
                // R counts factor codes from 1.
                outcomeCodes[row] = static_cast<int>(result.outcome) + 1;
                constexpr std::array<engine::ColumnRole, 4> kPercents = {
                    engine::ColumnRole::Proportion, engine::ColumnRole::Lower,
                    engine::ColumnRole::Upper, engine::ColumnRole::Reliability};
                for (std::size_t i = 0; i < kPercents.size(); ++i) {
                  if (shown.computed()) {
                    texts[i].set(block, row, shown.percent(kPercents[i]).digits());
                  } else {
                    // NA has to be written: the codes start at zero, which stands for the empty
                    // string.
                    texts[i].setMissing(row);
                  }
                }
                if (shown.hasWords()) {
                  texts[kMessage].set(block, row, shown.message());
                } else {
                  // A row without a message gets "", not NA as the percentages do.
                  texts[kMessage].setEmpty(row);
                }
                texts[kNote].set(block, row, shown.note());
                for (std::size_t i = 0; i < stored.size(); ++i) {
                  // A row may have stored fewer values than there are columns: with two stored,
                  // the first two columns get numbers and the rest NA.
                  storedValues[i][row] =
                      i < shown.storedCount() ? SixByteRealToDouble(shown.stored(i)) : missing;
                }
              });

  Rf_setAttrib(outcome, R_LevelsSymbol, OutcomeLevels());
  Rf_setAttrib(outcome, R_ClassSymbol, Rf_mkString("factor"));
  // The engine's list decides which columns the table has, their order and their names; the switch
  // only finds the data for each role.
  engine::RunOptions options;
  options.exact = true;
  std::vector<cpp11::sexp> columns;
  std::vector<std::string> names;
  for (const engine::AddedColumn& column : engine::AddedColumns(options)) {
    switch (column.role) {
      case engine::ColumnRole::Outcome:
        columns.push_back(outcome);
        break;
      case engine::ColumnRole::Proportion:
        // Safe to code into strings only now that ComputeRows has returned; the vector's sexp
        // protects each new column while the next ones are made.
        columns.push_back(texts[kProportion].strings());
        break;
      case engine::ColumnRole::Lower:
        columns.push_back(texts[kLower].strings());
        break;
      case engine::ColumnRole::Upper:
        columns.push_back(texts[kUpper].strings());
        break;
      case engine::ColumnRole::Reliability:
        columns.push_back(texts[kReliability].strings());
        break;
      case engine::ColumnRole::Message:
        columns.push_back(texts[kMessage].strings());
        break;
      case engine::ColumnRole::Note:
        columns.push_back(texts[kNote].strings());
        break;
      case engine::ColumnRole::StoredExact:
        columns.push_back(stored[column.item]);
        break;
      case engine::ColumnRole::StoredHex:  // bytes are for files; R has the values
      case engine::ColumnRole::ComparedLower:
      case engine::ColumnRole::ComparedUpper:
      case engine::ColumnRole::NeededSize:
        // This continues the loop over the columns, not just the switch, so a column left out adds
        // no name either and the two vectors stay in step.
        continue;
    }
    names.push_back(column.name);
  }
  return named(columns, names);
}

SEXP ResultLineMatrix(const RowArguments& arguments, unsigned jobs) {
  const std::size_t rows = arguments.rows;
  const std::size_t blocks = engine::RowBlockCount(rows, jobs);
  const engine::ShowSettings settings = showSettings(arguments);
  std::vector<CodedTextColumn> lines(ResultLines::kCount, CodedTextColumn(rows, blocks));
  ComputeRows(arguments, {}, Alternative::TwoSided, blocks,
              [&](std::size_t block, std::size_t row, const engine::RowResult& result,
                  const FloatingPointModeGuard& mode) {
                const std::optional<ResultLines> shown =
                    show(arguments, row, result, settings, mode).lines();
                for (std::size_t i = 0; i < lines.size(); ++i) {
                  if (shown) {
                    // Converted before it is coded, as the coded texts become R strings marked as
                    // UTF-8.
                    lines[i].set(block, row, latin1ToUtf8((*shown)[i]));
                  } else {
                    lines[i].setMissing(row);
                  }
                }
              });
  const cpp11::sexp matrix = allocate(STRSXP, rows * lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Held while its elements are copied. The matrix then refers to the same R strings, so the
    // column can be let go at the end of each turn.
    const cpp11::sexp column = lines[i].strings();
    for (std::size_t row = 0; row < rows; ++row) {
      SET_STRING_ELT(matrix, static_cast<R_xlen_t>(i * rows + row),
                     STRING_ELT(column, static_cast<R_xlen_t>(row)));
    }
  }
  const cpp11::sexp dimensions = allocate(INTSXP, 2);
  // Rows times columns must equal the vector's length, or R refuses the dimensions.
  INTEGER(dimensions)[0] = static_cast<int>(rows);
  INTEGER(dimensions)[1] = static_cast<int>(lines.size());
  Rf_setAttrib(matrix, R_DimSymbol, dimensions);
  return matrix;
}

SEXP ComparedBounds(const RowArguments& arguments, std::span<const CompareMethod> methods,
                    Alternative alternative, unsigned jobs) {
  const std::size_t rows = arguments.rows;
  std::vector<cpp11::sexp> bounds;
  std::vector<double*> values;
  // Method m has its lower bounds in vector 2m and its upper ones in 2m + 1, so method 1 uses
  // vectors 2 and 3.
  for (std::size_t i = 0; i < 2 * methods.size(); ++i) {
    // The pointer is to R's memory, so it stays good when `bounds` grows and moves its sexp
    // objects.
    values.push_back(REAL(bounds.emplace_back(allocate(REALSXP, rows))));
  }
  const double missing = NA_REAL;
  ComputeRows(arguments, methods, alternative, engine::RowBlockCount(rows, jobs),
              [&](std::size_t, std::size_t row, const engine::RowResult& result,
                  const FloatingPointModeGuard&) {
                for (std::size_t m = 0; m < methods.size(); ++m) {
                  const std::optional<CompareOutcome> compared = result.compared.at(m);
                  // There may be no outcome for the method, or one without an interval; both give
                  // NA for the two bounds.
                  const bool found = compared && compared->found();
                  values[2 * m][row] = found ? compared->interval.lower : missing;
                  values[2 * m + 1][row] = found ? compared->interval.upper : missing;
                }
              });
  engine::RunOptions options;
  // The methods go in unchanged order, because the item of a compared column is used below as the
  // method's index into `bounds`.
  options.compare.assign(methods.begin(), methods.end());
  std::vector<cpp11::sexp> columns;
  std::vector<std::string> names;
  for (const engine::AddedColumn& column : engine::AddedColumns(options)) {
    if (column.role == engine::ColumnRole::ComparedLower) {
      columns.push_back(bounds[2 * column.item]);
    } else if (column.role == engine::ColumnRole::ComparedUpper) {
      columns.push_back(bounds[2 * column.item + 1]);
    } else {
      // Columns of other roles are passed over before their name is added.
      continue;
    }
    names.push_back(column.name);
  }
  return named(columns, names);
}

}  // namespace waldci::r
