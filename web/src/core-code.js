// The core's code as the bundle carries it: emscripten's glue as text, and
// the WebAssembly module gzip-compressed. Decompressed and compiled once,
// then instantiated on the page and in each file worker.
import coreGlue from 'waldci:core-glue';
import compressedCore from 'waldci:core-wasm';

// The glue defines createWaldciCore; a worker runs it ahead of its own code.
export const coreGlueSource = coreGlue;

let compiled;

// The compiled module, the same one for every instance.
export function compileCore() {
  compiled ??= new Response(
    new Blob([compressedCore]).stream().pipeThrough(new DecompressionStream('gzip')),
  )
    .arrayBuffer()
    .then((bytes) => WebAssembly.compile(bytes));
  return compiled;
}

// The glue's factory, run here without a script file of its own, which a
// page opened from disk could not load as a module.
export function coreFactory() {
  // eslint-disable-next-line no-new-func
  return new Function(`${coreGlue}\nreturn createWaldciCore;`)();
}
