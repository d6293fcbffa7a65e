// The 8-bit edit in which Vietnamese (or accented Western) text is typed
// with the digit keys: a letter followed by 1 to 9 becomes the accented
// letter the keyboard library composes in the mode's code; a digit key
// that makes none after a letter is dropped. While it has the focus the
// library's keyboard hook is on, so main-keyboard digits arrive marked.
// The window shows the text's bytes as the letters of the mode's code.
#pragma once

#include "controls/std/Edit256.h"
#include "foundation/vietnamese/AccentComposer.h"

enum TVietKeyType { evNormal, evVietnamese, evInternational };

// The code of the text typed in a mode: the Vietnamese font code, else the
// ANSI code page.
const TTextCodec& TextCodecOf(TVietKeyType keyType);

class TVietEdit final : public TEdit256 {
 public:
  explicit TVietEdit(TComponent* owner);

  TVietKeyType KeyType() const { return keyType_; }
  void SetKeyType(TVietKeyType keyType);
  // Handed to the keyboard hook on focus; composition only while set.
  bool VietTyping() const { return vietTyping_; }
  // The last character typed, in the edit's code; 0 when no composition
  // can follow.
  BYTE PrevChar() const { return CodeOf(composer_.Previous()); }

  void Dispatch(TMessage& message) override;

 private:
  void KeyDownMessage(TMessage& message);
  void CharMessage(TMessage& message);
  // The letter the digit key makes of `letter` in the mode's code, 0 when
  // it makes none.
  WCHAR Composed(WCHAR letter, WCHAR key) const;
  // A typed character as a byte of the edit's code.
  BYTE CodeOf(WPARAM c) const;

  TVietKeyType keyType_ = evVietnamese;
  bool vietTyping_ = true;
  TAccentComposer composer_;
};
