// The single-line edit for UTF-16 text that does all its own work: the text
// lives in a global memory block that grows in 256-byte steps; painting,
// caret, selection, keys, mouse, clipboard and horizontal scrolling are its
// own; with EnableAccent a letter and a trigger key compose a Vietnamese
// letter through the code table's composer, and the focus switches the keyboard
// library's digit hook on. No undo.
#pragma once

#include <functional>
#include <string>

#include "controls/scheme/Control256.h"
#include "foundation/vietnamese/AccentComposer.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"

using TEditDrawBackground = std::function<void(TPersistent* sender, TCanvas* canvas)>;
// Scoped: the platform's TAlign has alLeft and alRight too.
enum class TYEditAlignment { alLeft, alCenter, alRight };

class TCustomEditW : public TCustomControl256 {
 public:
  explicit TCustomEditW(TComponent* owner);
  ~TCustomEditW() override;

  // The text block's characters, valid until the next change.
  const WCHAR* GetTextW() const { return text_; }
  int GetTextLenW() const;
  std::u16string TextW() const { return std::u16string(text_, std::size_t(GetTextLenW())); }
  // Copies text (null: empty); SelStart 0, no selection, no OnChange.
  void SetTextW(const WCHAR* text);
  // Replaces the selection, or inserts at the caret; no OnChange.
  void InsertText(const WCHAR* text);
  // The text block's size in bytes: 256 at first, always a multiple of 256.
  SIZE_T BlockSize() const { return blockSize_; }

  int SelStart() const { return selStart_; }
  // Within 0 to the length; the selection stays.
  void SetSelStart(int start);
  bool SelectionActive() const { return selActive_; }
  int SelFirst() const { return std::min(selAnchor_, selEnd_); }
  int SelLast() const { return std::max(selAnchor_, selEnd_); }

  int Margin() const { return margin_; }
  void SetMargin(int margin);
  // The client width that shows the whole text from its first character,
  // the caret after it: no narrower, or the text scrolls.
  int WholeTextClientWidth() { return WidthOf(0, GetTextLenW()) + 2 * margin_; }
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool ctl3D);
  bool OwnerDrawBackground() const { return ownerDrawBackground_; }
  void SetOwnerDrawBackground(bool ownerDraw) { ownerDrawBackground_ = ownerDraw; }
  TYEditAlignment Alignment() const { return alignment_; }
  void SetAlignment(TYEditAlignment alignment);
  // 0: no limit.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength) { maxLength_ = maxLength; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);
  bool FlatShadow() const { return flatShadow_; }
  void SetFlatShadow(bool flatShadow);
  bool EnableAccent() const { return enableAccent_; }
  void SetEnableAccent(bool enable) { enableAccent_ = enable; }

  void CopyToClipboard();
  void PasteFromClipboard();

  TNotifyEvent OnChange;
  TEditDrawBackground OnDrawBackground;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  virtual void Change();

 private:
  // Text storage; false when the block cannot grow (the text stays).
  bool Grow(int count);
  bool InsertAt(int index, const WCHAR* chars, int count);
  void DeleteRange(int first, int last);
  void DeleteSelection();
  // Alignment offset for a text width; the caret's is 2 further left at alRight.
  int AlignOffset(int textWidth, bool forCaret);
  int WidthOf(int from, int count);
  void ScrollToCaret();
  void PlaceCaret();
  void ShowCaretOnce();
  void HideCaretOnce();
  void CaretFromX(int x);
  void ClearSelection();
  void ExtendSelection(int target);
  int WordStartBefore(int index) const;
  int WordEndAfter(int index) const;
  // A caret, clipboard or delete key acts; false for any other key.
  bool EditingKeyDown(TMessage& message);
  void CharTyped(TMessage& message);
  void TypeChar(WCHAR c);
  void PutComposition(const TComposition& composed, TMessage& message);
  void DrawBorder();
  void FocusChanged(TMessage& message, bool focused);
  void MouseMessage(TMessage& message);

  HGLOBAL block_ = 0;
  WCHAR* text_ = nullptr;
  SIZE_T blockSize_ = 0;
  int selStart_ = 0;
  bool selActive_ = false;
  int selAnchor_ = 0;
  int selEnd_ = 0;
  int caretOffset_ = 0;
  int scrollOffset_ = 0;
  int scrollStep_ = 16;
  bool caretCreated_ = false;
  bool caretShown_ = false;
  bool mouseSelecting_ = false;
  // A caret move or click ends any composition in progress.
  TAccentComposer composer_;
  bool keypadDigit_ = false;
  int margin_ = 4;
  TBorderStyle borderStyle_ = bsSingle;
  bool ctl3D_ = true;
  bool ownerDrawBackground_ = false;
  TYEditAlignment alignment_ = TYEditAlignment::alLeft;
  int maxLength_ = 0;
  bool readOnly_ = false;
  bool flat_ = false;
  bool flatShadow_ = false;
  bool enableAccent_ = false;
};

// The published form, placed on dialogs, the wide combo's edit part and
// the base of the exercises' answer field.
class TYEditW : public TCustomEditW {
 public:
  using TCustomEditW::TCustomEditW;
};
