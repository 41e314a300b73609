#include "TextColumns.h"

#include <string_view>
#include <unordered_map>

namespace py = pybind11;

namespace waldci::python {

py::array TextColumn(const std::vector<TextBlock>& blocks, std::size_t rows, const py::object& none,
                     const InterpreterSignals& signals) {
  py::array column(py::dtype("O"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(rows)});
  // numpy fills a new array of objects with null references, which need no release.
  auto** places = static_cast<PyObject**>(column.mutable_data());
  // Each text's object, held by the array from its first row on.
  std::unordered_map<std::string_view, PyObject*> made;
  const auto putNone = [&](std::size_t from, std::size_t to) {
    for (std::size_t row = from; row < to; ++row) {
      Py_INCREF(none.ptr());
      places[row] = none.ptr();
    }
  };
  for (const TextBlock& block : blocks) {
    std::size_t next = block.rows().begin;
    block.forEachText([&](std::size_t row, std::string_view text) {
      signals.tick();
      putNone(next, row);
      next = row + 1;
      const auto [known, added] = made.try_emplace(text, nullptr);
      if (!added) {
        Py_INCREF(known->second);
        places[row] = known->second;
        return;
      }
      known->second =
          PyUnicode_DecodeUTF8(text.data(), static_cast<py::ssize_t>(text.size()), nullptr);
      if (known->second == nullptr) throw py::error_already_set();
      places[row] = known->second;
    });
    putNone(next, block.rows().end);
  }
  return column;
}

}  // namespace waldci::python
