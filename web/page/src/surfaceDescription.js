// The picture on the surface in words, for a learner who cannot see it: the core's text
// alternative of the pass on show, one paragraph a sentence, as the canvas's fallback content,
// which a screen reader reads in place of the picture, and in a polite live region, which tells
// a new picture without the reader going there. Nothing changes when the words stay the same,
// so a redraw of the same picture is not told again, and the live region changes only the
// sentences that differ, so an edit of one line tells that line, not the whole picture again.
export class SurfaceDescription {
  constructor(canvas, region) {
    this.canvas = canvas;
    this.region = region;
    this.told = null;
  }

  // The sentences of the pass whose picture is on the surface.
  show(sentences) {
    const text = sentences.join('\n');
    if (text === this.told) return;
    this.told = text;
    this.canvas.replaceChildren(...sentences.map(paragraph));
    updateParagraphs(this.region, sentences);
  }
}

function paragraph(sentence) {
  const p = document.createElement('p');
  p.textContent = sentence;
  return p;
}

// Replaces the paragraphs of `parent` whose sentence changed, and no other.
function updateParagraphs(parent, sentences) {
  const kept = [...parent.children];
  sentences.forEach((sentence, i) => {
    if (kept[i]?.textContent === sentence) return;
    if (kept[i]) kept[i].replaceWith(paragraph(sentence));
    else parent.append(paragraph(sentence));
  });
  for (const extra of kept.slice(sentences.length)) extra.remove();
}
