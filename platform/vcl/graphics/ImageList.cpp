/*
 * Keeps a list of equally sized images, each with a one-bit mask, cut from wider bitmaps and drawn
 * by index. Add and AddMasked both prepare a mask source and leave the cutting to AddCells.
 * Changes to the contents go through Changed, which tells the list's own handler and then the
 * registered links. List and links point at each other, and whichever is destroyed first clears
 * the other's reference.
 */
#include "platform/vcl/graphics/ImageList.h"

#include <algorithm>

#include "platform/vcl/graphics/GraphicsCanvas.h"

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

TImageList::~TImageList() {
  for (TChangeLink* link : links_) link->sender_ = nullptr;
}

TChangeLink::~TChangeLink() {
  if (sender_ != nullptr) sender_->UnRegisterChanges(this);
}

void TImageList::RegisterChanges(TChangeLink* link) {
  // Keeps a link in links_ once at most; a link registered elsewhere leaves that list first.
  if (link->sender_ == this) return;
  if (link->sender_ != nullptr) link->sender_->UnRegisterChanges(link);
  link->sender_ = this;
  links_.push_back(link);
}

void TImageList::UnRegisterChanges(TChangeLink* link) {
  links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
  if (link->sender_ == this) link->sender_ = nullptr;
}

void TImageList::SetSize(int width, int height) {
  // At least 1, since AddCells steps by width_ and would never end with 0. Present images have the
  // old size and are dropped.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  Clear();
}

int TImageList::AddCells(TBitmap* image, HDC mask) {
  int first = Count();
  HDC source = image->Canvas()->Handle();
  // Takes whole cells from the top row only: width 16 and a 50-pixel image give cells at 0, 16 and
  // 32, and the last 2 pixels are ignored.
  for (int left = 0; left + width_ <= image->Width(); left += width_) {
    auto entry = std::make_unique<Entry>();
    entry->image.SetSize(width_, height_);
    BitBlt(entry->image.Canvas()->Handle(), 0, 0, width_, height_, source, left, 0, SRCCOPY);
    entry->mask.SetPixelFormat(pf1bit);
    entry->mask.SetSize(width_, height_);
    HDC maskDc = entry->mask.Canvas()->Handle();
    // Gives every mask pixel a value, as nothing is copied over it when there is no mask.
    PatBlt(maskDc, 0, 0, width_, height_, BLACKNESS);
    if (mask != 0) BitBlt(maskDc, 0, 0, width_, height_, mask, left, 0, SRCCOPY);
    images_.push_back(std::move(entry));
  }
  Changed();
  return Count() > first ? first : -1;
}

int TImageList::Add(TBitmap* image, TBitmap* mask) {
  if (image == nullptr || image->Empty()) return -1;
  return AddCells(image, mask != nullptr && !mask->Empty() ? mask->Canvas()->Handle() : 0);
}

int TImageList::AddMasked(TBitmap* image, TColor maskColor) {
  if (image == nullptr || image->Empty()) return -1;
  HBITMAP mask = MaskOf(image->Canvas()->Handle(), image->Width(), image->Height(), ColorToRGB(maskColor));
  HDC maskDc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(maskDc, mask);
  // AddCells copies the bits, so the temporary mask can be deleted afterwards.
  int first = AddCells(image, maskDc);
  SelectObject(maskDc, old);
  DeleteDC(maskDc);
  DeleteObject(mask);
  return first;
}

void TImageList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  // Later images move down by one index.
  images_.erase(images_.begin() + index);
  Changed();
}

void TImageList::Clear() {
  if (images_.empty()) return;
  images_.clear();
  Changed();
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index) {
  if (canvas != nullptr) DrawImage(canvas->Handle(), index, x, y);
}

void TImageList::DrawImage(HDC dc, int index, int x, int y) const {
  if (index < 0 || index >= Count()) return;
  Entry& entry = *images_[std::size_t(index)];
  if (!masked_) {
    BitBlt(dc, x, y, width_, height_, entry.image.Canvas()->Handle(), 0, 0, SRCCOPY);
    return;
  }
  StretchMasked(dc, {x, y, x + width_, y + height_}, entry.image.Canvas()->Handle(),
                entry.mask.Canvas()->Handle(), width_, height_);
}

void TImageList::GetBitmap(int index, TBitmap* image) {
  if (image == nullptr || index < 0 || index >= Count()) return;
  // Copies the picture alone, without its mask.
  image->Assign(&images_[std::size_t(index)]->image);
}

void TImageList::Changed() {
  if (OnChange) OnChange(this);
  // Loops over a copy, so a handler may register or unregister links without upsetting the
  // iteration.
  for (TChangeLink* link : std::vector<TChangeLink*>(links_))
    if (link->OnChange) link->OnChange(this);
}
