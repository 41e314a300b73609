// A run of waldci-batch's engine on a file, off the page's main thread: each
// run in a worker of its own, started from a Blob (a page opened from disk
// may start no worker from a file), with the core's compiled module handed
// over rather than compiled again.
import workerSource from 'waldci:file-worker';
import { coreGlueSource, compileCore } from './core-code.js';

let workerUrl;

// Runs on `file` with `options` ({ words, type }: as PageFileOptions reads
// them, and the output's media type), calling onProgress(read, size).
// Returns { done, stop }: done gives { status, messages, output, coreBytes }
// (output a Blob; coreBytes the size the core's memory reached) or fails
// with the reason; stop ends the run.
export function startFileRun(file, options, onProgress) {
  workerUrl ??= URL.createObjectURL(
    new Blob([coreGlueSource, '\n', workerSource], { type: 'text/javascript' }),
  );
  const worker = new Worker(workerUrl);
  const done = new Promise((resolve, reject) => {
    worker.onmessage = ({ data }) => {
      if (data.type === 'progress') {
        onProgress(data.read, data.size);
        return;
      }
      worker.terminate();
      if (data.type === 'done') {
        resolve(data);
      } else {
        reject(new Error(data.message));
      }
    };
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      reject(new Error(event.message || 'the worker stopped'));
    };
  });
  compileCore().then((module) => worker.postMessage({ module, file, options }));
  return { done, stop: () => worker.terminate() };
}
