#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "OptionWords.h"

namespace waldci::engine {
namespace {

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
  const std::optional<OptionProblem> problem = SetOption(
      options, c.option, c.value ? std::optional<std::string_view>(*c.value) : std::nullopt);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->text(OptionSpelling::CommandLine), c.commandLine);
  EXPECT_EQ(problem->text(OptionSpelling::Keyword), c.keyword);
}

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
                    "jobs takes a whole number from 1 to 256, not '4x'"}),
    [](const auto& info) { return info.param.name; });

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
    EXPECT_FALSE(SetOption(options, name, value)) << name;
  }
  EXPECT_TRUE(options.exact);
  EXPECT_EQ(options.compare, (std::vector{CompareMethod::Jeffreys, CompareMethod::WilsonCorrected,
                                          CompareMethod::ClopperPearson}));
  EXPECT_TRUE(options.reading.asTyped);
  EXPECT_EQ(options.reading.mark, DecimalMark::Comma);
  EXPECT_TRUE(options.spreadsheetSafe);
  EXPECT_EQ(options.prefix, "w_");
  EXPECT_EQ(options.delimiter, ';');
  EXPECT_EQ(options.jobs, 256u);
  EXPECT_FALSE(CheckOptions(options));
}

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
    RunOptions options;
    EXPECT_FALSE(SetOption(options, "delimiter", word)) << word;
    EXPECT_EQ(options.delimiter, delimiter) << word;
  }
}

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
