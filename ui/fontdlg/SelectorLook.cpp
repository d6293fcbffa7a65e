/*
 * Holds the English captions and positions of the font selector and the helpers that turn a
 * caption and its place into a control. Each helper picks the UTF-16 or the 8-bit control class by
 * a flag, converts the UTF-8 caption only for the wide class, and returns the common base type.
 * Callers can therefore treat both kinds alike, and SetLabelText finds out the kind again at run
 * time.
 */
#include "ui/fontdlg/SelectorLook.h"

#include "controls/buttons/CheckBoxW.h"
#include "platform/base/TextEncodings.h"
#include "ui/buttons/PicButtonW.h"

// The order must match the struct's fields. The bare numbers 48, 208 and 53 are EffectsBevelLeft,
// StrikeColorLeft and ScaleWidth; an ampersand marks the access key of a caption.
const TFontSelectorLook kEnglishSelectorLook{
    false,
    {"&Fonts:", 4, 2, 31, 13},
    {"Font st&yle:", 225, 2, 52, 13},
    {"&Size:", 304, 2, 23, 13},
    {"Font &color:", 16, 134, 52, 13},
    {"&Underline style:", 124, 134, 75, 13},
    {"Underline color:", 272, 134, 75, 13},
    {"Effects", 4, 174, 38, 14},
    48,
    {"Stri&kethrough", 16, 190, 97, 17},
    {"Doub&le strikethrough", 16, 206, 121, 17},
    {"Superscrip&t", 16, 222, 77, 17},
    {"Subsc&ript", 16, 238, 65, 17},
    {"&Hot Link", 16, 254, 61, 17},
    {"Strike color:", 147, 191, 57, 13},
    208,
    {"Sha&dow", 144, 211, 73, 17},
    {"Color:", 160, 228, 29, 13},
    {"Offset:", 224, 228, 46, 14},
    {"Sc&ale:", 312, 195, 29, 13},
    53,
    "(None)",
    "This is a screen font. Don't use it for printing.",
    "This is a scalable font. It can be used on screen and printer.",
    "This font has an unknown type. Be careful of using it.",
};

namespace {

// The parent is also passed as the owner, so it frees the control.
template <class T>
T* Place(TWinControl* parent, const TCaptionPlace& place) {
  return PlaceControl<T>(parent, parent, place.Left, place.Top, place.Width, place.Height);
}

}  // namespace

TCustomLabel* AddCaptionLabel(TWinControl* parent, const TCaptionPlace& place, bool wide, bool autoSize) {
  TCustomLabel* label =
      wide ? static_cast<TCustomLabel*>(Place<TLabelW>(parent, place)) : Place<TLabel>(parent, place);
  // Set before the text, since an auto-sizing label would resize itself to the caption and lose
  // the place's size.
  label->SetAutoSize(autoSize);
  label->SetTransparent(true);
  SetLabelText(label, place.Caption);
  return label;
}

TLabelW* AddWideLabel(TWinControl* parent, const TCaptionPlace& place) {
  // The cast holds because wide is passed as true, which makes AddCaptionLabel create a TLabelW.
  return static_cast<TLabelW*>(AddCaptionLabel(parent, place, true, false));
}

void SetLabelText(TCustomLabel* label, const std::string& utf8) {
  // The 8-bit branch hands over the bytes unconverted.
  if (auto wide = dynamic_cast<TLabelW*>(label))
    wide->SetContent(Utf8ToUtf16(utf8));
  else
    label->SetCaption(utf8);
}

TPicButton* AddCaptionButton(TWinControl* parent, const TCaptionPlace& place, bool wide,
                             TModalResult result) {
  TPicButton* button;
  if (wide) {
    auto wideButton = Place<TPicButtonW>(parent, place);
    // Called while the pointer still has the wide type; the variable returned is the base class.
    wideButton->SetCaptionW(Utf8ToUtf16(place.Caption));
    button = wideButton;
  } else {
    button = Place<TPicButton>(parent, place);
    button->SetCaption(place.Caption);
  }
  button->SetModalResult(result);
  button->SetTabStop(true);
  return button;
}

TCheckBox256* AddCaptionCheck(TWinControl* parent, const TCaptionPlace& place, bool wide) {
  if (!wide) {
    auto box = Place<TCheckBox256>(parent, place);
    box->SetCaption(place.Caption);
    return box;
  }
  auto box = Place<TCheckboxW>(parent, place);
  box->SetCaptionW(Utf8ToUtf16(place.Caption));
  return box;
}
