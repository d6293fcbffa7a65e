/*
 * Holds the behaviour shared by graphics and the picture that owns one of them. Two registries map
 * file extensions and clipboard formats to functions that create the matching graphic. TPicture
 * creates a graphic, fills it and only then passes it to TakeGraphic, so a failed load keeps the
 * previous one. Changes travel upwards, from the graphic's OnChange to the picture's.
 */
#include "platform/vcl/graphics/Graphic.h"

#include <map>

#include "platform/files/FileReplacement.h"
#include "platform/vcl/graphics/Bitmap.h"

namespace {

struct TRegisteredFile {
  std::string Description;
  TGraphicClass GraphicClass;
};

// Keyed by the lower-case extension without its dot.
std::map<std::string, TRegisteredFile>& FileClasses() {
  // Created on the first call, so registrations made while other source files initialise their
  // globals find the map ready.
  static std::map<std::string, TRegisteredFile> classes;
  return classes;
}

std::map<UINT, TGraphicClass>& ClipboardClasses() {
  static std::map<UINT, TGraphicClass> classes;
  return classes;
}

[[noreturn]] void UnsupportedClipboardFormat() { throw EInvalidGraphic("Unsupported clipboard format"); }

}  // namespace

void TGraphic::SetTransparent(bool transparent) {
  if (transparent_ == transparent) return;
  transparent_ = transparent;
  Changed();
}

void TGraphic::SetModified(bool modified) {
  if (modified) {
    // Setting the flag also notifies OnChange; clearing it is silent.
    Changed();
  } else {
    modified_ = false;
  }
}

void TGraphic::Changed() {
  modified_ = true;
  if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const std::string& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::string& fileName) {
  TFileReplacement file(fileName);
  SaveToStream(file.Stream());
  // Reached only if SaveToStream did not throw, so a failed save is never committed.
  file.Commit();
}

void TGraphic::LoadFromClipboardFormat(UINT, HGLOBAL, HPALETTE) { UnsupportedClipboardFormat(); }

void TGraphic::SaveToClipboardFormat(UINT&, HGLOBAL&, HPALETTE&) { UnsupportedClipboardFormat(); }

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description,
                                  TGraphicClass graphicClass) {
  // Registering an extension again replaces the earlier entry, whatever its letter case.
  FileClasses()[LowerCase(extension)] = {description, graphicClass};
}

void TPicture::RegisterClipboardFormat(UINT format, TGraphicClass graphicClass) {
  ClipboardClasses()[format] = graphicClass;
}

std::vector<TPicture::TFileFormat> TPicture::FileFormats() {
  std::vector<TFileFormat> formats;
  for (const auto& [extension, file] : FileClasses()) formats.push_back({extension, file.Description});
  return formats;
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::TakeGraphic(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  // Replaces the handler the graphic had with one that refers to this picture. Changed runs even
  // when the picture becomes empty.
  if (graphic_) graphic_->OnChange = [this](TPersistent*) { Changed(); };
  Changed();
}

void TPicture::SetGraphic(const TGraphic* graphic) {
  if (graphic == nullptr) return TakeGraphic(nullptr);
  // The caller keeps its own object. Copying before TakeGraphic also lets a picture be given its
  // own current graphic.
  std::unique_ptr<TGraphic> copy = graphic->NewInstance();
  copy->Assign(graphic);
  TakeGraphic(std::move(copy));
}

TBitmap* TPicture::Bitmap() {
  // Asking for a bitmap discards a graphic of another kind, or fills an empty picture, with a new
  // empty bitmap. The cast below relies on this.
  if (dynamic_cast<TBitmap*>(graphic_.get()) == nullptr) TakeGraphic(std::make_unique<TBitmap>());
  return static_cast<TBitmap*>(graphic_.get());
}

void TPicture::SetBitmap(const TBitmap* bitmap) { SetGraphic(bitmap); }

void TPicture::LoadFromFile(const std::string& fileName) {
  const std::string extension = ExtractFileExt(fileName);
  const auto registered =
      extension.empty() ? FileClasses().end() : FileClasses().find(LowerCase(extension.substr(1)));
  std::unique_ptr<TGraphic> graphic =
      registered == FileClasses().end() ? std::make_unique<TBitmap>() : registered->second.GraphicClass();
  graphic->LoadFromFile(fileName);
  TakeGraphic(std::move(graphic));
}

void TPicture::LoadFromClipboardFormat(UINT format, HGLOBAL data, HPALETTE palette) {
  const auto registered = ClipboardClasses().find(format);
  if (registered == ClipboardClasses().end()) UnsupportedClipboardFormat();
  std::unique_ptr<TGraphic> graphic = registered->second();
  graphic->LoadFromClipboardFormat(format, data, palette);
  TakeGraphic(std::move(graphic));
}

void TPicture::SaveToFile(const std::string& fileName) {
  // An empty picture creates no file and raises no error.
  if (graphic_) graphic_->SaveToFile(fileName);
}

void TPicture::Assign(const TPersistent* source) {
  if (source == nullptr) return SetGraphic(nullptr);
  // A picture is unwrapped to its graphic, and an empty one therefore empties this picture too.
  if (auto picture = dynamic_cast<const TPicture*>(source)) return SetGraphic(picture->Graphic());
  if (auto graphic = dynamic_cast<const TGraphic*>(source)) return SetGraphic(graphic);
  TPersistent::Assign(source);
}

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}
