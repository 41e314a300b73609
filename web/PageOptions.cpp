/*
 * Reads a line of blank-separated words into run options, handing each to the engine's option
 * setter and stopping at the first one refused.
 */
#include "PageOptions.h"

#include "OptionWords.h"

namespace waldci::web {

std::variant<engine::RunOptions, std::string> PageFileOptions(std::string_view words) {
  engine::RunOptions options;
  // A browser tab runs the worker on one thread: the chunks one after another.
  std::string all = "jobs=1";
  if (!words.empty()) all.append(" ").append(words);
  std::string_view rest = all;
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    // Doubled or trailing blanks give empty words, which are no options.
    if (word.empty()) continue;
    // Only the first equals sign splits, so a value may itself contain more.
    const std::size_t equals = word.find('=');
    const auto problem =
        equals == std::string_view::npos
            ? engine::SetOption(options, word, std::nullopt)
            : engine::SetOption(options, word.substr(0, equals), word.substr(equals + 1));
    if (problem) return problem->text(options.spelling);
  }
  // Checked after the last word, when the options are complete.
  if (const auto problem = engine::CheckOptions(options)) return problem->text(options.spelling);
  return options;
}

}  // namespace waldci::web
