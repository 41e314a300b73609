// The compared intervals against the tables made once with statsmodels'
// proportion_confint and R's prop.test, binom.test and qbeta
// (tests/tools/scripts made them), at every level the tables hold, two-sided
// and, where a table has the column alternative, one-sided.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CompareMethods.h"
#include "FloatingPointMode.h"

namespace waldci {
namespace {

// Fractions of one; the tables' own digits are exact to about 1e-16.
constexpr double kTolerance = 1e-12;
// R's one-sided table has the beta quantiles of 80 % at shapes near 2^30,
// where the search's answer is 1.2e-12 off the 50-digit one (R's is within
// 1e-16 of it).
constexpr double kOneSidedTolerance = 2e-12;

struct ReferenceRow {
  std::int64_t sampleSize = 0;
  std::int64_t observed = 0;
  double level = 0;
  Alternative alternative = Alternative::TwoSided;
  std::map<std::string, double> bounds;  // by column name: wilson_cc_lower
};

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t comma = line.find(',');
    fields.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

template <typename Number>
Number Read(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    ADD_FAILURE() << "not a number: '" << text << "'";
  }
  return value;
}

// Read in the program's floating-point mode: the C library's reading of
// decimals follows the rounding mode, which these tests may have changed.
std::vector<ReferenceRow> ReadTable(const char* path) {
  const FloatingPointModeGuard mode;
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::vector<ReferenceRow> rows;
  std::vector<std::string> columns;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with('#')) continue;
    const std::vector<std::string_view> fields = SplitFields(line);
    if (columns.empty()) {
      columns.assign(fields.begin(), fields.end());
      continue;
    }
    ReferenceRow row;
    row.sampleSize = Read<std::int64_t>(fields.at(0));
    row.observed = Read<std::int64_t>(fields.at(1));
    row.level = Read<double>(fields.at(2));
    std::size_t firstBound = 3;
    if (columns.at(3) == "alternative") {
      const std::optional<Alternative> alternative = AlternativeNamed(fields.at(3));
      EXPECT_TRUE(alternative) << "no alternative: '" << fields.at(3) << "'";
      row.alternative = alternative.value_or(Alternative::TwoSided);
      firstBound = 4;
    }
    for (std::size_t i = firstBound; i < fields.size(); ++i)
      row.bounds[columns.at(i)] = Read<double>(fields[i]);
    rows.push_back(std::move(row));
  }
  return rows;
}

struct Table {
  const char* name;
  const char* path;
  double tolerance;
};

class ReferenceTable : public testing::TestWithParam<Table> {};

// Every bound of every method the table has within kTolerance, but where
// statsmodels 0.13.5 leaves the textbook definition: its Jeffreys interval
// stays off 0 for x = 0 and off 1 for x = n, where the bound must be the edge.
// The side a one-sided interval drops is exactly the edge.
TEST_P(ReferenceTable, AgreesWithinTolerance) {
  const std::vector<ReferenceRow> rows = ReadTable(GetParam().path);
  ASSERT_FALSE(rows.empty());
  std::map<std::string, double> largest;
  std::map<double, int> casesByLevel;
  std::map<Alternative, int> casesByAlternative;
  for (const ReferenceRow& row : rows) {
    ++casesByLevel[row.level];
    ++casesByAlternative[row.alternative];
    for (const CompareMethodNames& names : kCompareMethods) {
      const std::string prefix(names.columnPrefix);
      if (!row.bounds.contains(prefix + "_lower")) continue;
      const CompareOutcome outcome =
          CompareInterval(names.method, row.observed, row.sampleSize, row.level, row.alternative);
      ASSERT_TRUE(outcome.found())
          << names.name << " " << row.observed << " of " << row.sampleSize << " at " << row.level
          << " " << AlternativeName(row.alternative);
      const bool jeffreys = names.method == CompareMethod::Jeffreys;
      for (const auto& [side, ours] : {std::pair{"_lower", outcome.interval.lower},
                                       std::pair{"_upper", outcome.interval.upper}}) {
        const std::string column = prefix + side;
        const bool atEdge = jeffreys && row.alternative == Alternative::TwoSided &&
                            (side == std::string_view("_lower") ? row.observed == 0
                                                                : row.observed == row.sampleSize);
        const double expected = atEdge ? (row.observed == 0 ? 0.0 : 1.0) : row.bounds.at(column);
        const double difference = std::abs(ours - expected);
        const bool dropped = side == std::string_view("_lower")
                                 ? row.alternative == Alternative::Less
                                 : row.alternative == Alternative::Greater;
        if (atEdge || dropped) {
          EXPECT_EQ(ours, expected) << column << " " << row.observed << " of " << row.sampleSize
                                    << " " << AlternativeName(row.alternative);
          continue;
        }
        largest[prefix] = std::max(largest[prefix], difference);
        EXPECT_LE(difference, GetParam().tolerance)
            << column << " " << row.observed << " of " << row.sampleSize << " at " << row.level
            << " " << AlternativeName(row.alternative) << ": " << ours << ", reference "
            << expected;
      }
    }
  }
  for (const auto& [method, difference] : largest) {
    std::cout << method << ": largest difference " << difference << " over " << rows.size()
              << " cases\n";
    RecordProperty(method + "_largest_difference", std::to_string(difference));
  }
  // The levels the window has no z for are there too.
  EXPECT_GT(casesByLevel[80], 0);
  EXPECT_GT(casesByLevel[97.5], 0);
  EXPECT_GT(casesByLevel[99.9], 0);
  // A table of one-sided bounds has both sides.
  if (!casesByAlternative.contains(Alternative::TwoSided)) {
    EXPECT_GT(casesByAlternative[Alternative::Less], 0);
    EXPECT_GT(casesByAlternative[Alternative::Greater], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, ReferenceTable,
                         testing::Values(Table{"Statsmodels", WALDCI_COMPARE_REFERENCE, kTolerance},
                                         Table{"RPropTest", WALDCI_WILSON_CC_REFERENCE, kTolerance},
                                         Table{"ROneSided", WALDCI_ONE_SIDED_REFERENCE,
                                               kOneSidedTolerance}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace waldci
