// The form for one sample: its button and Enter in a field compute; every
// wrong entry is explained next to its field, the first one focused.
import { showProblem } from './field-problem.js';

export function connectEntryForm(form, calculate, results) {
  const fields = {
    sampleSize: form.elements['sample-size'],
    observedNumber: form.elements['observed-number'],
  };
  const messages = {
    sampleSize: document.getElementById('sample-size-problem'),
    observedNumber: document.getElementById('observed-number-problem'),
  };
  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    const level = Number(form.elements.level.value);
    const result = await calculate(fields.sampleSize.value, fields.observedNumber.value, level, {
      compare: form.elements['show-compare'].checked,
    });
    for (const entry of ['sampleSize', 'observedNumber']) {
      showProblem(fields[entry], messages[entry], result[entry]);
    }
    if (result.lines.length > 0) {
      results.show(result, level);
    } else {
      results.clear();
      (result.sampleSize !== '' ? fields.sampleSize : fields.observedNumber).focus();
    }
  });
}
