// Equations are never cut and never scroll sideways: a <math> wider than the box it stands in
// is set in a smaller type until it fits, as a textbook sets a long line, and fitted again
// whenever its box changes width (a turned phone, zoom, a split view, a font that came late).
// The type is changed through the element's style object, which the pages' policy allows.

const boxes = new Set();
const widths = new WeakMap();
const observer =
  typeof ResizeObserver === 'function'
    ? new ResizeObserver((entries) => {
        for (const entry of entries) {
          const width = entry.target.clientWidth;
          if (widths.get(entry.target) !== width) fitInside(entry.target);
        }
      })
    : null;
if (typeof document !== 'undefined') document.fonts?.ready.then(() => boxes.forEach(fitInside));

// The block an equation is laid out in: its nearest ancestor whose width does not follow its
// content (not inline, and not an item of a flex or grid box, which is as wide as the equation).
function blockOf(math, within) {
  for (let node = math.parentElement; node && node !== within; node = node.parentElement) {
    const display = getComputedStyle(node).display;
    const parent = getComputedStyle(node.parentElement).display;
    if (!display.startsWith('inline') && display !== 'contents' && !/flex|grid/.test(parent)) return node;
  }
  return within;
}

function room(block) {
  const style = getComputedStyle(block);
  return block.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
}

function fitInside(box) {
  if (!box.isConnected) {
    boxes.delete(box);
    observer?.unobserve(box);
    return;
  }
  widths.set(box, box.clientWidth);
  const equations = [...box.querySelectorAll('math')];
  for (const math of equations) math.style.fontSize = '';
  if (box.clientWidth === 0) return; // hidden: fitted when it shows
  for (const math of equations) {
    const space = room(blockOf(math, box));
    let size = parseFloat(getComputedStyle(math).fontSize);
    // Type does not scale exactly with its size (hinting, rounding): a few smaller steps.
    for (let step = 0; step < 8; step++) {
      // A block <math> is as wide as its line, and its content overflows it.
      const width = Math.max(math.getBoundingClientRect().width, math.scrollWidth);
      if (width <= space || size < 1) break;
      size *= Math.min(0.97, space / width);
      math.style.fontSize = `${size.toFixed(2)}px`;
    }
  }
}

// Fits the equations inside `box` now and whenever it changes width; call again when its
// equations change.
export function fitEquations(box) {
  if (!boxes.has(box)) {
    boxes.add(box);
    observer?.observe(box);
  }
  fitInside(box);
}
