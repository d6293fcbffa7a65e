// JPEG library files (many named JPEG pictures in one file), JPEG pictures
// into packed DIBs, and DIB objects scaled and reduced to 8 bits (the
// reduction is the graphics library's, graphics/formats/JpegReduction.h).
//
// The file, little-endian: "QRJL" or "RLJL" and a NUL (5 bytes), the entry
// count (i32), 5000 entry offsets (i32, entry k at 5 + 4k); the header is
// 20009 bytes. An entry at its offset: its name (char[41], NUL-terminated),
// the byte count (i32), then the bytes of a JPEG file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/formats/JpegImage.h"
#include "platform/base/WinTypes.h"
#include "platform/files/ReadRefusal.h"

class TBitmap;
class TDibBaseObj;

namespace vxscene {

constexpr std::size_t kJpegLibraryHeaderSize = 20009;
constexpr std::size_t kJpegLibraryEntryHeadSize = 45;
constexpr std::int32_t kJpegLibraryMaxEntries = 5000;

// The checks of the library reader, in the order they run; the one that
// refused an entry is LastRefusal<TJpegLibraryGuard>().
enum class TJpegLibraryGuard {
  None,
  Number,     // k outside 1..5000 or above the entry count
  Open,       // the file cannot be opened
  Cut,        // the header, an entry head or its bytes run past the file's end
  Signature,  // no library signature
  Offset,     // an entry head outside the file
  ByteCount,  // a byte count below 0 or past the file's end
  Picture,    // the entry's bytes are no JPEG picture
};

// The picture of entry k (1-based) and its name; null for k outside
// 1..min(count, 5000), a file that cannot be read or is no JPEG library,
// or an entry that does not fit the file. Name is set once the entry head
// was read, even when its bytes are no JPEG picture.
std::unique_ptr<TJpegImage> LoadJPEGFromLibrary(const std::string& fileName, std::int32_t k,
                                                std::string* name);

// A new moveable block holding the packed DIB of the picture decoded with
// smoothing, 24-bit or quantised to 8 bits; 0 for a null or empty picture.
HGLOBAL JPEGToDIB(const TJpegImage* image, TJpegPixelFormat format);
// The same picture as a new bitmap of 24 or 8 bits a pixel; null for a null
// or empty picture.
std::unique_ptr<TBitmap> JPEGToBitmap(const TJpegImage* image, TJpegPixelFormat format);
HGLOBAL JPEGLibraryItemToDIB(const std::string& fileName, std::int32_t k, std::string* name,
                             TJpegPixelFormat format);
// The picture held by a block of JPEG bytes, which is freed; null for a
// null block or bytes that are no JPEG picture.
std::unique_ptr<TJpegImage> JPEGFromGlobal(HGLOBAL block);
// A new DIB object of entry k, quantised to 8 bits; null when it cannot be
// read.
std::unique_ptr<TDibBaseObj> DibFromJpegLibrary(const std::string& fileName, std::int32_t k);

// A new 24-bit object of the picture scaled by round(width / its width x
// 100) and round(height / its height x 100) percent; null for a picture
// without pixels (no division by its size) or a percent outside 1..65535.
std::unique_ptr<TDibBaseObj> ScaledCopy(TDibBaseObj* dib, double width, double height);
// The scaled copy reduced to 8 bits through ReduceTo8Bit; null when either
// step fails.
std::unique_ptr<TDibBaseObj> ScaleDibTo(TDibBaseObj* dib, int width, int height);

}  // namespace vxscene
