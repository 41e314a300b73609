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
  const std::unique_ptr<RowWriter> writer = makeWriter(layout, delimiter, options);

  std::string headerText;
  writer->writeHeader(headerText);
  output.write(headerText);
  Summaries summaries;
  if (haveHeader) {
    csv::PipelineSettings settings;
    settings.jobs = options.jobs == 0 ? DefaultWorkers() : options.jobs;
    const bool longRows =
        options.exact || options.form == OutputForm::Lines || !options.compare.empty();
    settings.chunkBytes = chunkBytes != 0 ? chunkBytes
                          : longRows      ? kLongRowChunkBytes
                                          : kChunkBytes;
    const ShowSettings show{layout.fieldCount(), options.compare, options.reading, options.spelling,
                            options.form == OutputForm::Lines};
    const RowSettings rows{&layout, writer.get(), options.reading, show};
    csv::RunChunks(
        splitter, [&] { return RowWork(rows, delimiter, summaries.forOneThread()); }, settings,
        output, messages);
  }
  output.flush();
  const RowSummary summary = summaries.total();
  messages.write(summary.text());
  messages.flush();
  return {summary.anySkipped() ? 1 : 0, delimiter};
}

}  // namespace waldci::engine
