// Feeds arbitrary bytes to waldci-batch's whole row path as a CSV file: the
// splitting into chunks, the CSV reading, the header, the calculation of each
// row and the output. Input: one byte choosing the output form and the chunk
// size, then the file.
// Checks that the output does not depend on where the input is cut into
// chunks, and that the table output is CSV with one field count throughout.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "BatchErrors.h"
#include "BatchOptions.h"
#include "BatchRun.h"
#include "CsvRecordParser.h"
#include "InputSource.h"

namespace {

using namespace waldci::batch;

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

RunResult run(const MemoryFile& file, const BatchOptions& options, std::size_t chunkBytes) {
  RunResult result;
  char* output = nullptr;
  char* errors = nullptr;
  std::size_t outputSize = 0;
  std::size_t errorsSize = 0;
  std::FILE* outputStream = open_memstream(&output, &outputSize);
  std::FILE* errorsStream = open_memstream(&errors, &errorsSize);
  try {
    InputSource input(file.path());
    result.status = RunBatch(input, outputStream, errorsStream, options, chunkBytes);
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
  CsvRecordParser parser(delimiter, 1 << 16);
  parser.start(table, 1);
  std::size_t fields = 0;
  for (CsvRecordParser::Status status; (status = parser.next()) != CsvRecordParser::Status::End;) {
    check(status == CsvRecordParser::Status::Record);
    if (fields == 0) fields = parser.fieldCount();
    check(parser.fieldCount() == fields);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const MemoryFile file(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

  BatchOptions options;
  options.jobs = 1;
  switch (choice % 4) {
    case 1:
      options.exact = true;
      break;
    case 2:
      options.lines = true;
      break;
    case 3:
      options.compare = {waldci::CompareMethod::Wilson, waldci::CompareMethod::WilsonCorrected,
                         waldci::CompareMethod::ClopperPearson};
      break;
    default:
      break;
  }
  // Half the time the delimiter is given, and the table can be read back.
  constexpr char kDelimiters[] = {',', ';', '\t', '|'};
  if (choice & 0x80) options.delimiter = kDelimiters[(choice >> 5) % 4];

  // Cut into chunks of a few bytes, and not cut at all.
  const RunResult small = run(file, options, 1 + (choice >> 2) % 8);
  const RunResult whole = run(file, options, CsvRecordParser::kMaxRecordBytes * 4);
  check(small == whole);
  check(whole.status >= 0 && whole.status <= 2);
  if (options.delimiter && !options.lines && whole.status != 2) {
    checkTable(whole.output, *options.delimiter);
  }
  return 0;
}
