/*
 * Maps typed codes to typographic characters through a small table, choosing the opening or
 * closing form by the character before the caret, and finds the word's end before a typed break.
 */
#include "editor/editing/TypedChars.h"

namespace vxedit {

namespace {

struct TSubstitution {
  WCHAR Code;
  BYTE Keys;      // the modifiers that must be held
  WCHAR Opening;  // at the text's start or after an opening character
  WCHAR Closing;
};

constexpr TSubstitution kSubstitutions[] = {
    {34, 0, 0x201C, 0x201D},
    {39, 0, 0x2018, 0x2019},
    {31, kShiftKey | kCtrlKey, 0x2014, 0x2014},
    {31, kAltKey, 0x2013, 0x2013},
    {15, kShiftKey | kCtrlKey, 0x00B0, 0x00B0},
};

// After these a quote opens.
bool OpensQuote(WCHAR c) {
  switch (c) {
    case 9:
    case 10:
    case 13:
    case ' ':
    case ',':
    case '.':
    case ':':
    case '[':
    case ']':
    case '{':
    case '}':
      return true;
    default:
      return false;
  }
}

}  // namespace

WCHAR SubstituteTyped(WCHAR code, BYTE keys, const TEditorBuffer& buffer, DWORD caret) {
  for (const TSubstitution& row : kSubstitutions) {
    // Modifiers beyond those of the row do not matter and the first fitting row wins, so code 31
    // with Shift, Ctrl and Alt gives 0x2014.
    if (row.Code != code || (keys & row.Keys) != row.Keys) continue;
    return caret == 0 || OpensQuote(buffer.CharAt(caret - 1)) ? row.Opening : row.Closing;
  }
  return code;
}

LONG BreakCharPosition(const TEditorBuffer& buffer, DWORD caret, WCHAR code) {
  // Enter put in CR and LF, other breaks one character: after "one" the caret is at 5 or 4, and
  // both give 2.
  LONG position = LONG(caret) - (code == 13 ? 3 : 2);
  while (position > 0 && TEditorBuffer::IsWordSeparator(buffer.CharAt(DWORD(position)))) --position;
  return position < 0 ? 0 : position;
}

}  // namespace vxedit
