#include "BatchRun.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "BatchErrors.h"
#include "ChunkPipeline.h"
#include "ChunkSplitter.h"
#include "HeaderLayout.h"
#include "LinesWriter.h"
#include "OptionWords.h"
#include "PlanWork.h"
#include "ProgramMessage.h"
#include "RowBlocks.h"
#include "RowSummary.h"
#include "RowWork.h"
#include "TableWriter.h"
#include "WorkerCount.h"

namespace waldci::engine {

namespace {

// Input bytes per chunk: smaller when a row's output is long, so that the
// chunks under way stay small.
constexpr std::size_t kChunkBytes = std::size_t{32} << 10;
constexpr std::size_t kLongRowChunkBytes = std::size_t{8} << 10;

// The header of an input without any record: the three columns.
HeaderLayout plainLayout() {
  HeaderLayout layout;
  layout.names = {std::string(kSampleSizeColumn), std::string(kObservedNumberColumn),
                  std::string(kLevelColumn)};
  layout.sampleSize = 0;
  layout.observedNumber = 1;
  layout.level = 2;
  return layout;
}

HeaderLayout readHeaderRecord(const csv::Chunk& chunk, char delimiter) {
  if (chunk.passedOverProblem != csv::CsvProblem::None) {
    throw HeaderError(chunk.passedOverLine, csv::CsvProblemText(chunk.passedOverProblem));
  }
  csv::CsvRecordReader reader(delimiter, HeaderLayout::kMaxColumns + 1);
  reader.start(chunk.input, chunk.firstLine);
  if (reader.next() == csv::CsvRecordReader::Status::Spoilt) {
    throw HeaderError(reader.line(), csv::CsvProblemText(reader.problem()));
  }
  return ReadHeader(reader);
}

std::unique_ptr<RowWriter> makeWriter(const HeaderLayout& layout, char delimiter,
                                      const RunOptions& options) {
  if (options.form == OutputForm::Lines) return std::make_unique<LinesWriter>();
  return std::make_unique<TableWriter>(layout, delimiter, options);
}

// The summary of each thread's rows, added up once every thread is done.
class Summaries {
 public:
  RowSummary& forOneThread() {
    std::lock_guard lock(mutex_);
    return summaries_.emplace_back();
  }
  RowSummary total() const {
    RowSummary sum;
    for (const RowSummary& summary : summaries_) sum.add(summary);
    return sum;
  }

 private:
  std::mutex mutex_;
  std::deque<RowSummary> summaries_;  // stay where they are as more are made
};

// Each record of a table of intervals into its row, in the form the options
// choose; the header's row even where no record follows.
void runIntervals(csv::ChunkSplitter& splitter, bool haveHeader, const HeaderLayout& layout,
                  char delimiter, const RunOptions& options, csv::PipelineSettings settings,
                  csv::ByteSink& output, csv::ByteSink& messages, Summaries& summaries) {
  const std::unique_ptr<RowWriter> writer = makeWriter(layout, delimiter, options);
  std::string headerText;
  writer->writeHeader(headerText);
  output.write(headerText);
  if (!haveHeader) return;
  const bool longRows =
      options.exact || options.form == OutputForm::Lines || !options.compare.empty();
  if (settings.chunkBytes == 0) settings.chunkBytes = longRows ? kLongRowChunkBytes : kChunkBytes;
  const ShowSettings show{layout.fieldCount(), options.compare, options.reading, options.spelling};
  const RowSettings rows{&layout, writer.get(), options.reading, options.alternative, show};
  csv::RunChunks(
      splitter, [&] { return RowWork(rows, delimiter, summaries.forOneThread()); }, settings,
      output, messages);
}

// Each record of a table of plans into its row with the sample size needed.
void runPlans(csv::ChunkSplitter& splitter, const HeaderLayout& layout, char delimiter,
              const RunOptions& options, csv::PipelineSettings settings, csv::ByteSink& output,
              csv::ByteSink& messages, Summaries& summaries) {
  if (const std::optional<OptionProblem> problem = CheckPlanOptions(options)) {
    throw SetupError(problem->text(options.spelling));
  }
  const PlanWriter writer(layout, delimiter, options);
  std::string headerText;
  writer.writeHeader(headerText);
  output.write(headerText);
  if (settings.chunkBytes == 0) settings.chunkBytes = kChunkBytes;
  const PlanSettings plans{&layout, &writer, options.reading.mark, options.spelling};
  csv::RunChunks(
      splitter, [&] { return PlanWork(plans, delimiter, summaries.forOneThread()); }, settings,
      output, messages);
}

}  // namespace

RunReport RunBatch(csv::ByteSource& input, csv::ByteSink& output, csv::ByteSink& messages,
                   const RunOptions& options, std::size_t chunkBytes) {
  csv::ChunkSplitter splitter(input);
  const std::string_view firstLine = splitter.firstLine();
  // A carriage return inside the first line: the file's lines end in one
  // alone, and the whole file would read as one line.
  if (firstLine.find('\r') != std::string_view::npos) {
    throw HeaderError(splitter.line(),
                      "the lines end in a carriage return alone, which ends no line here; save "
                      "the file with LF or CR LF line ends");
  }
  const char delimiter = options.delimiter ? *options.delimiter : DetectDelimiter(firstLine);
  if (delimiter == ',' && options.reading.mark == DecimalMark::Comma) {
    throw SetupError(SpellOptions(
        "{decimal-comma} needs another delimiter than ',', as the decimals would be split; give "
        "{delimiter=';'} (or tab) if the file has one",
        options.spelling));
  }
  splitter.setDelimiter(delimiter);

  csv::Chunk header;
  const bool haveHeader = splitter.nextRecord(header);
  const HeaderLayout layout = haveHeader ? readHeaderRecord(header, delimiter) : plainLayout();
  csv::PipelineSettings settings;
  settings.jobs = options.jobs == 0 ? DefaultWorkers() : options.jobs;
  settings.chunkBytes = chunkBytes;
  Summaries summaries;
  if (layout.kind == TableKind::Plans) {
    runPlans(splitter, layout, delimiter, options, settings, output, messages, summaries);
  } else {
    runIntervals(splitter, haveHeader, layout, delimiter, options, settings, output, messages,
                 summaries);
  }
  output.flush();
  const RowSummary summary = summaries.total();
  if (layout.kind == TableKind::Intervals) {
    const std::string remark = OneSidedRemark(options.alternative, options.spelling);
    if (!remark.empty()) messages.write(ProgramMessage(remark) + "\n");
  }
  messages.write(summary.text());
  messages.flush();
  return {summary.anySkipped() ? 1 : 0, delimiter, layout.kind};
}

}  // namespace waldci::engine
