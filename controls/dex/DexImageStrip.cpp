/*
 * Treats one DEX picture as a row of equally wide images and draws one of them by its index.
 * Changes of the inner bitmap and of the count both end in Changed, which calls OnChanged.
 */
#include "controls/dex/DexImageStrip.h"

#include "graphics/device/DibDeviceDrawing.h"

TDEXImage::TDEXImage(TComponent* Owner) : TComponent(Owner), bitmap_(std::make_unique<TDEXBitmap>()) {
  bitmap_->OnChange = [this](TPersistent*) { Changed(); };
}

TDEXImage::~TDEXImage() = default;

// The division drops a remainder: 60 pixels in 3 images give 20 each, 61 still give 20.
int TDEXImage::Width() const { return bitmap_->GetWidth() / count_; }

int TDEXImage::Height() const { return bitmap_->GetHeight(); }

void TDEXImage::SetCount(int Value) {
  if (Value < 1) Value = 1;
  if (Value == count_) return;
  count_ = Value;
  Changed();
}

// The bitmap object stays the strip's own, but its picture is shared with Value; null empties it.
void TDEXImage::SetDEXBitmap(const TDEXBitmap* Value) { bitmap_->Assign(Value); }

bool TDEXImage::HasImage(int Index) const { return Index >= 0 && Index < count_ && !bitmap_->IsEmpty(); }

void TDEXImage::Draw(TCanvas& Canvas, int X, int Y, int Index) const {
  if (!HasImage(Index)) return;
  dibDrawPartAlpha(bitmap_->Dib(), Canvas.Handle(), X, Y, Index * Width(), 0, Width(), Height());
}

void TDEXImage::DrawMerge(TCanvas& Canvas, int X, int Y, int Percent, int Index) const {
  if (!HasImage(Index)) return;
  dibDrawMergePartAlpha(bitmap_->Dib(), Canvas.Handle(), X, Y, Index * Width(), 0, Width(), Height(),
                        static_cast<WORD>(Percent));
}

void TDEXImage::Changed() {
  if (OnChanged) OnChanged(this);
}
