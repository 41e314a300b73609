/*
 * Turns the computed lines of each row into Python tuples in one pass. The three middle lines are
 * made anew for each row, while the first goes through a small cache and the last is made once
 * before the loop, so a long table creates fewer Python objects.
 */
#include "LinesList.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ResultLines.h"

namespace py = pybind11;

namespace waldci::python {

namespace {

// The lines are single-byte characters.
py::str LineText(std::string_view line) {
  return py::reinterpret_steal<py::str>(
      PyUnicode_DecodeLatin1(line.data(), static_cast<py::ssize_t>(line.size()), nullptr));
}

// The level's line of each level met, made once: the calls of a column
// have few levels.
class LevelLines {
 public:
  py::str lineOf(std::string_view line) {
    for (const auto& [known, text] : lines_) {
      if (known == line) return text;
    }
    return lines_.emplace_back(std::string(line), LineText(line)).second;
  }

 private:
  std::vector<std::pair<std::string, py::str>> lines_;
};

}  // namespace

py::list LinesList(const std::vector<std::optional<ResultLines>>& lines,
                   const InterpreterSignals& signals) {
  // The list starts at its full length with empty slots, so each row has to store something, None
  // included, before the list reaches Python.
  py::list result(lines.size());
  const py::str lastLine = LineText(ResultLines::kFifthLine);
  LevelLines levelLines;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    signals.tick();
    if (!lines[row]) {
      result[row] = py::none();
      continue;
    }
    const ResultLines& shown = *lines[row];
    result[row] = py::make_tuple(levelLines.lineOf(shown[0]), LineText(shown[1]),
                                 LineText(shown[2]), LineText(shown[3]), lastLine);
  }
  return result;
}

}  // namespace waldci::python
