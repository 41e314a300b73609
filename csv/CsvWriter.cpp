/*
 * Writes quoted fields into room sized beforehand, and hands out room in the place or the text.
 */
#include "CsvWriter.h"

#include <algorithm>

namespace waldci::csv {

void CsvWriter::quotedField(std::string_view text) {
  const auto quotes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '"'));
  // Two outer quotes and one more per inner quote: a"b needs 3 + 1 + 2 = 6.
  char* to = startField(text.size() + quotes + 2);
  *to++ = '"';
  for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
    to = std::copy_n(text.data(), quote + 1, to);
    *to++ = '"';
    text.remove_prefix(quote + 1);
  }
  to = std::copy(text.begin(), text.end(), to);
  *to = '"';
}

char* CsvWriter::roomInText(std::size_t length) {
  flush();
  if (length <= place_.size()) {
    used_ = length;
    return place_.data();
  }
  // Longer than the place: straight into the text.
  const std::size_t at = output_.size();
  // May move the text, so older pointers into it go stale.
  output_.resize(at + length);
  return output_.data() + at;
}

}  // namespace waldci::csv
