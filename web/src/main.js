// The page: the core compiled and instantiated once, the forms connected to
// it, and its entry point for scripts and tests, window.waldci.
import { Calculator } from './calculator.js';
import { compileCore, coreFactory } from './core-code.js';
import { instantiateCore } from './core-instance.js';
import { connectEntryForm } from './entry-form.js';
import { connectFileForm } from './file-form.js';
import { connectPlanForm } from './plan-form.js';
import { ResultView } from './result-view.js';

let calculator = null;
const ready = compileCore()
  .then((module) => instantiateCore(coreFactory(), module))
  .then((core) => {
    calculator = new Calculator(core);
    performance.mark('waldci-ready');
  });

// A calculation of the Calculator once the core is ready.
function whenReady(name) {
  return async (...entries) => {
    await ready;
    return calculator[name](...entries);
  };
}

// window.waldci.calculate(sampleSizeText, observedNumberText, level,
// { compare, alternative }), plan(margin, level, proportion, population) and
// coverage(sampleSizeText, level, { alternative, steps }) once
// window.waldci.ready has settled: see Calculator.
globalThis.waldci = Object.freeze({
  ready,
  calculate: (...entries) => calculator.calculate(...entries),
  plan: (...entries) => calculator.plan(...entries),
  coverage: (...entries) => calculator.coverage(...entries),
  methods: () => calculator.methods(),
});

connectEntryForm(
  document.getElementById('entry-form'),
  whenReady('calculate'),
  new ResultView(document.getElementById('result'), async (...entries) => {
    // Let the result be drawn before the coverage is worked out.
    await new Promise((resolve) => setTimeout(resolve));
    return whenReady('coverage')(...entries);
  }),
);
connectPlanForm(document.getElementById('plan-form'), whenReady('plan'));
connectFileForm(
  document.getElementById('file-form'),
  ready.then(() => calculator.methods()),
);
