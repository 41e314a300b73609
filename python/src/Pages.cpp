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

}  // namespace

#if defined(MAP_ANONYMOUS) && defined(MADV_HUGEPAGE)

void* AllocatePages(std::size_t bytes) {
  if (bytes < kLargePages) {
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
  }
  // Room for a large page's alignment, the ends given back at once.
  const std::size_t mapped = bytes + kLargePages;
  void* area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(area);
  const std::uintptr_t aligned = (start + kLargePages - 1) & ~(std::uintptr_t{kLargePages} - 1);
  if (aligned > start) munmap(area, aligned - start);
  const std::uintptr_t end = start + mapped;
  const std::uintptr_t used = aligned + bytes;
  if (end > used) munmap(reinterpret_cast<void*>(used), end - used);
  // Only advice: without it the room is the same, in small pages.
  madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void ReleasePages(void* pages, std::size_t bytes) noexcept {
  if (bytes < kLargePages) {
    std::free(pages);
  } else {
    munmap(pages, bytes);
  }
}

#else

void* AllocatePages(std::size_t bytes) {
  void* memory = std::malloc(bytes == 0 ? 1 : bytes);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void ReleasePages(void* pages, std::size_t) noexcept {
  std::free(pages);
}

#endif

}  // namespace waldci::python
