// Picture libraries (".dil"): a header with an index, then the pictures one
// after another. Items are numbered from 1. Three kinds exist; the current
// one (V2) holds DEX images, the two older ones bare 8-bit packed DIBs. All
// three are read; only V2 is written.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/files/ReadRefusal.h"
#include "platform/files/Streams.h"

class TBitmap;
class TDibBaseObj;

constexpr DWORD DIBLIB_SIG_V0 = 0x0000ADB0;
constexpr DWORD DIBLIB_SIG_V1 = 0x0000ADB1;
constexpr DWORD DIBLIB_SIG_V2 = 0x0000ADB2;

// True for a V0 or V1 library, or a V2 library whose total size field equals
// the file size and whose item count fits its index.
bool ValidDibLib(const char* FileName);
// The item count field; 0 when the file cannot be read or the count exceeds
// what its kind's index holds.
DWORD LibDibCount(const char* FileName);

// The checks of the readers; the one that refused an item or a library is
// LastRefusal<TPictureLibraryGuard>().
enum class TPictureLibraryGuard {
  None,
  Open,        // the file cannot be opened or read
  Header,      // shorter than its signature or its kind's header
  Signature,   // no kind of library
  Count,       // more items than the kind's index holds
  TotalSize,   // the total size field is not the file's size (an add: past it, or below the header)
  ItemNumber,  // N outside 1..count
  ItemPlace,   // the item lies past the file's end (an add: any item outside the total size)
  Item,        // the item is not a sound picture of its kind
  KeptCopy,    // an unfinished add's kept copy stands that cannot be put back
};

// Item N's packed colour DIB in a new block that the caller frees; 0 when the
// item cannot be read.
HGLOBAL GetDibBitmap(const char* FileName, LONG N);
// Item N as a colour block and an alpha block (0 when the item has none),
// both the caller's; the result is the bit count, 0 (with both blocks 0) when
// the item cannot be read.
DWORD GetDibFromLib(const char* FileName, LONG N, HGLOBAL& Color, HGLOBAL& Alpha);
// Item N as a new DIB object with its alpha plane; null when it cannot be read.
TDibBaseObj* DibObjectFromLib(const char* FileName, LONG N);
// Writes item N as a BMP file image at the start of the stream.
bool GetDibToStream(TStream* Stream, const char* FileName, LONG N);
// Loads item N into the bitmap; false, with the bitmap as it was, when the
// item cannot be read.
bool GetDibToBitmap(TBitmap* Bitmap, const char* FileName, LONG N);

// The readers hold the library while they read it, and the writers from
// their read to their replace, one writer at a time; an unfinished add's
// kept copy is put back first (the protocol in PictureLibrary.cpp).
//
// The writers answer -1 on success and 0 otherwise, the file then as it
// was; a failure keeps its errno. A library whose index is full takes no
// more items; one whose header does not hold (a total size below the header,
// an item outside the total), or a picture that would not read back from
// it, is refused as LastRefusal names, with errno EINVAL.
// Appends a raw (uncompressed) DEX file to a V2 library.
BOOL AddDEXFile(const char* DexFileName, const char* LibraryFileName);
// Appends a BMP file's picture: a raw DEX image in a V2 library, the bare
// packed DIB in the older kinds.
BOOL AddDibFile(const char* BmpFileName, const char* LibraryFileName);
// Creates a V2 library from a text file naming one BMP file a line; files
// that cannot be read, and pictures past a full index, are skipped. 0 when
// the list cannot be read or any write fails; a library already there then
// stays as it was.
BOOL CreateArrayDibFile(const char* ListFileName, const char* LibraryFileName);
