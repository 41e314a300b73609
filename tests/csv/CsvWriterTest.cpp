// Records as the CSV writer makes them: which fields it quotes, and records
// and fields longer than the place it gathers a record in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CsvWriter.h"

namespace waldci::csv {
namespace {

// A field and how it is given to the writer.
struct Field {
  // Picks the call: Checked goes to field(), which quotes where needed; Plain and InPlace go to
  // the two forms of plainField(), whose text must come out as given.
  enum class Kind { Checked, Plain, InPlace } kind;
  std::string text;
};

Field checked(std::string text) {
  return {Field::Kind::Checked, std::move(text)};
}
Field plain(std::string text) {
  return {Field::Kind::Plain, std::move(text)};
}
Field inPlace(std::string text) {
  return {Field::Kind::InPlace, std::move(text)};
}

struct WriterCase {
  const char* name;
  std::vector<std::vector<Field>> records;
  std::string expected;
  char delimiter = ',';
};

const std::string kLong(300, 'x');  // longer than the place a record is gathered in
// 301 bytes that come out as 304: the quote in the middle is doubled and two go around the field.
const std::string kLongQuoted = std::string(150, 'y') + "\"" + std::string(150, 'y');

class CsvWriterCases : public testing::TestWithParam<WriterCase> {};

TEST_P(CsvWriterCases, WriteTheRecordsInOrder) {
  const WriterCase& c = GetParam();
  // Text already there must survive, since the writer appends to the string it is given.
  std::string output = "before\n";
  for (const std::vector<Field>& fields : c.records) {
    // A writer lasts for one record; the next starts on the same string.
    CsvWriter row(output, c.delimiter);
    for (const Field& field : fields) {
      switch (field.kind) {
        case Field::Kind::Checked:
          row.field(field.text);
          break;
        case Field::Kind::Plain:
          row.plainField(field.text);
          break;
        case Field::Kind::InPlace:
          // The size is given first, and the callback then fills exactly that many bytes.
          row.plainField(field.text.size(),
                         [&](char* at) { std::memcpy(at, field.text.data(), field.text.size()); });
          break;
      }
    }
    // Needed even after no fields at all: NoFields expects a lone line feed for its empty record.
    row.endRecord();
  }
  EXPECT_EQ(output, "before\n" + c.expected);
}

// Whether a field is quoted depends on the delimiter: with ';' the text a,b stays bare and c;d
// gets quotes. A field that is a single quote becomes four, a pair around it and the doubled quote
// inside.
INSTANTIATE_TEST_SUITE_P(
    Records, CsvWriterCases,
    testing::Values(
        WriterCase{
            "PlainFields", {{checked("a"), plain("12.50"), inPlace("-0.25")}}, "a,12.50,-0.25\n"},
        WriterCase{"EmptyFields", {{plain(""), checked(""), inPlace("")}}, ",,\n"},
        WriterCase{"NoFields", {{}, {checked("a")}}, "\na\n"},
        WriterCase{"QuotedWhereNeeded",
                   {{checked("a,b"), checked("say \"hi\""), checked("two\nlines"), checked("cr\r"),
                     checked(" blank"), checked("tab\t"), checked("\"")}},
                   "\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\"cr\r\",\" blank\",\"tab\t\","
                   "\"\"\"\"\n"},
        WriterCase{"OtherDelimiter",
                   {{checked("a,b"), checked("c;d"), plain("1,5")}},
                   "a,b;\"c;d\";1,5\n",
                   ';'},
        WriterCase{"NoQuotesForOtherBytes", {{checked("é=€"), checked("a'b")}}, "é=€,a'b\n"},
        WriterCase{"LongerThanThePlace",
                   {{checked("a"), checked(kLong), plain("b")}, {inPlace(kLong), checked("c")}},
                   "a," + kLong + ",b\n" + kLong + ",c\n"},
        WriterCase{"LongQuotedField",
                   {{plain("a"), checked(kLongQuoted)}},
                   "a,\"" + std::string(150, 'y') + "\"\"" + std::string(150, 'y') + "\"\n"},
        WriterCase{"ManyShortFieldsFillThePlace",
                   {std::vector<Field>(100, plain("abcd")), {plain("e")}},
                   [] {
                     // 100 fields of 4 bytes and 99 commas make 499 bytes, so the record outgrows
                     // the place though no field does.
                     std::string record;
                     for (int i = 0; i < 100; ++i)
                       record += (i == 0 ? "" : ",") + std::string("abcd");
                     return record + "\ne\n";
                   }()}),
    [](const auto& info) { return info.param.name; });

// Stricter than what quoting needs: é is not plain here, though field() writes it without quotes
// in NoQuotesForOtherBytes.
TEST(CsvWriterPlainAscii, IsPrintableAsciiWithoutQuotesOrDelimiter) {
  std::string output;
  const CsvWriter comma(output, ',');
  const CsvWriter tab(output, '\t');
  for (const char* text : {"", "abc", "12.5", "a;b", "=1+1", "~!@#$%^&*()_+{}|:<>?`"}) {
    EXPECT_TRUE(comma.isPlainAscii(text)) << text;
  }
  for (const char* text : {"a,b", "a\"b", "a b", "a\tb", "a\nb", "a\rb", "\x7F", "\x01", "é"}) {
    EXPECT_FALSE(comma.isPlainAscii(text)) << text;
  }
  EXPECT_TRUE(tab.isPlainAscii("a,b"));
  // The length is given because a bare literal would end at the zero byte, leaving "a", which is
  // plain.
  EXPECT_FALSE(tab.isPlainAscii(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace waldci::csv
