#!/usr/bin/env python3
"""Writes src/script/editor/UnicodeLetters.cpp: the ranges of the Basic Multilingual Plane that
Unicode counts as letters (general category L), from Python's own Unicode database.

    python3 scripts/unicode-letters.py > src/script/editor/UnicodeLetters.cpp
"""
import unicodedata

ranges = []
start = None
for code in range(0x10000):
    letter = unicodedata.category(chr(code)).startswith("L")
    if letter and start is None:
        start = code
    elif not letter and start is not None:
        ranges.append((start, code - 1))
        start = None
if start is not None:
    ranges.append((start, 0xFFFF))

rows = []
row = "   "
for first, last in ranges:
    cell = f" {{0x{first:04X}, 0x{last:04X}}},"
    if len(row) + len(cell) > 100:
        rows.append(row)
        row = "   "
    row += cell
rows.append(row)

print(f"""// Written by scripts/unicode-letters.py (Unicode {unicodedata.unidata_version}): run it again, do not edit.
#include "script/editor/UnicodeLetters.h"

#include <algorithm>
#include <iterator>

namespace konturin::script {{
namespace {{

struct LetterRange {{
  char32_t first;
  char32_t last;
}};

constexpr LetterRange kLetters[] = {{
{chr(10).join(rows)}
}};

}}  // namespace

bool IsLetter(char32_t c) {{
  const auto after = std::upper_bound(std::begin(kLetters), std::end(kLetters), c,
                                      [](char32_t v, const LetterRange& r) {{ return v < r.first; }});
  return after != std::begin(kLetters) && c <= std::prev(after)->last;
}}

}}  // namespace konturin::script""")
