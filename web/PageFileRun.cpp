#include "PageFileRun.h"

#include "CompareMethods.h"

namespace waldci::web {

namespace {

// The next word of `text`, taken off it.
std::string_view nextWord(std::string_view& text, char separator) {
  const std::size_t end = text.find(separator);
  const std::string_view word = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  return word;
}

}  // namespace

engine::BatchOptions PageFileOptions(std::string_view words) {
  constexpr std::string_view kCompare = "compare=";
  engine::BatchOptions options;
  while (!words.empty()) {
    const std::string_view word = nextWord(words, ' ');
    if (word == "exact") options.exact = true;
    if (word == "lines") options.lines = true;
    if (word == "as-typed") options.reading.asTyped = true;
    if (word == "decimal-comma") options.reading.mark = DecimalMark::Comma;
    if (word.starts_with(kCompare)) {
      std::string_view names = word.substr(kCompare.size());
      while (!names.empty()) {
        if (const auto method = CompareMethodNamed(nextWord(names, ','))) {
          options.compare.push_back(*method);
        }
      }
    }
  }
  // A browser tab runs the worker on one thread: the chunks one after another.
  options.jobs = 1;
  return options;
}

}  // namespace waldci::web
