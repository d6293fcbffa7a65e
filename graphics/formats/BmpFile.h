// BMP files: a 14-byte file header ("BM", the file size, two reserved words,
// the offset of the pixels) followed by a packed DIB.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/files/ReadRefusal.h"
#include "platform/files/Streams.h"

class TBitmap;
class TDibBaseObj;

// The checks of the file readers; the one that refused a file is
// LastRefusal<TBmpFileGuard>().
enum class TBmpFileGuard {
  None,
  Open,       // the file cannot be opened or read
  Header,     // too short: nothing behind the file header, or for
              // BitmapFileValid 53 bytes or fewer
  Signature,  // not "BM"
  FileSize,   // bfSize is not the file's length, or the file passes 2 GB
  Picture,    // what follows the file header is not a sound packed DIB
              // (LastRefusal<TPackedDibGuard>() tells why)
};

// The file's packed DIB in a new moveable zero-initialised block; 0 when the
// file cannot be read, is not "BM" with bfSize equal to its length, or does
// not hold a sound packed DIB.
HGLOBAL LoadDIBFile(const char* FileName);
// Creates the file: file header, then the picture of the block (without the
// spare rows of a DIB object's block). False when the block is not sound or
// the file cannot be written.
bool SaveDibToBitmap(const char* FileName, HGLOBAL Block);
// True when the file is longer than 53 bytes, begins with "BM" and its bfSize
// equals its length.
BYTE BitmapFileValid(const char* FileName);
// Copies the source file from byte 14 on into a new file, without checks.
void CreateDIBFile(const char* SourceFile, const char* DestFile);
// A new DIB object from a BMP file: a TDib8Bits for 8 bits per pixel, else a
// TDib24Bits (empty when it cannot take the picture). Null when the file
// cannot be read or fails the file header check.
TDibBaseObj* CreateDibFromFile(const char* FileName);

// Writes the file header and the picture at the stream's position; false when
// the block is not sound or the stream takes fewer bytes.
bool WriteBitmapImage(TStream& Stream, HGLOBAL Block);
// Loads the picture of the block into the bitmap; false, with the bitmap as
// it was, when the block is not sound or the bitmap cannot take it.
bool LoadBitmapFromDIB(TBitmap& Bitmap, HGLOBAL Block);
