#pragma once

#include "Chunk.h"
#include "CsvRecordParser.h"
#include "HeaderLayout.h"
#include "RowWriter.h"

namespace waldci::batch {

// Turns the records of a chunk into output rows and the reports of skipped
// records. One per thread: it keeps the parser's buffers between chunks.
class ChunkProcessor {
 public:
  ChunkProcessor(const HeaderLayout& layout, char delimiter, const RowWriter& writer)
      : layout_(layout), writer_(writer), parser_(delimiter, layout.fieldCount() + 1) {}

  void process(Chunk& chunk);

 private:
  const HeaderLayout& layout_;
  const RowWriter& writer_;
  CsvRecordParser parser_;
};

}  // namespace waldci::batch
