#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace waldci {

// The stored window layouts a program carries, by the names they are found
// by. Each window class names the layout it is built from; a program that
// does not carry it cannot build that window.
class StoredLayouts {
 public:
  StoredLayouts(std::initializer_list<std::string_view> names);

  // Raises ResourceNotFoundError when the program does not carry the layout.
  void require(std::string_view name) const;

 private:
  std::vector<std::string> names_;
};

}  // namespace waldci
