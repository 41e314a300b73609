#pragma once

#include <cstddef>
#include <memory>
#include <span>

namespace waldci::python {

// Room for `size` values, left as it is: every place is written once by
// the thread whose rows it holds, which also touches its memory first.
template <typename T>
class Buffer {
 public:
  using value_type = T;

  Buffer() = default;
  explicit Buffer(std::size_t size)
      : values_(std::make_unique_for_overwrite<T[]>(size)), size_(size) {}

  std::size_t size() const { return size_; }
  T* data() { return values_.get(); }
  T& operator[](std::size_t i) { return values_[i]; }
  std::span<T> span(std::size_t first, std::size_t count) { return {data() + first, count}; }

 private:
  std::unique_ptr<T[]> values_;
  std::size_t size_ = 0;
};

}  // namespace waldci::python
