// Pictures of any kind behind one interface (TGraphic), and TPicture, the
// holder that owns one such picture and reports its changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/files/Streams.h"
#include "platform/vcl/components/Persistent.h"
#include "platform/vcl/core/SysUtils.h"

class TCanvas;
class TBitmap;

class EInvalidGraphic final : public Exception {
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
  virtual void LoadFromFile(const std::string& fileName);
  virtual void SaveToFile(const std::string& fileName);
  // A clipboard block (a global memory block) of a format the class
  // registered with TPicture; these raise EInvalidGraphic unless a class
  // gives them.
  virtual void LoadFromClipboardFormat(UINT format, HGLOBAL data, HPALETTE palette);
  virtual void SaveToClipboardFormat(UINT& format, HGLOBAL& data, HPALETTE& palette);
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

// Makes a new, empty picture of one class.
using TGraphicClass = std::unique_ptr<TGraphic> (*)();

template <class Graphic>
std::unique_ptr<TGraphic> GraphicClassOf() {
  return std::make_unique<Graphic>();
}

// Owns a copy of the picture it is given; Bitmap makes the picture a bitmap
// when it is not one.
class TPicture final : public TPersistent {
 public:
  // Picture classes for file extensions (without the dot, any case) and
  // clipboard formats; a later registration of the same one replaces it.
  static void RegisterFileFormat(const std::string& extension, const std::string& description,
                                 TGraphicClass graphicClass);
  static void RegisterClipboardFormat(UINT format, TGraphicClass graphicClass);
  struct TFileFormat {
    std::string Extension;
    std::string Description;
  };
  static std::vector<TFileFormat> FileFormats();

  TPicture();
  ~TPicture() override;

  TGraphic* Graphic() const { return graphic_.get(); }
  // Takes a copy; nil empties the picture.
  void SetGraphic(const TGraphic* graphic);
  TBitmap* Bitmap();
  void SetBitmap(const TBitmap* bitmap);
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }
  // The class registered for the name's extension reads the file, a bitmap
  // any other; a file it cannot read raises and leaves the picture as it was.
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName);
  // Through the class registered for the format; an unregistered one raises
  // EInvalidGraphic.
  void LoadFromClipboardFormat(UINT format, HGLOBAL data, HPALETTE palette);
  // Takes a picture or a graphic (nil empties it).
  void Assign(const TPersistent* source) override;

  TNotifyEvent OnChange;

 private:
  void TakeGraphic(std::unique_ptr<TGraphic> graphic);
  void Changed();
  std::unique_ptr<TGraphic> graphic_;
};
