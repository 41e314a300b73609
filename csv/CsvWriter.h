#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace waldci::csv {

// Appends one CSV record to a text, ended by LF. A field is put in double
// quotes (with its quotes doubled) only when it holds the delimiter, a quote,
// a line break, or a blank or tab: some readers would drop blanks at its
// ends, and the sniffers of csvkit and Python's csv module take the blanks
// of unquoted fields for delimiters.
//
// The record is gathered in a small place of its own and added to the text
// at once when it ends (or when the place is full), as most records are
// short and made of short fields; nothing of it reaches the text before
// endRecord() unless it outgrows that place.
class CsvWriter {
 public:
  CsvWriter(std::string& output, char delimiter) : output_(output), delimiter_(delimiter) {}
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;

  // Whether the text is printable ASCII that needs no quotes: no blank,
  // control byte, quote or delimiter, and no byte above 7F.
  bool isPlainAscii(std::string_view text) const {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte <= ' ' || byte >= 0x7F || c == '"' || c == delimiter_) return false;
    }
    return true;
  }

  void field(std::string_view text) {
    if (needsQuotes(text)) {
      quotedField(text);
    } else {
      plainField(text);
    }
  }
  // A field that needs no quotes, such as a number.
  void plainField(std::string_view text) { copy(startField(text.size()), text); }
  // A field of `length` bytes that need no quotes, which `write(char*)`
  // writes in place.
  template <class Write>
  void plainField(std::size_t length, Write write) {
    write(startField(length));
  }
  void endRecord() {
    *room(1) = '\n';
    atRecordStart_ = true;
    flush();
  }

 private:
  static constexpr std::size_t kPlaceBytes = 256;

  // True when a byte of the text needs the field quoted.
  bool needsQuotes(std::string_view text) const {
    for (const char c : text) {
      if (c == delimiter_ || c == '"') return true;
      // Line breaks, blanks and tabs are below the first printable byte.
      if (static_cast<unsigned char>(c) <= ' ' &&
          (c == '\r' || c == '\n' || c == ' ' || c == '\t')) {
        return true;
      }
    }
    return false;
  }
  void quotedField(std::string_view text);
  // The delimiter unless at the start of the record, then room for `length`
  // bytes of the field, which the caller fills.
  char* startField(std::size_t length) {
    if (atRecordStart_) {
      atRecordStart_ = false;
      return room(length);
    }
    char* const place = room(length + 1);
    *place = delimiter_;
    return place + 1;
  }
  // Room for `length` more bytes of the record: in the place, or, for a
  // longer field, at the end of the text.
  char* room(std::size_t length) {
    if (used_ + length <= place_.size()) [[likely]] {
      char* const at = place_.data() + used_;
      used_ += length;
      return at;
    }
    return roomInText(length);
  }
  char* roomInText(std::size_t length);
  void flush() {
    output_.append(place_.data(), used_);
    used_ = 0;
  }
  // Copies a text, one of up to eight bytes with two moves of fixed size.
  static void copy(char* to, std::string_view text) {
    const std::size_t n = text.size();
    const char* from = text.data();
    if (n >= 4 && n <= 8) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0 && n < 4) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    } else if (n != 0) {
      std::memcpy(to, from, n);
    }
  }

  std::string& output_;
  char delimiter_;
  bool atRecordStart_ = true;
  std::size_t used_ = 0;                 // bytes of the record in place_
  std::array<char, kPlaceBytes> place_;  // not cleared: only used_ bytes mean anything
};

}  // namespace waldci::csv
