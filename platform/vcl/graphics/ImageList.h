// TImageList: pictures of one size kept with their masks and drawn by index.
#pragma once

#include <memory>
#include <vector>

#include "platform/stdctrls/common/ControlImages.h"
#include "platform/vcl/components/Component.h"
#include "platform/vcl/graphics/Bitmap.h"

class TImageList;

// Told of every change of the image list it is registered with; leaves the
// list when freed.
class TChangeLink final {
 public:
  ~TChangeLink();
  TImageList* Sender() const { return sender_; }
  // Any number of links hear of the changes besides OnChange; a list freed
  // first lets its links go.
  void RegisterChanges(TChangeLink* link);
  void UnRegisterChanges(TChangeLink* link);

  TNotifyEvent OnChange;

 private:
  friend class TImageList;
  TImageList* sender_ = nullptr;
};

// Also the pictures a tree, list or tab control draws (its image list).
class TImageList final : public TComponent, public vxctl::ControlImages {
 public:
  explicit TImageList(TComponent* owner);
  ~TImageList() override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Empties the list.
  void SetSize(int width, int height);
  int Count() const { return int(images_.size()); }
  // Without masks the pictures are drawn whole.
  bool Masked() const { return masked_; }
  void SetMasked(bool masked) { masked_ = masked; }

  // Adds each Width-wide cell of image (a picture wider than Width holds
  // several); mask holds 1 where the picture is transparent (nil: nowhere).
  // The index of the first added, -1 when image is nil or empty.
  int Add(TBitmap* image, TBitmap* mask);
  // The mask is where image holds maskColor.
  int AddMasked(TBitmap* image, TColor maskColor);
  void Delete(int index);
  void Clear();
  // Draws picture index with its top-left at (x, y); nothing for an index
  // outside the list.
  void Draw(TCanvas* canvas, int x, int y, int index);
  SIZE ImageSize() const override { return SIZE{width_, height_}; }
  void DrawImage(HDC dc, int index, int x, int y) const override;
  // Copies picture index into image.
  void GetBitmap(int index, TBitmap* image);

  // Any number of links hear of the changes besides OnChange; a list freed
  // first lets its links go.
  void RegisterChanges(TChangeLink* link);
  void UnRegisterChanges(TChangeLink* link);

  TNotifyEvent OnChange;

 private:
  struct Entry {
    TBitmap image;
    TBitmap mask;
  };
  // The cells of image with the matching cells of mask (a device context of
  // the image's size holding its mask, or 0).
  int AddCells(TBitmap* image, HDC mask);
  void Changed();

  int width_ = 16;
  int height_ = 16;
  bool masked_ = true;
  std::vector<std::unique_ptr<Entry>> images_;
  std::vector<TChangeLink*> links_;
};
