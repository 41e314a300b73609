/*
 * Reads the records of a chunk one by one and appends an output row for each, computing a plan
 * only for a record that is whole and has the header's number of fields. Every path ends in write,
 * so that the row and its count in the summary stay in step.
 */
#include "PlanWork.h"

namespace waldci::engine {

namespace {

std::optional<std::string_view> fieldAt(const csv::CsvRecordReader& record,
                                        std::optional<std::size_t> column) {
  // No such column gives nullopt, which keeps it apart from a column whose cell is empty.
  if (!column) return std::nullopt;
  return record.field(*column);
}

}  // namespace

void PlanWork::write(csv::Chunk& chunk, const RowInput& input, const PlanResult& result,
                     const PlanTexts& texts, std::int64_t line) {
  settings_->writer->writeRow(chunk.output, input,
                              ShowPlan(result, texts, settings_->layout->fieldCount(),
                                       settings_->mark, settings_->spelling));
  summary_->count(result.outcome, result.reasons, line);
}

void PlanWork::operator()(csv::Chunk& chunk) {
  // Such a chunk yields one row without input fields, and its input is not read.
  if (chunk.passedOverProblem != csv::CsvProblem::None) {
    write(chunk, RowInput{}, SpoiltPlan(chunk.passedOverProblem), {}, chunk.passedOverLine);
    return;
  }
  const HeaderLayout& layout = *settings_->layout;
  reader_.start(chunk.input, chunk.firstLine);
  for (;;) {
    const csv::CsvRecordReader::Status status = reader_.next();
    if (status == csv::CsvRecordReader::Status::End) break;
    RowInput input{&reader_, reader_.fieldCount(), {}};
    if (status == csv::CsvRecordReader::Status::Spoilt) {
      // A record too long is not copied, whether the splitter held it or not.
      if (reader_.problem() == csv::CsvProblem::RecordTooLong) input = RowInput{};
      write(chunk, input, SpoiltPlan(reader_.problem()), {}, reader_.line());
      continue;
    }
    // Has to come before the fields are picked by the header's column positions, which a shorter
    // record may not reach.
    if (reader_.fieldCount() != layout.fieldCount()) {
      write(chunk, input, WrongFieldCountPlan(reader_.fieldCount()), {}, reader_.line());
      continue;
    }
    const PlanTexts texts{reader_.field(layout.margin), fieldAt(reader_, layout.level),
                          fieldAt(reader_, layout.proportion), fieldAt(reader_, layout.population)};
    write(chunk, input, ComputePlan(texts, settings_->mark, ShareUnit::Fraction), texts,
          reader_.line());
  }
}

}  // namespace waldci::engine
