// One calculation per call, through the core: the entry texts go in through
// its memory, one call computes, and its record comes back the same way
// (its layout is described in web/PageCalculation.h).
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

  // What the page shows for the two entry texts at a level of 90, 95 or 99:
  // { sampleSize, observedNumber } what is wrong with each ('' when
  // nothing), lines (the five result lines, or none), note (where the normal
  // approximation is poor, or ''), and compare: with { compare: true } and
  // computed lines, the other methods' intervals in percent,
  // [{ name, title, lower, upper } or { name, title, why }], else none.
  calculate(sampleSizeText, observedNumberText, level, { compare = false } = {}) {
    const core = this.#core;
    // UTF-8 takes at most three bytes for each UTF-16 unit.
    const room = 3 * (sampleSizeText.length + observedNumberText.length);
    const place = core._waldci_input(room);
    const memory = core.HEAPU8;
    const first = writeText(sampleSizeText, memory, place, room);
    const second = writeText(observedNumberText, memory, place + first, room - first);
    const length = core._waldci_calculate(first, second, level, compare ? 1 : 0);
    const fields = this.#record(length).split(kFieldEnd);
    return {
      sampleSize: fields[0],
      observedNumber: fields[1],
      lines: ended(fields[2], kItemEnd),
      note: fields[3],
      compare: ended(fields[4], kItemEnd).map(method),
    };
  }

  // The other methods, [{ name, title }], in the order they are listed.
  methods() {
    return ended(this.#record(this.#core._waldci_methods()), kItemEnd).map(method);
  }

  #record(length) {
    const at = this.#core._waldci_result();
    return decoder.decode(this.#core.HEAPU8.subarray(at, at + length));
  }
}
