// The form for a sample-size plan: the margin, the expected proportion and
// the population, each fault explained next to its field in the core's
// words, and the answer in a status region that is spoken when it changes.
import { showProblem } from './field-problem.js';

const kEntries = ['margin', 'proportion', 'population'];

export function connectPlanForm(form, plan) {
  const fields = Object.fromEntries(kEntries.map((entry) => [entry, form.elements[`plan-${entry}`]]));
  const messages = Object.fromEntries(
    kEntries.map((entry) => [entry, document.getElementById(`plan-${entry}-problem`)]),
  );
  const answer = document.getElementById('plan-result');
  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    const level = form.elements['plan-level'].value;
    const result = await plan(fields.margin.value, level, fields.proportion.value, fields.population.value);
    for (const entry of kEntries) showProblem(fields[entry], messages[entry], result[entry]);
    if (result.sampleSize !== '') {
      answer.textContent = `Sample size needed: ${result.sampleSize}`;
    } else {
      answer.textContent = result.why === '' ? '' : `No sample size: ${result.why}`;
      const firstAtFault = kEntries.find((entry) => result[entry] !== '');
      if (firstAtFault) fields[firstAtFault].focus();
    }
  });
}
