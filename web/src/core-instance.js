// An instance of the core from its compiled module. `hooks` become
// properties of the instance, where the core's imports find them (a file
// worker's readInput, writeOutput and flushOutput).
export function instantiateCore(createCore, module, hooks = {}) {
  return createCore({
    ...hooks,
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module));
      return {};
    },
  });
}
