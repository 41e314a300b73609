/*
 * Turns option names and values into settings of RunOptions, and refuses those that are wrong or
 * do not go together. SetOption handles one option at a time, checking it against kOptionWords
 * before it stores anything. CheckOptions and CheckPlanOptions look at the finished settings, so
 * they belong after the last SetOption. Refusals are returned, with option names in braces, and
 * SpellOptions puts those into the words of the command line or of keywords when the text is asked
 * for.
 */
#include "OptionWords.h"

#include <algorithm>
#include <charconv>

#include "Reasons.h"

namespace waldci::engine {

namespace {

std::optional<char> delimiterNamed(std::string_view text) {
  // A tab as a word, as the character itself, or as a shell leaves '\t'.
  if (text == "tab" || text == "\t" || text == "\\t") return '\t';
  if (text == "comma") return ',';
  if (text == "semicolon") return ';';
  // The length is tested first, so that text[0] exists and a longer text such as ",;" is refused.
  if (text.size() == 1 && std::string_view(",;|:").find(text[0]) != std::string_view::npos) {
    return text[0];
  }
  return std::nullopt;
}

std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// Builds the list apart and stores it only once every name is accepted, so a refused list leaves
// options.compare as it was. An accepted one replaces an earlier list rather than adding to it.
std::optional<OptionProblem> setMethods(RunOptions& options, std::string_view list) {
  std::vector<CompareMethod> methods;
  for (;;) {
    const std::size_t comma = list.find(',');
    // Without a comma the count is npos, which takes the rest of the list. "wilson,jeffreys" gives
    // "wilson", loses 7 characters, then gives "jeffreys" and ends. An empty list or a trailing
    // comma still gives an empty name to look up.
    const std::string_view name = list.substr(0, comma);
    const std::optional<CompareMethod> method = CompareMethodNamed(name);
    if (!method) {
      return OptionProblem("{compare} takes " + CompareMethodNameList() + ", not " + quoted(name));
    }
    if (std::find(methods.begin(), methods.end(), *method) != methods.end()) {
      return OptionProblem("{compare} names " + quoted(name) + " twice");
    }
    methods.push_back(*method);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  options.compare = std::move(methods);
  return std::nullopt;
}

std::optional<OptionProblem> setAlternative(RunOptions& options, std::string_view name) {
  const std::optional<Alternative> alternative = AlternativeNamed(name);
  if (!alternative) {
    return OptionProblem("{alternative} takes two-sided, less or greater, not " + quoted(name));
  }
  options.alternative = *alternative;
  return std::nullopt;
}

std::optional<OptionProblem> setJobs(RunOptions& options, std::string_view text) {
  unsigned jobs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  // from_chars stops at the first character that is no digit, so the end is compared too: "4x"
  // reads as 4 but is refused. It takes no sign or leading blank for an unsigned number, and a
  // number too large for it sets `error`.
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > kMaxJobs) {
    return OptionProblem("{jobs} takes a whole number from 1 to " + std::to_string(kMaxJobs) +
                         ", not " + quoted(text));
  }
  options.jobs = jobs;
  return std::nullopt;
}

// Gives null for an unknown name; otherwise the pointer is into kOptionWords and stays valid
// throughout the run.
const OptionWord* wordNamed(std::string_view name) {
  const auto found = std::find_if(kOptionWords.begin(), kOptionWords.end(),
                                  [&](const OptionWord& word) { return word.name == name; });
  return found == kOptionWords.end() ? nullptr : &*found;
}

// The words of one option as `spelling` writes it, with `value` when given.
std::string spelled(std::string_view name, std::optional<std::string_view> value,
                    OptionSpelling spelling) {
  std::string text;
  switch (spelling) {
    case OptionSpelling::CommandLine:
      text = "--" + std::string(name);
      if (value) text.append(" ").append(*value);
      return text;
    case OptionSpelling::Keyword:
      break;
  }
  text = name;
  // Hyphens are replaced before the value is added, so that only the name changes: "alternative"
  // with "two-sided" gives "alternative=two-sided", and "decimal-comma" gives "decimal_comma".
  std::replace(text.begin(), text.end(), '-', '_');
  if (value) text.append("=").append(*value);
  return text;
}

}  // namespace

std::string OptionProblem::text(OptionSpelling spelling) const {
  return SpellOptions(text_, spelling);
}

// Copies the text up to each "{", writes the option inside the braces in its spelling, and goes on
// after the "}". An opening brace that is never closed ends the loop, and the rest is copied as it
// stands.
std::string SpellOptions(std::string_view text, OptionSpelling spelling) {
  std::string result;
  for (;;) {
    const std::size_t open = text.find('{');
    const std::size_t close = text.find('}', open);
    if (open == std::string_view::npos || close == std::string_view::npos) break;
    result.append(text.substr(0, open));
    const std::string_view inside = text.substr(open + 1, close - open - 1);
    // Splits at the first "=", so a value may hold further ones.
    const std::size_t equals = inside.find('=');
    result += equals == std::string_view::npos
                  ? spelled(inside, std::nullopt, spelling)
                  : spelled(inside.substr(0, equals), inside.substr(equals + 1), spelling);
    text.remove_prefix(close + 1);
  }
  return result.append(text);
}

std::string CompareMethodNameList() {
  std::string names;
  for (std::size_t i = 0; i < kCompareMethods.size(); ++i) {
    // The last name is joined with " and ", the others before it with commas.
    if (i > 0) names += i + 1 < kCompareMethods.size() ? ", " : " and ";
    names += kCompareMethods[i].name;
  }
  return names;
}

std::optional<OptionProblem> SetOption(RunOptions& options, std::string_view name,
                                       std::optional<std::string_view> value) {
  const OptionWord* word = wordNamed(name);
  if (word == nullptr) return OptionProblem("unknown option " + quoted(name));
  const std::string named = "{" + std::string(name) + "}";
  // These two tests make the value certain to be there for the options that take one, which is why
  // the branches below dereference it freely. An empty text counts as a value given.
  if (word->value.empty() && value) return OptionProblem(named + " takes no value");
  if (!word->value.empty() && !value) return OptionProblem(named + " needs a value");

  // An option added to kOptionWords needs a branch here as well: without one its name is accepted
  // and nothing is set.
  if (name == "exact") {
    options.exact = true;
  } else if (name == "lines") {
    options.form = OutputForm::Lines;
  } else if (name == "compare") {
    return setMethods(options, *value);
  } else if (name == "alternative") {
    return setAlternative(options, *value);
  } else if (name == "as-typed") {
    options.reading.asTyped = true;
  } else if (name == "decimal-comma") {
    options.reading.mark = DecimalMark::Comma;
  } else if (name == "spreadsheet-safe") {
    options.spreadsheetSafe = true;
  } else if (name == "prefix") {
    options.prefix = *value;
  } else if (name == "delimiter") {
    const std::optional<char> delimiter = delimiterNamed(*value);
    if (!delimiter) {
      return OptionProblem("{delimiter} must be ',', ';', '|', ':', 'tab' or '\\t', not " +
                           quoted(*value));
    }
    options.delimiter = delimiter;
  } else if (name == "jobs") {
    return setJobs(options, *value);
  }
  return std::nullopt;
}

// Reports the first clash it meets, in the order of the tests: {lines} with both {exact} and
// {compare} names only {exact}.
std::optional<OptionProblem> CheckOptions(const RunOptions& options) {
  const bool oneSided = options.alternative != Alternative::TwoSided;
  const std::string alternative =
      "{alternative=" + std::string(AlternativeName(options.alternative)) + "}";
  if (options.form == OutputForm::Lines) {
    if (options.exact) return OptionProblem("{exact} and {lines} cannot be used together");
    if (!options.compare.empty()) {
      return OptionProblem("{compare} and {lines} cannot be used together");
    }
    if (oneSided) {
      return OptionProblem(alternative + " and {lines} cannot be used together: " +
                           std::string(kNoOneSidedNormalInterval));
    }
  }
  // A one-sided alternative with {lines} has already been refused above, so only the table's form
  // gets here.
  if (oneSided && options.compare.empty()) {
    return OptionProblem(alternative + " is for the compared intervals, as " +
                         std::string(kNoOneSidedNormalInterval) +
                         "; give {compare=METHODS} with it");
  }
  return std::nullopt;
}

// Names all the unsuitable options in one message, unlike CheckOptions. With {exact}, {lines} and
// {compare} set it ends "{exact}, {lines} and {compare} are for intervals only". A two-sided
// {alternative} passes, as only the settings are looked at and not how they came about.
std::optional<OptionProblem> CheckPlanOptions(const RunOptions& options) {
  std::vector<std::string_view> given;
  if (options.exact) given.push_back("{exact}");
  if (options.form == OutputForm::Lines) given.push_back("{lines}");
  if (!options.compare.empty()) given.push_back("{compare}");
  if (options.alternative != Alternative::TwoSided) given.push_back("{alternative}");
  if (options.reading.asTyped) given.push_back("{as-typed}");
  if (given.empty()) return std::nullopt;
  std::string names;
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (i > 0) names += i + 1 < given.size() ? ", " : " and ";
    names += given[i];
  }
  return OptionProblem("the header names a margin, so the rows are sample sizes to plan; " + names +
                       (given.size() == 1 ? " is" : " are") + " for intervals only");
}

std::string OneSidedRemark(Alternative alternative, OptionSpelling spelling) {
  if (alternative == Alternative::TwoSided) return {};
  // Two-sided has returned above, so what is not Less here is the side with lower bounds.
  const std::string bounds = alternative == Alternative::Less ? "upper bounds (the lower are 0)"
                                                              : "lower bounds (the upper are 1)";
  return SpellOptions("{alternative=" + std::string(AlternativeName(alternative)) +
                          "}: the compared intervals are one-sided, " + bounds + "; " +
                          std::string(kNoOneSidedNormalInterval) + ": its columns stay two-sided",
                      spelling);
}

}  // namespace waldci::engine
