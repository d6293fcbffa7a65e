#include "controls/std/VietEdit.h"

#include "foundation/vietnamese/SystemBinding.h"
#include "foundation/vietnamese/VietText.h"

namespace {

constexpr WPARAM kBackspace = 8;

// Digits, letters and the keypad and function-key range keep a composition
// going; every other key ends it.
bool KeepsComposition(WPARAM key) {
  return (key >= 0x31 && key <= 0x39) || (key >= 0x41 && key <= 0x5A) || (key >= 0x61 && key <= 0x7A);
}

bool IsDigitKey(WCHAR c) { return c >= u'1' && c <= u'9'; }

}  // namespace

const TTextCodec& TextCodecOf(TVietKeyType keyType) {
  return keyType == evVietnamese ? VietTextCodec() : AnsiTextCodec();
}

TVietEdit::TVietEdit(TComponent* owner)
    : TEdit256(owner), composer_([this](WCHAR letter, WCHAR key) { return Composed(letter, key); }) {
  SetTextCodec(&TextCodecOf(keyType_));
}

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

WCHAR TVietEdit::Composed(WCHAR letter, WCHAR key) const {
  const BYTE digit = BYTE(key - '0'), code = CodeOf(letter);
  const BYTE made = keyType_ == evVietnamese ? SysVChar(digit, code) : SysIntChar(digit, code);
  // The letter the byte stands for: the window takes characters, not bytes.
  return made == 0 ? 0 : TextCodec().Widen(std::string(1, char(made))).front();
}

void TVietEdit::KeyDownMessage(TMessage& message) {
  if (!KeepsComposition(message.WParam)) composer_.Forget();
  TEdit256::Dispatch(message);
}

BYTE TVietEdit::CodeOf(WPARAM c) const {
  return c < 0x80 ? BYTE(c) : BYTE(TextCodec().Narrow(std::u16string(1, char16_t(c))).front());
}

void TVietEdit::CharMessage(TMessage& message) {
  message.Result = 0;
  const WCHAR c = WCHAR(message.WParam);
  if (keyType_ == evNormal || !vietTyping_) {
    composer_.Typed(c);
    TEdit256::Dispatch(message);
    return;
  }
  const WCHAR letter = composer_.Previous();
  const std::optional<TComposition> composed =
      composer_.Compose(c, SelLength() == 0 ? std::size_t(SelStart()) : 0);
  if (composed) {
    // The Backspace takes the letter being composed away; it goes past
    // this edit's own handling, which would end the composition.
    TMessage backspace{WM_CHAR, kBackspace, 0, 0};
    TEdit256::Dispatch(backspace);
    message.WParam = composed->Text.front();
    message.LParam = 0;
  } else if (message.LParam != 0 && IsDigitKey(c) && letter != 0 && Composed(letter, c) == 0) {
    // A digit key that marks nothing is dropped (it still ends the
    // letter); a digit a program sends is typed.
    return;
  }
  TEdit256::Dispatch(message);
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
