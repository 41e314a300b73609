// What is wrong with an entry, shown next to its field and tied to it for
// assistive technology: the field is marked invalid and described by the
// message (aria-describedby, set in the page).
export function showProblem(field, message, text) {
  message.textContent = text;
  message.hidden = text === '';
  if (text === '') {
    field.removeAttribute('aria-invalid');
  } else {
    field.setAttribute('aria-invalid', 'true');
  }
}
