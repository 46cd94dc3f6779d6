#pragma once

namespace konturin::script {

// Whether Unicode counts the character as a letter (general category L). Only the Basic
// Multilingual Plane: the editors look at one UTF-16 unit at a time, and half of a surrogate
// pair is no letter to them.
bool IsLetter(char32_t c);

}  // namespace konturin::script
