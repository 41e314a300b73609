// The beta quantiles against Boost's inversion in 50-digit arithmetic, where
// the rounding of double steps plays no part (the table beside this file,
// made by scripts/make_beta_quantile_reference.cpp): shapes from Boost's own
// search (below 10) through the ones the compared intervals meet to far
// beyond, quantiles from near 0 to near 1, tails from the middle to 1e-9.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "BetaQuantile.h"
#include "FloatingPointMode.h"

namespace waldci {
namespace {

struct Shapes {
  const char* name;
  double a;
  double b;
  // The relative error allowed: what Boost's evaluation of the incomplete
  // beta in double gives at such shapes, which no search can better.
  double tolerance;
};

// A row of the table: the quantiles below and above the tail probability p
// (and its normal quantile z), to 25 digits.
struct ReferenceQuantiles {
  double a = 0;
  double b = 0;
  TailProbability tail;
  long double below = 0;
  long double above = 0;
};

template <typename Number>
Number Read(std::string_view& line) {
  const std::size_t comma = line.find(',');
  const std::string_view field = line.substr(0, comma);
  line.remove_prefix(comma == std::string_view::npos ? line.size() : comma + 1);
  Number value{};
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size()) {
    ADD_FAILURE() << "not a number: '" << field << "'";
  }
  return value;
}

// Read in the program's floating-point mode: the reading of decimals follows
// the rounding mode.
std::vector<ReferenceQuantiles> ReadTable() {
  const FloatingPointModeGuard mode;
  std::ifstream in(WALDCI_BETA_QUANTILE_REFERENCE);
  EXPECT_TRUE(in) << "cannot read " << WALDCI_BETA_QUANTILE_REFERENCE;
  std::vector<ReferenceQuantiles> rows;
  std::string text;
  std::getline(in, text);  // where the table comes from
  std::getline(in, text);  // the column names
  while (std::getline(in, text)) {
    std::string_view line = text;
    ReferenceQuantiles row;
    row.a = Read<double>(line);
    row.b = Read<double>(line);
    row.tail.probability = Read<double>(line);
    row.tail.z = Read<double>(line);
    row.below = Read<long double>(line);
    row.above = Read<long double>(line);
    rows.push_back(row);
  }
  return rows;
}

const std::vector<ReferenceQuantiles>& Table() {
  static const std::vector<ReferenceQuantiles> table = ReadTable();
  return table;
}

class BetaQuantiles : public testing::TestWithParam<Shapes> {};

TEST_P(BetaQuantiles, AgreeWithFiftyDigits) {
  const std::vector<ReferenceQuantiles>& table = Table();
  const FloatingPointModeGuard mode;
  const Shapes& shapes = GetParam();
  int compared = 0;
  for (const ReferenceQuantiles& row : table) {
    if (row.a != shapes.a || row.b != shapes.b) continue;
    ++compared;
    for (const auto& [side, found, exact] :
         {std::tuple{"below", BetaQuantileBelow(shapes.a, shapes.b, row.tail), row.below},
          std::tuple{"above", BetaQuantileAbove(shapes.a, shapes.b, row.tail), row.above}}) {
      const double error = static_cast<double>(std::fabs((found - exact) / exact));
      EXPECT_LE(error, shapes.tolerance)
          << side << " p = " << row.tail.probability << ": " << found << " against " << exact;
    }
  }
  EXPECT_GT(compared, 0) << "the table has no row for these shapes";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BetaQuantiles,
    testing::Values(
        // Below 10 Boost's own search serves.
        Shapes{"Half", 0.5, 0.5, 4e-15}, Shapes{"Uniform", 1, 1, 4e-15},
        Shapes{"SmallAndLarger", 2, 30, 4e-15}, Shapes{"JustBelowTheSearch", 9.5, 100, 4e-15},
        // From 10 on the search starts from Temme's expansion.
        Shapes{"SmallestSearched", 10, 10, 4e-15}, Shapes{"Skewed", 100, 10, 4e-15},
        Shapes{"FewOfMany", 14, 9987, 4e-15}, Shapes{"ManyOfMany", 9987, 14, 4e-15},
        Shapes{"Middle", 5000.5, 5000.5, 2e-14},
        // A quantile near 0 or 1 keeps its digits.
        Shapes{"TinyQuantile", 10, 1e6, 4e-15}, Shapes{"QuantileNearOne", 1e6, 10, 4e-15},
        // Far beyond: Boost's evaluation loses digits with the shapes.
        Shapes{"Huge", 1e9, 3e9, 4e-12}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace waldci
