// Feeds arbitrary bytes to waldci-batch's whole row path as a CSV file: the
// splitting into chunks, the CSV reading, the header, the calculation of each
// row and the output. Input: one byte choosing the output form and the chunk
// size, then the file.
// Checks that the output does not depend on where the input is cut into
// chunks, that the table output is CSV with one field count throughout, and
// that the record reader and the chunk splitter, fed in small pieces, see the
// same records.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "BatchErrors.h"
#include "BatchRun.h"
#include "CsvRecordReader.h"
#include "FileSink.h"
#include "FileSource.h"
#include "RecordsBothWays.h"
#include "RunOptions.h"

namespace {

using namespace waldci::engine;
using waldci::csv::CsvRecordReader;

void check(bool condition) {
  if (!condition) std::abort();
}

struct RunResult {
  std::string output;
  std::string errors;
  int status = 0;

  friend bool operator==(const RunResult&, const RunResult&) = default;
};

// The input as a file of its own, read the way the tool reads files.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view bytes) : descriptor_(memfd_create("csv", MFD_CLOEXEC)) {
    check(descriptor_ >= 0);
    check(write(descriptor_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  }
  ~MemoryFile() { close(descriptor_); }
  std::string path() const { return "/proc/self/fd/" + std::to_string(descriptor_); }

 private:
  int descriptor_;
};

RunResult run(const MemoryFile& file, const RunOptions& options, std::size_t chunkBytes) {
  RunResult result;
  char* output = nullptr;
  char* errors = nullptr;
  std::size_t outputSize = 0;
  std::size_t errorsSize = 0;
  std::FILE* outputStream = open_memstream(&output, &outputSize);
  std::FILE* errorsStream = open_memstream(&errors, &errorsSize);
  try {
    waldci::csv::FileSource input(file.path());
    waldci::csv::FileSink outputSink(outputStream);
    waldci::csv::FileSink errorsSink(errorsStream);
    result.status = RunBatch(input, outputSink, errorsSink, options, chunkBytes).status;
  } catch (const SetupError& error) {
    std::fprintf(errorsStream, "%s\n", error.what());
    result.status = 2;
  } catch (const HeaderError& error) {
    std::fprintf(errorsStream, "%s\n", error.what());
    result.status = 2;
  }
  std::fclose(outputStream);
  std::fclose(errorsStream);
  result.output.assign(output, outputSize);
  result.errors.assign(errors, errorsSize);
  std::free(output);
  std::free(errors);
  return result;
}

// Every record of the table has as many fields as its header.
void checkTable(std::string_view table, char delimiter) {
  CsvRecordReader reader(delimiter, 1 << 16);
  reader.start(table, 1);
  std::size_t fields = 0;
  for (CsvRecordReader::Status status; (status = reader.next()) != CsvRecordReader::Status::End;) {
    check(status == CsvRecordReader::Status::Record);
    if (fields == 0) fields = reader.fieldCount();
    check(reader.fieldCount() == fields);
  }
}

// The grammar's two users agree on the records of the input, fed in pieces
// of a few bytes, one record at a time or in small chunks.
void checkGrammar(std::string_view input, char delimiter, std::size_t feedBytes) {
  using namespace waldci::csv::testing;
  const std::vector<SeenRecord> whole = ReadWhole(input, delimiter);
  const SplitReading oneByOne = ReadSplit(input, delimiter, feedBytes, 0);
  check(SameRecords(whole, oneByOne.records) && oneByOne.mostRecordsInAChunk <= 1);
  check(SameRecords(whole, ReadSplit(input, delimiter, feedBytes, 3).records));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const MemoryFile file(input);

  RunOptions options;
  options.jobs = 1;
  switch (choice % 4) {
    case 1:
      options.exact = true;
      break;
    case 2:
      options.form = OutputForm::Lines;
      break;
    case 3:
      options.compare = {waldci::CompareMethod::Wilson, waldci::CompareMethod::WilsonCorrected,
                         waldci::CompareMethod::ClopperPearson};
      break;
    default:
      break;
  }
  // The ways of reading counts, and the cells' safety, by the input's length.
  switch (size % 3) {
    case 1:
      options.reading.asTyped = true;
      break;
    case 2:
      options.reading.mark = waldci::DecimalMark::Comma;
      options.spreadsheetSafe = true;
      break;
    default:
      break;
  }
  // Half the time the delimiter is given, and the table can be read back.
  constexpr char kDelimiters[] = {',', ';', '\t', '|'};
  if (choice & 0x80) options.delimiter = kDelimiters[(choice >> 5) % 4];

  // Cut into chunks of a few bytes, and not cut at all.
  const RunResult small = run(file, options, 1 + (choice >> 2) % 8);
  const RunResult whole = run(file, options, waldci::csv::kMaxRecordBytes * 4);
  check(small == whole);
  check(whole.status >= 0 && whole.status <= 2);
  if (options.delimiter && options.form != OutputForm::Lines && whole.status != 2) {
    checkTable(whole.output, *options.delimiter);
  }
  checkGrammar(input, kDelimiters[(choice >> 5) % 4], 1 + (choice >> 2) % 8);
  return 0;
}
