#include "Pages.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace waldci::python {

namespace {

// Below this, the allocator's own memory, often touched already, serves.
constexpr std::size_t kLargePages = std::size_t{2} << 20;

std::uintptr_t roundedUp(std::uintptr_t bytes) {
  return (bytes + kLargePages - 1) & ~(kLargePages - 1);
}

void* allocated(std::size_t bytes) {
  void* memory = std::malloc(bytes == 0 ? 1 : bytes);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

#if defined(MAP_ANONYMOUS) && defined(MADV_HUGEPAGE)

void* AllocatePages(std::size_t bytes) {
  if (bytes < kLargePages) return allocated(bytes);
  // Whole large pages, as a part of one at the end would be made of small
  // ones; and room for the first one's alignment, the ends given back at once.
  const std::size_t used = roundedUp(bytes);
  const std::size_t mapped = used + kLargePages;
  void* area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(area);
  const std::uintptr_t aligned = roundedUp(start);
  if (aligned > start) munmap(area, aligned - start);
  const std::uintptr_t end = start + mapped;
  if (end > aligned + used) munmap(reinterpret_cast<void*>(aligned + used), end - aligned - used);
  // Only advice: without it the room is the same, in small pages.
  madvise(reinterpret_cast<void*>(aligned), used, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void ReleasePages(void* pages, std::size_t bytes) noexcept {
  if (bytes < kLargePages) {
    std::free(pages);
  } else {
    munmap(pages, roundedUp(bytes));
  }
}

#else

void* AllocatePages(std::size_t bytes) {
  return allocated(bytes);
}

void ReleasePages(void* pages, std::size_t) noexcept {
  std::free(pages);
}

#endif

}  // namespace waldci::python
