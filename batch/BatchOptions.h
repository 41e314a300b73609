#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CompareMethods.h"

namespace waldci::batch {

struct BatchOptions {
  bool help = false;
  bool version = false;
  bool exact = false;
  bool lines = false;
  std::optional<char> delimiter;  // taken from the header line when not given
  std::vector<CompareMethod> compare;
  unsigned jobs = 0;      // 0: as many as the cores
  std::string inputPath;  // empty for standard input
};

}  // namespace waldci::batch
