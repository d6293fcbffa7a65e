// The text of an edit control without its window: the text, the selection
// (an anchor and the caret end), the length limit and one step of undo, as
// the platform's edit keeps it; and the breaking of the text into lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vxctl {

class EditBuffer final {
 public:
  static constexpr int kNoLimit = 0x7FFFFFFE;

  const std::u16string& Text() const { return text_; }
  int Length() const { return static_cast<int>(text_.size()); }
  // Replaces everything; the selection goes to the start and undo is emptied.
  void SetText(std::u16string text);

  int Anchor() const { return anchor_; }
  int Caret() const { return caret_; }
  int SelStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  int SelEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool HasSelection() const { return anchor_ != caret_; }
  std::u16string SelectedText() const;
  // Both ends are kept inside the text and off the middle of a line break.
  void Select(int anchor, int caret);

  int Limit() const { return limit_; }
  void SetLimit(int limit) { limit_ = limit > 0 ? limit : kNoLimit; }

  enum class Undo { kNone, kStep, kTyping };
  struct Replaced {
    bool changed = false;
    bool whole = true;  // false when the limit left some of the text out
  };
  // Puts `text` in place of the selection and the caret after it. With
  // `limited`, only what fits under the limit goes in. kTyping joins
  // characters typed one after another into one undo step.
  Replaced ReplaceSelection(std::u16string_view text, Undo undo, bool limited);
  bool CanUndo() const { return canUndo_; }
  // Swaps the text with the one before the last step; a second undo redoes it.
  bool UndoStep();
  void EmptyUndo() { canUndo_ = false; }

  // Character steps that treat a "\r\n" line break as one character.
  int Next(int pos) const;
  int Previous(int pos) const;
  // Ends of the word (or run of spaces) at `pos`.
  int WordStart(int pos) const;
  int WordEnd(int pos) const;

 private:
  int Clamp(int pos) const;

  std::u16string text_;
  int anchor_ = 0;
  int caret_ = 0;
  int limit_ = 32767;
  bool canUndo_ = false;
  std::u16string undoText_;
  int undoAnchor_ = 0;
  int undoCaret_ = 0;
  int typingEnd_ = -1;  // where the next typed character joins the last step
};

struct EditLine {
  int start = 0;
  int length = 0;  // without its line break
};

// Lines end at "\r\n" (or a lone "\n"); with a wrap width above 0, a line
// longer than it breaks after its last space that fits (or inside a word
// wider than the width). `width` measures a piece of text.
std::vector<EditLine> BreakLines(const std::u16string& text, int wrapWidth,
                                 const std::function<int(std::u16string_view)>& width);

}  // namespace vxctl
