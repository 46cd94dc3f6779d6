// What the page asks the pass worker about the picture on show, each question once per
// picture: which line wrote each pixel (for the label, Ctrl+click and the highlight), and where
// the current point stands after a line (for the highlight's cross). The answers come from passes
// from the picture's own start, so they belong to the picture on the screen.
export class PictureQuestions {
  constructor(passes) {
    this.passes = passes;
    this.picture = null;
    this.recordAsked = false;
    this.pointAsked = 0;
    // The end's marks of a pass up to a line, by line, for the picture on show.
    this.points = new Map();
  }

  // `record`: the line behind each pixel is wanted; `pointAfter`: the current point after that
  // line (counted from 1; 0: none) is.
  ask(picture, { record, pointAfter }) {
    const { passes } = this;
    // A newer picture is on its way: the questions wait for it.
    if (!picture || passes.pending || !passes.canAsk(picture.request)) return;
    this.forOther(picture);
    if (record && !picture.lines && !this.recordAsked) {
      this.recordAsked = true;
      passes.ask('record', picture.request, { upto: picture.request.upto, record: true });
    }
    if (pointAfter && !this.points.has(pointAfter) && this.pointAsked !== pointAfter) {
      this.pointAsked = pointAfter;
      passes.ask('point', picture.request, { upto: pointAfter, record: false });
    }
  }

  // The marks after `line` of the picture on show, or null while they are not known.
  pointAfter(picture, line) {
    return this.picture === picture ? this.points.get(line) ?? null : null;
  }

  // Takes in an answer about `picture`; true when it is the picture's record of lines.
  take(answer, picture) {
    if (answer.failed || !picture || answer.id !== picture.id) return false;
    this.forOther(picture);
    if (answer.purpose === 'record') return true;
    this.points.set(answer.upto, answer.marks);
    return false;
  }

  forOther(picture) {
    if (this.picture === picture) return;
    this.picture = picture;
    this.recordAsked = false;
    this.pointAsked = 0;
    this.points = new Map();
  }
}
