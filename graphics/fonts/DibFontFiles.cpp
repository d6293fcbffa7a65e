// Reading and writing ".dff" files (see DibFontHeader.h for the header).
#include <cstring>
#include <string>
#include <vector>

#include "graphics/fonts/DibFont.h"

#include "graphics/formats/FileRefusal.h"
#include "platform/files/FileReplacement.h"

namespace {

// 256 palette entries of four bytes each.
constexpr std::int64_t kPaletteBytes = 1024;
// Atlases are one row of 224 cells: far below this.
constexpr std::int64_t kLargestImage = std::int64_t(1) << 28;

using EFontFormat = EReadRefusal<TDibFontGuard>;

// Exactly count bytes from the stream; throws `guard` when it ends first.
void ReadOrRefuse(TStream& stream, void* buffer, std::int64_t count, TDibFontGuard guard) {
  // Read takes a 32-bit count, so a larger one is refused before the cast could change it.
  if (count < 0 || count > INT32_MAX || stream.Read(buffer, std::int32_t(count)) != std::int32_t(count))
    throw EFontFormat("the stream ends early", guard);
}

// Throws unless the stream holds `count` more bytes.
void NeedLeft(TStream& stream, std::int64_t count) {
  // Called before any image is created, so a short file announcing large images is refused without
  // allocating them.
  if (stream.Size() - stream.Position() < count)
    throw EFontFormat("fewer bytes than the images", TDibFontGuard::Images);
}

// Bytes of one image's pixel rows; throws when the header's sizes cannot
// describe an atlas: no height or width, an image beyond reason, or a glyph
// cell outside the atlas.
std::int64_t ImageBytes(const TDibFontHeader& header) {
  const EFontFormat unsound("sizes no atlas has", TDibFontGuard::Sizes);
  if (header.TextHeight <= 0 || header.AtlasWidth <= 0) throw unsound;
  // Rows are padded to four bytes: a width of 10 takes 12, and at height 16 the image has 192
  // bytes. The 64-bit arithmetic keeps large header values from overflowing before the limit is
  // tested.
  const std::int64_t rowBytes = (std::int64_t(header.AtlasWidth) + 3) / 4 * 4;
  const std::int64_t bytes = rowBytes * header.TextHeight;
  if (bytes > kLargestImage) throw unsound;
  for (const TDibFontGlyph& glyph : header.Glyphs) {
    // Cells of width 0 may hold any X because WriteLine does not draw them. For the others this
    // check keeps drawing inside the atlas.
    if (glyph.Width != 0 && (glyph.X < 0 || std::int64_t(glyph.X) + glyph.Width > header.AtlasWidth))
      throw unsound;
  }
  return bytes;
}

// The header at the stream's position, in either layout.
TDibFontHeader ReadHeader(TStream& stream) {
  BYTE bytes[kDibFontHeaderSize];
  // The signature is read on its own because it decides how long the rest of the header is.
  ReadOrRefuse(stream, bytes, kDibFontSignatureSize, TDibFontGuard::Header);
  const TDibFontLayout layout = DibFontLayoutOf(bytes);
  if (layout == TDibFontLayout::kUnknown) throw EFontFormat("no font signature", TDibFontGuard::Signature);
  const std::size_t size = layout == TDibFontLayout::kOld ? kOldDibFontHeaderSize : kDibFontHeaderSize;
  ReadOrRefuse(stream, bytes + kDibFontSignatureSize, std::int64_t(size - kDibFontSignatureSize),
               TDibFontGuard::Header);
  return ReadDibFontHeader(bytes, layout);
}

// A new atlas-sized image with no pixel rows yet.
std::unique_ptr<TDib8Bits> NewImage(const TDibFontHeader& header) {
  auto image = std::make_unique<TDib8Bits>();
  image->SetSize(header.AtlasWidth, header.TextHeight);
  if (!image->HasImage()) throw EFontFormat("an atlas that cannot be made", TDibFontGuard::Sizes);
  return image;
}

// A new atlas-sized image whose pixel rows are read from the stream.
std::unique_ptr<TDib8Bits> ReadImage(TStream& stream, const TDibFontHeader& header) {
  std::unique_ptr<TDib8Bits> image = NewImage(header);
  ReadOrRefuse(stream, image->DibData, image->DibSize, TDibFontGuard::Images);
  return image;
}

bool WriteRows(TStream& stream, const TDib8Bits& image) {
  // A partial write counts as a failure.
  return stream.Write(image.DibData, image.DibSize) == image.DibSize;
}

std::string WithFontExtension(const char* name) {
  std::string path = name;
  // A dot counts as an extension only in the last path component: "fonts.v2/main" becomes
  // "fonts.v2/main.dff", while "main.bak" stays as it is.
  const std::size_t folder = path.find_last_of("/\\");
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (folder != std::string::npos && dot < folder)) path += ".dff";
  return path;
}

}  // namespace

bool TDibFont::LoadFromFile(const char* Name) {
  return RefusedFromFile<TDibFontGuard>(Name, fmOpenRead | fmShareDenyWrite, false, [&](TStream& file) {
    // ReadFont reports a refusal only by throwing, so the return below is reached only after the
    // whole font has been taken over.
    ReadFont(file);
    return true;
  });
}

bool TDibFont::LoadFromStream(TStream& Stream) {
  return RefusedFromStream<TDibFontGuard>(false, [&] {
    ReadFont(Stream);
    return true;
  });
}

bool TDibFont::LoadPaletteFormat(TStream& Stream) {
  return RefusedFromStream<TDibFontGuard>(false, [&] {
    // Goes straight to the palette reader, without the choice by Flags that ReadFont makes.
    ReadPaletteFormat(Stream);
    return true;
  });
}

void TDibFont::ReadFont(TStream& Stream) {
  // The header is read once to learn the format, and the palette reader then reads it again from
  // here. Keeping the position instead of assuming 0 allows a font in the middle of a longer
  // stream.
  const std::int64_t start = Stream.Position();
  const TDibFontHeader header = ReadHeader(Stream);
  // WriteFile stores 0 or the alpha flag for the palette format, and the grey format always
  // carries its own flag.
  if (header.Flags <= kDibFontAlphaFlag) {
    Stream.SetPosition(start);
    return ReadPaletteFormat(Stream);
  }
  ReadGreyFormat(Stream, header);
}

void TDibFont::ReadGreyFormat(TStream& Stream, const TDibFontHeader& Header) {
  const std::int64_t image = ImageBytes(Header);
  const bool second = Header.Flags & kDibFontImage2Flag, third = Header.Flags & kDibFontImage3Flag;
  // The two bools count as 0 or 1, so a font with only Image2 needs two images' worth of bytes.
  NeedLeft(Stream, image * (1 + second + third));
  // The images follow each other without markers, so this order must match the one in WriteFile.
  std::unique_ptr<TDib8Bits> atlas = ReadImage(Stream, Header);
  std::unique_ptr<TDib8Bits> image2 = second ? ReadImage(Stream, Header) : nullptr;
  std::unique_ptr<TDib8Bits> image3 = third ? ReadImage(Stream, Header) : nullptr;
  // Nothing is assigned until every read has succeeded; a throw above leaves the font unchanged.
  // An image the flags do not announce becomes null here, dropping the one from the previous font.
  Atlas = std::move(atlas);
  Image2 = std::move(image2);
  Image3 = std::move(image3);
  // The parameter hides the member of the same name, hence the explicit this.
  this->Header = Header;
}

void TDibFont::ReadPaletteFormat(TStream& Stream) {
  const TDibFontHeader header = ReadHeader(Stream);
  const std::int64_t image = ImageBytes(header);
  const bool alpha = header.Flags == kDibFontAlphaFlag;
  if (std::int64_t(header.ImageSize) != image)
    throw EFontFormat("an image size other than the atlas's", TDibFontGuard::Sizes);
  // The body is the palette, the pixel rows and, with alpha, a plane of the same size as the
  // pixels.
  NeedLeft(Stream, kPaletteBytes + image * (alpha ? 2 : 1));
  std::unique_ptr<TDib8Bits> atlas = NewImage(header);
  ReadOrRefuse(Stream, atlas->DibPal, kPaletteBytes, TDibFontGuard::Images);
  ReadOrRefuse(Stream, atlas->DibData, image, TDibFontGuard::Images);
  if (alpha) {
    atlas->CreateAlphaChannel();
    // The plane is checked before its data is read into, and the new atlas is still local, so the
    // throw does not touch the font.
    if (atlas->AlphaDib == nullptr) throw EFontFormat("no alpha plane for the atlas", TDibFontGuard::Sizes);
    ReadOrRefuse(Stream, atlas->AlphaDib->DibData, image, TDibFontGuard::Images);
  }
  atlas->TransColor = 0;
  Atlas = std::move(atlas);
  Header = header;
}

bool TDibFont::SaveToFile(const char* Name) {
  // The grey format has no place for an alpha plane, so such an atlas is saved in the palette
  // format, which in turn leaves out Image2 and Image3.
  if (Atlas && Atlas->AlphaDib != nullptr) return SavePaletteFormat(Name);
  return WriteFile(Name, false);
}

bool TDibFont::SavePaletteFormat(const char* Name) { return WriteFile(Name, true); }

bool TDibFont::WriteFile(const char* Name, bool Palette) {
  if (!Atlas || !Atlas->HasImage() || Name == nullptr) return false;
  for (const auto* image : {Image2.get(), Image3.get()}) {
    // The reader derives the size of all images from the one header, so an image of another size
    // would shift everything after it. The palette format does not write these images and needs no
    // such check.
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
  // ReadPaletteFormat refuses a file whose ImageSize differs from the size computed from width and
  // height, so it is refreshed before each save.
  Header.ImageSize = DWORD(Atlas->DibSize);
  BYTE header[kDibFontHeaderSize];
  WriteDibFontHeader(header, Header);
  return ReplaceFileWith(WithFontExtension(Name), [&](TStream& file) {
    // Each write is checked and the first short one ends the body with false, which tells
    // ReplaceFileWith that the new contents are incomplete.
    if (file.Write(header, sizeof header) != std::int32_t(sizeof header)) return false;
    if (Palette)
      return file.Write(Atlas->DibPal, kPaletteBytes) == kPaletteBytes && WriteRows(file, *Atlas) &&
             (alpha == nullptr || WriteRows(file, *alpha));
    return WriteRows(file, *Atlas) && (!Image2 || WriteRows(file, *Image2)) &&
           (!Image3 || WriteRows(file, *Image3));
  });
}
