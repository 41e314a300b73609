/*
 * Ties each reason a row can have to its outcome and its words. The parameterized test holds the
 * outcome and literal label of the listed reasons; the ReasonFor tests then check that faults
 * found in entries, plans, levels and records lead to those reasons. Where the core has a label of
 * its own for a fault, the two wordings are compared with each other, so that a change to one
 * alone is noticed.
 */
#include <gtest/gtest.h>

#include "Reasons.h"
#include "RowReason.h"

namespace waldci::engine {
namespace {

// What OutcomeOf and RowReasonLabel must give for one reason.
struct ReasonCase {
  RowReason reason;
  RowOutcome outcome;
  const char* label;
};

class Reasons : public testing::TestWithParam<ReasonCase> {};

TEST_P(Reasons, HaveTheirOutcomeAndWords) {
  EXPECT_EQ(OutcomeOf(GetParam().reason), GetParam().outcome);
  EXPECT_EQ(RowReasonLabel(GetParam().reason), GetParam().label);
}

using enum RowReason;
// Short names for the two outcomes that fill most of the table. The enumerators of RowReason are
// used bare there as well, through the using enum above.
constexpr RowOutcome kSkipped = RowOutcome::Skipped;
constexpr RowOutcome kNotComputed = RowOutcome::NotComputed;

// Faults of the record itself and a level that is missing or unreadable skip the row. A readable
// level without a tabled z, and faults in the other values, leave it not computed.
// ObservedAboveSample is the one reason here with the outcome Error. The cases have no name
// generator, so they are numbered from 0 in the order of this list, and a case put in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    EveryReason, Reasons,
    testing::Values(
        ReasonCase{QuoteInUnquotedField, kSkipped, "quote inside an unquoted field"},
        ReasonCase{TextAfterQuote, kSkipped, "text after the closing quote of a field"},
        ReasonCase{UnclosedQuote, kSkipped, "quoted field not closed before the end of the input"},
        ReasonCase{RecordTooLong, kSkipped, "record longer than 1048576 bytes"},
        ReasonCase{WrongFieldCount, kSkipped, "wrong number of fields"},
        ReasonCase{LevelMissing, kSkipped, "level is missing"},
        ReasonCase{NotALevel, kSkipped, "level is not a level between 0 and 100"},
        ReasonCase{LevelWithoutTabledZ, kNotComputed, "level has no tabled z"},
        ReasonCase{SampleSizeEmpty, kNotComputed, "sample size is empty"},
        ReasonCase{SampleSizeMissing, kNotComputed, "sample size is missing"},
        ReasonCase{SampleSizeNotANumber, kNotComputed, "sample size is not a number"},
        ReasonCase{SampleSizeNotWhole, kNotComputed, "sample size is not a whole number"},
        ReasonCase{SampleSizeOutOfRange, kNotComputed, "sample size is out of range"},
        ReasonCase{SampleSizeBelowMinimum, kNotComputed, "sample size is below the minimum of 24"},
        ReasonCase{ObservedNumberEmpty, kNotComputed, "observed number is empty"},
        ReasonCase{ObservedNumberMissing, kNotComputed, "observed number is missing"},
        ReasonCase{ObservedNumberNotANumber, kNotComputed, "observed number is not a number"},
        ReasonCase{ObservedNumberNotWhole, kNotComputed, "observed number is not a whole number"},
        ReasonCase{ObservedNumberOutOfRange, kNotComputed, "observed number is out of range"},
        ReasonCase{ObservedNumberBelowMinimum, kNotComputed,
                   "observed number is below the minimum of 14"},
        ReasonCase{ObservedAboveSample, RowOutcome::Error,
                   "observed number exceeds the sample size"},
        ReasonCase{MarginMissing, kNotComputed, "margin is missing"},
        ReasonCase{MarginNotANumber, kNotComputed, "margin is not a number"},
        ReasonCase{MarginNotAFraction, kNotComputed, "margin is not a fraction below 1"},
        ReasonCase{MarginOutOfRange, kNotComputed, "margin is not above 0 and below 100 %"},
        ReasonCase{MarginTooManyDecimals, kNotComputed, "margin has more than 30 decimals"},
        ReasonCase{ProportionMissing, kNotComputed, "proportion is missing"},
        ReasonCase{ProportionNotANumber, kNotComputed, "proportion is not a number"},
        ReasonCase{ProportionNotAFraction, kNotComputed, "proportion is not a fraction below 1"},
        ReasonCase{ProportionOutOfRange, kNotComputed, "proportion is not above 0 and below 100 %"},
        ReasonCase{ProportionTooManyDecimals, kNotComputed, "proportion has more than 30 decimals"},
        ReasonCase{PopulationNotANumber, kNotComputed, "population is not a number"},
        ReasonCase{PopulationOutOfRange, kNotComputed, "population is not from 1 to 2^53"},
        ReasonCase{PopulationNotWhole, kNotComputed, "population is not a whole number"},
        ReasonCase{NeededAboveLimit, kNotComputed, "the sample size needed is above 2^53"}));

// All 12 pairs of 2 entries and 6 faults are tried. The comparison is label against label; the
// literal words are held by the table above, so a change of wording has to be made in both labels
// and in the table.
TEST(ReasonFor, EachEntryFaultHasTheReasonWordedAsTheCoreWordsIt) {
  for (const Entry entry : {Entry::SampleSize, Entry::ObservedNumber}) {
    for (const EntryFault fault :
         {EntryFault::Empty, EntryFault::Missing, EntryFault::NotANumber, EntryFault::NotWhole,
          EntryFault::OutOfRange, EntryFault::BelowMinimum}) {
      EXPECT_EQ(RowReasonLabel(ReasonFor(entry, fault)), EntryFaultLabel(entry, fault));
    }
  }
}

// Margin and proportion share the same five faults, so they run through one loop, 10 pairs in all.
TEST(ReasonFor, EachPlanFaultHasTheReasonWordedAsTheCoreWordsIt) {
  for (const PlanEntry entry : {PlanEntry::Margin, PlanEntry::Proportion}) {
    for (const PlanFault fault :
         {PlanFault::Missing, PlanFault::NotANumber, PlanFault::NotAFraction, PlanFault::OutOfRange,
          PlanFault::TooManyDecimals}) {
      EXPECT_EQ(RowReasonLabel(ReasonFor(entry, fault)), PlanFaultLabel(entry, fault));
    }
  }
  // Population has its own, shorter set: it can be not whole, which the other two cannot, and it
  // has neither a missing nor a decimals reason in the table.
  for (const PlanFault fault :
       {PlanFault::NotANumber, PlanFault::OutOfRange, PlanFault::NotWhole}) {
    EXPECT_EQ(RowReasonLabel(ReasonFor(PlanEntry::Population, fault)),
              PlanFaultLabel(PlanEntry::Population, fault));
  }
}

// ReasonFor is overloaded for levels and for the splitter's problems.
TEST(ReasonFor, LevelsAndRecords) {
  EXPECT_EQ(ReasonFor(LevelValue{LevelValue::Kind::Missing}), LevelMissing);
  EXPECT_EQ(ReasonFor(LevelValue{LevelValue::Kind::Invalid}), NotALevel);
  // 97.5 is a proper level, but of a kind without a tabled z, so it gets a reason apart from text
  // that is no level at all.
  EXPECT_EQ(ReasonFor(LevelValue{LevelValue::Kind::Other, 97.5}), LevelWithoutTabledZ);
  EXPECT_EQ(ReasonFor(csv::CsvProblem::QuoteInUnquotedField), QuoteInUnquotedField);
  EXPECT_EQ(ReasonFor(csv::CsvProblem::TextAfterQuote), TextAfterQuote);
  EXPECT_EQ(ReasonFor(csv::CsvProblem::UnclosedQuote), UnclosedQuote);
  EXPECT_EQ(ReasonFor(csv::CsvProblem::RecordTooLong), RecordTooLong);
}

}  // namespace
}  // namespace waldci::engine
