// The page: the core compiled and instantiated once, the two forms connected
// to it, and its entry point for scripts and tests, window.waldci.
import { Calculator } from './calculator.js';
import { compileCore, coreFactory } from './core-code.js';
import { instantiateCore } from './core-instance.js';
import { connectEntryForm } from './entry-form.js';
import { connectFileForm } from './file-form.js';
import { ResultView } from './result-view.js';

let calculator = null;
const ready = compileCore()
  .then((module) => instantiateCore(coreFactory(), module))
  .then((core) => {
    calculator = new Calculator(core);
    performance.mark('waldci-ready');
  });

// window.waldci.calculate(sampleSizeText, observedNumberText, level,
// { compare }) once window.waldci.ready has settled: see Calculator.
globalThis.waldci = Object.freeze({
  ready,
  calculate: (...entries) => calculator.calculate(...entries),
  methods: () => calculator.methods(),
});

connectEntryForm(
  document.getElementById('entry-form'),
  async (...entries) => {
    await ready;
    return calculator.calculate(...entries);
  },
  new ResultView(document.getElementById('result')),
);
connectFileForm(
  document.getElementById('file-form'),
  ready.then(() => calculator.methods()),
);
