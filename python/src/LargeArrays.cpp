#include "LargeArrays.h"

#include <pybind11/stl.h>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include <cstdint>
#include <vector>

namespace py = pybind11;

namespace waldci::python {

namespace {

// numpy asks for large pages from four megabytes on; they are of two.
constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kLargeArray = std::size_t{4} << 20;

std::size_t roundedUp(std::size_t bytes) {
  return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

}  // namespace

py::array LargeArray(const py::dtype& dtype, std::size_t columns, std::size_t rows) {
  const auto itemSize = static_cast<std::size_t>(dtype.itemsize());
  const std::size_t values = columns * rows;
  std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(rows)};
  if (columns != 1) shape.insert(shape.begin(), static_cast<py::ssize_t>(columns));
  if (values * itemSize < kLargeArray) return py::array(dtype, shape);

  // Room for the values on whole large pages, and for moving them to the
  // first boundary.
  const std::size_t used = roundedUp(values * itemSize);
  const py::array room(
      dtype, std::vector<py::ssize_t>{static_cast<py::ssize_t>((used + kLargePage) / itemSize)});
  const auto start = reinterpret_cast<std::uintptr_t>(room.data());
  const auto skipped = static_cast<py::ssize_t>((roundedUp(start) - start) / itemSize);
#ifdef MADV_HUGEPAGE
  // numpy asks for them itself only where it leaves the memory as it is,
  // not for an array of objects, which it fills with null references.
  madvise(reinterpret_cast<void*>(roundedUp(start)), used, MADV_HUGEPAGE);
#endif
  const py::slice onBoundary(skipped, skipped + static_cast<py::ssize_t>(values), 1);
  return room[onBoundary].attr("reshape")(py::tuple(py::cast(shape)));
}

}  // namespace waldci::python
