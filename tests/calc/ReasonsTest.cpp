/*
 * Pins the exact wording of the messages that explain why an entry, a level or a calculation is
 * refused, and of the warning that the normal approximation is poor. The entry and level values
 * are built by hand rather than read from their texts, so a failure points at the wording and not
 * at the parsing. In the parameterized suites the row's name becomes the test's name, so it must
 * be unique and made of letters, digits or underscores.
 */
#include <gtest/gtest.h>

#include <string>

#include "Reasons.h"

namespace waldci {
namespace {

using namespace std::string_literals;

// Nothing here checks that the text really reads as the value, so a new row must keep the two in
// step. An empty expected string means there is nothing to say against the entry.
struct EntryReasonCase {
  const char* name;
  Entry entry;
  std::string text;
  EntryValue value;
  std::string expected;
};

class EntryReasons : public testing::TestWithParam<EntryReasonCase> {};

TEST_P(EntryReasons, NameTheEntryAndTheFault) {
  const EntryReasonCase& c = GetParam();
  EXPECT_EQ(DescribeEntry(c.entry, c.text, c.value), c.expected);
}

// Of carries no fault, so the minimum is applied by DescribeEntry itself and depends on the entry:
// 23 fails against 24, while 14 passes as an observed number. A value below the minimum is shown
// as the number read, not as typed, so "1.3e1" appears as 13. The -1 beside OutOfRange makes the
// message name the lower end of the range instead of the upper.
INSTANTIATE_TEST_SUITE_P(
    Faults, EntryReasons,
    testing::Values(
        EntryReasonCase{"Fine", Entry::SampleSize, "200", EntryValue::Of(200), ""},
        EntryReasonCase{"AtTheMinimum", Entry::ObservedNumber, "14", EntryValue::Of(14), ""},
        EntryReasonCase{"Empty", Entry::SampleSize, " ", EntryValue::Faulty(EntryFault::Empty),
                        "sample size is empty"},
        EntryReasonCase{"Missing", Entry::ObservedNumber, "NA",
                        EntryValue::Faulty(EntryFault::Missing), "observed number is missing"},
        EntryReasonCase{"NotANumber", Entry::SampleSize, "abc",
                        EntryValue::Faulty(EntryFault::NotANumber),
                        "sample size 'abc' is not a number"},
        EntryReasonCase{"NotWhole", Entry::ObservedNumber, "2.5",
                        EntryValue::Faulty(EntryFault::NotWhole),
                        "observed number '2.5' is not a whole number"},
        EntryReasonCase{"TooLarge", Entry::SampleSize, "3e9",
                        EntryValue::Faulty(EntryFault::OutOfRange),
                        "sample size '3e9' is out of range: the largest whole number taken is "
                        "2147483647"},
        EntryReasonCase{"TooSmall", Entry::SampleSize, "-3e9",
                        EntryValue::Faulty(EntryFault::OutOfRange, -1),
                        "sample size '-3e9' is out of range: the smallest whole number taken is "
                        "-2147483647"},
        EntryReasonCase{"BelowTheSampleMinimum", Entry::SampleSize, "23", EntryValue::Of(23),
                        "sample size 23 is below the minimum of 24"},
        EntryReasonCase{"BelowTheObservedMinimum", Entry::ObservedNumber, "1.3e1",
                        EntryValue::Of(13), "observed number 13 is below the minimum of 14"},
        EntryReasonCase{"Negative", Entry::ObservedNumber, "-5", EntryValue::Of(-5),
                        "observed number -5 is below the minimum of 14"}),
    [](const auto& info) { return info.param.name; });

// The sample size comes first, and " and " appears only when both entries are at fault. An entry
// in order, such as 200, adds nothing.
TEST(WhyNotComputed, NamesEveryEntryAtFault) {
  EXPECT_EQ(
      WhyNotComputed("abc", EntryValue::Faulty(EntryFault::NotANumber), "13", EntryValue::Of(13)),
      "sample size 'abc' is not a number and observed number 13 is below the minimum of 14");
  EXPECT_EQ(WhyNotComputed("200", EntryValue::Of(200), "", EntryValue::Faulty(EntryFault::Missing)),
            "observed number is missing");
}

// 24 and 25 each meet their own minimum, so only the pair is wrong. The sample size is the first
// argument although the message names it second.
TEST(WhyInvalidOperation, NamesBothNumbersAndTheCalculationsMessage) {
  EXPECT_EQ(WhyInvalidOperation(24, 25),
            "observed number 25 exceeds the sample size 24 (Invalid floating point operation)");
}

TEST(LevelReasons, NameTheLevelAndWhatIsWrongWithIt) {
  using Kind = LevelValue::Kind;
  const struct {
    const char* text;
    LevelValue level;
    const char* described;
    // Null where the row has no label to compare, as for a tabled level; the loop then skips the
    // label check.
    const char* label;
  } cases[] = {
      {"95", {Kind::Tabled, 95, 95}, "", nullptr},
      {"NA", {Kind::Missing}, "level is missing", "level is missing"},
      {"101",
       {Kind::Invalid},
       "level '101' is not a level between 0 and 100, such as 95, 0.95 or 95%",
       "level is not a level between 0 and 100"},
      {"97.5",
       {Kind::Other, 97.5},
       "level '97.5' has no tabled z: only 90, 95 and 99 have one",
       "level has no tabled z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DescribeLevel(c.text, c.level), c.described) << c.text;
    if (c.label) {
      EXPECT_EQ(LevelFaultLabel(c.level.kind), c.label) << c.text;
    }
  }
}

TEST(EntryFaultLabels, AreTheDescriptionsWithoutTheEntrysText) {
  EXPECT_EQ(EntryFaultLabel(Entry::SampleSize, EntryFault::NotANumber),
            "sample size is not a number");
  EXPECT_EQ(EntryFaultLabel(Entry::ObservedNumber, EntryFault::BelowMinimum),
            "observed number is below the minimum of 14");
  EXPECT_EQ(EntryFaultLabel(Entry::SampleSize, EntryFault::Empty), "sample size is empty");
}

// The text is a std::string because one row holds a NUL byte, at which a C string would end.
struct QuotedCase {
  const char* name;
  std::string text;
  std::string expected;
};

class Quoted : public testing::TestWithParam<QuotedCase> {};

TEST_P(Quoted, ShowsTheTextSafely) {
  EXPECT_EQ(QuotedText(GetParam().text), GetParam().expected);
}

// The limit counts bytes: 39 x's and the two bytes of the accented letter make 41, so the letter
// is dropped whole and 39 bytes remain before the dots. Each byte that is not valid UTF-8 becomes
// its own replacement character EF BF BD, here FF and a C3 with no continuation byte after it.
INSTANTIATE_TEST_SUITE_P(
    Texts, Quoted,
    testing::Values(QuotedCase{"Plain", "abc", "'abc'"},
                    QuotedCase{"ControlCharacters", "a\nb\tc\r\x01\x7F",
                               "'a\\nb\\tc\\r\\x01\\x7F'"},
                    QuotedCase{"Nul", "a\0b"s, "'a\\x00b'"},
                    QuotedCase{"Long", std::string(50, 'x'), "'" + std::string(40, 'x') + "...'"},
                    // Cut before a character that would not fit whole.
                    QuotedCase{"CutAtACharacter", std::string(39, 'x') + "\xC3\xA9z",
                               "'" + std::string(39, 'x') + "...'"},
                    QuotedCase{"Accents", "caf\xC3\xA9", "'caf\xC3\xA9'"},
                    QuotedCase{"InvalidBytes", "a\xFF\xC3z", "'a\xEF\xBF\xBD\xEF\xBF\xBDz'"}),
    [](const auto& info) { return info.param.name; });

struct NoteCase {
  const char* name;
  std::int32_t sampleSize;
  std::int32_t observedNumber;
  std::string expected;
};

class Notes : public testing::TestWithParam<NoteCase> {};

TEST_P(Notes, WarnWhereAnExpectedCountIsBelowFive) {
  const NoteCase& c = GetParam();
  EXPECT_EQ(ApproximationNote(c.sampleSize, c.observedNumber), c.expected);
}

// The limit is strict: 40 - 35 = 5 failures give no note, 40 - 36 = 4 do. The rows with 4 and 5
// successes show that the note does not apply the observed number's minimum of 14.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, Notes,
    testing::Values(NoteCase{"Example", 200, 56, ""}, NoteCase{"FiveFailures", 40, 35, ""},
                    NoteCase{"FourFailures", 40, 36,
                             "normal approximation poor: n*(1-p) = 4 is below 5; see the wilson or "
                             "clopper-pearson interval"},
                    NoteCase{"AllObserved", 30, 30,
                             "normal approximation poor: n*(1-p) = 0 is below 5; see the wilson or "
                             "clopper-pearson interval"},
                    NoteCase{"FiveSuccesses", 100, 5, ""},
                    NoteCase{"FourSuccesses", 100, 4,
                             "normal approximation poor: n*p = 4 is below 5; see the wilson or "
                             "clopper-pearson interval"},
                    NoteCase{"LargestSample", 2147483647, 2147483647,
                             "normal approximation poor: n*(1-p) = 0 is below 5; see the wilson or "
                             "clopper-pearson interval"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace waldci
