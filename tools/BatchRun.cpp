/*
 * Drives one run from the first line of the input to the exit status. The first line settles the
 * delimiter, the first record settles the column layout, and both then shape the writer and the
 * processors that RunChunks creates for the remaining records. The steps share one splitter, so
 * each continues where the one before stopped reading.
 */
#include "BatchRun.h"

#include <sched.h>

#include <memory>
#include <string>
#include <thread>

#include "BatchErrors.h"
#include "ChunkPipeline.h"
#include "ChunkSplitter.h"
#include "HeaderLayout.h"
#include "LinesWriter.h"
#include "OutputStream.h"
#include "TableWriter.h"

namespace waldci::batch {

namespace {

// Input bytes per chunk: smaller when a row's output is long, so that the
// chunks under way stay small.
constexpr std::size_t kChunkBytes = std::size_t{32} << 10;
constexpr std::size_t kLongRowChunkBytes = std::size_t{8} << 10;

// Counts the cores this process may run on, so one confined to 2 of 16 gets 2 threads. If that
// call fails, the fallback may report 0 for "unknown", which is raised to 1.
unsigned availableCores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0)
    return static_cast<unsigned>(CPU_COUNT(&cores));
  return std::max(1u, std::thread::hardware_concurrency());
}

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

// Raises HeaderError for faults that would merely skip a later record, since no row can be read
// without the column positions. A header too long to hold comes with an empty input, so that case
// is tested before parsing.
HeaderLayout readHeaderRecord(const Chunk& chunk, char delimiter) {
  if (chunk.passedOverReason != nullptr) {
    throw HeaderError(chunk.passedOverLine, chunk.passedOverReason);
  }
  CsvRecordParser parser(delimiter, HeaderLayout::kMaxColumns + 1);
  parser.start(chunk.input, chunk.firstLine);
  if (parser.next() == CsvRecordParser::Status::Spoilt) {
    throw HeaderError(parser.line(), parser.reason());
  }
  return ReadHeader(parser);
}

std::unique_ptr<RowWriter> makeWriter(const HeaderLayout& layout, char delimiter,
                                      const BatchOptions& options) {
  if (options.lines) return std::make_unique<LinesWriter>();
  return std::make_unique<TableWriter>(layout, delimiter, options.exact, options.compare);
}

}  // namespace

int RunBatch(InputSource& input, std::FILE* output, std::FILE* errors, const BatchOptions& options,
             std::size_t chunkBytes) {
  ChunkSplitter splitter(input);
  const std::string_view firstLine = splitter.firstLine();
  // A carriage return inside the first line: the file's lines end in one
  // alone, and the whole file would read as one line.
  if (firstLine.find('\r') != std::string_view::npos) {
    throw HeaderError(splitter.line(),
                      "the lines end in a carriage return alone, which ends no line here; save "
                      "the file with LF or CR LF line ends");
  }
  const char delimiter = options.delimiter ? *options.delimiter : DetectDelimiter(firstLine);
  // Has to precede nextRecord, which cuts the header record with this delimiter.
  splitter.setDelimiter(delimiter);

  Chunk header;
  const bool haveHeader = splitter.nextRecord(header);
  const HeaderLayout layout = haveHeader ? readHeaderRecord(header, delimiter) : plainLayout();
  const std::unique_ptr<RowWriter> writer = makeWriter(layout, delimiter, options);

  std::string headerText;
  writer->writeHeader(headerText);
  WriteText(output, headerText);
  bool skipped = false;
  // Without a header record there are no rows either: the run writes the header text for the plain
  // layout and returns 0.
  if (haveHeader) {
    PipelineSettings settings;
    settings.jobs = options.jobs == 0 ? availableCores() : options.jobs;
    const bool longRows = options.exact || options.lines || !options.compare.empty();
    // A size from the caller wins; otherwise --exact, --lines or a comparison gives 8 KiB and
    // plain output 32 KiB.
    settings.chunkBytes = chunkBytes != 0 ? chunkBytes
                          : longRows      ? kLongRowChunkBytes
                                          : kChunkBytes;
    // The processors refer to layout and writer, which live here; RunChunks joins its threads
    // before it returns.
    skipped = RunChunks(
        splitter, [&] { return ChunkProcessor(layout, delimiter, *writer); }, settings, output,
        errors);
  }
  FinishOutput(output);
  return skipped ? 1 : 0;
}

}  // namespace waldci::batch
