/*
 * Chooses a reader by a file name's extension and returns a new picture that the caller owns, or
 * null. A DEX file is read straight into a picture and keeps its depth; a TGA is decoded, copied
 * into a 24-bit picture with an alpha plane and then reduced to 8 bits if asked. Standard
 * exceptions thrown by the readers stop here, so a caller has just a null result to test.
 */
#include "editor/dialogs/transparent/TransparentPicture.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "graphics/formats/DexImage.h"
#include "graphics/formats/JpegReduction.h"
#include "graphics/formats/Targa.h"

namespace vxedit {

namespace {

constexpr int kTargaBytesPerPixel = 4;
// Windows bitmaps store a pixel as blue, green, red, so red is at offset 2.
constexpr int kRedByte = 2;

std::string UpperExtension(const std::string& fileName) {
  const std::size_t dot = fileName.find_last_of('.');
  const std::size_t slash = fileName.find_last_of("/\\");
  // In "dir.tga/file" the last dot comes before the last slash and belongs to the folder, so the
  // name has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = fileName.substr(dot);
  // The parameter is unsigned because toupper is undefined for negative values, which a plain char
  // above 127 may have.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return extension;
}

std::unique_ptr<TDibBaseObj> LoadDex(const std::string& fileName) {
  try {
    return std::unique_ptr<TDibBaseObj>(DibObjectFromDex(fileName.c_str()));
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::unique_ptr<TDibBaseObj> LoadTarga(const std::string& fileName, bool reduceTo8Bit) {
  TTarga targa;
  try {
    targa.LoadFromFile(fileName);
  } catch (const std::exception&) {
    return nullptr;
  }
  std::unique_ptr<TDibBaseObj> dib = DibOfTarga(targa);
  // A failed reduction gives null, not the 24-bit picture, so a caller that asked for 8 bits never
  // gets another depth unawares.
  if (dib != nullptr && reduceTo8Bit && !ReduceTo8Bit(dib)) return nullptr;
  return dib;
}

}  // namespace

TTransparentSource TransparentSourceOf(const std::string& fileName) {
  const std::string extension = UpperExtension(fileName);
  if (extension == ".DEX") return TTransparentSource::Dex;
  if (extension == ".TGA") return TTransparentSource::Targa;
  return TTransparentSource::None;
}

std::unique_ptr<TDibBaseObj> DibOfTarga(TTarga& targa) {
  if (targa.Empty()) return nullptr;
  auto dib = std::make_unique<TDib24Bits>();
  dib->SetSize(targa.Width(), targa.Height());
  // SetSize and CreateAlphaChannel are checked by what they leave behind, the image here and
  // AlphaDib below, before any row is written.
  if (!dib->HasImage()) return nullptr;
  dib->CreateAlphaChannel();
  if (dib->AlphaDib == nullptr) return nullptr;
  const int width = targa.Width();
  for (int y = 0; y < targa.Height(); ++y) {
    const BYTE* colour = targa.Bitmap().ScanLine(y);
    const BYTE* mask = targa.Mask().ScanLine(y);
    BYTE* pixels = dib->RowAddress(y);
    BYTE* alpha = dib->AlphaDib->RowAddress(y);
    for (int x = 0; x < width; ++x) {
      // Source pixels are four bytes wide and target pixels three: pixel 12 goes from offset 48 to
      // offset 36, and its fourth byte is left behind.
      std::copy_n(colour + x * kTargaBytesPerPixel, 3, pixels + x * 3);
      alpha[x] = mask[x * kTargaBytesPerPixel + kRedByte];
    }
  }
  return dib;
}

std::unique_ptr<TDibBaseObj> LoadTransparentPicture(const std::string& fileName, bool reduceTo8Bit) {
  switch (TransparentSourceOf(fileName)) {
    case TTransparentSource::Dex:
      return LoadDex(fileName);
    case TTransparentSource::Targa:
      return LoadTarga(fileName, reduceTo8Bit);
    default:
      return nullptr;
  }
}

}  // namespace vxedit
