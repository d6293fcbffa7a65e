// Pictures of any kind behind one interface (TGraphic), and TPicture, the
// holder that owns one such picture and reports its changes.
#pragma once

#include <memory>
#include <string>

#include "platform/vcl/components/Persistent.h"
#include "platform/base/Streams.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/base/WinTypes.h"

class TCanvas;
class TBitmap;

class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

class TGraphic : public TPersistent {
 public:
  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int width) = 0;
  virtual void SetHeight(int height) = 0;
  // Drawn without the pixels of the transparent colour.
  bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool transparent);
  bool Modified() const { return modified_; }
  void SetModified(bool modified);
  // Read from the stream's position; a picture the stream does not hold
  // raises and leaves this one as it was.
  virtual void LoadFromStream(TStream& stream) = 0;
  virtual void SaveToStream(TStream& stream) = 0;
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName);
  // A new, empty picture of the same class.
  virtual std::unique_ptr<TGraphic> NewInstance() const = 0;

  TNotifyEvent OnChange;

 protected:
  friend class TCanvas;
  virtual void Draw(TCanvas& canvas, const RECT& rect) = 0;
  // Sets Modified and raises OnChange.
  virtual void Changed();

 private:
  bool transparent_ = false;
  bool modified_ = false;
};

// Owns a copy of the picture it is given; Bitmap makes the picture a bitmap
// when it is not one.
class TPicture : public TPersistent {
 public:
  TPicture();
  ~TPicture() override;

  TGraphic* Graphic() const { return graphic_.get(); }
  // Takes a copy; nil empties the picture.
  void SetGraphic(const TGraphic* graphic);
  TBitmap* Bitmap();
  void SetBitmap(const TBitmap* bitmap);
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }
  // Bitmap files only.
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName);
  // Takes a picture or a graphic (nil empties it).
  void Assign(const TPersistent* source) override;

  TNotifyEvent OnChange;

 private:
  void TakeGraphic(std::unique_ptr<TGraphic> graphic);
  void Changed();
  std::unique_ptr<TGraphic> graphic_;
};
