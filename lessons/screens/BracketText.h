// One line of 8-bit text in which parts in parentheses are variants, drawn
// in a bracket font in blue: "learnt (learned)".
#pragma once

#include <string>
#include <vector>

#include "platform/vcl/graphics/GraphicsCanvas.h"

namespace lessons {

struct TTextPiece {
  std::string Text;
  bool Bracket = false;
};

// The pieces in order; a bracket piece holds both parentheses. The
// character right after a closing parenthesis is not examined, so a second
// variant written directly after one stays plain.
std::vector<TTextPiece> SplitBracketText(const std::string& Text);
// Plain pieces in the canvas's font and colour, bracket pieces in
// BracketFont (same size) in blue, one after another from X.
void DrawBracketText(TCanvas& Canvas, int X, int Y, const std::string& BracketFont, const std::string& Text);

}  // namespace lessons
