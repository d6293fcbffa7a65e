/*
 * Holds, wraps, edits, checks and draws the text typed into a box. Keys, clicks and scripts change
 * Text and CaretIndex; Refresh then splits Text into Lines, cutting what does not fit, and
 * PlaceCaret turns the caret index into pixels. Lines holds only start and length within Text, so
 * a change to Text must be followed by Refresh before Lines is used again. In one-character mode
 * there is no caret: a key replaces the character and a moving dotted frame shows the focus. Equal
 * compares the text with the answer in Info.
 */
#include "scenes/widgets/TextBoxObj.h"

#include <algorithm>
#include <cctype>

#include "foundation/vietnamese/AnswerText.h"
#include "foundation/vietnamese/VietText.h"
#include "graphics/fonts/DibFont.h"
#include "platform/text/Text.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/windows/input/VirtualKeys.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneScripts.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/FieldTable.h"
#include "scenes/widgets/CanvasFont.h"
#include "scenes/widgets/DibFontObj.h"
#include "ui/halotext/HaloText.h"

namespace vxscene {

namespace {

// The space width when no font can measure one.
constexpr int kMissingFontSpace = 16;
// A line break in Text is LF followed by CR, in that order. Wrapping skips the LF and acts on the
// CR, and the editing code treats the pair as one step.
constexpr char LF = 10, CR = 13;

// Changes only a to z. Other bytes, accented letters among them, keep their case.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string text) {
  for (char& c : text) c = UpperAscii(c);
  return text;
}

bool IsBreakOrBlank(char c) { return c == ' ' || c == CR || c == LF; }

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The characters a line shows: its break is not measured or drawn.
std::string Shown(const std::string& text) {
  std::string shown;
  for (char c : text)
    if (c != LF && c != CR) shown += c;
  return shown;
}

// The text as a decimal integer when it is one, else 0.
std::int32_t DecimalValue(const std::string& text) {
  // The comparison gives 1 for a leading minus, so this counts the characters that must be digits.
  // Ten at most keeps std::stoll from overflowing, but ten digits can still exceed 32 bits, hence
  // the range test below: "2147483648" gives 0.
  const std::size_t digits = text.size() - (!text.empty() && text[0] == '-');
  if (digits == 0 || digits > 10) return 0;
  for (std::size_t i = text.size() - digits; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
  const long long value = std::stoll(text);
  return value < INT32_MIN || value > INT32_MAX ? 0 : std::int32_t(value);
}

}  // namespace

// Brings an English answer to a plain form, so that differences in blanks and punctuation count
// for less. Equal runs it on both the typed text and the expected one, so a change here affects
// both sides.
std::string CleanEnglishAnswer(const std::string& text) {
  std::string source = text;
  std::replace_if(
      source.begin(), source.end(), [](char c) { return c == CR || c == LF; }, ' ');
  source = Trimmed(source);
  std::string out;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    const bool last = i + 1 == source.size();
    const bool blankNext = !last && IsBreakOrBlank(source[i + 1]);
    switch (c) {
      case ' ':
        // Only the last blank of a run is written, since the earlier ones have a blank after them.
        if (!last && !blankNext) out += ' ';
        break;
      case '!':
      case ',':
      case '.':
        // The mark becomes a blank so that the words around it stay apart: "one.two" gives "one
        // two". At the end of the text it just goes.
        if (!last && (out.empty() || out.back() != ' ')) out += ' ';
        break;
      case '\'':
      case '\x92':
        // Byte 0x92 is the curly apostrophe in the Windows Latin code page; both forms become the
        // straight one.
        out += '\'';
        break;
      case ':':
      case ';':
        // A blank that follows will be written by its own case, so "a:b" and "a: b" both give "a
        // b".
        if (!last && !blankNext) out += ' ';
        break;
      default:
        out += c;
    }
  }
  // Joins a possessive to its word, one blank per pass: "John 's" becomes "John's".
  for (std::size_t at; (at = out.find(" 's")) != std::string::npos;) out.erase(at, 1);
  // Trimmed again because dropping a final mark can leave a blank behind, as in "Stop !".
  return Trimmed(out);
}

TDibTextObj::TDibTextObj() {
  TypeCode = SOT_TEXT;
  DibID = -1;
  AcceptKeys();
  // The user event is the key press script; KeyPress runs it before it uses the key.
  SetUserEventName("OnKeyPress");
}

void TDibTextObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TTextBoxFields>(*this, source);
  Text.clear();
  CaretIndex = CaretX = CaretY = 0;
  // A copy starts empty but still with one line, because the key handling indexes Lines without a
  // check.
  Lines = {TTextLine{}};
}

void TDibTextObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  // The order and width of these reads are the stored format, so a field added or moved here
  // shifts those after it. The typed text is not stored.
  stream.SoundName(FontName);
  Size = stream.I16();
  Bold = stream.U8();
  Italic = stream.U8();
  FontColor = stream.U32();
  UseDibFont = stream.U8();
  BorderSize = stream.I16();
  BorderColor = stream.U32();
  Filled = stream.U8();
  Color = stream.U32();
  Alignment = stream.I16();
  Outline = stream.U8();
  OutlineColor = stream.U32();
  Shadow = stream.U8();
  ShadowColor = stream.U32();
  CaseSensitive = stream.U8();
  IgnoreSigns = stream.U8();
  English = stream.U8();
  OneChar = stream.U8();
  UpperCase = stream.U8();
}

void TDibTextObj::ResolveFont() { Font = Scene ? ResolveSceneFont(*Scene, UseDibFont, FontName) : nullptr; }

void TDibTextObj::Prepare() {
  TAnimateObj::Prepare();
  ResolveFont();
}

void TDibTextObj::FontChanged() {
  Font = nullptr;
  // Another font changes widths and line height, so the text is wrapped again once the font is
  // found.
  ResolveFont();
  Refresh();
}

HDC TDibTextObj::PreparedCanvas() {
  // The canvas belongs to the scene, so the font is chosen again before each use instead of being
  // taken as still selected.
  return SelectCanvasFont(Scene, {FontName, Size, Bold != 0, Italic != 0});
}

// Gives 0 when there is no font or canvas, so callers that divide by it must test it first. The
// sample text has both tall and hanging letters.
int TDibTextObj::LineHeight() {
  if (UseDibFont) return Font ? Font->Header.TextHeight : 0;
  return PreparedCanvas() ? Scene->BackBitmap()->Canvas()->TextHeight("ABgh") : 0;
}

int TDibTextObj::TextWidth(const std::string& text) {
  if (text.empty()) return 0;
  if (UseDibFont) return Font ? Font->TextWidth(text.data(), LONG(text.size())) : 0;
  return PreparedCanvas() ? Scene->BackBitmap()->Canvas()->TextWidth(text) : 0;
}

// Wraps word by word. A word is measured when the blank, break or end after it is reached, and
// goes to a new line when it does not fit. With an area 100 wide, blanks of 10 and words of 60, 30
// and 40, the first two fill the line exactly (60 + 10 + 30) and the third starts the next. Text
// that would need a line below the area is cut from Text itself, so the box never holds more than
// it shows.
void TDibTextObj::Refresh() {
  Lines.clear();
  const int areaWidth = AreaWidth(), areaHeight = AreaHeight(), h = LineHeight();
  const int space = UseDibFont && !Font ? kMissingFontSpace : TextWidth(" ");
  int lineStart = 0, lineWidth = 0, wordStart = 0, top = 0;
  const auto noRoomBelow = [&] { return top + h + h > areaHeight; };
  const auto close = [&](int end) { Lines.push_back({lineStart, end - lineStart}); };
  // Runs one step past the end, where the '\0' closes the last line.
  for (int i = 0; i <= int(Text.size()); ++i) {
    const char c = i < int(Text.size()) ? Text[i] : '\0';
    if (c == LF) continue;
    const std::string word = Text.substr(wordStart, i - wordStart);
    const int wordWidth = TextWidth(word);
    if (c == ' ') {
      // The blank after the word is left out of the test, so a word may end right at the edge.
      if (lineWidth + wordWidth <= areaWidth) {
        lineWidth += wordWidth + space;
      } else {
        close(wordStart);
        if (noRoomBelow()) {
          // The word that found no room goes, with all that follows it. PlaceCaret then brings the
          // caret back inside the shortened text.
          Text.resize(wordStart);
          return PlaceCaret();
        }
        top += h;
        lineStart = wordStart;
        lineWidth = wordWidth + space;
      }
      wordStart = i + 1;
    } else if (c == CR) {
      if (noRoomBelow()) {
        // No room for the line the break would open: the break and what
        // follows it go, the word before it stays.
        Text.resize(i - 1);
        close(i - 1);
        return PlaceCaret();
      }
      // The line's length includes its break, so Shown has to strip it before measuring or
      // drawing.
      close(i + 1);
      top += h;
      lineStart = wordStart = i + 1;
      lineWidth = 0;
    } else if (c == '\0') {
      if (lineWidth + wordWidth <= areaWidth) {
        close(i);
      } else if (!noRoomBelow()) {
        close(wordStart);
        lineStart = wordStart;
        close(i);
      } else {
        // On the last possible line the final word is cut by characters, not dropped whole: it
        // shortens until what is left fits.
        int kept = i - wordStart;
        while (kept > 0 && lineWidth + TextWidth(Text.substr(wordStart, kept)) > areaWidth) --kept;
        Text.resize(wordStart + kept);
        close(int(Text.size()));
      }
    }
  }
  PlaceCaret();
}

int TDibTextObj::LineWidth(const TTextLine& line) {
  return TextWidth(Shown(Text.substr(line.Start, line.Length)));
}

int TDibTextObj::AlignOffset(const TTextLine& line) {
  if (Alignment == 1) return (AreaWidth() - LineWidth(line)) / 2;
  if (Alignment == 2) return AreaWidth() - LineWidth(line);
  return 0;
}

// Finds the last line that starts at or before the index, so an index where two lines meet belongs
// to the later one.
int TDibTextObj::LineOf(int index) const {
  int found = 0;
  for (int i = 0; i < int(Lines.size()); ++i)
    if (Lines[i].Start <= index) found = i;
  return found;
}

bool TDibTextObj::IsFocused() const { return Scene && Scene->FocusObject() == this; }

void TDibTextObj::PlaceCaret() {
  // Refresh may end with no lines; this keeps at least one, so that the lookup below is valid.
  if (Lines.empty()) Lines = {TTextLine{}};
  // Refresh may have cut the text to less than the old caret index.
  CaretIndex = std::clamp(CaretIndex, 0, int(Text.size()));
  const int line = LineOf(CaretIndex);
  const TTextLine& at = Lines[line];
  CaretX = TextWidth(Shown(Text.substr(at.Start, CaretIndex - at.Start))) + AlignOffset(at);
  CaretY = line * LineHeight();
  // The border and 2 more pixels are the same inset Draw gives the text, so the caret lines up
  // with the letters.
  if (Scene) Scene->PlaceCaret(*this, BorderSize + CaretX + 2, BorderSize + CaretY + 2);
}

// One-character mode keeps the first character only. Otherwise the text is cut at kMaxText and the
// caret goes to its end, which must happen before Refresh places it.
void TDibTextObj::SetText(const std::string& text) {
  if (OneChar) {
    Text = text.substr(0, 1);
  } else {
    Text = text.substr(0, kMaxText);
    CaretIndex = int(Text.size());
  }
  Refresh();
}

void TDibTextObj::InsertAtCaret(const std::string& characters) {
  // std::string::insert throws when the index is past the end; the clamp in PlaceCaret keeps it in
  // range between edits.
  Text.insert(std::size_t(CaretIndex), characters);
  CaretIndex += int(characters.size());
  while (CaretIndex < int(Text.size()) && Text[CaretIndex] == CR) ++CaretIndex;
  Refresh();
}

// The column counts characters, not pixels, and a shorter line limits it to its length. The line
// must exist; KeyDown checks that before it calls.
void TDibTextObj::MoveToColumn(int line, int column) {
  const TTextLine& to = Lines[line];
  int index = to.Start + std::min(column, to.Length);
  while (index > to.Start && index - to.Start >= to.Length && line + 1 < int(Lines.size()) &&
         (Text[index - 1] == CR || Text[index - 1] == LF))
    --index;
  CaretIndex = index;
}

void TDibTextObj::KeyDown(WORD key) {
  if (!Visible || !Active || OneChar) return;
  // KeyState is negative while the key is held.
  const bool ctrl = Scene && Scene->KeyState(VK_CONTROL) < 0;
  const int line = LineOf(CaretIndex);
  const TTextLine& at = Lines[line];
  const int size = int(Text.size());
  switch (key) {
    case VK_END:
      if (ctrl) {
        CaretIndex = size;
      } else {
        CaretIndex = at.Start + at.Length;
        // Steps back over the break, as an index behind it would already belong to the next line.
        while (CaretIndex > at.Start && (Text[CaretIndex - 1] == CR || Text[CaretIndex - 1] == LF))
          --CaretIndex;
      }
      break;
    case VK_HOME:
      CaretIndex = ctrl ? 0 : at.Start;
      break;
    case VK_LEFT:
      // After the step, a caret in front of a CR moves once more so that it does not stop inside a
      // break: from index 4 in "ab", LF, CR, "cd" it goes to 2.
      if (CaretIndex > 0) --CaretIndex;
      while (CaretIndex > 0 && Text[CaretIndex] == CR) --CaretIndex;
      break;
    case VK_RIGHT:
      if (CaretIndex < size) ++CaretIndex;
      while (CaretIndex < size && Text[CaretIndex] == CR) ++CaretIndex;
      break;
    case VK_UP:
      if (line > 0) MoveToColumn(line - 1, CaretIndex - at.Start);
      break;
    case VK_DOWN:
      if (line + 1 < int(Lines.size())) MoveToColumn(line + 1, CaretIndex - at.Start);
      break;
    case VK_DELETE:
      if (ReadOnly || CaretIndex >= size) return;
      // A break goes as a pair. The caret index stays, since the removed characters lay behind it.
      Text.erase(std::size_t(CaretIndex), Text[CaretIndex] == LF ? 2 : 1);
      return Refresh();
    default:
      return;
  }
  PlaceCaret();
}

void TDibTextObj::KeyPress(char key) {
  // Comes before the event, so a read-only box does not run the key script either.
  if (!Visible || ReadOnly) return;
  if (Scene && Scene->KeyState(VK_CONTROL) < 0) return;
  if (HasEvent(SEV_USER) && Scene) {
    // The script finds the key in EventValue1 and can replace it, so the value is read back. A 0
    // drops the key, because codes under 32 other than backspace and Enter insert nothing.
    Scene->EventValue1 = static_cast<unsigned char>(key);
    RunEvent(SEV_USER, SEV_KEYPRESS);
    key = char(Scene->EventValue1);
  }
  const unsigned char code = static_cast<unsigned char>(key);
  if (OneChar) {
    if (UpperCase) key = UpperAscii(key);
    if (code >= 32) SetText(std::string(1, key));
    return;
  }
  if (key == 8) {
    if (CaretIndex > 0) {
      // Behind a CR both characters of the break are removed, so no half break stays in the text.
      const int count = Text[CaretIndex - 1] == CR && CaretIndex >= 2 ? 2 : 1;
      Text.erase(std::size_t(CaretIndex - count), std::size_t(count));
      CaretIndex -= count;
      Refresh();
    }
  } else if (key == CR) {
    // A break is two characters: refused when they would not both fit.
    if (EnableEnterKey && Text.size() + 2 <= kMaxText) InsertAtCaret({LF, CR});
  } else if (code >= 32 && Text.size() < kMaxText) {
    InsertAtCaret(std::string(1, UpperCase ? UpperAscii(key) : key));
  }
  PlaceCaret();
}

bool TDibTextObj::MouseDown(int x, int y) {
  if (Visible && HitTest(x, y)) {
    Focus();
    if (!OneChar) {
      const int h = LineHeight();
      const int lx = x - XPos - BorderSize - 2, ly = y - YPos - BorderSize - 2;
      // Without a font there are no line positions to click between.
      const int line = h > 0 ? (ly + 2) / h : int(Lines.size());
      if (line < 0 || line >= int(Lines.size())) {
        CaretIndex = int(Text.size());
      } else {
        const TTextLine& at = Lines[line];
        const int target = lx - AlignOffset(at);
        int index = at.Start, sum = 0;
        bool reached = false;
        for (const int end = at.Start + at.Length; index < end && Text[index] != LF && Text[index] != CR;
             ++index) {
          sum += TextWidth(std::string(1, Text[index]));
          // The caret goes in front of the character under the pointer: with characters 10 wide
          // and a target of 25 the sums are 10, 20 and 30, so it stops at the third.
          if ((reached = sum >= target)) break;
        }
        CaretIndex = reached ? index : int(Text.size());
      }
      PlaceCaret();
    }
  }
  return TAnimateObj::MouseDown(x, y);
}

void TDibTextObj::Focus() {
  TAnimateObj::Focus();
  // One-character mode shows its focus with the dotted frame, so no caret is needed.
  if (OneChar) return;
  ShowCaret(LineHeight());
  PlaceCaret();
}

// Takes scene coordinates, while PixelTest takes them from the box's own corner.
bool TDibTextObj::HitTest(int x, int y) const {
  return x >= XPos && y >= YPos && x < XPos + Width && y < YPos + Height;
}

bool TDibTextObj::PixelTest(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }

// An empty box is never right. Unless case counts, both sides are raised to capitals first.
// Outside English mode the whole texts must match, after normalizing both when IgnoreSigns is set;
// in English mode one match among the accepted answers is enough, and IgnoreSigns is not used.
bool TDibTextObj::Equal() const {
  if (Text.empty()) return false;
  const std::string typed = CaseSensitive ? Text : UpperAscii(Text);
  const std::string answer = CaseSensitive ? Info.str() : UpperAscii(Info);
  if (!English) {
    std::u16string t = WidenVietText(typed), a = WidenVietText(answer);
    if (IgnoreSigns) {
      NormalizeAnswerText(t);
      NormalizeAnswerText(a);
    }
    return t == a;
  }
  const std::u16string cleaned = WidenVietText(CleanEnglishAnswer(typed));
  for (const std::u16string& alternative : AcceptedAnswers(WidenVietText(answer))) {
    // The cleaning works on narrow text, so each alternative is narrowed, cleaned like the typed
    // text and widened again.
    if (SameAnswerText(cleaned, WidenVietText(CleanEnglishAnswer(NarrowVietText(alternative))))) return true;
  }
  return false;
}

RECT TDibTextObj::PixelArea() const { return {0, 0, Width, Height}; }

void TDibTextObj::Step() {
  // Moves the frame only under the conditions in which Draw shows it.
  if (Visible && OneChar && IsFocused()) MarchPhase = MarchPhase <= 1 ? 5 : MarchPhase - 1;
}

void TDibTextObj::DrawMarchingFrame() {
  const int right = XPos + Width - 1, bottom = YPos + Height - 1;
  // Clockwise from the top left corner; every fifth dot, shifted by the phase, is left out.
  int dot = 0;
  const auto put = [this, &dot](int x, int y) {
    // The dot count runs on around the corners, so the gaps stay evenly spaced: phase 2 leaves out
    // dots 2, 7 and 12.
    if (dot++ % 5 != MarchPhase) Scene->BackBuffer()->PutPixel(x, y, 255);
  };
  // Each side stops short of the corner where the next one starts, so a corner is drawn and
  // counted once.
  for (int x = XPos; x < right; ++x) put(x, YPos);
  for (int y = YPos; y < bottom; ++y) put(right, y);
  for (int x = right; x > XPos; --x) put(x, bottom);
  for (int y = bottom; y > YPos; --y) put(XPos, y);
}

void TDibTextObj::Draw() {
  if (!Visible || !Scene || !Scene->BackBuffer()) return;
  TDibBaseObj* buffer = Scene->BackBuffer();
  const LONG right = XPos + Width - 1, bottom = YPos + Height - 1;
  // The fill comes first, so that the border and the text lie over it.
  if (Filled) buffer->BarMerge(XPos, YPos, right, bottom, Color, WORD(Opacity));
  if (BorderSize > 0)
    buffer->RectangleMerge(XPos, YPos, right, bottom, BorderSize, BorderColor, WORD(Opacity));
  // A negative BorderSize gives a line under the box instead of a frame, with its size made
  // positive: -3 passes 3.
  if (BorderSize < 0) buffer->LineEx(XPos, YPos + Height, right, YPos + Height, -BorderSize, BorderColor);
  const int h = LineHeight();
  const RECT box{XPos, YPos, XPos + Width, YPos + Height};
  if (UseDibFont) {
    if (Font) {
      // The font comes from the scene, so its colours and layers are set for this box before each
      // drawing.
      Font->TextColor = FontColor;
      Font->Color2 = OutlineColor;
      Font->Color3 = ShadowColor;
      Font->UseImage2 = Outline;
      Font->UseImage3 = Shadow;
      SetDibFontClipRect(box);
      if (OneChar) {
        Font->DrawTextEx(Text.data(), LONG(Text.size()), 1, buffer, box, WORD(Opacity));
      } else {
        for (int i = 0; i < int(Lines.size()); ++i) {
          const std::string shown = Shown(Text.substr(Lines[i].Start, Lines[i].Length));
          Font->WriteTextEx(shown.data(), LONG(shown.size()), buffer,
                            XPos + BorderSize + 2 + AlignOffset(Lines[i]), YPos + i * h + BorderSize + 2,
                            WORD(Opacity));
        }
      }
      // The clip rectangle is not tied to one font or call; left set, it would also cut text drawn
      // later elsewhere.
      ResetDibFontClipRect();
    }
  } else if (const HDC dc = PreparedCanvas()) {
    // Only the two values SetBkMode accepts are passed on; with another Opacity the canvas keeps
    // its mode.
    if (Opacity == TRANSPARENT || Opacity == OPAQUE) SetBkMode(dc, Opacity);
    const UINT align = Alignment == 1 ? DT_CENTER : Alignment == 2 ? DT_RIGHT : DT_LEFT;
    const int inset = BorderSize + 2;
    if (OneChar) {
      // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps a typed ampersand
      // from turning into an underline.
      DrawHaloText(dc, box, Text.c_str(), int(Text.size()), Shadow, Outline, FontColor, OutlineColor,
                   ShadowColor, DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_VCENTER);
    } else {
      for (int i = 0; i < int(Lines.size()); ++i) {
        const std::string shown = Shown(Text.substr(Lines[i].Start, Lines[i].Length));
        RECT rect{XPos + inset, YPos + i * h + inset, XPos + Width - inset, YPos + Height - inset};
        DrawHaloText(dc, rect, shown.c_str(), int(shown.size()), Shadow, Outline, FontColor, OutlineColor,
                     ShadowColor, DT_SINGLELINE | DT_NOPREFIX | align);
      }
    }
  }
  if (OneChar && IsFocused()) DrawMarchingFrame();
}

const TPropTable& TDibTextObj::PropertyRows() const {
  using R = TPropRowsOf<TDibTextObj>;
  // Rows that change which font is meant run this afterwards, so that Font follows the new name or
  // mode.
  constexpr auto kResolve = &TDibTextObj::ResolveFont;
  // Setting the text or the value goes through SetText, which limits and wraps it. The text width
  // row measures Info, not the typed text; the casts are there because measuring is not const.
  static const TPropRow kRows[] = {
      R::Row(
          PROP_TEXT, [](const TDibTextObj& o) { return PropText(o.Text); },
          [](TDibTextObj& o, const std::string& text) { o.SetText(text); }),
      R::Row(
          PROP_VALUE, [](const TDibTextObj& o) { return PropNumber(DecimalValue(o.Text)); },
          [](TDibTextObj& o, std::int32_t number) { o.SetText(std::to_string(number)); }),
      R::Row(PROP_EQUAL, [](const TDibTextObj& o) { return PropNumber(o.Equal() ? 1 : 0); }),
      R::Row(PROP_CHAR,
             [](const TDibTextObj& o) {
               // The cast keeps characters above 127 positive, so a script gets 128 to 255 for
               // them.
               return PropNumber(o.Text.empty() ? 0 : static_cast<unsigned char>(o.Text[0]));
             }),
      R::FieldThen<&TDibTextObj::FontName, kResolve>(PROP_FONTNAME),
      R::Field<&TDibTextObj::Size>(PROP_SIZE),
      R::Field<&TDibTextObj::Bold>(PROP_BOLD),
      R::Field<&TDibTextObj::Italic>(PROP_ITALIC),
      R::Field<&TDibTextObj::FontColor>(PROP_FONTCOLOR),
      R::Field<&TDibTextObj::Outline>(PROP_OUTLINE),
      R::Field<&TDibTextObj::OutlineColor>(PROP_OUTLINECOLOR),
      R::Field<&TDibTextObj::Shadow>(PROP_SHADOW),
      R::Field<&TDibTextObj::ShadowColor>(PROP_SHADOWCOLOR),
      R::FieldThen<&TDibTextObj::UseDibFont, kResolve>(PROP_USEDIBFONT),
      R::Field<&TDibTextObj::BorderSize>(PROP_BORDERSIZE),
      R::Field<&TDibTextObj::BorderColor>(PROP_BORDERCOLOR),
      R::Field<&TDibTextObj::Color>(PROP_COLOR),
      R::Field<&TDibTextObj::Alignment>(PROP_ALIGNMENT),
      R::Field<&TDibTextObj::OneChar>(PROP_ONECHAR),
      R::Field<&TDibTextObj::UpperCase>(PROP_UPPERCASE),
      R::Field<&TDibTextObj::CaseSensitive>(PROP_CASESENSITIVE),
      R::Field<&TDibTextObj::IgnoreSigns>(PROP_IGNORESIGNS),
      R::Field<&TDibTextObj::English>(PROP_ENGLISH),
      R::Row(PROP_TEXTWIDTH,
             [](const TDibTextObj& o) { return PropNumber(const_cast<TDibTextObj&>(o).TextWidth(o.Info)); }),
      R::Row(PROP_TEXTHEIGHT,
             [](const TDibTextObj& o) { return PropNumber(const_cast<TDibTextObj&>(o).LineHeight()); }),
      R::Field<&TDibTextObj::EnableEnterKey>(PROP_ENABLEENTERKEY),
      R::Field<&TDibTextObj::ReadOnly>(PROP_READONLY),
  };
  // Built once, on the first call, with the base object's rows joined to these.
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

}  // namespace vxscene
