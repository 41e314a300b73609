// The core's calculations for the page, one call each: the texts go in
// through its memory, one call computes, and its record comes back the same
// way (the layouts are described in web/PageCalculation.h, PagePlan.h and
// PageCoverage.h).
const kFieldEnd = '\x1e';
const kItemEnd = '\x1d';
const kPartEnd = '\x1f';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The pieces of a text that each end by `end`.
function ended(text, end) {
  if (text === '') return [];
  const pieces = text.split(end);
  pieces.pop();
  return pieces;
}

function method(item) {
  const [name, title, lower, upper] = ended(item, kPartEnd);
  return upper === undefined ? { name, title, why: lower } : { name, title, lower, upper };
}

function coverageOf(item) {
  const [name, title, ...parts] = ended(item, kPartEnd);
  if (parts.length === 1) return { name, title, why: parts[0] };
  const [lowest, mean, ...values] = parts;
  return { name, title, lowest, mean, values };
}

// Writes the text at `at` in UTF-8 and returns the bytes written: ASCII byte
// by byte, which short entries need far more often and is quicker than
// encodeInto's call.
function writeText(text, memory, at, room) {
  for (let i = 0; i < text.length; i += 1) {
    const unit = text.charCodeAt(i);
    if (unit >= 0x80) return encoder.encodeInto(text, memory.subarray(at, at + room)).written;
    memory[at + i] = unit;
  }
  return text.length;
}

export class Calculator {
  #core;

  constructor(core) {
    this.#core = core;
  }

  // What the page shows for the two entry texts at a level (90, 95 or 99, or
  // any other as typed, such as '97.5'): { sampleSize, observedNumber } what
  // is wrong with each where no method can use them ('' when nothing), lines
  // (the five result lines, or none), note (where the normal approximation
  // is poor, or ''), compare (with { compare: true } and counts the other
  // methods take, their intervals in percent, [{ name, title, lower, upper }
  // or { name, title, why }], else none), level (what is wrong with the
  // level, or ''), levelShown (the level read, '97.5'), whyNoLines (why there
  // are no lines where the other methods have intervals), oneSided (with {
  // alternative: 'less' or 'greater' }, that their bounds are one-sided and
  // the lines are not), proportion (x / n in percent, or '') and normal
  // ({ lower, upper } as the lines show them, or null).
  calculate(sampleSizeText, observedNumberText, level, { compare = false, alternative = 'two-sided' } = {}) {
    const lengths = this.#write([sampleSizeText, observedNumberText, String(level), alternative]);
    const fields = this.#fields(
      this.#core._waldci_calculate(lengths[0], lengths[1], lengths[2], lengths[3], compare ? 1 : 0),
    );
    const normal = ended(fields[10], kPartEnd);
    return {
      sampleSize: fields[0],
      observedNumber: fields[1],
      lines: ended(fields[2], kItemEnd),
      note: fields[3],
      compare: ended(fields[4], kItemEnd).map(method),
      level: fields[5],
      levelShown: fields[6],
      whyNoLines: fields[7],
      oneSided: fields[8],
      proportion: fields[9],
      normal: normal.length === 2 ? { lower: normal[0], upper: normal[1] } : null,
    };
  }

  // The sample size a plan needs, from the margin and the proportion in
  // percent as typed, the level (90, 95 or 99) and the population ('' for
  // none): { margin, proportion, population } what is wrong with each ('' when
  // nothing), sampleSize (its digits, or '') and why (why there is none where
  // every value is right, or '').
  plan(marginText, level, proportionText, populationText) {
    const lengths = this.#write([marginText, String(level), proportionText, populationText]);
    const fields = this.#fields(this.#core._waldci_plan(...lengths));
    return {
      margin: fields[0],
      proportion: fields[1],
      population: fields[2],
      sampleSize: fields[3],
      why: fields[4],
    };
  }

  // The coverage of every method at the sample size as typed and a level,
  // for the true proportions k / steps, k = 0 to steps: { why } where the
  // sample size or the level gives none, else { why: '', methods: [{ name,
  // title, why } or { name, title, lowest, mean, values }] } in percent.
  coverage(sampleSizeText, level, { alternative = 'two-sided', steps = 1000 } = {}) {
    const lengths = this.#write([sampleSizeText, String(level), alternative]);
    const fields = this.#fields(this.#core._waldci_coverage(...lengths, steps));
    return { why: fields[0], methods: ended(fields[1], kItemEnd).map(coverageOf) };
  }

  // The other methods, [{ name, title }], in the order they are listed.
  methods() {
    return ended(this.#record(this.#core._waldci_methods()), kItemEnd).map(method);
  }

  // Writes the texts one after another into the core's input place and
  // returns the bytes each took.
  #write(texts) {
    const core = this.#core;
    // UTF-8 takes at most three bytes for each UTF-16 unit.
    let room = 0;
    for (const text of texts) room += 3 * text.length;
    let at = core._waldci_input(room);
    const memory = core.HEAPU8;
    const lengths = new Array(texts.length);
    for (let i = 0; i < texts.length; i += 1) {
      lengths[i] = writeText(texts[i], memory, at, room);
      at += lengths[i];
      room -= lengths[i];
    }
    return lengths;
  }

  #fields(length) {
    return this.#record(length).split(kFieldEnd);
  }

  #record(length) {
    const at = this.#core._waldci_result();
    return decoder.decode(this.#core.HEAPU8.subarray(at, at + length));
  }
}
