#include "CsvWriter.h"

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
  if (!atRecordStart_) output_.append(',');
  atRecordStart_ = false;
  if (!needsQuotes(text)) {
    output_.append(text);
    return;
  }
  output_.append('"');
  for (std::size_t quote = text.find('"'); quote != std::string_view::npos;
       quote = text.find('"')) {
    output_.append(text.substr(0, quote + 1));
    output_.append('"');
    text.remove_prefix(quote + 1);
  }
  output_.append(text);
  output_.append('"');
}

void CsvWriter::endRecord() {
  output_.append('\n');
  atRecordStart_ = true;
}

}  // namespace waldci::batch
