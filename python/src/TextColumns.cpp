#include "TextColumns.h"

#include <stdexcept>
#include <string_view>

#include "LargeArrays.h"
#include "RowReason.h"

namespace py = pybind11;

namespace waldci::python {

py::array TextColumn(const std::vector<TextBlock>& blocks, std::size_t rows, const py::object& none,
                     const InterpreterSignals& signals) {
  py::array column = LargeArray(py::dtype("O"), 1, rows);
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

py::array OutcomeColumn(const std::vector<std::uint8_t>& outcomes,
                        const InterpreterSignals& signals) {
  std::vector<py::str> words;
  for (auto outcome : {engine::RowOutcome::Computed, engine::RowOutcome::NotComputed,
                       engine::RowOutcome::Error, engine::RowOutcome::Skipped}) {
    const std::string_view word = engine::OutcomeName(outcome);
    words.emplace_back(word.data(), word.size());
    if (static_cast<std::size_t>(outcome) + 1 != words.size()) {
      throw std::logic_error("the outcomes are not numbered in order");
    }
  }
  py::array column = LargeArray(py::dtype("O"), 1, outcomes.size());
  auto** places = static_cast<PyObject**>(column.mutable_data());
  for (std::size_t row = 0; row < outcomes.size(); ++row) {
    signals.tick();
    PyObject* word = words.at(outcomes[row]).ptr();
    Py_INCREF(word);
    places[row] = word;
  }
  return column;
}

}  // namespace waldci::python
