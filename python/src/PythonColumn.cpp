/*
 * Builds the input columns of a calculation from numpy arrays or from arrays of Python objects.
 * Numeric arrays are used in place through pointers, while objects are read one by one into cells.
 * Either way the column points into memory owned by Python, so each factory also stores the owners
 * in held_, and the pointers are good only as long as the PythonColumn lives.
 */
#include "PythonColumn.h"

#include "InterpreterSignals.h"

namespace py = pybind11;

namespace waldci::python {

namespace {

// Compared by identity, not equality, so no Python comparison runs and a marker unequal to itself,
// as NaN is, is still found.
bool isOneOf(PyObject* object, const py::tuple& markers) {
  for (const py::handle marker : markers) {
    if (object == marker.ptr()) return true;
  }
  return false;
}

// An empty tuple matches nothing, and the call into Python is spared.
bool isInstance(PyObject* object, const py::tuple& types) {
  return types.size() > 0 && PyObject_IsInstance(object, types.ptr()) == 1;
}

// `where` names the argument, and the position in it of a value of an array.
[[noreturn]] void refuse(const std::string& where, PyObject* object) {
  throw py::type_error(where + ": cannot read a value of type " +
                       std::string(Py_TYPE(object)->tp_name) +
                       "; give whole numbers, reals or texts (None or NaN for a missing value)");
}

// Reads one object at a time into a Cell and adds to `held` whatever the cell points into. It
// keeps references to its constructor's arguments, so it must not outlive them.
class CellReader {
 public:
  CellReader(const std::string& name, const py::tuple& missingMarkers,
             const py::tuple& refusedTypes, const py::tuple& realTypes, bool oneValue,
             std::vector<py::object>& held)
      : name_(name),
        oneValue_(oneValue),
        missingMarkers_(missingMarkers),
        refusedTypes_(refusedTypes),
        realTypes_(realTypes),
        held_(held) {}

  // The order of the tests matters. Missing markers come before refused types, so a marker is
  // accepted whatever its type. Bool comes before int, because Python's bool is a subclass of int
  // and True would otherwise read as 1. An object that offers __index__ is read as an integer even
  // if it is also one of the real types.
  Cell read(PyObject* object, std::size_t index) const {
    if (object == Py_None || isOneOf(object, missingMarkers_)) return Cell{};
    if (PyBool_Check(object) || isInstance(object, refusedTypes_)) refuse(where(index), object);
    if (PyUnicode_Check(object)) return text(object);
    if (PyFloat_Check(object)) return real(PyFloat_AS_DOUBLE(object));
    if (PyLong_Check(object)) return integer(py::reinterpret_borrow<py::object>(object));
    if (PyIndex_Check(object)) {  // numpy's integers
      return integer(py::reinterpret_steal<py::object>(PyNumber_Index(object)));
    }
    if (isInstance(object, realTypes_)) {
      const double value = PyFloat_AsDouble(object);
      // -1.0 is both a legitimate value and the sign of a failed conversion; only a pending Python
      // error tells them apart.
      if (value == -1.0 && PyErr_Occurred()) throw py::error_already_set();
      return real(value);
    }
    refuse(where(index), object);
  }

 private:
  std::string where(std::size_t index) const {
    // The fourth value of an argument x is named "x[3]"; a single value is named just "x".
    return oneValue_ ? name_ : name_ + "[" + std::to_string(index) + "]";
  }

  static Cell real(double value) { return Cell{Cell::Kind::Real, 0, value, {}}; }

  Cell text(PyObject* object) const {
    Py_ssize_t size = 0;
    // The UTF-8 text is cached inside the str object and lives as long as it does, so the cell can
    // point to it without a copy.
    const char* utf8 = PyUnicode_AsUTF8AndSize(object, &size);
    if (utf8 == nullptr) throw py::error_already_set();
    // Held here too: the caller's array may change while the calculation runs.
    held_.push_back(py::reinterpret_borrow<py::object>(object));
    return Cell{Cell::Kind::Text, 0, 0, {utf8, static_cast<std::size_t>(size)}};
  }

  Cell integer(const py::object& number) const {
    // Null when PyNumber_Index failed in read(); the Python error is already set.
    if (!number) throw py::error_already_set();
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    if (overflow == 0) {
      if (value == -1 && PyErr_Occurred()) throw py::error_already_set();
      return Cell{Cell::Kind::Integer, value, 0, {}};
    }
    // Beyond 64 bits: its digits, which read as out of range either way.
    return text(held_.emplace_back(py::str(number)).ptr());
  }

  const std::string& name_;
  bool oneValue_;
  const py::tuple& missingMarkers_;
  const py::tuple& refusedTypes_;
  const py::tuple& realTypes_;
  std::vector<py::object>& held_;
};

}  // namespace

PythonColumn PythonColumn::Integers(
    py::array_t<std::int64_t, py::array::c_style | py::array::forcecast> values,
    std::optional<py::array_t<bool, py::array::c_style | py::array::forcecast>> missing) {
  if (values.ndim() != 1) throw py::value_error("the values must be one-dimensional");
  PythonColumn column;
  const bool* flags = nullptr;
  if (missing) {
    if (missing->ndim() != 1 || missing->size() != values.size()) {
      throw py::value_error("the missing flags must match the values");
    }
    flags = missing->data();
    column.held_.push_back(*missing);
  }
  // Null flags mean that no missing flags were given. Both pointers lead into the arrays held
  // here, which may be converted copies that nobody else owns.
  column.column_ =
      InputColumn::Integers(values.data(), flags, static_cast<std::size_t>(values.size()));
  column.held_.push_back(values);
  return column;
}

PythonColumn PythonColumn::Reals(
    py::array_t<double, py::array::c_style | py::array::forcecast> values) {
  if (values.ndim() != 1) throw py::value_error("the values must be one-dimensional");
  PythonColumn column;
  column.column_ = InputColumn::Reals(values.data(), static_cast<std::size_t>(values.size()));
  column.held_.push_back(values);
  return column;
}

PythonColumn PythonColumn::Cells(const std::string& name, const py::array& values,
                                 const py::tuple& missingMarkers, const py::tuple& refusedTypes,
                                 const py::tuple& realTypes, bool oneValue) {
  // The loop below reads each element as a PyObject pointer, which is valid only for arrays of
  // kind 'O'.
  if (values.ndim() != 1 || values.dtype().kind() != 'O') {
    throw py::value_error("the values must be a one-dimensional array of objects");
  }
  PythonColumn column;
  // The reader fills column.held_ while the cells are collected. Returning the column keeps their
  // pointers good, as they lead into the Python objects and not into the vector.
  const CellReader reader(name, missingMarkers, refusedTypes, realTypes, oneValue, column.held_);
  std::vector<Cell> cells;
  cells.reserve(static_cast<std::size_t>(values.size()));
  const InterpreterSignals signals;
  for (py::ssize_t i = 0; i < values.size(); ++i) {
    signals.tick();
    // The array's own reference, for the time of this loop.
    PyObject* object = *static_cast<PyObject* const*>(values.data(i));
    cells.push_back(reader.read(object, static_cast<std::size_t>(i)));
  }
  column.column_ = InputColumn::Cells(std::move(cells));
  return column;
}

}  // namespace waldci::python
