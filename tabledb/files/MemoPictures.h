// Pictures kept in memo fields (packed DIBs, JPEG files and DEX images) as
// new DIB objects that belong to the caller.
#pragma once

#include <memory>

#include "graphics/formats/JpegImage.h"

class TODFFile;
class TDibBaseObj;

// The JPEG picture of the memo; null when there is no value or its bytes
// do not begin as a JPEG picture.
std::unique_ptr<TJpegImage> GetMemoJPEG(TODFFile& Table, const char* FieldName);
// An 8-bit packed DIB gives a TDib8Bits, any other a TDib24Bits (empty when
// it holds no 24-bit picture); null when there is no value.
TDibBaseObj* GetMemoBitmapDib(TODFFile& Table, const char* FieldName);
// A 24-bit object decoded at best quality with smoothing; null when there is
// no value or it is no JPEG picture.
TDibBaseObj* GetMemoJPEGDib(TODFFile& Table, const char* FieldName);
// With its alpha plane; null when there is no value or it is no DEX image.
TDibBaseObj* GetMemoDexDib(TODFFile& Table, const char* FieldName);
// By the memo kind: bitmap, JPEG or DEX; null for any other kind and for a
// field that does not exist or is no memo field.
TDibBaseObj* GetMemoDib(TODFFile& Table, const char* FieldName);
