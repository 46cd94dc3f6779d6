// The style rules of the editor's pieces, from the palette the desktop editor uses too.

// On a light background, which the page's editor always has. `texts` is what the core shares
// (web/core/TextsJson.h): the palette holds a colour for each kind of piece it names.
export function paletteCss(texts) {
  const palette = texts.palette.light;
  return [
    ...texts.pieceKinds.map((kind) => `.cm-editor .kt-${kind} { color: ${palette[kind]}; }`),
    `.cm-editor .kt-fault { text-decoration: wavy underline ${palette.fault}; ` +
      'text-decoration-skip-ink: none; }',
    `.cm-editor .cm-gutterElement.kt-fault-line { color: ${palette.fault}; }`,
    `.cm-editor .cm-line.kt-fault-line { background: ${texts.faultLineTint}; }`,
  ].join('\n');
}
