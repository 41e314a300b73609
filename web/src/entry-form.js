// The form for one sample: its button and Enter in a field compute; every
// wrong entry is explained next to its field, the first one focused. Typing
// another level chooses it.
import { showProblem } from './field-problem.js';

// The level chosen: a tabled one's button, or the text of the other level.
function chosenLevel(form) {
  const level = form.elements.level.value;
  return level === 'other' ? form.elements['other-level'].value : level;
}

export function connectEntryForm(form, calculate, results) {
  const fields = {
    sampleSize: form.elements['sample-size'],
    observedNumber: form.elements['observed-number'],
    level: form.elements['other-level'],
  };
  const messages = {
    sampleSize: document.getElementById('sample-size-problem'),
    observedNumber: document.getElementById('observed-number-problem'),
    level: document.getElementById('other-level-problem'),
  };
  fields.level.addEventListener('input', () => {
    form.querySelector('input[name="level"][value="other"]').checked = true;
  });
  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    const entries = {
      sampleSize: fields.sampleSize.value,
      level: chosenLevel(form),
      alternative: form.elements.alternative.value,
    };
    const result = await calculate(entries.sampleSize, fields.observedNumber.value, entries.level, {
      compare: form.elements['show-compare'].checked,
      alternative: entries.alternative,
    });
    for (const entry of ['sampleSize', 'observedNumber', 'level']) {
      showProblem(fields[entry], messages[entry], result[entry]);
    }
    if (result.lines.length > 0 || result.whyNoLines !== '') {
      results.show(result, entries);
      return;
    }
    results.clear();
    const firstAtFault = ['level', 'sampleSize', 'observedNumber'].find((entry) => result[entry] !== '');
    fields[firstAtFault ?? 'sampleSize'].focus();
  });
}
