// Reading and writing ".dff" files (see DibFontHeader.h for the header).
#include <cstring>
#include <string>
#include <vector>

#include "graphics/fonts/DibFont.h"

#include "platform/base/FileReplacement.h"
namespace {

constexpr std::int64_t kPaletteBytes = 1024;
// Atlases are one row of 224 cells: far below this.
constexpr std::int64_t kLargestImage = std::int64_t(1) << 28;

bool ReadExactly(TStream& stream, void* buffer, std::int64_t count) {
  return count >= 0 && count <= INT32_MAX && stream.Read(buffer, std::int32_t(count)) == std::int32_t(count);
}

std::int64_t Remaining(TStream& stream) { return stream.Size() - stream.Position(); }

// Bytes of one image's pixel rows, or -1 when the header's sizes cannot
// describe an atlas: no height or width, an image beyond reason, or a glyph
// cell outside the atlas.
std::int64_t ImageBytes(const TDibFontHeader& header) {
  if (header.TextHeight <= 0 || header.AtlasWidth <= 0) return -1;
  const std::int64_t rowBytes = (std::int64_t(header.AtlasWidth) + 3) / 4 * 4;
  const std::int64_t bytes = rowBytes * header.TextHeight;
  if (bytes > kLargestImage) return -1;
  for (const TDibFontGlyph& glyph : header.Glyphs) {
    if (glyph.Width != 0 && (glyph.X < 0 || std::int64_t(glyph.X) + glyph.Width > header.AtlasWidth))
      return -1;
  }
  return bytes;
}

// The header at the stream's position, in either layout; false when the
// signature is unknown or the stream ends first.
bool ReadHeader(TStream& stream, TDibFontHeader& header) {
  BYTE bytes[kDibFontHeaderSize];
  if (!ReadExactly(stream, bytes, kDibFontSignatureSize)) return false;
  const TDibFontLayout layout = DibFontLayoutOf(bytes);
  if (layout == TDibFontLayout::kUnknown) return false;
  const std::size_t size = layout == TDibFontLayout::kOld ? kOldDibFontHeaderSize : kDibFontHeaderSize;
  if (!ReadExactly(stream, bytes + kDibFontSignatureSize, std::int64_t(size - kDibFontSignatureSize)))
    return false;
  header = ReadDibFontHeader(bytes, layout);
  return true;
}

// A new atlas-sized image whose pixel rows are read from the stream.
std::unique_ptr<TDib8Bits> ReadImage(TStream& stream, const TDibFontHeader& header) {
  auto image = std::make_unique<TDib8Bits>();
  image->SetSize(header.AtlasWidth, header.TextHeight);
  if (!image->HasImage() || !ReadExactly(stream, image->DibData, image->DibSize)) return nullptr;
  return image;
}

bool WriteRows(TStream& stream, const TDib8Bits& image) {
  return stream.Write(image.DibData, image.DibSize) == image.DibSize;
}

std::string WithFontExtension(const char* name) {
  std::string path = name;
  const std::size_t folder = path.find_last_of("/\\");
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (folder != std::string::npos && dot < folder)) path += ".dff";
  return path;
}

}  // namespace

bool TDibFont::LoadFromFile(const char* Name) {
  if (Name == nullptr) return false;
  try {
    TFileStream file(Name, fmOpenRead | fmShareDenyWrite);
    return LoadFromStream(file);
  } catch (const EStreamError&) {
    return false;
  }
}

bool TDibFont::LoadFromStream(TStream& Stream) {
  try {
    const std::int64_t start = Stream.Position();
    TDibFontHeader header;
    if (!ReadHeader(Stream, header)) return false;
    if (header.Flags <= kDibFontAlphaFlag) {
      Stream.SetPosition(start);
      return LoadPaletteFormat(Stream);
    }
    return ReadGreyFormat(Stream, header);
  } catch (const EStreamError&) {
    return false;
  }
}

bool TDibFont::ReadGreyFormat(TStream& Stream, const TDibFontHeader& Header) {
  const std::int64_t image = ImageBytes(Header);
  const bool second = Header.Flags & kDibFontImage2Flag, third = Header.Flags & kDibFontImage3Flag;
  if (image < 0 || Remaining(Stream) < image * (1 + second + third)) return false;
  std::unique_ptr<TDib8Bits> atlas = ReadImage(Stream, Header), image2, image3;
  if (!atlas) return false;
  if (second && !(image2 = ReadImage(Stream, Header))) return false;
  if (third && !(image3 = ReadImage(Stream, Header))) return false;
  Atlas = std::move(atlas);
  Image2 = std::move(image2);
  Image3 = std::move(image3);
  this->Header = Header;
  return true;
}

bool TDibFont::LoadPaletteFormat(TStream& Stream) {
  try {
    TDibFontHeader header;
    if (!ReadHeader(Stream, header)) return false;
    const std::int64_t image = ImageBytes(header);
    const bool alpha = header.Flags == kDibFontAlphaFlag;
    if (image < 0 || std::int64_t(header.ImageSize) != image ||
        Remaining(Stream) < kPaletteBytes + image * (alpha ? 2 : 1))
      return false;
    auto atlas = std::make_unique<TDib8Bits>();
    atlas->SetSize(header.AtlasWidth, header.TextHeight);
    if (!atlas->HasImage() || !ReadExactly(Stream, atlas->DibPal, kPaletteBytes) ||
        !ReadExactly(Stream, atlas->DibData, image))
      return false;
    if (alpha) {
      atlas->CreateAlphaChannel();
      if (atlas->AlphaDib == nullptr || !ReadExactly(Stream, atlas->AlphaDib->DibData, image)) return false;
    }
    atlas->TransColor = 0;
    Atlas = std::move(atlas);
    Header = header;
    return true;
  } catch (const EStreamError&) {
    return false;
  }
}

bool TDibFont::SaveToFile(const char* Name) {
  if (Atlas && Atlas->AlphaDib != nullptr) return SavePaletteFormat(Name);
  return WriteFile(Name, false);
}

bool TDibFont::SavePaletteFormat(const char* Name) { return WriteFile(Name, true); }

bool TDibFont::WriteFile(const char* Name, bool Palette) {
  if (!Atlas || !Atlas->HasImage() || Name == nullptr) return false;
  for (const auto* image : {Image2.get(), Image3.get()}) {
    if (!Palette && image != nullptr && image->DibSize != Atlas->DibSize) return false;
  }
  const TDib8Bits* alpha = Atlas->AlphaDib;
  // The flags say what follows the header, so they are always those of the
  // body written.
  if (Palette) {
    Header.Flags = alpha != nullptr ? kDibFontAlphaFlag : 0;
  } else {
    Header.Flags =
        BYTE(kDibFontGreyFlag | (Image2 ? kDibFontImage2Flag : 0) | (Image3 ? kDibFontImage3Flag : 0));
  }
  Header.ImageSize = DWORD(Atlas->DibSize);
  BYTE header[kDibFontHeaderSize];
  WriteDibFontHeader(header, Header);
  return ReplaceFileWith(WithFontExtension(Name), [&](TStream& file) {
    if (file.Write(header, sizeof header) != std::int32_t(sizeof header)) return false;
    if (Palette)
      return file.Write(Atlas->DibPal, kPaletteBytes) == kPaletteBytes && WriteRows(file, *Atlas) &&
             (alpha == nullptr || WriteRows(file, *alpha));
    return WriteRows(file, *Atlas) && (!Image2 || WriteRows(file, *Image2)) &&
           (!Image3 || WriteRows(file, *Image3));
  });
}
