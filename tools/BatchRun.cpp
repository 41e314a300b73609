#include "BatchRun.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "BatchErrors.h"
#include "CsvRecordReader.h"
#include "LinesWriter.h"
#include "OutputStream.h"
#include "RowCalculation.h"
#include "TableWriter.h"

namespace waldci::batch {

namespace {

constexpr std::array<std::string_view, 3> kHeader = {"sample_size", "observed_number", "level"};

std::string headerText() {
  return std::string(kHeader[0]) + "," + std::string(kHeader[1]) + "," + std::string(kHeader[2]);
}

// Reads the first record; false for an input without any record.
bool readHeader(CsvRecordReader& reader) {
  try {
    if (!reader.next()) return false;
  } catch (const CsvFormatError& error) {
    throw HeaderError(error.line(), "expected the header " + headerText());
  }
  bool matches = reader.fieldCount() == kHeader.size();
  for (std::size_t i = 0; matches && i < kHeader.size(); ++i) {
    matches = reader.field(i) == kHeader[i];
  }
  if (!matches) throw HeaderError(reader.line(), "expected the header " + headerText());
  return true;
}

std::unique_ptr<RowWriter> makeWriter(std::FILE* output, const BatchOptions& options) {
  if (options.lines) return std::make_unique<LinesWriter>(output);
  return std::make_unique<TableWriter>(output, options.exact);
}

}  // namespace

int RunBatch(std::FILE* input, std::FILE* output, std::FILE* errors, const BatchOptions& options) {
  CsvRecordReader reader(input);
  const std::unique_ptr<RowWriter> writer = makeWriter(output, options);

  const bool haveHeader = readHeader(reader);
  writer->writeHeader();

  bool skipped = false;
  const auto reportSkipped = [&](const std::string& message) {
    std::fprintf(errors, "%s\n", message.c_str());
    skipped = true;
  };

  while (haveHeader) {
    try {
      if (!reader.next()) break;
    } catch (const CsvFormatError& error) {
      reportSkipped(error.what());
      continue;
    }
    if (reader.fieldCount() != kHeader.size()) {
      reportSkipped(LineError(reader.line(),
                              "expected 3 fields, found " + std::to_string(reader.fieldCount()))
                        .what());
      continue;
    }
    const std::optional<std::int32_t> level = ParseLevel(reader.field(2));
    if (!level) {
      reportSkipped(LineError(reader.line(), "level must be 90, 95 or 99").what());
      continue;
    }
    const RowInput row{reader.field(0), reader.field(1), reader.field(2)};
    writer->writeRow(row, CalculateRow(row.sampleSizeText, row.observedNumberText, *level));
  }
  FinishOutput(output);
  return skipped ? 1 : 0;
}

}  // namespace waldci::batch
