/*
 * Reads a numpy array of str into an array of doubles, going through one scratch string where the
 * decimal mark has to be replaced, since from_chars takes only a point.
 */
#include "DecimalValues.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>

#include "FloatingPointMode.h"

namespace py = pybind11;

namespace waldci::python {

namespace {

double valueOf(std::string_view text, DecimalMark mark, std::string& scratch) {
  if (text.empty()) return std::numeric_limits<double>::quiet_NaN();
  if (mark != DecimalMark::Point) {
    scratch.assign(text);
    std::replace(scratch.begin(), scratch.end(), static_cast<char>(mark), '.');
    text = scratch;
  }
  // Stays NaN where from_chars finds no number at the start.
  double value = std::numeric_limits<double>::quiet_NaN();
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

py::array_t<double> DecimalValues(const py::array& texts, DecimalMark mark) {
  if (texts.ndim() != 1 || texts.dtype().kind() != 'O') {
    throw py::value_error("the texts must be a one-dimensional array of str");
  }
  const py::ssize_t size = texts.size();
  py::array_t<double> values(size);
  double* out = values.mutable_data();
  std::string scratch;
  // Held for the whole loop, so that each text is read in the same mode.
  const FloatingPointModeGuard mode;
  for (py::ssize_t i = 0; i < size; ++i) {
    PyObject* text = *static_cast<PyObject* const*>(texts.data(i));
    Py_ssize_t length = 0;
    const char* utf8 = PyUnicode_Check(text) ? PyUnicode_AsUTF8AndSize(text, &length) : nullptr;
    // Null for an object that is no str, and for a str without a UTF-8 form, such as a lone
    // surrogate.
    if (utf8 == nullptr) throw py::type_error("the texts must be str");
    out[i] = valueOf({utf8, static_cast<std::size_t>(length)}, mark, scratch);
  }
  return values;
}

}  // namespace waldci::python
