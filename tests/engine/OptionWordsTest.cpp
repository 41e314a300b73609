/*
 * Checks how options given as words become RunOptions, and how refusals are worded. SetOption
 * judges one name and value at a time and writes into the options; CheckOptions and
 * CheckPlanOptions then judge the options together, for intervals and for plans. Each returns an
 * optional problem, empty on success, whose text is spelled for the command line or for keyword
 * arguments. SpellOptions does the same spelling for a text with options in braces.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "OptionWords.h"

namespace waldci::engine {
namespace {

// One refused option and its text in both spellings. A `value` of nullopt means the option was
// given without one, which is right for a switch such as exact but refused for prefix.
struct RefusalCase {
  const char* name;
  const char* option;
  std::optional<const char*> value;
  const char* commandLine;  // the words as the command line says them
  const char* keyword;      // and as a function's keyword arguments
};

class OptionRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(OptionRefusals, SayTheSameInEachFacesSpelling) {
  const RefusalCase& c = GetParam();
  RunOptions options;
  // The conditional keeps "no value" apart from a value: a null optional is passed on as such, and
  // a C string is turned into a view only when there is one.
  const std::optional<OptionProblem> problem = SetOption(
      options, c.option, c.value ? std::optional<std::string_view>(*c.value) : std::nullopt);
  // The texts below are read through the optional, so the test has to stop here if the option was
  // accepted.
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->text(OptionSpelling::CommandLine), c.commandLine);
  EXPECT_EQ(problem->text(OptionSpelling::Keyword), c.keyword);
}

// The refusals quote the word as it was typed, and only the one at fault: 'wald' out of
// "wilson,wald". In "clopper-pearson,beta" both words name the same method, so duplicates are
// found after aliases are resolved, yet the text says 'beta'. For jobs, 0 and 257 lie just outside
// the range 1 to 256, and 4x shows that digits followed by other text are no number. The lambda's
// names become test names, so they must be unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Words, OptionRefusals,
    testing::Values(
        RefusalCase{"UnknownOption", "color", std::nullopt, "unknown option 'color'",
                    "unknown option 'color'"},
        RefusalCase{"SwitchWithAValue", "exact", "yes", "--exact takes no value",
                    "exact takes no value"},
        RefusalCase{"ValueMissing", "prefix", std::nullopt, "--prefix needs a value",
                    "prefix needs a value"},
        RefusalCase{"UnknownMethod", "compare", "wilson,wald",
                    "--compare takes wilson, wilson-cc, agresti-coull, clopper-pearson and "
                    "jeffreys, not 'wald'",
                    "compare takes wilson, wilson-cc, agresti-coull, clopper-pearson and "
                    "jeffreys, not 'wald'"},
        RefusalCase{"NoMethod", "compare", "",
                    "--compare takes wilson, wilson-cc, agresti-coull, "
                    "clopper-pearson and jeffreys, not ''",
                    "compare takes wilson, wilson-cc, agresti-coull, clopper-pearson and "
                    "jeffreys, not ''"},
        RefusalCase{"MethodTwiceByItsAlias", "compare", "clopper-pearson,beta",
                    "--compare names 'beta' twice", "compare names 'beta' twice"},
        RefusalCase{"NoSuchDelimiter", "delimiter", "#",
                    "--delimiter must be ',', ';', '|', ':', 'tab' or '\\t', not '#'",
                    "delimiter must be ',', ';', '|', ':', 'tab' or '\\t', not '#'"},
        RefusalCase{"NoJobs", "jobs", "0", "--jobs takes a whole number from 1 to 256, not '0'",
                    "jobs takes a whole number from 1 to 256, not '0'"},
        RefusalCase{"TooManyJobs", "jobs", "257",
                    "--jobs takes a whole number from 1 to 256, not '257'",
                    "jobs takes a whole number from 1 to 256, not '257'"},
        RefusalCase{"JobsNotANumber", "jobs", "4x",
                    "--jobs takes a whole number from 1 to 256, not '4x'",
                    "jobs takes a whole number from 1 to 256, not '4x'"},
        RefusalCase{"NoSuchAlternative", "alternative", "upper",
                    "--alternative takes two-sided, less or greater, not 'upper'",
                    "alternative takes two-sided, less or greater, not 'upper'"}),
    [](const auto& info) { return info.param.name; });

// All the words go into one RunOptions in turn, so this also shows that setting one option leaves
// the earlier ones in place.
TEST(OptionWords, SetWhatTheyName) {
  RunOptions options;
  for (const auto& [name, value] :
       std::initializer_list<std::pair<const char*, std::optional<std::string_view>>>{
           {"exact", std::nullopt},
           {"compare", "jeffreys,wilson_cc,beta"},
           {"as-typed", std::nullopt},
           {"decimal-comma", std::nullopt},
           {"spreadsheet-safe", std::nullopt},
           {"prefix", "w_"},
           {"delimiter", "semicolon"},
           {"jobs", "256"}}) {
    // A returned problem would make this true; false means the option was taken.
    EXPECT_FALSE(SetOption(options, name, value)) << name;
  }
  EXPECT_TRUE(options.exact);
  // The methods keep the order in which they were typed. wilson_cc with an underscore is taken
  // like wilson-cc, and beta stands for ClopperPearson.
  EXPECT_EQ(options.compare, (std::vector{CompareMethod::Jeffreys, CompareMethod::WilsonCorrected,
                                          CompareMethod::ClopperPearson}));
  EXPECT_TRUE(options.reading.asTyped);
  EXPECT_EQ(options.reading.mark, DecimalMark::Comma);
  EXPECT_TRUE(options.spreadsheetSafe);
  EXPECT_EQ(options.prefix, "w_");
  EXPECT_EQ(options.delimiter, ';');
  // 256 is the highest count taken.
  EXPECT_EQ(options.jobs, 256u);
  EXPECT_FALSE(CheckOptions(options));
}

// A tab can be given as the word, as the character itself, or as the two characters backslash and
// t, which is what a shell passes on for an unescaped-looking '\t' in quotes.
TEST(OptionWords, DelimitersByWordAndByCharacter) {
  for (const auto& [word, delimiter] :
       std::initializer_list<std::pair<const char*, char>>{{"tab", '\t'},
                                                           {"\t", '\t'},
                                                           {"\\t", '\t'},
                                                           {"comma", ','},
                                                           {",", ','},
                                                           {"semicolon", ';'},
                                                           {"|", '|'},
                                                           {":", ':'}}) {
    // Fresh options for each word, so that a delimiter left by the word before cannot pass for
    // this one's.
    RunOptions options;
    EXPECT_FALSE(SetOption(options, "delimiter", word)) << word;
    EXPECT_EQ(options.delimiter, delimiter) << word;
  }
}

// Each option is valid by itself, so SetOption accepts lines; the conflict shows only when
// CheckOptions sees the options together.
TEST(OptionWords, TheLinesGoWithNeitherTheStoredValuesNorTheOtherMethods) {
  RunOptions lines;
  ASSERT_FALSE(SetOption(lines, "lines", std::nullopt));
  EXPECT_FALSE(CheckOptions(lines));

  RunOptions exact = lines;
  exact.exact = true;
  EXPECT_EQ(CheckOptions(exact)->text(OptionSpelling::CommandLine),
            "--exact and --lines cannot be used together");
  RunOptions compare = lines;
  compare.compare = {CompareMethod::Wilson};
  EXPECT_EQ(CheckOptions(compare)->text(OptionSpelling::Keyword),
            "compare and lines cannot be used together");
}

// The normal interval has no one-sided form: a one-sided alternative is for
// the other methods, and neither alone nor with the five lines.
TEST(OptionWords, OneSidedBoundsAreForTheOtherMethodsAlone) {
  RunOptions less;
  ASSERT_FALSE(SetOption(less, "alternative", "less"));
  EXPECT_EQ(less.alternative, Alternative::Less);
  EXPECT_EQ(CheckOptions(less)->text(OptionSpelling::CommandLine),
            "--alternative less is for the compared intervals, as the normal interval has no "
            "one-sided form; give --compare METHODS with it");
  // The same alternative passes once there is a method whose bounds it can apply to.
  less.compare = {CompareMethod::Wilson};
  EXPECT_FALSE(CheckOptions(less));
  RunOptions lines = less;
  lines.form = OutputForm::Lines;
  // Methods together with the lines are a conflict of their own, so they are cleared to leave the
  // alternative as the only one.
  lines.compare.clear();
  EXPECT_EQ(CheckOptions(lines)->text(OptionSpelling::Keyword),
            "alternative=less and lines cannot be used together: the normal interval has no "
            "one-sided form");
  RunOptions twoSided;
  // The spelling with a dot is taken as well as two-sided.
  ASSERT_FALSE(SetOption(twoSided, "alternative", "two.sided"));
  EXPECT_FALSE(CheckOptions(twoSided));
  // The remark is empty for two-sided intervals, so there is nothing to tell the user; for Greater
  // it says which bounds carry information, the lower ones, while the upper are fixed at 1.
  EXPECT_EQ(OneSidedRemark(Alternative::TwoSided, OptionSpelling::CommandLine), "");
  EXPECT_EQ(OneSidedRemark(Alternative::Greater, OptionSpelling::Keyword),
            "alternative=greater: the compared intervals are one-sided, lower bounds (the upper "
            "are 1); the normal interval has no one-sided form: its columns stay two-sided");
}

// A table of plans takes the reading and writing options, and none that
// concern intervals.
TEST(OptionWords, PlansRefuseTheIntervalsOptionsByName) {
  RunOptions plain;
  plain.reading.mark = DecimalMark::Comma;
  plain.prefix = "w_";
  EXPECT_FALSE(CheckPlanOptions(plain));
  RunOptions exact;
  exact.exact = true;
  EXPECT_EQ(CheckPlanOptions(exact)->text(OptionSpelling::CommandLine),
            "the header names a margin, so the rows are sample sizes to plan; --exact is for "
            "intervals only");
  // Several refused options are joined into one problem, with "are" in place of "is". Of the two
  // reading options only as_typed is refused: the decimal mark passed above, since plans have
  // decimals to read too.
  RunOptions many;
  many.form = OutputForm::Lines;
  many.compare = {CompareMethod::Jeffreys};
  many.alternative = Alternative::Less;
  many.reading.asTyped = true;
  EXPECT_EQ(CheckPlanOptions(many)->text(OptionSpelling::Keyword),
            "the header names a margin, so the rows are sample sizes to plan; lines, compare, "
            "alternative and as_typed are for intervals only");
}

// A braced name gets two dashes on the command line, and its '=' becomes a space; as a keyword it
// keeps the '=' and its hyphens become underscores. Text outside braces stays as it is.
TEST(SpellOptions, NamesAndValuesInEachSpelling) {
  const std::string text = "give {delimiter=';'} with {decimal-comma}, or {prefix=TEXT}";
  EXPECT_EQ(SpellOptions(text, OptionSpelling::CommandLine),
            "give --delimiter ';' with --decimal-comma, or --prefix TEXT");
  EXPECT_EQ(SpellOptions(text, OptionSpelling::Keyword),
            "give delimiter=';' with decimal_comma, or prefix=TEXT");
  EXPECT_EQ(SpellOptions("no option named", OptionSpelling::Keyword), "no option named");
}

}  // namespace
}  // namespace waldci::engine
