/*
 * Checks the columns a run adds to its output. AddedColumns turns the options into an ordered list
 * of names, roles and item numbers, and RoleName spells a role on its own. CheckColumnNames takes
 * that list with the input's header and raises SetupError where the header already holds one of
 * the names.
 */
#include <gtest/gtest.h>

#include "AddedColumns.h"
#include "BatchErrors.h"

namespace waldci::engine {
namespace {

TEST(AddedColumns, NamesTravelWithTheirRoles) {
  RunOptions options;
  options.prefix = "w_";
  options.exact = true;
  options.compare = {CompareMethod::Jeffreys, CompareMethod::WilsonCorrected};
  const std::vector<AddedColumn> columns = AddedColumns(options);

  struct Expected {
    const char* name;
    ColumnRole role;
    int item;
  };
  std::vector<Expected> expected = {{"w_outcome", ColumnRole::Outcome, 0},
                                    {"w_proportion", ColumnRole::Proportion, 0},
                                    {"w_lower", ColumnRole::Lower, 0},
                                    {"w_upper", ColumnRole::Upper, 0},
                                    {"w_reliability", ColumnRole::Reliability, 0},
                                    {"w_message", ColumnRole::Message, 0},
                                    {"w_note", ColumnRole::Note, 0}};
  const char* stored[] = {"sample_size", "observed_number", "z_value",    "proportion",
                          "lower",       "upper",           "reliability"};
  // Each stored value adds two neighbouring columns, hex then exact, which share its index as
  // their item: 7 values make 14 columns between the note and the compared bounds. The names stay
  // null here and are put together from `stored` in the comparing loop.
  for (int i = 0; i < 7; ++i) {
    expected.push_back({nullptr, ColumnRole::StoredHex, i});
    expected.push_back({nullptr, ColumnRole::StoredExact, i});
  }
  // The item is the method's place in options.compare, not a number of the method itself: Jeffreys
  // was asked for first and gets 0, WilsonCorrected second and gets 1.
  expected.push_back({"w_jeffreys_lower", ColumnRole::ComparedLower, 0});
  expected.push_back({"w_jeffreys_upper", ColumnRole::ComparedUpper, 0});
  expected.push_back({"w_wilson_cc_lower", ColumnRole::ComparedLower, 1});
  expected.push_back({"w_wilson_cc_upper", ColumnRole::ComparedUpper, 1});

  ASSERT_EQ(columns.size(), expected.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::string name = expected[i].name ? expected[i].name : "";
    if (expected[i].role == ColumnRole::StoredHex)
      name = "w_" + std::string(stored[expected[i].item]) + "_hex";
    if (expected[i].role == ColumnRole::StoredExact)
      name = "w_" + std::string(stored[expected[i].item]) + "_exact";
    EXPECT_EQ(columns[i].name, name) << i;
    EXPECT_EQ(columns[i].role, expected[i].role) << i;
    EXPECT_EQ(columns[i].item, expected[i].item) << i;
  }
}

TEST(AddedColumns, RoleNamesForFacesThatKeyByThem) {
  EXPECT_EQ(RoleName(ColumnRole::Outcome), "outcome");
  EXPECT_EQ(RoleName(ColumnRole::StoredExact), "stored_exact");
  EXPECT_EQ(RoleName(ColumnRole::ComparedUpper), "compared_upper");
}

TEST(AddedColumns, AnInputColumnWithAnAddedColumnsNameStopsTheRun) {
  HeaderLayout layout;
  // ' NOTE ' still collides with the added note, so names are compared without regard to case or
  // outer spaces.
  layout.names = {"sample_size", "observed_number", "level", " NOTE "};
  const std::vector<AddedColumn> added = AddedColumns(RunOptions{});
  try {
    CheckColumnNames(layout, added, OptionSpelling::Keyword);
    FAIL() << "no SetupError";
  } catch (const SetupError& error) {
    EXPECT_STREQ(error.what(),
                 "the input already has a column named 'note', which the output adds; give "
                 "prefix=TEXT to name the added columns TEXToutcome, TEXTlower and so on");
  }
  RunOptions prefixed;
  // The added name becomes waldci_note, so the same header passes.
  prefixed.prefix = "waldci_";
  EXPECT_NO_THROW(CheckColumnNames(layout, AddedColumns(prefixed), OptionSpelling::Keyword));
}

}  // namespace
}  // namespace waldci::engine
