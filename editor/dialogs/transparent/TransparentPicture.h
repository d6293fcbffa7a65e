// Pictures with an alpha plane for transparent-picture objects, read from
// DEX images or TGA files.
#pragma once

#include <memory>
#include <string>

#include "graphics/dib/DibObj.h"

class TTarga;

namespace vxedit {

enum class TTransparentSource { None, Dex, Targa };

// The reader a file name's extension selects, whatever its case.
TTransparentSource TransparentSourceOf(const std::string& fileName);

// A 24-bit object of the TGA's colours whose alpha plane holds the red byte
// of its mask (255 everywhere for a TGA without alpha).
std::unique_ptr<TDibBaseObj> DibOfTarga(TTarga& targa);

// The picture of a DEX or TGA file, a TGA reduced to 8 bits when asked;
// null when the file cannot be read or its extension is neither.
std::unique_ptr<TDibBaseObj> LoadTransparentPicture(const std::string& fileName, bool reduceTo8Bit);

}  // namespace vxedit
