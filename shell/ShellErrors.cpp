#include "ShellErrors.h"

#include <dlfcn.h>

namespace waldci {

std::uintptr_t CodeOffset(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fbase == nullptr) return 0;
  return reinterpret_cast<std::uintptr_t>(address) -
         reinterpret_cast<std::uintptr_t>(info.dli_fbase);
}

// Kept out of line so that its return address lies in the code that raised
// the error.
[[gnu::noinline]] ResourceNotFoundError::ResourceNotFoundError(const std::string& layoutName)
    : Error("ResourceNotFoundError", "Resource " + layoutName + " not found"),
      codeOffset_(CodeOffset(__builtin_return_address(0))) {}

}  // namespace waldci
