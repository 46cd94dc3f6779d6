// The picture on the surface in words, for a learner who cannot see it: the core's text
// alternative of the pass on show, one paragraph a sentence, as the canvas's fallback content,
// which a screen reader reads in place of the picture, and in a polite live region, which tells
// a new picture without the reader going there. Both change only when the words do, so that a
// redraw of the same picture is not told again.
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
    this.canvas.replaceChildren(...paragraphs(sentences));
    this.region.replaceChildren(...paragraphs(sentences));
  }
}

function paragraphs(sentences) {
  return sentences.map((sentence) => {
    const p = document.createElement('p');
    p.textContent = sentence;
    return p;
  });
}
