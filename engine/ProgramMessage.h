#pragma once

#include <string>
#include <string_view>

namespace waldci::engine {

// A message of a run as every face words it, the program's name first as
// command-line tools begin theirs: "waldci-batch: line 1: ...". The summary,
// a header that is not one and every other reason a run stops read it from
// here, so the page and the Python module say what waldci-batch says.
inline std::string ProgramMessage(std::string_view text) {
  return "waldci-batch: " + std::string(text);
}

}  // namespace waldci::engine
