#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CompareMethods.h"
#include "RowResult.h"

namespace waldci::engine {

// What a run writes for each record: the table (the input's columns and the
// added ones) or the window's five result lines.
enum class OutputForm : std::uint8_t { Table, Lines };

// How a face names its options where the engine's words mention one: as a
// command line ("--decimal-comma", "--delimiter ';'"; the page labels its
// controls so too), or as a function's keyword arguments ("decimal_comma",
// "delimiter=';'").
enum class OptionSpelling : std::uint8_t { CommandLine, Keyword };

// What a run of the engine is asked to do, whichever face asks: OptionWords
// reads each option's value into it by name, the same for every face.
struct RunOptions {
  OutputForm form = OutputForm::Table;
  bool exact = false;  // the stored values' columns
  std::vector<CompareMethod> compare;
  Alternative alternative = Alternative::TwoSided;  // of the compared intervals
  ReadingRules reading;                             // as-typed, decimal-comma
  bool spreadsheetSafe = false;
  std::string prefix;             // before the names of the added columns
  std::optional<char> delimiter;  // taken from the header line when not given
  unsigned jobs = 0;              // 0: the engine chooses from the processors
  OptionSpelling spelling = OptionSpelling::CommandLine;
};

// The most threads a run takes.
inline constexpr unsigned kMaxJobs = 256;

}  // namespace waldci::engine
