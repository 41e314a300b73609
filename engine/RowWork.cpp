#include "RowWork.h"

#include <algorithm>

namespace waldci::engine {

void RowWork::write(csv::Chunk& chunk, const RowInput& input, const RowResult& result,
                    std::int64_t line, const FloatingPointModeGuard& mode) {
  settings_->writer->writeRow(chunk.output, input,
                              ShowRow(result, input.texts, settings_->show, mode));
  summary_->count(result.outcome, result.reasons, line);
}

void RowWork::operator()(csv::Chunk& chunk) {
  // The program's floating-point mode for the whole chunk, rather than
  // checked for each calculation.
  const FloatingPointModeGuard mode;
  if (chunk.passedOverProblem != csv::CsvProblem::None) {
    write(chunk, RowInput{}, SpoiltRow(chunk.passedOverProblem), chunk.passedOverLine, mode);
    return;
  }
  // Room for the whole output at once, as much as the chunks before took:
  // grown step by step it would touch fresh memory at every step, which
  // costs a page fault a page.
  chunk.output.reserve(static_cast<std::size_t>(outputPerInputByte_ * chunk.input.size()));
  const HeaderLayout& layout = *settings_->layout;
  reader_.start(chunk.input, chunk.firstLine);
  for (;;) {
    const csv::CsvRecordReader::Status status = reader_.next();
    if (status == csv::CsvRecordReader::Status::End) break;
    RowInput input{&reader_, reader_.fieldCount(), {}};
    if (status == csv::CsvRecordReader::Status::Spoilt) {
      // A record too long is not copied, whether the splitter held it or not.
      if (reader_.problem() == csv::CsvProblem::RecordTooLong) input = RowInput{};
      write(chunk, input, SpoiltRow(reader_.problem()), reader_.line(), mode);
      continue;
    }
    if (reader_.fieldCount() != layout.fieldCount()) {
      write(chunk, input, WrongFieldCountRow(reader_.fieldCount()), reader_.line(), mode);
      continue;
    }
    input.texts = {reader_.field(layout.sampleSize), reader_.field(layout.observedNumber),
                   reader_.field(*layout.level)};
    write(chunk, input,
          ComputeRow(input.texts, settings_->reading, settings_->show.compare, mode,
                     settings_->alternative),
          reader_.line(), mode);
  }
  if (!chunk.input.empty()) {
    outputPerInputByte_ =
        std::max(outputPerInputByte_, static_cast<double>(chunk.output.size()) /
                                          static_cast<double>(chunk.input.size()));
  }
}

}  // namespace waldci::engine
