// Making the pictures' SVG elements, and the size their text is drawn at.
const kSvg = 'http://www.w3.org/2000/svg';

// An SVG element with its attributes, and its children or text.
export function svg(name, attributes = {}, ...children) {
  const element = document.createElementNS(kSvg, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  element.append(...children);
  return element;
}

// The pixels of the page's text in `element`, so that a picture drawn at
// its true width writes at the size the page's text has, whatever the zoom
// or font settings: readable at 320 pixels as on a desktop.
export function textPixels(element) {
  return parseFloat(getComputedStyle(element).fontSize);
}
