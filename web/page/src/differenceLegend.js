// What the colours of the differences mean, from the core's legend (texts.differenceLegend):
// a swatch of each mark's colour and its words, beside the surface while the differences show.
export function fillDifferenceLegend(element, legend) {
  for (const { colour, meaning } of legend) {
    const entry = document.createElement('span');
    entry.className = 'kt-legend-entry';
    const swatch = document.createElement('span');
    swatch.className = 'kt-swatch';
    swatch.style.background = colour;
    entry.append(swatch, meaning);
    element.append(entry);
  }
}
