// The form for a whole file: choose or drop a CSV file, pick waldci-batch's
// options, and download the same output the tool writes, with a progress
// bar while it runs.
import { startFileRun } from './file-run.js';

function methodChoice(method) {
  const label = document.createElement('label');
  label.className = 'choice';
  const box = document.createElement('input');
  box.type = 'checkbox';
  box.name = 'compare';
  box.value = method.name;
  const text = document.createElement('span');
  const name = document.createElement('code');
  name.textContent = method.name;
  text.append(`${method.title} (`, name, ')');
  label.append(box, text);
  return label;
}

// The options as PageFileOptions reads them, and what the output is.
function chosenOptions(form) {
  const checked = (name) =>
    [...form.querySelectorAll(`input[name="${name}"]:checked:not(:disabled)`)].map((box) => box.value);
  const lines = form.elements.output.value === 'lines';
  const words = [...(lines ? ['lines'] : checked('table-option')), ...checked('reading')];
  const methods = lines ? [] : checked('compare');
  if (methods.length > 0) words.push(`compare=${methods.join(',')}`);
  return lines
    ? { words: words.join(' '), type: 'text/plain', suffix: '-lines.txt' }
    : { words: words.join(' '), type: 'text/csv', suffix: '-waldci.csv' };
}

function outputName(fileName, suffix) {
  return fileName.replace(/\.[^.]*$/, '') + suffix;
}

function sizeText(bytes) {
  if (bytes < 1024) return `${bytes} bytes`;
  if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / (1024 * 1024)).toFixed(1)} MB`;
}

// `methods` gives the other methods to offer, [{ name, title }].
export function connectFileForm(form, methods) {
  const input = form.elements['file-input'];
  const dropZone = form.querySelector('.drop-zone');
  const tableOptions = form.querySelector('.table-options');
  const progress = document.getElementById('file-progress');
  const status = document.getElementById('file-status');
  const download = document.getElementById('file-download');
  const messages = document.getElementById('file-messages');
  methods.then((list) => form.querySelector('.compare-methods').append(...list.map(methodChoice)));

  let run = null;
  let outputUrl = null;

  const showOutputForm = () => {
    tableOptions.disabled = form.elements.output.value === 'lines';
  };
  for (const radio of form.elements.output) radio.addEventListener('change', showOutputForm);
  showOutputForm();

  function start(file) {
    run?.stop();
    if (outputUrl !== null) URL.revokeObjectURL(outputUrl);
    outputUrl = null;
    download.hidden = true;
    messages.hidden = true;
    progress.value = 0;
    progress.hidden = false;
    status.textContent = `Computing ${file.name}…`;
    const options = chosenOptions(form);
    const thisRun = startFileRun(file, options, (read, size) => {
      if (run === thisRun) progress.value = size === 0 ? 1 : read / size;
    });
    run = thisRun;
    thisRun.done.then(
      (result) => {
        if (run !== thisRun) return;
        run = null;
        progress.value = 1;
        messages.textContent = result.messages;
        messages.hidden = result.messages === '';
        if (result.status === 2) {
          progress.hidden = true;
          status.textContent = `${file.name} could not be computed:`;
          return;
        }
        // For measuring: the core's memory after the file, whatever its size.
        performance.mark('waldci-file-done', { detail: { coreBytes: result.coreBytes } });
        outputUrl = URL.createObjectURL(result.output);
        download.href = outputUrl;
        download.download = outputName(file.name, options.suffix);
        download.textContent = `Download ${download.download} (${sizeText(result.output.size)})`;
        download.hidden = false;
        status.textContent =
          result.status === 0
            ? `${file.name} is done.`
            : `${file.name} is done; some records were skipped, as listed below.`;
      },
      (error) => {
        if (run !== thisRun) return;
        run = null;
        progress.hidden = true;
        status.textContent = `${file.name} could not be computed: ${error.message}`;
      },
    );
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (input.files.length === 0) {
      status.textContent = 'Choose a CSV file first.';
      input.focus();
      return;
    }
    start(input.files[0]);
  });
  input.addEventListener('change', () => {
    if (input.files.length > 0) start(input.files[0]);
  });

  dropZone.addEventListener('dragover', (event) => {
    event.preventDefault();
    dropZone.classList.add('dragging');
  });
  dropZone.addEventListener('dragleave', () => dropZone.classList.remove('dragging'));
  dropZone.addEventListener('drop', (event) => {
    event.preventDefault();
    dropZone.classList.remove('dragging');
    if (event.dataTransfer.files.length === 0) return;
    input.files = event.dataTransfer.files;
    start(input.files[0]);
  });
}
