// Bundles the page into one folder that works opened from disk (file://),
// where a browser loads no module script, no worker script file and no
// WebAssembly by fetch, and from any web server: index.html, waldci.css, and
// waldci.js, one classic script holding the page's modules, the file
// worker's code and emscripten's glue as text, and the core's WebAssembly
// compressed with gzip (the browser's DecompressionStream opens it).
//
// Usage: node bundle.mjs NODE_MODULES PAGE_DIR CORE_GLUE CORE_WASM
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const [nodeModules, pageDir, coreGlueFile, coreWasmFile] = process.argv.slice(2);
const esbuild = createRequire(path.join(path.resolve(nodeModules), 'bundle'))('esbuild');
const sources = path.dirname(fileURLToPath(import.meta.url));
// What the page needs: CSS :has() for the chosen level, DecompressionStream.
const target = ['chrome105', 'edge105', 'firefox121', 'safari16.4'];

// The modules named waldci:… are made here rather than read from src/.
function madeModules(modules) {
  return {
    name: 'waldci-made-modules',
    setup(build) {
      build.onResolve({ filter: /^waldci:/ }, ({ path: name }) => ({ path: name, namespace: 'waldci' }));
      build.onLoad({ filter: /.*/, namespace: 'waldci' }, ({ path: name }) => modules[name]());
    },
  };
}

const common = { bundle: true, format: 'iife', minify: true, legalComments: 'none', target };

const worker = await esbuild.build({
  ...common,
  entryPoints: [path.join(sources, 'src', 'file-worker.js')],
  write: false,
});
const glue = await esbuild.transform(await readFile(coreGlueFile, 'utf8'), { minify: true, target });
const wasm = gzipSync(await readFile(coreWasmFile), { level: 9 });

await mkdir(pageDir, { recursive: true });
await esbuild.build({
  ...common,
  entryPoints: [path.join(sources, 'src', 'main.js')],
  outfile: path.join(pageDir, 'waldci.js'),
  plugins: [
    madeModules({
      'waldci:core-glue': () => ({ contents: glue.code, loader: 'text' }),
      'waldci:core-wasm': () => ({ contents: wasm, loader: 'binary' }),
      'waldci:file-worker': () => ({ contents: worker.outputFiles[0].text, loader: 'text' }),
    }),
  ],
});
await esbuild.build({
  entryPoints: [path.join(sources, 'waldci.css')],
  outfile: path.join(pageDir, 'waldci.css'),
  minify: true,
  target,
});
// The page without its comments and with each run of blanks between words
// and tags as one, as the browser reads it anyway: it holds no <pre> text.
const page = await readFile(path.join(sources, 'index.html'), 'utf8');
await writeFile(
  path.join(pageDir, 'index.html'),
  page.replace(/<!--[\s\S]*?-->/g, '').replace(/\s+/g, ' '),
);
