/*
 * Paints the whole group box itself and repaints when either caption changes: SetCaptionW covers
 * the wide one, CM_TEXTCHANGED the 8-bit one that Paint widens as a fallback.
 */
#include "controls/buttons/AdvGroupBox.h"

#include "controls/style/StylePainter.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "platform/base/TextEncodings.h"

TAdvGroupBox::TAdvGroupBox(TComponent* owner) : TPaletteAware<TGroupBox>(owner) {}

void TAdvGroupBox::SetCaptionW(const std::u16string& caption) {
  if (captionW_ == caption) return;
  captionW_ = caption;
  Invalidate();
}

void TAdvGroupBox::Dispatch(TMessage& message) {
  TPaletteAware<TGroupBox>::Dispatch(message);
  if (message.Msg == CM_TEXTCHANGED) Invalidate();
}

void TAdvGroupBox::Paint() {
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  const int h = canvas->TextHeight("0");
  canvas->Brush()->SetColor(BackColor());
  // The whole window: the client rectangle of a group box lies inside its frame.
  canvas->FillRect({0, 0, Width(), Height()});
  canvas->Pen()->SetColor(ShadColor());
  // The frame's top edge runs through the caption's line: a text height of 13 puts it at y = 5.
  canvas->RoundRect(0, h / 2 - 1, Width(), Height(), 8, 8);
  const std::u16string caption = captionW_.empty() ? WidenBytes(Caption()) : captionW_;
  if (caption.empty()) return;
  const HDC dc = canvas->Handle();
  const int length = int(caption.size());
  // The opaque text background blanks out the frame line behind the caption.
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, ColorToRGB(Color()));
  if (Enabled()) {
    SetTextColor(dc, ColorToRGB(Font()->Color()));
    UTextOutW(dc, 8, 0, caption.c_str(), length);
    return;
  }
  SetTextColor(dc, ColorToRGB(HighColor()));
  UTextOutW(dc, 8, 0, caption.c_str(), length);
  // The shadow copy lies up and left of the highlight copy; an opaque background here would wipe
  // out most of the first copy.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(ShadColor()));
  UTextOutW(dc, 7, -1, caption.c_str(), length);
}
