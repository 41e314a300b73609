// The intervals of one sample on one scale from 0 to 100 %: a bar for each
// method from its lower to its upper bound with the sample proportion marked
// on it, under its name in the page's own text, so that the names wrap and
// read at the page's size from 320 pixels up; one text alternative says
// every number.
import { svg, textPixels } from './svg.js';

const kTicks = [0, 25, 50, 75, 100];

// The methods with bounds: the normal interval's first, where there is one.
function intervals(result) {
  const rows = result.normal ? [{ title: 'Normal approximation (the lines)', ...result.normal }] : [];
  return rows.concat(result.compare.filter((method) => method.why === undefined));
}

function describe(rows, proportion) {
  const each = rows.map((row) => `${row.title} from ${row.lower} to ${row.upper} %`);
  return `The intervals on a scale from 0 to 100 %, the sample proportion ${proportion} % marked: ${each.join('; ')}.`;
}

// The horizontal place of a percentage in a drawing `width` pixels wide,
// with room for half a tick label at each end.
function scale(width, font) {
  const margin = 1.2 * font;
  return (percent) => margin + ((width - 2 * margin) * Math.min(Math.max(percent, 0), 100)) / 100;
}

function bar(row, estimate, width, font) {
  const x = scale(width, font);
  const height = 1.4 * font;
  const middle = height / 2;
  const lower = Number(row.lower);
  const upper = Number(row.upper);
  return svg(
    'svg',
    { width, height, viewBox: `0 0 ${width} ${height}`, class: 'picture-svg', 'aria-hidden': 'true' },
    svg('line', { x1: x(0), x2: x(100), y1: middle, y2: middle, class: 'picture-scale' }),
    svg('line', { x1: x(lower), x2: x(upper), y1: middle, y2: middle, class: 'picture-bar' }),
    svg('line', { x1: x(lower), x2: x(lower), y1: 0.15 * height, y2: 0.85 * height, class: 'picture-bar' }),
    svg('line', { x1: x(upper), x2: x(upper), y1: 0.15 * height, y2: 0.85 * height, class: 'picture-bar' }),
    svg('circle', { cx: x(estimate), cy: middle, r: font / 3, class: 'picture-estimate' }),
  );
}

function axis(width, font) {
  const x = scale(width, font);
  const height = 1.8 * font;
  const ticks = kTicks.map((tick) =>
    svg('text', { x: x(tick), y: 1.5 * font, 'text-anchor': 'middle', class: 'picture-tick' }, `${tick} %`),
  );
  return svg(
    'svg',
    { width, height, viewBox: `0 0 ${width} ${height}`, class: 'picture-svg', 'aria-hidden': 'true' },
    svg('line', { x1: x(0), x2: x(100), y1: 0.2 * font, y2: 0.2 * font, class: 'picture-axis' }),
    ...kTicks.map((tick) => svg('line', { x1: x(tick), x2: x(tick), y1: 0, y2: 0.45 * font, class: 'picture-axis' })),
    ...ticks,
  );
}

// Draws the picture into `place`, at its width; false where there is
// nothing to draw.
export function drawIntervals(place, result) {
  const rows = intervals(result);
  if (rows.length === 0 || result.proportion === '') return false;
  const width = Math.floor(place.clientWidth);
  const font = textPixels(place);
  const estimate = Number(result.proportion);
  const picture = document.createElement('div');
  picture.setAttribute('role', 'img');
  picture.setAttribute('aria-label', describe(rows, result.proportion));
  for (const row of rows) {
    const label = document.createElement('p');
    label.className = 'picture-label';
    label.textContent = `${row.title}: ${row.lower} to ${row.upper} %`;
    picture.append(label, bar(row, estimate, width, font));
  }
  picture.append(axis(width, font));
  place.replaceChildren(picture);
  return true;
}
