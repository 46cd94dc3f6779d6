// The editor's font size under Ctrl+= / Ctrl+- / Ctrl+0 and Ctrl with the wheel, as in the
// desktop editor: whole steps within 6 to 48, one step a wheel notch.
const kSmallest = 6;
const kLargest = 48;
// Chromium and Firefox scroll about this many pixels a notch.
const kNotch = 100;

// `onChange()` after each change, for the editor to measure its lines again.
export function wireFontSize(pane, scroller, onChange) {
  const initial = parseFloat(getComputedStyle(scroller).fontSize);
  let size = initial;
  let wheelRemainder = 0;
  const setSize = (next) => {
    size = next;
    scroller.style.fontSize = `${size}px`;
    onChange();
  };
  const step = (steps) => setSize(Math.min(kLargest, Math.max(kSmallest, size + steps)));

  pane.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const larger = ['Equal', 'NumpadAdd'];
    const smaller = ['Minus', 'NumpadSubtract'];
    const first = ['Digit0', 'Numpad0'];
    if (larger.includes(event.code)) step(1);
    else if (smaller.includes(event.code)) step(-1);
    else if (first.includes(event.code)) setSize(initial);
    else return;
    event.preventDefault();
  });

  pane.addEventListener('wheel', (event) => {
    if (!event.ctrlKey) return;
    event.preventDefault();
    wheelRemainder -= event.deltaY;
    const notches = Math.trunc(wheelRemainder / kNotch);
    wheelRemainder -= notches * kNotch;
    if (notches !== 0) step(notches);
  }, { passive: false });
}
