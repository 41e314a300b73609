#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>

#include "Chunk.h"
#include "ChunkProcessor.h"
#include "ChunkSplitter.h"

namespace waldci::batch {

struct PipelineSettings {
  unsigned jobs = 1;           // threads that process chunks; 1 processes them in this one
  std::size_t chunkBytes = 0;  // input bytes per chunk
};

// Processes every chunk the splitter gives and writes the rows to `output`
// and the reports of skipped records to `errors`, both in input order,
// whatever the number of threads. Before the splitter waits for input, all
// that came before is written out and flushed. Returns true when a record
// was skipped. Raises InputError and OutputError; on either, the chunks
// already read are still written (unless the output failed).
bool RunChunks(ChunkSplitter& splitter, const std::function<ChunkProcessor()>& makeProcessor,
               const PipelineSettings& settings, std::FILE* output, std::FILE* errors);

}  // namespace waldci::batch
