#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "RunOptions.h"

namespace waldci::engine {

// One option of a run, as every face offers it.
struct OptionWord {
  std::string_view name;   // "decimal-comma"; a face spells it its own way
  std::string_view value;  // what its value is called, "METHODS"; empty for a switch
  std::string_view summary;
};

// Every option of a run, in the order they are listed to users.
inline constexpr std::array<OptionWord, 10> kOptionWords = {{
    {"exact", "", "the stored values' six bytes and exact decimals"},
    {"lines", "", "the window's five result lines instead of the table"},
    {"compare", "METHODS", "the other methods' intervals, named with commas"},
    {"alternative", "SIDE", "two-sided, less (upper bounds) or greater (lower bounds)"},
    {"as-typed", "", "counts read as the window reads what a person types"},
    {"decimal-comma", "", "decimals written with a comma, as 0,95"},
    {"spreadsheet-safe", "", "a quote before copied cells a spreadsheet would run"},
    {"prefix", "TEXT", "put before the names of the added columns"},
    {"delimiter", "CHAR", "the field delimiter instead of the header's"},
    {"jobs", "N", "the number of threads"},
}};

// Why an option or a set of options is refused, in words that name the
// options as a face spells them.
class OptionProblem {
 public:
  // `text` names options as {name}, or {name=value} with the value they would
  // need, so that each face can spell them its own way.
  explicit OptionProblem(std::string text) : text_(std::move(text)) {}
  std::string text(OptionSpelling spelling) const;

 private:
  std::string text_;
};

// Sets the option `name` (one of kOptionWords) in `options`, with its value
// for an option that takes one (nothing for a switch). Refuses an unknown
// name, a missing or needless value, a value that is not one of the option's,
// and a method named twice.
std::optional<OptionProblem> SetOption(RunOptions& options, std::string_view name,
                                       std::optional<std::string_view> value);

// Refuses options that do not go together: --lines with --exact, --compare
// or a one-sided --alternative; a one-sided --alternative without
// --compare, as the normal interval has none.
std::optional<OptionProblem> CheckOptions(const RunOptions& options);

// Refuses the options a table of plans has nothing for: --exact, --lines,
// --compare, --alternative and --as-typed, which concern intervals.
std::optional<OptionProblem> CheckPlanOptions(const RunOptions& options);

// Puts each option named in `text` as {name} or {name=value} into the words
// of `spelling`: "--delimiter ';'", "delimiter=';'".
std::string SpellOptions(std::string_view text, OptionSpelling spelling);

// "wilson, wilson-cc, agresti-coull, clopper-pearson and jeffreys".
std::string CompareMethodNameList();

// What a run says of a one-sided --alternative, in words that name the
// option as `spelling` does: that the compared bounds are one-sided and the
// normal interval's stay two-sided. Empty for two-sided.
std::string OneSidedRemark(Alternative alternative, OptionSpelling spelling);

}  // namespace waldci::engine
