#pragma once

#include <cstddef>

namespace waldci::python {

// Room for `bytes` bytes, uninitialised, for a column of a large result:
// where the system has them, in pages of two megabytes, as a result of a
// million rows would otherwise be touched page by page of four kilobytes,
// each a fault into the kernel that takes longer than the row's
// calculation. Never null; throws std::bad_alloc.
void* AllocatePages(std::size_t bytes);

// Gives back what AllocatePages gave for `bytes`.
void ReleasePages(void* pages, std::size_t bytes) noexcept;

}  // namespace waldci::python
