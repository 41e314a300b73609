#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <functional>

namespace waldci::python {

// Ctrl+C, and the interpreter's other signals, during a long call: their
// handlers run now and then, so that KeyboardInterrupt arrives within a
// tenth of a second. Only the main thread runs them; elsewhere nothing is
// asked. Made with the interpreter held.
class InterpreterSignals {
 public:
  InterpreterSignals();

  // Asks Python once, when the module is loaded, which thread runs the
  // handlers: asking in every call would run Python code, handlers included.
  static void LearnMainThread();

  // For RunBlocks, with the interpreter released: takes it for a moment and
  // runs the handlers of signals that arrived; true when one raised, its
  // exception then set.
  std::function<bool()> stopCheck() const;

  // In a loop with the interpreter held, once a step: at every so many
  // steps, runs the handlers; throws error_already_set where one raised.
  void tick() const {
    constexpr std::size_t kStepsBetweenChecks = 65536;
    if (handles_ && ++steps_ % kStepsBetweenChecks == 0 && PyErr_CheckSignals() != 0) {
      throw pybind11::error_already_set();
    }
  }

 private:
  bool handles_;
  mutable std::size_t steps_ = 0;
};

}  // namespace waldci::python
