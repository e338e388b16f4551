// The share right per day as an SVG line over a time axis: each day stands at its date, so a
// week away shows as a gap. Labelled (0, 50, 100 % and dates), with a title and a text
// description for screen readers, and in plain strokes that print in black and white.

const SVG = 'http://www.w3.org/2000/svg';
const WIDTH = 640;
const HEIGHT = 260;
const PLOT = { left: 56, right: WIDTH - 24, top: 16, bottom: HEIGHT - 48 };
const DAY = 24 * 60 * 60 * 1000;

function element(name, attributes = {}, text = null) {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
  if (text !== null) node.textContent = text;
  return node;
}

const share = (day) => (day.answers === 0 ? 0 : Math.round((100 * day.right) / day.answers));
// A day's date at noon UTC: whole days apart whatever the clocks did.
const timeOf = (day) => Date.parse(`${day.day}T12:00:00Z`);
const label = (day) => {
  const [, month, date] = day.split('-').map(Number);
  return `${month}月${date}日`;
};

// An <svg> for `days` ([{day: '2025-04-10', answers, right}], oldest first) of `title`.
export function shareChart(days, title) {
  const svg = element('svg', {
    viewBox: `0 0 ${WIDTH} ${HEIGHT}`,
    role: 'img',
    class: 'chart',
    'aria-labelledby': 'chart-title chart-description',
  });
  svg.append(element('title', { id: 'chart-title' }, title));
  const spoken = days.map((day) => `${label(day.day)} ${share(day)}%（${day.answers}問）`).join('、');
  svg.append(element('desc', { id: 'chart-description' }, spoken || '記録がありません'));

  for (const percent of [0, 50, 100]) {
    const y = PLOT.bottom - ((PLOT.bottom - PLOT.top) * percent) / 100;
    svg.append(element('line', { x1: PLOT.left, x2: PLOT.right, y1: y, y2: y, class: 'grid' }));
    svg.append(element('text', { x: PLOT.left - 8, y: y + 5, 'text-anchor': 'end', class: 'axis' }, `${percent}%`));
  }
  svg.append(element('text', { x: PLOT.left, y: HEIGHT - 6, class: 'axis' }, '日付'));
  if (days.length === 0) {
    svg.append(element('text', { x: (PLOT.left + PLOT.right) / 2, y: HEIGHT / 2, 'text-anchor': 'middle', class: 'axis' }, '記録がありません'));
    return svg;
  }
  const first = timeOf(days[0]);
  const last = timeOf(days[days.length - 1]);
  const span = Math.max(last - first, DAY);
  const x = (day) => (days.length === 1 ? (PLOT.left + PLOT.right) / 2 : PLOT.left + ((PLOT.right - PLOT.left) * (timeOf(day) - first)) / span);
  const y = (day) => PLOT.bottom - ((PLOT.bottom - PLOT.top) * share(day)) / 100;

  // Ticks: the first and last day, and at most four between, each on a day.
  const ticks = new Set([days[0], days[days.length - 1]]);
  const step = Math.max(1, Math.ceil(days.length / 5));
  for (let i = step; i < days.length - 1; i += step) ticks.add(days[i]);
  for (const day of ticks) {
    svg.append(element('line', { x1: x(day), x2: x(day), y1: PLOT.bottom, y2: PLOT.bottom + 6, class: 'tick' }));
    // The labels at either end of a time axis stand inside it, not centred past its edge.
    const anchor = days.length === 1 ? 'middle' : day === days[0] ? 'start' : day === days[days.length - 1] ? 'end' : 'middle';
    svg.append(element('text', { x: x(day), y: PLOT.bottom + 22, 'text-anchor': anchor, class: 'axis' }, label(day.day)));
  }
  svg.append(element('polyline', { points: days.map((day) => `${x(day)},${y(day)}`).join(' '), class: 'line' }));
  for (const day of days) {
    const dot = element('circle', { cx: x(day), cy: y(day), r: 5, class: 'dot' });
    dot.append(element('title', {}, `${label(day.day)} ${share(day)}%`));
    svg.append(dot);
  }
  return svg;
}
