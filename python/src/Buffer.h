#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>

#include "Pages.h"

namespace waldci::python {

// Room for `size` values, left as it is: every place is written once by
// the thread whose rows it holds, which also touches its memory first.
template <typename T>
class Buffer {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= alignof(std::max_align_t));

 public:
  using value_type = T;

  Buffer() = default;
  explicit Buffer(std::size_t size)
      : values_(static_cast<T*>(AllocatePages(size * sizeof(T))), Release{size * sizeof(T)}),
        size_(size) {}

  std::size_t size() const { return size_; }
  T* data() { return values_.get(); }
  T& operator[](std::size_t i) { return values_.get()[i]; }
  std::span<T> span(std::size_t first, std::size_t count) { return {data() + first, count}; }

 private:
  struct Release {
    std::size_t bytes = 0;
    void operator()(T* values) const noexcept { ReleasePages(values, bytes); }
  };
  std::unique_ptr<T, Release> values_;
  std::size_t size_ = 0;
};

}  // namespace waldci::python
