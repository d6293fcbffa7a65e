#include "controls/std/VietEdit.h"

#include "foundation/vietnamese/SystemBinding.h"
#include "foundation/vietnamese/VietText.h"

namespace {

constexpr WPARAM kBackspace = 8;

bool IsComposingDigit(WPARAM c) { return c >= '1' && c <= '9'; }

// Digits, letters and the keypad and function-key range keep a composition
// going; every other key ends it.
bool KeepsComposition(WPARAM key) {
  return (key >= 0x31 && key <= 0x39) || (key >= 0x41 && key <= 0x5A) || (key >= 0x61 && key <= 0x7A);
}

}  // namespace

const TTextCodec& TextCodecOf(TVietKeyType keyType) {
  return keyType == evVietnamese ? VietTextCodec() : AnsiTextCodec();
}

TVietEdit::TVietEdit(TComponent* owner) : TEdit256(owner) { SetTextCodec(&TextCodecOf(keyType_)); }

void TVietEdit::SetKeyType(TVietKeyType keyType) {
  keyType_ = keyType;
  if (!HandleAllocated()) {
    SetTextCodec(&TextCodecOf(keyType));
    return;
  }
  // The same bytes shown as other letters, the caret where it was.
  const int start = SelStart(), length = SelLength();
  SetTextCodec(&TextCodecOf(keyType));
  SetSelStart(start);
  SetSelLength(length);
}

BYTE TVietEdit::Compose(BYTE digit) const {
  const BYTE key = BYTE(digit - '0');
  return keyType_ == evVietnamese ? SysVChar(key, prevChar_) : SysIntChar(key, prevChar_);
}

void TVietEdit::KeyDownMessage(TMessage& message) {
  if (!KeepsComposition(message.WParam)) prevChar_ = 0;
  TEdit256::Dispatch(message);
}

BYTE TVietEdit::CodeOf(WPARAM c) const {
  return c < 0x80 ? BYTE(c) : BYTE(TextCodec().Narrow(std::u16string(1, char16_t(c))).front());
}

void TVietEdit::CharMessage(TMessage& message) {
  message.Result = 0;
  BYTE typed = CodeOf(message.WParam);
  const bool composes =
      keyType_ != evNormal && IsComposingDigit(message.WParam) && prevChar_ != 0 && vietTyping_;
  if (!composes) {
    TEdit256::Dispatch(message);
  } else if (const BYTE composed = Compose(BYTE(message.WParam)); composed != 0) {
    Perform(WM_CHAR, kBackspace, 0);
    typed = composed;
    // The letter the byte stands for: the window takes characters, not bytes.
    message.WParam = TextCodec().Widen(std::string(1, char(composed))).front();
    message.LParam = 0;
    TEdit256::Dispatch(message);
  } else if (message.LParam == 0) {
    // A digit a program sent is typed; a key the user pressed is dropped.
    TEdit256::Dispatch(message);
  }
  prevChar_ = typed;
}

void TVietEdit::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_SETFOCUS:
      TEdit256::Dispatch(message);
      SysSetVietnameseKey(vietTyping_);
      return;
    case WM_KILLFOCUS:
      SysSetVietnameseKey(FALSE);
      TEdit256::Dispatch(message);
      return;
    case WM_KEYDOWN:
      KeyDownMessage(message);
      return;
    case WM_CHAR:
      CharMessage(message);
      return;
    default:
      TEdit256::Dispatch(message);
  }
}
