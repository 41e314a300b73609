/*
 * Decides whether a field needs quotes and writes the quoted form; other fields take the plain
 * path.
 */
#include "CsvWriter.h"

namespace waldci::csv {

bool CsvWriter::needsQuotes(std::string_view text) const {
  for (char c : text) {
    if (c == delimiter_ || c == '"' || c == '\r' || c == '\n' || c == ' ' || c == '\t') return true;
  }
  return false;
}

void CsvWriter::field(std::string_view text) {
  if (!needsQuotes(text)) {
    plainField(text);
    return;
  }
  if (!atRecordStart_) output_ += delimiter_;
  atRecordStart_ = false;
  output_ += '"';
  // Each pass copies up to and including a quote, then adds a second one: a"b becomes "a""b".
  for (std::size_t quote = text.find('"'); quote != std::string_view::npos;
       quote = text.find('"')) {
    output_.append(text.substr(0, quote + 1)).append(1, '"');
    text.remove_prefix(quote + 1);
  }
  output_.append(text).append(1, '"');
}

}  // namespace waldci::csv
