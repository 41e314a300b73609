#pragma once

#include <cstdint>
#include <string_view>

namespace waldci::csv {

// How many line feeds the bytes hold; eight bytes at a time.
std::int64_t CountLineFeeds(std::string_view bytes);

}  // namespace waldci::csv
