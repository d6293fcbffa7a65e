// TMetafile: a Windows metafile (as files carry it, after a placeable
// header) or an enhanced metafile, drawn by the platform's metafile player
// into the rectangle it is drawn in.
#pragma once

#include <memory>
#include <vector>

#include "platform/metafile/Metafiles.h"
#include "platform/vcl/graphics/Graphic.h"

class TMetafile final : public TGraphic {
 public:
  bool Empty() const override { return image_.bits.empty(); }
  // In screen pixels (96 an inch).
  int Width() const override { return image_.width; }
  int Height() const override { return image_.height; }
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  // The picture's size in 0.01 mm.
  int MMWidth() const;
  int MMHeight() const;
  // An enhanced metafile; saving writes the kind that was loaded.
  bool Enhanced() const { return image_.enhanced; }

  // A placeable Windows metafile or an enhanced one, to the end of the
  // stream; anything else (a Windows metafile without its placeable header
  // included) raises EInvalidGraphic "Metafile is not valid" and leaves
  // this picture as it was.
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) override;
  std::unique_ptr<TGraphic> NewInstance() const override { return std::make_unique<TMetafile>(); }
  void Assign(const TPersistent* source) override;

 protected:
  void Draw(TCanvas& canvas, const RECT& rect) override;

 private:
  struct Image {
    std::vector<BYTE> bits;  // the metafile without the placeable header
    bool enhanced = false;
    PlaceableMetaHeader box;  // of a Windows metafile
    int width = 0;
    int height = 0;
  };
  Image image_;
};
