#include "ui/buttons/PicButtonW.h"

#include "foundation/widetext/FontToolW.h"

void TPicButtonW::SetCaptionW(const std::u16string& caption) {
  captionW_ = caption;
  Invalidate();
}

// The word-break layouts come out as one line: DrawSingleLineW honours only
// the centre, right and vertical-centre flags.
void TPicButtonW::DrawCaption(TBitmap* picture, bool downed, RECT& rect) {
  DrawCaptionBy(picture, downed, rect, [this](HDC dc, RECT& box, UINT format) {
    DrawSingleLineW(dc, box, captionW_.c_str(), int(captionW_.size()), format);
  });
}
