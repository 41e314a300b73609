/*
 * Takes one chunk at a time and appends its good rows to the chunk's output and its bad records to
 * the chunk's errors, so nothing is written to a stream here. A bad record never ends the loop.
 */
#include "ChunkProcessor.h"

#include <string>

#include "RowCalculation.h"
#include "RowMessage.h"

namespace waldci::batch {

namespace {

// The flag set here is what finally turns the exit status into 1.
void reportSkipped(Chunk& chunk, std::int64_t line, std::string_view reason) {
  chunk.errors.append("line ").append(std::to_string(line)).append(": ").append(reason);
  chunk.errors += '\n';
  chunk.skipped = true;
}

}  // namespace

void ChunkProcessor::process(Chunk& chunk) {
  if (chunk.passedOverReason != nullptr) {
    reportSkipped(chunk, chunk.passedOverLine, chunk.passedOverReason);
    return;
  }
  // Starting from the chunk's own first line makes reported line numbers count from the start of
  // the whole input.
  parser_.start(chunk.input, chunk.firstLine);
  for (;;) {
    const CsvRecordParser::Status status = parser_.next();
    if (status == CsvRecordParser::Status::End) break;
    if (status == CsvRecordParser::Status::Spoilt) {
      reportSkipped(chunk, parser_.line(), parser_.reason());
      continue;
    }
    // Must come before the field calls below, which use column positions from the header. Under a
    // three-column header, "30,20" is reported as "expected 3 fields, found 2".
    if (parser_.fieldCount() != layout_.fieldCount()) {
      reportSkipped(chunk, parser_.line(),
                    "expected " + std::to_string(layout_.fieldCount()) + " fields, found " +
                        std::to_string(parser_.fieldCount()));
      continue;
    }
    const std::string_view levelText = parser_.field(layout_.level);
    const std::optional<std::int32_t> level = ParseLevel(levelText);
    if (!level) {
      reportSkipped(chunk, parser_.line(),
                    "level must be 90, 95 or 99 (or 0.9, 0.95, 0.99, 90%, 95%, 99%), found " +
                        QuotedText(levelText));
      continue;
    }
    const RowInput row{parser_, parser_.field(layout_.sampleSize),
                       parser_.field(layout_.observedNumber), levelText, *level};
    writer_.writeRow(chunk.output, row,
                     CalculateRow(row.sampleSizeText, row.observedNumberText, *level));
  }
}

}  // namespace waldci::batch
