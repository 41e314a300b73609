#pragma once

#include <cstddef>
#include <functional>

#include "ByteSink.h"
#include "Chunk.h"
#include "ChunkSplitter.h"

namespace waldci::csv {

struct PipelineSettings {
  unsigned jobs = 1;           // threads that work on chunks; 1 works in this one
  std::size_t chunkBytes = 0;  // input bytes per chunk
};

// What is done to each chunk: fills its output and messages from its input.
using ChunkWork = std::function<void(Chunk&)>;

// Does the work on every chunk the splitter gives, each thread with its own
// work from `makeWork`, and writes each chunk's output to `output` and its
// messages to `messages`, both in input order, whatever the number of
// threads. Before the splitter waits for input, all that came before is
// written out and flushed. Raises what the splitter, the work or a sink
// raised, on whichever thread; the chunks before the one that failed are
// still written (unless the output failed), and no chunk after it.
void RunChunks(ChunkSplitter& splitter, const std::function<ChunkWork()>& makeWork,
               const PipelineSettings& settings, ByteSink& output, ByteSink& messages);

}  // namespace waldci::csv
