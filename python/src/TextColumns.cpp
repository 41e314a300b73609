#include "TextColumns.h"

#include <string_view>

namespace py = pybind11;

namespace waldci::python {

py::array TextColumn(const std::vector<TextBlock>& blocks, std::size_t rows, const py::object& none,
                     const InterpreterSignals& signals) {
  py::array column(py::dtype("O"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(rows)});
  // numpy fills a new array of objects with null references, which need no release.
  auto** places = static_cast<PyObject**>(column.mutable_data());
  const auto put = [&](std::size_t row, PyObject* value) {
    Py_INCREF(value);
    places[row] = value;
  };
  // Each text's object, found by its text: rows of one text share it. Only
  // the last few thousand are remembered, as a column of texts that never
  // repeat (each quoting its row's counts) would make a large table of them,
  // which costs more to look up than making the texts.
  constexpr py::ssize_t kRemembered = 4096;
  const py::dict made;
  std::string_view lastText;
  PyObject* last = nullptr;
  for (const TextBlock& block : blocks) {
    std::size_t next = block.rows().begin;
    block.forEachText([&](std::size_t row, std::string_view text) {
      signals.tick();
      for (; next < row; ++next) put(next, none.ptr());
      next = row + 1;
      if (last == nullptr || text != lastText) {  // else the row before's text again
        if (PyDict_GET_SIZE(made.ptr()) >= kRemembered) PyDict_Clear(made.ptr());
        const py::str made_now(text.data(), text.size());
        last = PyDict_SetDefault(made.ptr(), made_now.ptr(), made_now.ptr());
        if (last == nullptr) throw py::error_already_set();
        lastText = text;
      }
      put(row, last);
    });
    for (; next < block.rows().end; ++next) put(next, none.ptr());
  }
  return column;
}

}  // namespace waldci::python
