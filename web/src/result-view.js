// The result of a calculation on the page: the five lines as the core wrote
// them, or why there are none, the note where the normal approximation is
// poor and what one-sided bounds mean, in a live region that is spoken as
// they appear; beside them the other methods' intervals, a picture of all
// the intervals on one scale, and the coverage of each method at the sample
// size, worked out after the rest is shown.
import { drawCoverage, kCoverageSteps } from './coverage-picture.js';
import { drawIntervals } from './interval-picture.js';

function cell(text) {
  const element = document.createElement('td');
  element.textContent = text;
  return element;
}

function showText(paragraph, text) {
  paragraph.querySelector('span').textContent = text;
  paragraph.hidden = text === '';
}

export class ResultView {
  #heading;
  #lines;
  #why;
  #note;
  #sides;
  #compare;
  #intervals;
  #coverage;
  #coverageOf;
  #shownCoverage = '';
  // What the pictures were drawn from, to draw them again at a new width.
  #drawn = null;
  #lastCoverage = null;

  // `coverageOf(sampleSize, level, options)` works out the coverage
  // (Calculator.coverage).
  constructor(region, coverageOf) {
    this.#heading = region.querySelector('.result-heading');
    this.#lines = region.querySelector('.result-lines');
    this.#why = region.querySelector('.result-why');
    this.#note = region.querySelector('.result-note');
    this.#sides = region.querySelector('.result-sides');
    this.#compare = region.querySelector('.result-compare');
    this.#intervals = region.querySelector('.interval-picture');
    this.#coverage = region.querySelector('.coverage-picture');
    this.#coverageOf = coverageOf;
    let width = region.clientWidth;
    new ResizeObserver(() => {
      if (region.clientWidth === width) return;
      width = region.clientWidth;
      this.#redraw();
    }).observe(region);
  }

  // Shows `result` (Calculator.calculate) of the entries { sampleSize,
  // level, alternative } as given.
  show(result, entries) {
    this.#heading.hidden = false;
    this.#lines.replaceChildren(
      ...result.lines.map((line) => {
        const element = document.createElement('p');
        element.textContent = line;
        return element;
      }),
    );
    showText(this.#why, result.whyNoLines);
    showText(this.#note, result.note);
    showText(this.#sides, result.oneSided);
    this.#showCompared(result.compare, result.levelShown);
    this.#drawn = { result, entries, coverage: null };
    this.#intervals.hidden = false;
    this.#intervals.hidden = !drawIntervals(this.#intervals.querySelector('.picture'), result);
    this.#showCoverage(result, entries);
  }

  // The pictures at the width their place has now.
  #redraw() {
    if (this.#drawn === null) return;
    const { result, entries, coverage } = this.#drawn;
    if (!this.#intervals.hidden) drawIntervals(this.#intervals.querySelector('.picture'), result);
    if (coverage && !this.#coverage.hidden) this.#drawCoverage(coverage, result, entries);
  }

  #drawCoverage(coverage, result, entries) {
    drawCoverage(this.#coverage, coverage, {
      sampleSize: entries.sampleSize,
      level: result.levelShown,
      oneSided: entries.alternative !== 'two-sided',
    });
  }

  clear() {
    this.#heading.hidden = true;
    this.#lines.replaceChildren();
    for (const part of [this.#why, this.#note, this.#sides, this.#compare, this.#intervals, this.#coverage]) {
      part.hidden = true;
    }
    this.#shownCoverage = '';
    this.#drawn = null;
  }

  #showCompared(methods, level) {
    this.#compare.hidden = methods.length === 0;
    this.#compare.querySelector('.compare-level').textContent = `${level} %`;
    this.#compare.querySelector('tbody').replaceChildren(
      ...methods.map((method) => {
        const row = document.createElement('tr');
        const name = document.createElement('th');
        name.scope = 'row';
        name.textContent = method.title;
        row.append(name);
        if (method.why === undefined) {
          row.append(cell(method.lower), cell(method.upper));
        } else {
          const why = cell(method.why);
          why.colSpan = 2;
          row.append(why);
        }
        return row;
      }),
    );
  }

  // The coverage at the sample size where the other methods take the
  // counts; worked out again only when the sample size, the level or the
  // sides change.
  async #showCoverage(result, entries) {
    if (result.proportion === '') {
      this.#coverage.hidden = true;
      this.#shownCoverage = '';
      return;
    }
    const key = [entries.sampleSize, result.levelShown, entries.alternative].join('\u001f');
    this.#coverage.hidden = false;
    if (key === this.#shownCoverage) {
      this.#drawn.coverage = this.#lastCoverage;
      return;
    }
    this.#shownCoverage = key;
    const coverage = await this.#coverageOf(entries.sampleSize, result.levelShown, {
      alternative: entries.alternative,
      steps: kCoverageSteps,
    });
    if (key !== this.#shownCoverage) return;
    this.#lastCoverage = coverage;
    if (this.#drawn) this.#drawn.coverage = coverage;
    this.#drawCoverage(coverage, result, entries);
  }
}
