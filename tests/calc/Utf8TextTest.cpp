/*
 * Checks the cleaning of byte strings into valid UTF-8 and the cutting of text at a byte limit. A
 * table pairs raw bytes with the expected clean text, and one parameterised test runs the
 * appending function and the predicate on each pair; a separate test covers the cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "Utf8Text.h"

namespace waldci {
namespace {

using namespace std::string_literals;

const std::string kFFFD(kReplacementCharacter);

struct CleanCase {
  const char* name;
  std::string bytes;
  std::string clean;
};

class CleanUtf8 : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanUtf8, ReplacesWhatIsNoText) {
  const CleanCase& c = GetParam();
  // Text already present shows that cleaning appends and does not overwrite.
  std::string text = "<";
  AppendCleanUtf8(text, c.bytes);
  EXPECT_EQ(text, "<" + c.clean);
  // Input counts as clean exactly when cleaning leaves it unchanged, and the cleaned text must
  // itself pass.
  EXPECT_EQ(IsCleanUtf8(c.bytes), c.bytes == c.clean);
  EXPECT_TRUE(IsCleanUtf8(c.clean));
}

// Each byte that belongs to no valid sequence gets its own replacement, so a surrogate's three
// bytes become three. NUL is replaced too, although UTF-8 allows it; the s suffix keeps the bytes
// from a NUL onwards in the string.
INSTANTIATE_TEST_SUITE_P(
    Bytes, CleanUtf8,
    testing::Values(CleanCase{"Ascii", "sample 200", "sample 200"},
                    CleanCase{"LongAscii", std::string(100, 'a'), std::string(100, 'a')},
                    CleanCase{"TwoBytes", "caf\xC3\xA9", "caf\xC3\xA9"},
                    CleanCase{"ThreeBytes", "\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},
                    CleanCase{"FourBytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                    CleanCase{"Nul", "a\0b"s, "a" + kFFFD + "b"},
                    CleanCase{"NulInALongRun", std::string(20, 'a') + "\0"s + "b",
                              std::string(20, 'a') + kFFFD + "b"},
                    CleanCase{"Latin1", "caf\xE9", "caf" + kFFFD},
                    CleanCase{"LoneContinuation", "\x80x", kFFFD + "x"},
                    CleanCase{"CutSequence", "\xE2\x82", kFFFD + kFFFD},
                    CleanCase{"Overlong", "\xC0\xAF", kFFFD + kFFFD},
                    CleanCase{"Surrogate", "\xED\xA0\x80", kFFFD + kFFFD + kFFFD},
                    CleanCase{"BeyondUnicode", "\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD}),
    [](const auto& info) { return info.param.name; });

TEST(Utf8Prefix, EndsAtACharactersEnd) {
  const std::string text = "ab\xC3\xA9z";  // a b é z
  EXPECT_EQ(Utf8PrefixLength(text, 10), text.size());
  EXPECT_EQ(Utf8PrefixLength(text, 4), 4u);
  // Three bytes would end between C3 and A9, so the prefix shrinks to the two before é.
  EXPECT_EQ(Utf8PrefixLength(text, 3), 2u);
  EXPECT_EQ(Utf8PrefixLength(text, 2), 2u);
}

}  // namespace
}  // namespace waldci
