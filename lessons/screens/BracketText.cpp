/*
 * Cuts a line at its parentheses and draws the pieces side by side, bracket pieces in a font and
 * colour of their own.
 */
#include "lessons/screens/BracketText.h"

namespace lessons {

std::vector<TTextPiece> SplitBracketText(const std::string& Text) {
  std::vector<TTextPiece> pieces;
  std::string piece;
  bool bracket = false;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c == '(' && !bracket) {
      if (!piece.empty()) pieces.push_back({piece, false});
      piece.assign(1, '(');
      bracket = true;
    } else if (c == ')' && bracket) {
      pieces.push_back({piece + ")", true});
      piece.clear();
      bracket = false;
      // Here "(a)(b)" gives "(a)" as a bracket piece and "(b)" as a plain one.
      if (i + 1 < Text.size()) piece += Text[++i];
    } else {
      piece += c;
    }
  }
  // An unclosed "(went" at the end still counts as a bracket piece.
  if (!piece.empty()) pieces.push_back({piece, bracket});
  return pieces;
}

void DrawBracketText(TCanvas& Canvas, int X, int Y, const std::string& BracketFont, const std::string& Text) {
  TFont plain;
  plain.Assign(Canvas.Font());
  for (const TTextPiece& piece : SplitBracketText(Text)) {
    if (piece.Bracket) {
      Canvas.Font()->SetName(BracketFont);
      Canvas.Font()->SetColor(clBlue);
    }
    Canvas.TextOut(X, Y, piece.Text);
    // Measured before the font is put back, as the width must be that of the font just used.
    X += Canvas.TextWidth(piece.Text);
    Canvas.Font()->Assign(&plain);
  }
}

}  // namespace lessons
