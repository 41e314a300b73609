/*
 * Turns CSV input into a list of records in two ways, so that tests can compare them. ReadWhole
 * gives the record reader the entire text at once; ReadSplit lets a chunk splitter cut the text,
 * fed in pieces, and gives each chunk to the same reader with the chunk's first line, so line
 * numbers go on across chunks. A record the splitter passes over arrives with its line and problem
 * but without fields, and SameRecords then compares only those two.
 */
#include "RecordsBothWays.h"

#include <algorithm>

#include "Chunk.h"
#include "ChunkSplitter.h"
#include "CsvRecordReader.h"
#include "MemoryStreams.h"

namespace waldci::csv::testing {

namespace {

// Appends the records the reader finds in `bytes`.
void readAll(std::string_view bytes, std::int64_t firstLine, char delimiter,
             std::vector<SeenRecord>& records) {
  CsvRecordReader reader(delimiter, std::size_t{1} << 16);
  reader.start(bytes, firstLine);
  while (reader.next() != CsvRecordReader::Status::End) {
    SeenRecord& record = records.emplace_back();
    record.line = reader.line();
    record.problem = reader.problem();
    // Set even when no field follows, since an absent value stands for a record passed over.
    record.fields.emplace();
    for (std::size_t i = 0; i < reader.fieldCount(); ++i) {
      record.fields->emplace_back(reader.field(i));
    }
  }
}

}  // namespace

bool SameRecords(const std::vector<SeenRecord>& a, const std::vector<SeenRecord>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].line != b[i].line || a[i].problem != b[i].problem) return false;
    if (a[i].fields && b[i].fields && *a[i].fields != *b[i].fields) return false;
  }
  return true;
}

std::ostream& operator<<(std::ostream& out, const SeenRecord& record) {
  out << "line " << record.line;
  if (record.problem != CsvProblem::None) out << " (" << CsvProblemText(record.problem) << ")";
  if (!record.fields) return out << " passed over";
  out << ":";
  for (const std::string& field : *record.fields) {
    out << " [";
    for (const char c : field) {
      // Line breaks are written as escapes, so that a printed record stays on one line.
      if (c == '\n') {
        out << "\\n";
      } else if (c == '\r') {
        out << "\\r";
      } else {
        out << c;
      }
    }
    out << "]";
  }
  return out;
}

std::vector<SeenRecord> ReadWhole(std::string_view input, char delimiter) {
  std::vector<SeenRecord> records;
  readAll(input, 1, delimiter, records);
  return records;
}

SplitReading ReadSplit(std::string_view input, char delimiter, std::size_t feedBytes,
                       std::size_t chunkBytes) {
  MemorySource source(input, feedBytes);
  ChunkSplitter splitter(source);
  splitter.setDelimiter(delimiter);
  SplitReading reading;
  Chunk chunk;
  // A chunkBytes of 0 asks for one record at a time; otherwise it is the size handed to next().
  while (chunkBytes == 0 ? splitter.nextRecord(chunk) : splitter.next(chunk, chunkBytes)) {
    const std::size_t before = reading.records.size();
    if (chunk.passedOverProblem != CsvProblem::None) {
      reading.records.push_back({chunk.passedOverLine, chunk.passedOverProblem, std::nullopt});
    } else {
      readAll(chunk.input, chunk.firstLine, delimiter, reading.records);
    }
    // Subtracting the count from before leaves the records of this chunk alone.
    reading.mostRecordsInAChunk =
        std::max(reading.mostRecordsInAChunk, reading.records.size() - before);
  }
  return reading;
}

}  // namespace waldci::csv::testing
