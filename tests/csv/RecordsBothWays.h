#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "CsvProblem.h"

namespace waldci::csv::testing {

// A record as a user of the grammar saw it.
struct SeenRecord {
  std::int64_t line = 0;
  CsvProblem problem = CsvProblem::None;
  // Nothing for a record the splitter passed over without holding it.
  std::optional<std::vector<std::string>> fields;
};

// Same line and problem, and the same fields where both held the record.
bool SameRecords(const std::vector<SeenRecord>& a, const std::vector<SeenRecord>& b);

std::ostream& operator<<(std::ostream& out, const SeenRecord& record);

// The records of `input` as the record reader reads them from all of it at once.
std::vector<SeenRecord> ReadWhole(std::string_view input, char delimiter);

struct SplitReading {
  std::vector<SeenRecord> records;
  std::size_t mostRecordsInAChunk = 0;
};

// The records as the chunk splitter cuts them out, from a source that hands
// over `feedBytes` bytes per read, each chunk then read on its own: one record
// at a time (`chunkBytes` 0), or in chunks of about `chunkBytes`.
SplitReading ReadSplit(std::string_view input, char delimiter, std::size_t feedBytes,
                       std::size_t chunkBytes);

}  // namespace waldci::csv::testing
