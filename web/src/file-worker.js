// A file worker: runs waldci-batch's engine on one file, reading it in slices
// and gathering the output into a Blob, so that the memory it holds stays
// bounded however large the file. Its script begins with the core's glue,
// which defines createWaldciCore; each run has a worker of its own.
/* global createWaldciCore */
import { instantiateCore } from './core-instance.js';

const kSliceBytes = 1 << 20;
// Output bytes held as arrays before they become one Blob, which the browser
// keeps outside this worker's memory.
const kHeldBytes = 4 << 20;
const kProgressInterval = 100;  // milliseconds
const kOutputChannel = 0;

class BlobGatherer {
  #blobs = [];
  #held = [];
  #heldBytes = 0;

  push(bytes) {
    this.#held.push(bytes);
    this.#heldBytes += bytes.length;
    if (this.#heldBytes >= kHeldBytes) this.#seal();
  }

  blob(type) {
    this.#seal();
    return new Blob(this.#blobs, { type });
  }

  #seal() {
    if (this.#held.length === 0) return;
    this.#blobs.push(new Blob(this.#held));
    this.#held = [];
    this.#heldBytes = 0;
  }
}

async function run(module, file, options) {
  const reader = new FileReaderSync();
  const output = new BlobGatherer();
  const messages = new BlobGatherer();
  let readBytes = 0;
  let slice = new Uint8Array(0);
  let used = 0;
  let reported = 0;
  let core;

  const hooks = {
    readInput(at, size) {
      if (used === slice.length) {
        if (readBytes === file.size) return 0;
        const end = Math.min(file.size, readBytes + kSliceBytes);
        slice = new Uint8Array(reader.readAsArrayBuffer(file.slice(readBytes, end)));
        used = 0;
        readBytes = end;
        if (performance.now() - reported >= kProgressInterval || readBytes === file.size) {
          reported = performance.now();
          self.postMessage({ type: 'progress', read: readBytes, size: file.size });
        }
      }
      const count = Math.min(size, slice.length - used);
      core.HEAPU8.set(slice.subarray(used, used + count), at);
      used += count;
      return count;
    },
    writeOutput(channel, at, size) {
      (channel === kOutputChannel ? output : messages).push(core.HEAPU8.slice(at, at + size));
    },
    flushOutput() {},
  };
  core = await instantiateCore(createWaldciCore, module, hooks);

  const words = new TextEncoder().encode(options.words);
  core.HEAPU8.set(words, core._waldci_input(words.length));
  const status = core._waldci_run_file(words.length);
  return {
    status,
    messages: await messages.blob('text/plain').text(),
    output: output.blob(options.type),
    // The core's memory at the end: what the run needed at most.
    coreBytes: core.HEAPU8.length,
  };
}

self.onmessage = async ({ data }) => {
  try {
    self.postMessage({ type: 'done', ...(await run(data.module, data.file, data.options)) });
  } catch (error) {
    self.postMessage({ type: 'failed', message: String(error?.message ?? error) });
  }
};
