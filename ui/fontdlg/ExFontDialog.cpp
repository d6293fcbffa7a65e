/*
 * Keeps a font record, its point size and the colour settings between runs, and lends them to a
 * selector form that lives for one Execute. The form edits its own copy, which comes back only
 * when it closes with mrOk. A palette may arrive as a bare handle, through a palette object or
 * with a colour scheme message, and each of these paths ends in SetPaletteHandle.
 */
#include "ui/fontdlg/ExFontDialog.h"

#include <algorithm>
#include <memory>

#include "platform/text/Text.h"

TExFontDialog::TExFontDialog(TComponent* owner) : TComponent(owner) { ResetFont(); }

void TExFontDialog::ResetFont() {
  rec_ = DefaultExLogFont();
  rec_.LogFont.lfHeight = FontHeightOfPoints(fontSize_);
  rec_.LogFont.lfCharSet = DEFAULT_CHARSET;
}

void TExFontDialog::SetFontSize(LONG points) {
  // A request for 200 points is held to 128, which makes the height -171.
  fontSize_ = std::min(points, TFontSelector::kMaxPoints);
  rec_.LogFont.lfHeight = FontHeightOfPoints(fontSize_);
}

void TExFontDialog::SetPalette(TPaletteObj* palette) {
  palette_ = palette;
  // Asks the palette object to report its destruction, so that Notification can drop the pointer
  // in time.
  if (palette != nullptr) palette->FreeNotification(this);
  SetPaletteHandle(palette != nullptr ? palette->Handle() : 0);
}

void TExFontDialog::SetColors(HPALETTE palette, TColor back, TColor high, TColor shad) {
  SetPaletteHandle(palette);
  backColor_ = back;
  highColor_ = high;
  shadColor_ = shad;
}

void TExFontDialog::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_GETPALETTEHANDLE:
      message.Result = LRESULT(paletteHandle_);
      return;
    case CM_PALETTEOBJCHANGED:
      // Only the object set by SetPalette counts; a change in another one is ignored.
      if (palette_ != nullptr && message.LParam == LPARAM(palette_)) SetPaletteHandle(palette_->Handle());
      return;
    case CM_SETCOLORSCHEME: {
      const auto& scheme = *reinterpret_cast<const TColorScheme*>(message.LParam);
      if (!lockColor_) {
        backColor_ = scheme.BackColor;
        highColor_ = scheme.HighColor;
        shadColor_ = scheme.ShadColor;
      }
      SetPaletteHandle(scheme.Palette);
      return;
    }
    default:
      TComponent::Dispatch(message);
  }
}

void TExFontDialog::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Pointer and handle go together, since the handle came from the object being removed.
  if (operation == opRemove && component == palette_) {
    palette_ = nullptr;
    SetPaletteHandle(0);
  }
}

std::unique_ptr<TSelFontDlg> TExFontDialog::CreateForm() { return std::make_unique<TSelFontDlg>(this); }

bool TExFontDialog::Execute() {
  const auto form = CreateForm();
  TFontSelector* selector = form->Selector();
  // The windows first: the face list fills with its window.
  selector->HandleNeeded();
  form->SetOptions(options_);
  form->SetColors(paletteHandle_, backColor_, highColor_, shadColor_);
  selector->SetPaletteStyle(paletteHandle_, colorStyle_);
  selector->SetDisplayTextW(displayText_);
  // Comes after HandleNeeded because loading selects the record's face in the list, which has no
  // faces before its window exists.
  selector->SetExLogFont(rec_);
  form->DecoCaption()->SetSmooth(smooth_);
  if (form->ShowModal() != mrOk) return false;
  // Typing alone moves only the size list, so the number must be taken before the record is read.
  selector->TakeTypedSize();
  // Copied here, since the reference points into a form that is destroyed on return.
  rec_ = selector->ExLogFont();
  fontSize_ = selector->FontSize();
  return true;
}
