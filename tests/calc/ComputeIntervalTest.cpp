/*
 * Checks the interval p ± z * sqrt(p(1 - p)/n) down to the last bit, and what a calculation leaves
 * behind when it stops. The tests set ConfidenceLevel in an IntervalState, pass two entries as
 * text to ComputeTyped or CalculateResultLines, and then compare the state's fields. Readable
 * entries are stored before the minimums can refuse them, and z and the proportion before the
 * square root can fail, so the place of the stop decides which fields are new and which remain
 * from the calculation before.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Calculation.h"
#include "Errors.h"
#include "LevelTable.h"
#include "TestSupport.h"

namespace waldci {
namespace {

struct LevelRow {
  std::int32_t level;
  const char* bytes;
  const char* exact;
};

class LevelTableValues : public testing::TestWithParam<LevelRow> {};

// Between 1 and 2 neighbouring six-byte reals are 2^-39 apart, about 1.8e-12. So 1.96 is stored
// about 8.7e-13 too low, which is within half a step; the next value up would be farther away.
TEST_P(LevelTableValues, HoldTheNearestSixByteReal) {
  const LevelRow& row = GetParam();
  const SixByteReal z = ZValueForLevel(row.level);
  EXPECT_EQ(ToHex(z), row.bytes);
  EXPECT_EQ(Exact(z), row.exact);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelTableValues,
    testing::Values(LevelRow{90, "81 F6 28 5C 8F 52", "1.64500000000043655745685100555419921875"},
                    LevelRow{95, "81 14 AE 47 E1 7A", "1.9599999999991268850862979888916015625"},
                    LevelRow{99, "82 A0 1A 2F DD 24", "2.576000000000931322574615478515625"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// 0 is the level of a state in which none was set, and 80 is a usable level that has no z here.
// Both must throw rather than fall back to a neighbouring level.
TEST(LevelTableValues, OtherLevelsHaveNone) {
  EXPECT_THROW(ZValueForLevel(0), UnknownLevelError);
  EXPECT_THROW(ZValueForLevel(80), UnknownLevelError);
}

// The window's own example, 200 and 56, at each level.
struct ExampleRow {
  std::int32_t level;
  const char* zValue;
  const char* lowerBytes;
  const char* lowerExact;
  const char* upperBytes;
  const char* upperExact;
  const char* reliabilityBytes;
  const char* reliabilityExact;
};

class WorkedExample : public testing::TestWithParam<ExampleRow> {};

TEST_P(WorkedExample, MatchesByteForByte) {
  const ExampleRow& row = GetParam();
  IntervalState state;
  state.ConfidenceLevel = row.level;
  const IntervalOutcome outcome = ComputeTyped(state, "200", "56");

  ASSERT_TRUE(outcome.computed());
  EXPECT_FALSE(state.BadEntry);
  // The first byte is the exponent, with 81 for 2^0, and the last holds the sign bit and the top
  // fraction bits. Here 88 gives 2^7 and 48 gives 1 + 72/128, so 128 * 1.5625 = 200.
  EXPECT_EQ(ToHex(state.SampleSize), "88 00 00 00 00 48");
  EXPECT_EQ(ToHex(state.ObservedNumber), "86 00 00 00 00 60");
  EXPECT_EQ(ToHex(state.ZValue), row.zValue);
  EXPECT_EQ(ToHex(state.SampleProportion), "7F C3 F5 28 5C 0F");
  EXPECT_EQ(Exact(state.SampleProportion), "0.28000000000020008883439004421234130859375");
  EXPECT_EQ(ToHex(state.LowerBound), row.lowerBytes);
  EXPECT_EQ(Exact(state.LowerBound), row.lowerExact);
  EXPECT_EQ(ToHex(state.UpperBound), row.upperBytes);
  EXPECT_EQ(Exact(state.UpperBound), row.upperExact);
  EXPECT_EQ(ToHex(outcome.reliability), row.reliabilityBytes);
  EXPECT_EQ(Exact(outcome.reliability), row.reliabilityExact);
}

// At 95 %, 0.28 * 0.72 / 200 = 0.001008 has the square root 0.031749; times 1.96 that is the
// reliability, 0.062228, and 0.28 minus and plus it gives 0.217772 and 0.342228. The level changes
// z but not the proportion, which is why the proportion has no column.
INSTANTIATE_TEST_SUITE_P(
    Levels, WorkedExample,
    testing::Values(ExampleRow{90, "81 F6 28 5C 8F 52", "7E 24 7F 4A 3D 69",
                               "0.2277728691196898580528795719146728515625", "7F F4 AB AC 19 2A",
                               "0.332227130880710319615900516510009765625", "7C 87 B1 1D EC 55",
                               "0.05222713088045338736264966428279876708984375"},
                    ExampleRow{95, "81 14 AE 47 E1 7A", "7E FC C6 9A FF 5E",
                               "0.2177719291639732546173036098480224609375", "7F 08 88 84 38 2F",
                               "0.34222807083642692305147647857666015625", "7C 28 92 DC E2 7E",
                               "0.06222807083622683421708643436431884765625"},
                    ExampleRow{99, "82 A0 1A 2F DD 24", "7E C9 4D C0 F8 4A",
                               "0.198214535472516217851080000400543212890625", "7F A1 C4 F1 3B 39",
                               "0.36178546452765658614225685596466064453125", "7D 7A 3B 23 7F 27",
                               "0.081785464527683870983310043811798095703125"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

IntervalState StateAt(std::int32_t level) {
  IntervalState state;
  state.ConfidenceLevel = level;
  return state;
}

// With both entries equal p is 1, so p(1 - p) and the half-width are 0 and both bounds are exactly
// 1. Zero is stored as six zero bytes.
TEST(ComputeIntervalEdges, ObservedEqualToSampleGivesExactlyOneAndNoWidth) {
  for (const char* size : {"24", "2147483647"}) {
    IntervalState state = StateAt(95);
    const IntervalOutcome outcome = ComputeTyped(state, size, size);
    ASSERT_TRUE(outcome.computed()) << size;
    EXPECT_EQ(ToHex(state.SampleProportion), "81 00 00 00 00 00") << size;
    EXPECT_EQ(ToHex(state.LowerBound), "81 00 00 00 00 00") << size;
    EXPECT_EQ(ToHex(state.UpperBound), "81 00 00 00 00 00") << size;
    EXPECT_EQ(ToHex(outcome.reliability), "00 00 00 00 00 00") << size;
  }
}

// 23/24 = 0.958333 and the half-width is 1.96 * sqrt(0.958333 * 0.041667 / 24) = 0.079947,
// together 1.03828. Code that reads UpperBound must expect values above 1.
TEST(ComputeIntervalEdges, UpperBoundAboveOneIsNotClamped) {
  IntervalState state = StateAt(95);
  ASSERT_TRUE(ComputeTyped(state, "24", "23").computed());
  EXPECT_EQ(Exact(state.UpperBound), "1.03828050917945802211761474609375");
  EXPECT_EQ(ToHex(state.UpperBound), "81 80 2F 60 E6 04");
}

// 0.11875 lies halfway between 0.1187 and 0.1188. The stored value is about 2.3e-14 lower, so at
// four decimals it is nearer to 0.1187.
TEST(ComputeIntervalEdges, ProportionIsStoredJustBelowTheTie) {
  // 19/160 = 0.11875 exactly, but the six-byte real holds a value just below it.
  IntervalState state = StateAt(95);
  ASSERT_TRUE(ComputeTyped(state, "160", "19").computed());
  EXPECT_EQ(ToHex(state.SampleProportion), "7D 33 33 33 33 73");
  EXPECT_EQ(Exact(state.SampleProportion), "0.1187499999999772626324556767940521240234375");
}

// Here p is 6.5e-9 and p(1 - p)/n only about 3.0e-18. If that became zero, the reliability would
// be zero too; instead it is about 4.5e-9, which leaves a lower bound of about 2.0e-9, still
// positive.
TEST(ComputeIntervalEdges, LargestSampleComputesWithoutUnderflow) {
  IntervalState state = StateAt(99);
  const IntervalOutcome outcome = ComputeTyped(state, "2147483647", "14");
  ASSERT_TRUE(outcome.computed());
  const std::string p = Exact(state.SampleProportion);
  EXPECT_EQ(p.substr(0, 14), "0.000000006519") << p;
  EXPECT_FALSE(outcome.reliability.isZero());
  EXPECT_FALSE(state.LowerBound.sign());
}

struct RefusedRow {
  const char* name;
  const char* sampleSize;
  const char* observedNumber;
  // True for text that cannot be read as a number, false for a number below its minimum.
  bool badEntry;
};

class Refused : public testing::TestWithParam<RefusedRow> {};

TEST_P(Refused, EndsQuietlyInNotComputed) {
  const RefusedRow& row = GetParam();
  IntervalState state = StateAt(95);
  EXPECT_FALSE(ComputeTyped(state, row.sampleSize, row.observedNumber).computed());
  EXPECT_EQ(state.BadEntry, row.badEntry);
}

// The minimums are 24 for the sample size and 14 for the observed number, so 23 and 13 lie just
// below them. Entries are read more strictly here than by ReadCount: 25.0 and 1e3 are unreadable.
INSTANTIATE_TEST_SUITE_P(
    Entries, Refused,
    testing::Values(RefusedRow{"SampleSize23", "23", "14", false},
                    RefusedRow{"ObservedNumber13", "24", "13", false},
                    RefusedRow{"NegativeSampleSize", "-25", "14", false},
                    RefusedRow{"NegativeObservedNumber", "200", "-56", false},
                    RefusedRow{"ZeroBoth", "0", "0", false},
                    // Below the minimum wins over observed > sample: no error.
                    RefusedRow{"SmallSampleWithLargerObserved", "20", "30", false},
                    RefusedRow{"UnreadableSampleSize", "25.0", "14", true},
                    RefusedRow{"UnreadableObservedNumber", "200", "1e3", true}),
    [](const auto& info) { return info.param.name; });

TEST(Refused, TheSmallestEntriesAreAccepted) {
  IntervalState state = StateAt(90);
  EXPECT_TRUE(ComputeTyped(state, "24", "14").computed());
}

// The 39 fraction bits hold every 32-bit integer exactly, so no rounding enters the expected
// entries.
SixByteReal Stored(std::int32_t n) {
  return NarrowToSixByteReal(Extended(n));
}

// After the window's example, a second calculation stops early; exactly the
// fields written before the stop change.
struct StopRow {
  const char* name;
  const char* sampleSize;
  const char* observedNumber;
  bool badEntry;
  std::optional<std::int32_t> storedSampleSize;  // empty: keeps the example's
  std::optional<std::int32_t> storedObservedNumber;
};

class StateAfterStop : public testing::TestWithParam<StopRow> {};

// Whole states are compared, so a stop that cleared or overwrote the earlier z, proportion or
// bounds would fail as well.
TEST_P(StateAfterStop, ChangesOnlyTheFieldsWrittenBeforeTheStop) {
  const StopRow& row = GetParam();
  IntervalState state = StateAfterTheExample();
  IntervalState expected = state;
  EXPECT_FALSE(ComputeTyped(state, row.sampleSize, row.observedNumber).computed());
  expected.BadEntry = row.badEntry;
  if (row.storedSampleSize) expected.SampleSize = Stored(*row.storedSampleSize);
  if (row.storedObservedNumber) expected.ObservedNumber = Stored(*row.storedObservedNumber);
  EXPECT_EQ(state, expected);
}

// The sample size is read first, so abc leaves both stored entries alone although 30 is readable.
// With an empty second entry the 100 is already stored. 13 is readable, so both entries are stored
// before the minimum refuses it.
INSTANTIATE_TEST_SUITE_P(
    Stops, StateAfterStop,
    testing::Values(StopRow{"UnreadableSampleSizeKeepsBothEntries", "abc", "30", true, {}, {}},
                    StopRow{"UnreadableObservedNumberKeepsOnlyIt", "100", "", true, 100, {}},
                    StopRow{"EntryBelowItsMinimumStoresBothEntriesOnly", "100", "13", false, 100,
                            13}),
    [](const auto& info) { return info.param.name; });

TEST(NextCalculation, ResetsBadEntry) {
  IntervalState state = StateAfterTheExample();
  EXPECT_FALSE(ComputeTyped(state, "x", "y").computed());
  EXPECT_TRUE(state.BadEntry);
  EXPECT_TRUE(ComputeTyped(state, "200", "56").computed());
  EXPECT_FALSE(state.BadEntry);
}

// The two forms of the calculation: the window's call raises at the square
// root of a negative number, ComputeInterval returns InvalidOperation there.
enum class Form { Raising, Reporting };

class StateAfterError : public testing::TestWithParam<Form> {};

// Runs the calculation of n and x in the form under test, expecting it to
// stop at the square root.
void StopAtTheSquareRoot(Form form, IntervalState& state, const char* n, const char* x) {
  SCOPED_TRACE(std::string(n) + " " + x);
  if (form == Form::Reporting) {
    EXPECT_EQ(ComputeTyped(state, n, x).kind, IntervalOutcome::Kind::InvalidOperation);
    return;
  }
  // Without ADD_FAILURE a calculation that returned normally would pass unnoticed. An exception of
  // another type is not caught here and fails the test.
  try {
    CalculateResultLines(state, n, x);
    ADD_FAILURE() << "no error";
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Invalid floating point operation");
  }
}

// 25/24 is above 1, so p(1 - p) = 1.041667 * -0.041667 is negative. The bounds still belong to the
// example at this point and must not be read together with the new entries.
TEST_P(StateAfterError, ObservedAboveSampleStopsAfterStoringTheProportion) {
  IntervalState state = StateAfterTheExample();
  const IntervalState before = state;
  state.ConfidenceLevel = 99;
  StopAtTheSquareRoot(GetParam(), state, "24", "25");
  IntervalState expected = before;
  expected.ConfidenceLevel = 99;
  expected.SampleSize = Stored(24);
  expected.ObservedNumber = Stored(25);
  expected.ZValue = ZValueForLevel(99);
  // 25/24 is 1 + 1/24, and 128/24 = 5.33 gives the last byte 05; the remaining third repeats as 55
  // in the bytes before it.
  expected.SampleProportion = FromHex("81 55 55 55 55 05");
  EXPECT_EQ(state, expected);
  EXPECT_EQ(Exact(state.SampleProportion), "1.041666666666060336865484714508056640625");

  // The next calculation starts afresh.
  EXPECT_TRUE(ComputeTyped(state, "200", "56").computed());
}

// The last pair exceeds 1 by only about 4.7e-10. That is still many steps of 1.8e-12, so the
// proportion does not round to 1, which would give a zero width instead of a stop.
TEST_P(StateAfterError, LargerObservedNumbersStopToo) {
  for (auto [n, x] :
       {std::pair{"200", "300"}, std::pair{"30", "40"}, std::pair{"2147483646", "2147483647"}}) {
    IntervalState state = StateAt(95);
    StopAtTheSquareRoot(GetParam(), state, n, x);
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, StateAfterError, testing::Values(Form::Raising, Form::Reporting),
                         [](const auto& info) {
                           return info.param == Form::Raising ? "Raising" : "Reporting";
                         });

// The entries are the valid ones of the example, so they cannot cause the stop. ComputeTyped
// returns a kind for the negative square root, but an unknown level leaves both forms as an
// exception.
TEST(ComputeIntervalErrors, AStateWithoutALevelIsRefusedLoudly) {
  IntervalState state;  // ConfidenceLevel 0, as before any window set it
  EXPECT_THROW(ComputeTyped(state, "200", "56"), UnknownLevelError);
  EXPECT_THROW(CalculateResultLines(state, "200", "56"), UnknownLevelError);
}

}  // namespace
}  // namespace waldci
