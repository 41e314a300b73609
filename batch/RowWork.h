#pragma once

#include "Chunk.h"
#include "CsvRecordReader.h"
#include "HeaderLayout.h"
#include "RowWriter.h"

namespace waldci::batch {

// The work on a chunk: turns its records into output rows, and reports each
// record that is skipped in the chunk's messages as "line N: <reason>". One
// per thread: it keeps the reader's buffers between chunks.
class RowWork {
 public:
  RowWork(const HeaderLayout& layout, char delimiter, const RowWriter& writer)
      : layout_(&layout), writer_(&writer), reader_(delimiter, layout.fieldCount() + 1) {}

  void operator()(csv::Chunk& chunk);

 private:
  const HeaderLayout* layout_;
  const RowWriter* writer_;
  csv::CsvRecordReader reader_;
};

}  // namespace waldci::batch
