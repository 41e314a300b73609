/*
 * Lets Python's signal handlers run during a long call, but on the main thread alone;
 * LearnMainThread must store its id before an InterpreterSignals is made.
 */
#include "InterpreterSignals.h"

#include <pythread.h>

namespace py = pybind11;

namespace waldci::python {

namespace {

unsigned long mainThread = 0;

}  // namespace

void InterpreterSignals::LearnMainThread() {
  mainThread =
      py::module_::import("threading").attr("main_thread")().attr("ident").cast<unsigned long>();
}

InterpreterSignals::InterpreterSignals() : handles_(mainThread == PyThread_get_thread_ident()) {}

std::function<bool()> InterpreterSignals::stopCheck() const {
  if (!handles_) return [] { return false; };
  // Captures nothing, so the check may outlive the object.
  return [] {
    const py::gil_scoped_acquire held;
    return PyErr_CheckSignals() != 0;
  };
}

}  // namespace waldci::python
