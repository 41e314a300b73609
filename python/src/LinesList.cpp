#include "LinesList.h"

#include <cstdint>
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

// The level's line of each level met, made once.
class LevelLines {
 public:
  py::str lineOf(std::int32_t level, std::string_view line) {
    for (const auto& [known, text] : lines_) {
      if (known == level) return text;
    }
    return lines_.emplace_back(level, LineText(line)).second;
  }

 private:
  std::vector<std::pair<std::int32_t, py::str>> lines_;
};

}  // namespace

py::list LinesList(const IntervalStates& states, const InterpreterSignals& signals) {
  const std::size_t rows = states.states.size();
  py::list result(rows);
  const py::str lastLine = LineText(ResultLines::kFifthLine);
  LevelLines levelLines;
  for (std::size_t row = 0; row < rows; ++row) {
    signals.tick();
    if (!states.computed[row]) {
      result[row] = py::none();
      continue;
    }
    const IntervalState& state = states.states[row];
    const ResultLines lines = BuildResultLines(state);
    result[row] =
        py::make_tuple(levelLines.lineOf(state.ConfidenceLevel, lines[0]), LineText(lines[1]),
                       LineText(lines[2]), LineText(lines[3]), lastLine);
  }
  return result;
}

}  // namespace waldci::python
