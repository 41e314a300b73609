// The result of a calculation on the page: the five lines as the core wrote
// them and the note where the normal approximation is poor, in a live region
// that is spoken as they appear, and beside them the other methods'
// intervals.
export class ResultView {
  #heading;
  #lines;
  #note;
  #compare;

  constructor(region) {
    this.#heading = region.querySelector('.result-heading');
    this.#lines = region.querySelector('.result-lines');
    this.#note = region.querySelector('.result-note');
    this.#compare = region.querySelector('.result-compare');
  }

  show(result, level) {
    this.#heading.hidden = false;
    this.#lines.replaceChildren(
      ...result.lines.map((line) => {
        const element = document.createElement('p');
        element.textContent = line;
        return element;
      }),
    );
    this.#note.querySelector('.note-text').textContent = result.note;
    this.#note.hidden = result.note === '';
    this.#showCompared(result.compare, level);
  }

  clear() {
    this.#heading.hidden = true;
    this.#lines.replaceChildren();
    this.#note.hidden = true;
    this.#compare.hidden = true;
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
}

function cell(text) {
  const element = document.createElement('td');
  element.textContent = text;
  return element;
}
