// The style rules of the editor's pieces, from the palette the desktop editor uses too.

// `texts` is what the core shares (web/core/TextsJson.h): a palette for a light background
// and one for a dark, each with a colour for each kind of piece it names. `scheme`: 'light' or
// 'dark', the page's background.
export function paletteCss(texts, scheme = 'light') {
  const palette = texts.palette[scheme];
  const tint = scheme === 'dark' ? texts.faultLineTintOnDark : texts.faultLineTint;
  return [
    ...texts.pieceKinds.map((kind) => `.cm-editor .kt-${kind} { color: ${palette[kind]}; }`),
    `.cm-editor .kt-fault { text-decoration: wavy underline ${palette.fault}; ` +
      'text-decoration-skip-ink: none; }',
    `.cm-editor .cm-gutterElement.kt-fault-line { color: ${palette.fault}; }`,
    `.cm-editor .cm-line.kt-fault-line { background: ${tint}; }`,
  ].join('\n');
}
