// How good each interval really is: the coverage of each method at the
// entered sample size, against the true proportion from 0 to 100 %, one small
// picture for each method on the same scale with the nominal level dashed,
// as Brown, Cai and DasGupta (2001) drew them; each names its lowest and
// mean coverage, also for screen readers, and a table holds the numbers at
// every 5 %.
import { svg, textPixels } from './svg.js';

// Steps of the true proportion the pictures are drawn at, and every how
// many of them the table has a row.
export const kCoverageSteps = 1000;
const kTableEvery = 50;

function percentOfStep(k) {
  return (100 * k) / kCoverageSteps;
}

// The lowest coverage drawn, the same for every method so that they compare
// at a glance: twenty points below the level, where the normal interval's
// wobble shows; lower coverage is drawn on the bottom edge, and its panel's
// label says how low it goes.
function floorOf(nominal) {
  return Math.max(0, Math.floor((nominal - 20) / 5) * 5);
}

function panelPicture(method, nominal, width, font) {
  const height = 7 * font;
  const left = 3.2 * font;
  const right = 0.8 * font;
  const top = 0.6 * font;
  const bottom = 1.8 * font;
  const floor = floorOf(nominal);
  const x = (k) => left + ((width - left - right) * k) / kCoverageSteps;
  const y = (percent) => top + ((height - top - bottom) * (100 - Math.max(percent, floor))) / (100 - floor);
  const points = method.values.map((value, k) => `${x(k).toFixed(1)},${y(Number(value)).toFixed(1)}`);
  // The floor and the level always; 100 where it leaves room for the level's.
  const ticks = [floor, nominal];
  if (y(nominal) - y(100) > 1.2 * font) ticks.push(100);
  const yTicks = [...new Set(ticks)].map((tick) =>
    svg('text', { x: left - 0.3 * font, y: y(tick) + 0.35 * font, 'text-anchor': 'end', class: 'picture-tick' }, `${tick}`),
  );
  const xTicks = [0, kCoverageSteps / 2, kCoverageSteps].map((k) =>
    svg('text', { x: x(k), y: height - 0.3 * font, 'text-anchor': k === 0 ? 'start' : k === kCoverageSteps ? 'end' : 'middle', class: 'picture-tick' }, `${percentOfStep(k)} %`),
  );
  return svg(
    'svg',
    { width, height, viewBox: `0 0 ${width} ${height}`, class: 'picture-svg', 'aria-hidden': 'true' },
    svg('rect', { x: left, y: top, width: width - left - right, height: height - top - bottom, class: 'picture-frame' }),
    svg('line', { x1: left, x2: width - right, y1: y(nominal), y2: y(nominal), class: 'picture-nominal' }),
    svg('polyline', { points: points.join(' '), class: 'picture-curve' }),
    ...yTicks,
    ...xTicks,
  );
}

function panel(method, nominal, width, font) {
  const element = document.createElement('div');
  element.className = 'coverage-panel';
  const label = document.createElement('p');
  label.className = 'picture-label';
  if (method.why !== undefined) {
    label.textContent = `${method.title}: no coverage, as ${method.why}`;
    element.append(label);
    return element;
  }
  label.textContent = `${method.title}: lowest ${method.lowest} %, mean ${method.mean} %`;
  element.setAttribute('role', 'img');
  element.setAttribute(
    'aria-label',
    `${method.title}: coverage from ${method.lowest} % at its lowest, ${method.mean} % on average, ` +
      `against the nominal ${nominal} %`,
  );
  element.append(label, panelPicture(method, nominal, width, font));
  return element;
}

function fillTable(table, methods, caption) {
  const drawn = methods.filter((method) => method.why === undefined);
  table.querySelector('caption').textContent = caption;
  const head = document.createElement('tr');
  for (const text of ['True proportion (%)', ...drawn.map((method) => `${method.title} (%)`)]) {
    const cell = document.createElement('th');
    cell.scope = 'col';
    cell.textContent = text;
    head.append(cell);
  }
  table.querySelector('thead').replaceChildren(head);
  const rows = [];
  for (let k = 0; k <= kCoverageSteps; k += kTableEvery) {
    const row = document.createElement('tr');
    const proportion = document.createElement('th');
    proportion.scope = 'row';
    proportion.textContent = `${percentOfStep(k)}`;
    row.append(proportion);
    for (const method of drawn) {
      const cell = document.createElement('td');
      cell.textContent = method.values[k];
      row.append(cell);
    }
    rows.push(row);
  }
  table.querySelector('tbody').replaceChildren(...rows);
}

// Draws the coverage `coverage` (Calculator.coverage) for the sample size
// and level as entered into `figure`.
export function drawCoverage(figure, coverage, { sampleSize, level, oneSided }) {
  const caption = figure.querySelector('figcaption');
  const why = figure.querySelector('.coverage-why');
  const panels = figure.querySelector('.coverage-panels');
  const sides = oneSided ? 'one-sided ' : '';
  caption.textContent =
    `How often each method's ${sides}interval holds the true proportion, at a sample size of ` +
    `${sampleSize.trim()} and ${level} %, for every true proportion from 0 to 100 % in steps of ` +
    `${percentOfStep(1)} % (the dashed line: ${level} %; anything below ${floorOf(Number(level))} % ` +
    'on the bottom edge)';
  why.textContent = coverage.why === '' ? '' : `No coverage: ${coverage.why}`;
  why.hidden = coverage.why === '';
  figure.querySelector('details').hidden = coverage.why !== '';
  if (coverage.why !== '') {
    panels.replaceChildren();
    return;
  }
  const width = Math.floor(panels.clientWidth);
  const font = textPixels(panels);
  const nominal = Number(level);
  panels.replaceChildren(...coverage.methods.map((method) => panel(method, nominal, width, font)));
  fillTable(figure.querySelector('.coverage-table'), coverage.methods,
    `Coverage in percent at a sample size of ${sampleSize.trim()} and ${level} %`);
}
