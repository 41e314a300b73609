/*
 * Runs the batch engine on bytes in memory and turns the text it writes into R objects.
 * RunOptionsOf comes first, to build and check the options; ReadBatch then runs the engine into
 * two string sinks and either splits the output into lines or reads it back as delimited records,
 * giving each added column the R type of its role. Objects still needed are held in cpp11::sexp
 * while later ones are allocated. Allocations go through cpp11::safe, which turns an R error into
 * a C++ exception, so that destructors run.
 */
#include "BatchTable.h"

#include <algorithm>
#include <cpp11/protect.hpp>
#include <cpp11/sexp.hpp>
#include <limits>
#include <stdexcept>

#include "AddedColumns.h"
#include "BatchErrors.h"
#include "BatchRun.h"
#include "CsvRecordReader.h"
#include "DecimalText.h"
#include "IntervalTable.h"
#include "MemoryStreams.h"
#include "OptionWords.h"
#include "ProgramMessage.h"
#include "ResultLines.h"

namespace waldci::r {

namespace {

// The vector comes back unprotected: hold it in a cpp11::sexp before anything else allocates, or
// R's collector may free it.
SEXP allocate(SEXPTYPE type, std::size_t length) {
  return cpp11::safe[Rf_allocVector](type, static_cast<R_xlen_t>(length));
}

// Also unprotected, so callers store the string in a held vector or a cpp11::sexp at once.
SEXP utf8(std::string_view text) {
  return cpp11::safe[Rf_mkCharLenCE](text.data(), static_cast<int>(text.size()), CE_UTF8);
}

std::string spelledAsArgument(std::string_view name) {
  std::string text(name);
  std::replace(text.begin(), text.end(), '-', '_');
  return text;
}

// The fields of the table waldci-batch wrote, column by column, the header's
// names first.
struct WrittenTable {
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> columns;
};

WrittenTable takeApart(std::string_view output, char delimiter) {
  WrittenTable table;
  csv::CsvRecordReader reader(delimiter, std::numeric_limits<std::size_t>::max());
  reader.start(output, 1);
  while (reader.next() == csv::CsvRecordReader::Status::Record) {
    // The first record is the header: it fixes the number of columns, and its fields never become
    // a row.
    if (table.names.empty()) {
      for (std::size_t i = 0; i < reader.fieldCount(); ++i) {
        table.names.emplace_back(reader.field(i));
      }
      table.columns.resize(table.names.size());
      continue;
    }
    // Fields are appended column by column, so a record of another length would leave columns of
    // unequal length and shift later rows against each other.
    if (reader.fieldCount() != table.names.size()) {
      throw std::logic_error("waldci-batch wrote a record of another length than its header");
    }
    for (std::size_t i = 0; i < reader.fieldCount(); ++i) {
      table.columns[i].emplace_back(reader.field(i));
    }
  }
  return table;
}

// Texts as written; with `emptyIsMissing`, an empty field (a value the row
// does not have) is NA.
SEXP textColumn(const std::vector<std::string>& fields, bool emptyIsMissing) {
  const cpp11::sexp column = allocate(STRSXP, fields.size());
  for (std::size_t row = 0; row < fields.size(); ++row) {
    SET_STRING_ELT(column, static_cast<R_xlen_t>(row),
                   emptyIsMissing && fields[row].empty() ? NA_STRING : utf8(fields[row]));
  }
  return column;
}

SEXP outcomeColumn(const std::vector<std::string>& fields) {
  const cpp11::sexp levels = OutcomeLevels();
  const cpp11::sexp column = allocate(INTSXP, fields.size());
  for (std::size_t row = 0; row < fields.size(); ++row) {
    // Factor codes count from 1: a field equal to the first level gets 1, to the second 2. A word
    // that matches no level stays NA.
    int code = NA_INTEGER;
    for (R_xlen_t level = 0; level < Rf_xlength(levels); ++level) {
      if (fields[row] == CHAR(STRING_ELT(levels, level))) code = static_cast<int>(level) + 1;
    }
    INTEGER(column)[row] = code;
  }
  Rf_setAttrib(column, R_LevelsSymbol, levels);
  Rf_setAttrib(column, R_ClassSymbol, cpp11::safe[Rf_mkString]("factor"));
  return column;
}

// Decimals as written, each the double nearest to it; empty is NA.
SEXP numberColumn(const std::vector<std::string>& fields, DecimalMark mark) {
  const cpp11::sexp column = allocate(REALSXP, fields.size());
  for (std::size_t row = 0; row < fields.size(); ++row) {
    // The mark has to be the one the run wrote its numbers with. A text that does not read as a
    // decimal becomes NA, as an empty one does.
    const std::optional<DecimalText> number =
        DecimalText::Read(fields[row], static_cast<char>(mark));
    REAL(column)[row] = number ? number->toDouble() : NA_REAL;
  }
  return column;
}

SEXP tableColumns(const WrittenTable& table, const engine::RunOptions& options,
                  engine::TableKind kind) {
  // Roles are matched to columns by position, not by name, so this list must be the one for the
  // kind of table the run reported.
  const std::vector<engine::AddedColumn> added = kind == engine::TableKind::Plans
                                                     ? engine::PlanColumns(options)
                                                     : engine::AddedColumns(options);
  // The added columns stand last. With 5 names and 3 added columns, given is 2: columns 0 and 1
  // are the input's, and column 2 takes the role added[0].
  const std::size_t given = table.names.size() - added.size();
  const cpp11::sexp columns = allocate(VECSXP, table.names.size());
  const cpp11::sexp names = allocate(STRSXP, table.names.size());
  for (std::size_t i = 0; i < table.names.size(); ++i) {
    const std::vector<std::string>& fields = table.columns[i];
    cpp11::sexp column;
    if (i < given) {
      // An empty input field stays "", so that the input's text comes back unchanged.
      column = textColumn(fields, false);
    } else {
      switch (added[i - given].role) {
        case engine::ColumnRole::Outcome:
          column = outcomeColumn(fields);
          break;
        case engine::ColumnRole::StoredExact:
        case engine::ColumnRole::ComparedLower:
        case engine::ColumnRole::ComparedUpper:
        case engine::ColumnRole::NeededSize:
          column = numberColumn(fields, options.reading.mark);
          break;
        case engine::ColumnRole::Message:
        case engine::ColumnRole::Note:
          // An empty message or note stays "" too, unlike the empty values below, which become NA.
          column = textColumn(fields, false);
          break;
        case engine::ColumnRole::Proportion:
        case engine::ColumnRole::Lower:
        case engine::ColumnRole::Upper:
        case engine::ColumnRole::Reliability:
        case engine::ColumnRole::StoredHex:
          column = textColumn(fields, true);
          break;
      }
    }
    SET_VECTOR_ELT(columns, static_cast<R_xlen_t>(i), column);
    SET_STRING_ELT(names, static_cast<R_xlen_t>(i), utf8(table.names[i]));
  }
  Rf_setAttrib(columns, R_NamesSymbol, names);
  return columns;
}

// The lines of each record, without the empty line after each: the result
// lines in their single bytes, made UTF-8.
SEXP outputLines(std::string_view output) {
  std::vector<std::string_view> lines;
  std::size_t place = 0;
  for (std::size_t line = 0; place < output.size(); ++line) {
    const std::size_t end = output.find('\n', place);
    if (line % (ResultLines::kCount + 1) != ResultLines::kCount) {
      lines.push_back(output.substr(place, end - place));
    }
    place = end + 1;
  }
  const cpp11::sexp column = allocate(STRSXP, lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SET_STRING_ELT(
        column, static_cast<R_xlen_t>(i),
        cpp11::safe[Rf_mkCharLenCE](lines[i].data(), static_cast<int>(lines[i].size()), CE_LATIN1));
  }
  return column;
}

}  // namespace

engine::RunOptions RunOptionsOf(const std::vector<GivenOption>& given) {
  engine::RunOptions options;
  // Set before any option is read, as the text of a problem found in the loop is already worded by
  // it.
  options.spelling = engine::OptionSpelling::Keyword;
  for (const GivenOption& option : given) {
    std::string name = option.name;
    // Undoes the argument spelling: "decimal_comma" becomes "decimal-comma", the form SetOption is
    // given.
    std::replace(name.begin(), name.end(), '_', '-');
    std::optional<std::string_view> value;
    if (option.value) value = *option.value;
    if (const auto problem = engine::SetOption(options, name, value)) {
      throw std::invalid_argument(problem->text(options.spelling));
    }
  }
  // Runs after the loop, since only then are all the given options in place.
  if (const auto problem = engine::CheckOptions(options)) {
    throw std::invalid_argument(problem->text(options.spelling));
  }
  return options;
}

SEXP ReadBatch(std::string_view bytes, const engine::RunOptions& options) {
  csv::StringSink output;
  csv::StringSink messages;
  engine::RunReport report;
  try {
    csv::MemorySource source(bytes);
    report = engine::RunBatch(source, output, messages, options);
  } catch (const engine::HeaderError& error) {
    // Both engine errors are rethrown as the type RunOptionsOf throws, so a caller handles a
    // refused option and a refused header alike. Other exceptions pass through.
    throw std::invalid_argument(engine::ProgramMessage(error.what()));
  } catch (const engine::SetupError& error) {
    throw std::invalid_argument(engine::ProgramMessage(error.what()));
  }
  // The table is read back with the delimiter the run reports, which must match the one it wrote
  // with.
  const cpp11::sexp written =
      options.form == engine::OutputForm::Lines
          ? outputLines(output.text)
          : tableColumns(takeApart(output.text, report.delimiter), options, report.kind);
  const cpp11::sexp summary = utf8(messages.text);
  const cpp11::sexp delimiter = utf8(std::string_view(&report.delimiter, 1));
  // The four places must keep the order of kNames below, which labels them by index. Each new
  // scalar goes straight into the held list, so it needs no protection of its own.
  const cpp11::sexp result = allocate(VECSXP, 4);
  SET_VECTOR_ELT(result, 0, written);
  SET_VECTOR_ELT(result, 1, cpp11::safe[Rf_ScalarString](summary));
  SET_VECTOR_ELT(result, 2, cpp11::safe[Rf_ScalarInteger](report.status));
  SET_VECTOR_ELT(result, 3, cpp11::safe[Rf_ScalarString](delimiter));
  const cpp11::sexp names = allocate(STRSXP, 4);
  const char* const kNames[] = {"output", "summary", "status", "delimiter"};
  for (R_xlen_t i = 0; i < 4; ++i) SET_STRING_ELT(names, i, utf8(kNames[i]));
  Rf_setAttrib(result, R_NamesSymbol, names);
  return result;
}

SEXP OptionArgumentNames() {
  const cpp11::sexp names = allocate(STRSXP, engine::kOptionWords.size());
  for (std::size_t i = 0; i < engine::kOptionWords.size(); ++i) {
    // The reverse of the renaming in RunOptionsOf, so a name listed here can be passed back there.
    SET_STRING_ELT(names, static_cast<R_xlen_t>(i),
                   utf8(spelledAsArgument(engine::kOptionWords[i].name)));
  }
  return names;
}

}  // namespace waldci::r
