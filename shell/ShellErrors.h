#pragma once

#include <cstdint>
#include <string>

#include "Errors.h"

namespace waldci {

// Raised when a window is built from a stored layout the program does not
// carry. It remembers where in the program it was raised, for the start-up
// error box.
class ResourceNotFoundError : public Error {
 public:
  explicit ResourceNotFoundError(const std::string& layoutName);
  // The return address of the code that raised the error, as an offset from
  // the load address of the module holding that code.
  std::uintptr_t codeOffset() const noexcept { return codeOffset_; }

 private:
  std::uintptr_t codeOffset_;
};

// The offset of a code address from the load address of its module; 0 when
// the address lies in no loaded module.
std::uintptr_t CodeOffset(const void* address);

}  // namespace waldci
