// The style rules of the editor's pieces, from the palette the desktop editor uses too.

// On a light background, which the page's editor always has.
export function paletteCss(language) {
  const palette = language.palette.light;
  return [
    `.cm-editor .kt-keyword { color: ${palette.keyword}; }`,
    `.cm-editor .kt-colorWord { color: ${palette.colorWord}; }`,
    `.cm-editor .kt-number { color: ${palette.number}; }`,
    `.cm-editor .kt-comma { color: ${palette.comma}; }`,
    `.cm-editor .kt-comment { color: ${palette.comment}; }`,
    `.cm-editor .kt-fault { text-decoration: wavy underline ${palette.fault}; ` +
      'text-decoration-skip-ink: none; }',
    `.cm-editor .cm-gutterElement.kt-fault-line { color: ${palette.fault}; }`,
    `.cm-editor .cm-line.kt-fault-line { background: ${language.faultLineTint}; }`,
  ].join('\n');
}
