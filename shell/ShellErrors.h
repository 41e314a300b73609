#pragma once

#include <cstdint>
#include <string>

#include "Errors.h"

namespace waldci {

// An error the shell raises while it builds a window. It remembers where in
// the program it was raised, for the start-up error box.
class BuildError : public Error {
 public:
  BuildError(const char* kind, const std::string& message);
  // The return address of the code that raised the error, as an offset from
  // the load address of the module holding that code.
  std::uintptr_t codeOffset() const noexcept { return codeOffset_; }

 private:
  std::uintptr_t codeOffset_;
};

// Raised by BuildWindow when no stored layout carries the window's class name.
class ResourceNotFoundError : public BuildError {
 public:
  explicit ResourceNotFoundError(const std::string& className)
      : BuildError("ResourceNotFoundError", "Resource " + className + " not found") {}
};

// Raised by BuildWindow when a layout names a click handler the window class lacks.
class HandlerNotFoundError : public BuildError {
 public:
  HandlerNotFoundError(const std::string& handlerName, const std::string& className)
      : BuildError("HandlerNotFoundError",
                   "Handler " + handlerName + " not found in class " + className) {}
};

// Raised when a window binds a control by a name its layout does not hold.
class ControlNotFoundError : public BuildError {
 public:
  ControlNotFoundError(const std::string& controlName, const std::string& className)
      : BuildError("ControlNotFoundError",
                   "Control " + controlName + " not found in layout " + className) {}
};

// The offset of a code address from the load address of its module; 0 when
// the address lies in no loaded module.
std::uintptr_t CodeOffset(const void* address);

}  // namespace waldci
