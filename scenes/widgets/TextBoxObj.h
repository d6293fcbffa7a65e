// The text box object (type 31): the pupil types an answer into it. The
// text is laid out in word-wrapped lines that never outgrow the box, a
// caret follows the edits, an OnKeyPress script may replace or swallow each
// typed character, and Equal checks the text against the expected answer
// (the object's Info). The text is 8-bit, in the Vietnamese font code.
#pragma once

#include <string>
#include <vector>

#include "scenes/core/AnimateObj.h"

class TDibFont;

namespace vxscene {

enum : BYTE { SOT_TEXT = 31 };

struct TTextBoxFields {
  TDibFont* Font = nullptr;  // resolved, not owned
  std::string FontName = "Times New Roman";
  std::int16_t Size = 14;
  BYTE Bold = 1, Italic = 0;
  COLORREF FontColor = 0;
  BYTE Outline = 0;
  COLORREF OutlineColor = 0xFFFFFF;
  BYTE Shadow = 0;
  COLORREF ShadowColor = 0;
  BYTE UseDibFont = 0;
  std::int16_t BorderSize = 1;
  COLORREF BorderColor = 0;
  BYTE Filled = 1;
  COLORREF Color = 0xFFFFFF;
  // 0 left, 1 centre, 2 right.
  std::int16_t Alignment = 0;
  BYTE OneChar = 0, UpperCase = 0, CaseSensitive = 0, IgnoreSigns = 1, English = 0;
  BYTE EnableEnterKey = 0, ReadOnly = 0;
};

class TDibTextObj final : public TAnimateObj, public TTextBoxFields {
 public:
  // The text holds at most this many characters.
  static constexpr std::size_t kMaxText = 255;

  // A laid-out line: the characters Text[Start, Start + Length).
  struct TTextLine {
    int Start = 0;
    int Length = 0;
  };

  TDibTextObj();

  std::int32_t CaretX = 0, CaretY = 0, CaretIndex = 0;
  // A line break is stored as LF then CR.
  std::string Text;
  std::int32_t MarchPhase = 0;
  std::vector<TTextLine> Lines{TTextLine{}};

  // The typed text matches the expected answer.
  bool Equal() const;
  int LineHeight();
  int TextWidth(const std::string& text);
  void SetText(const std::string& text);

  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override;
  void Prepare() override;
  void Refresh() override;
  bool MouseDown(int x, int y) override;
  void Focus() override;
  bool HitTest(int x, int y) const override;
  bool PixelTest(int x, int y) const override;
  RECT PixelArea() const override;
  void KeyDown(WORD key) override;
  void KeyPress(char key) override;
  void FontChanged() override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TDibTextObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void ResolveFont();
  HDC PreparedCanvas();
  int AreaWidth() const { return Width - 2 * BorderSize - 4; }
  int AreaHeight() const { return Height - 2 * BorderSize; }
  int LineWidth(const TTextLine& line);
  int AlignOffset(const TTextLine& line);
  int LineOf(int index) const;
  bool IsFocused() const;
  void PlaceCaret();
  void InsertAtCaret(const std::string& characters);
  void MoveToColumn(int line, int column);
  void DrawMarchingFrame();
};

// The English answer cleaner: blanks tidied, full stops and commas gone,
// colons made blanks, apostrophes made straight.
std::string CleanEnglishAnswer(const std::string& text);

}  // namespace vxscene
