/*
 * Takes one chunk of CSV text through reading, checking, calculation and writing. Each record
 * either reaches the writer, which appends to the chunk's output, or leaves one line in the
 * chunk's messages, and the loop goes on with the next. Both texts belong to the chunk, so the
 * work itself carries no results from one chunk to another.
 */
#include "RowWork.h"

#include <string>

#include "RowCalculation.h"
#include "RowMessage.h"

namespace waldci::batch {

namespace {

void reportSkipped(csv::Chunk& chunk, std::int64_t line, std::string_view reason) {
  chunk.messages.append("line ").append(std::to_string(line)).append(": ").append(reason);
  chunk.messages += '\n';
}

}  // namespace

void RowWork::operator()(csv::Chunk& chunk) {
  // Such a chunk stands for a passed-over stretch: its problem is reported and its input is not
  // read.
  if (chunk.passedOverProblem != csv::CsvProblem::None) {
    reportSkipped(chunk, chunk.passedOverLine, csv::CsvProblemText(chunk.passedOverProblem));
    return;
  }
  const HeaderLayout& layout = *layout_;
  reader_.start(chunk.input, chunk.firstLine);
  for (;;) {
    const csv::CsvRecordReader::Status status = reader_.next();
    if (status == csv::CsvRecordReader::Status::End) break;
    if (status == csv::CsvRecordReader::Status::Spoilt) {
      reportSkipped(chunk, reader_.line(), csv::CsvProblemText(reader_.problem()));
      continue;
    }
    // Must come before the field accesses below, as the layout's column positions hold only for a
    // record of the expected width.
    if (reader_.fieldCount() != layout.fieldCount()) {
      reportSkipped(chunk, reader_.line(),
                    "expected " + std::to_string(layout.fieldCount()) + " fields, found " +
                        std::to_string(reader_.fieldCount()));
      continue;
    }
    const std::string_view levelText = reader_.field(layout.level);
    const std::optional<std::int32_t> level = ParseLevel(levelText);
    if (!level) {
      reportSkipped(chunk, reader_.line(),
                    "level must be 90, 95 or 99 (or 0.9, 0.95, 0.99, 90%, 95%, 99%), found " +
                        QuotedText(levelText));
      continue;
    }
    // The row refers to the reader's current record, so it has to be written before next() moves
    // on.
    const RowInput row{reader_, reader_.field(layout.sampleSize),
                       reader_.field(layout.observedNumber), levelText, *level};
    writer_->writeRow(chunk.output, row,
                      CalculateRow(row.sampleSizeText, row.observedNumberText, *level));
  }
}

}  // namespace waldci::batch
