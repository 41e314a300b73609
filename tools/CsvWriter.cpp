/*
 * Builds each record in record_, field by field, and hands it to WriteText() in one piece at
 * endRecord(), so a record that is never ended is never written.
 */
#include "CsvWriter.h"

#include "OutputStream.h"

namespace waldci::batch {

namespace {

bool needsQuotes(std::string_view text) {
  if (text.empty()) return false;
  if (text.front() == ' ' || text.back() == ' ') return true;
  for (char c : text) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

}  // namespace

void CsvWriter::field(std::string_view text) {
  if (!atRecordStart_) record_ += ',';
  atRecordStart_ = false;
  if (!needsQuotes(text)) {
    record_ += text;
    return;
  }
  record_ += '"';
  for (std::size_t quote = text.find('"'); quote != std::string_view::npos;
       quote = text.find('"')) {
    // Copies up to and including the quote, then adds its double: a"b comes out as "a""b".
    record_.append(text.substr(0, quote + 1)).append(1, '"');
    text.remove_prefix(quote + 1);
  }
  record_.append(text).append(1, '"');
}

void CsvWriter::endRecord() {
  record_ += '\n';
  WriteText(output_, record_);
  record_.clear();
  atRecordStart_ = true;
}

}  // namespace waldci::batch
