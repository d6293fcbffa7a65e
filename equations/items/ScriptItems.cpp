#include "equations/items/ScriptItems.h"

#include <cctype>
#include <cstring>

#include "equations/drawing/EqDrawing.h"

namespace vxeq {

int ScriptSize(int size) { return RoundEven(size * 2.0 / 3.0); }

TScriptItem::TScriptItem() {
  FullSize = FontID.Size;
  FontID.Size = ScriptSize(FullSize);
  CreateRows(1);
}

void TScriptItem::SetFontID(const TEqFontID& font) {
  FontID = font;
  FullSize = font.Size;
  FontID.Size = ScriptSize(font.Size);
  GetRow(0)->SetFontID(FontID);
}

void TScriptItem::SetFontSize(int size) {
  FullSize = size;
  FontID.Size = ScriptSize(size);
  GetRow(0)->SetFontSize(FontID.Size);
}

void TScriptItem::SetBasePoint(int x, int y) {
  BaseX = x;
  BaseY = y;
  TEquation& row = *GetRow(0);
  row.Invalidate();
  row.SetBasePoint(x, RowBaseLine(y));
  CalcRegion();
}

void TScriptItem::CalcRegion() { Region = GetRow(0)->Region; }

void TScriptItem::Draw() { GetRow(0)->Paint(); }

namespace {

// Where the group that ends the text starts: the brackets balanced from
// its end, or the text's start when they never are.
std::size_t GroupStart(const std::string& text) {
  int depth = 0;
  std::size_t start = text.size();
  while (start > 0) {
    const char c = text[--start];
    if (c == ')' || c == ']' || c == '}') ++depth;
    if (c == '(' || c == '[' || c == '{') --depth;
    if (depth == 0) break;
  }
  return start;
}

}  // namespace

void TSimpleSuper::GetTextTo(std::string& text) const {
  if (text.empty()) return;
  const char last = char(std::toupper(static_cast<unsigned char>(text.back())));
  std::size_t start = 0;
  if (last >= 'A' && last <= 'Z') {
    start = text.size() - 1;
  } else if (last != 0 && std::strchr("()[]{}", last) != nullptr) {
    start = GroupStart(text);
  } else {
    return;
  }
  const std::string group = text.substr(start);
  text.erase(start);
  text += "^~" + group + "~";
  GetRow(0)->GetTextTo(text);
  text += "~";
}

// Raised by half the script's own upper height.
int TSimpleSuper::RowBaseLine(int y) { return y - GetRow(0)->GetAboveHeight() / 2; }

// The script's top lies the descent of the full-size font above the base
// line.
int TSimpleSub::RowBaseLine(int y) {
  int descent = 0;
  if (Canvas() != 0) {
    const TOwnedFont font =
        CreateEqFont(Canvas(), FontID.Name, FullSize, FontID.Bold, FontID.Italic, FontID.Underline);
    descent = FontDescent(Canvas(), font.get());
  }
  return y + GetRow(0)->GetAboveHeight() - descent;
}

}  // namespace vxeq
