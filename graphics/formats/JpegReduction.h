// The reduction of a 24-bit DIB object to 8 bits by a pass through JPEG,
// whose decoder chooses the 256 colours.
#pragma once

#include <memory>

class TDibBaseObj;

// Replaces a 24-bit object by an 8-bit one of the same pixels (through JPEG
// at quality 100), its alpha plane copied unchanged; true when the object
// is 8-bit afterwards (an 8-bit object stays as it is). False for null or
// when the pass fails; the object then stays.
bool ReduceTo8Bit(std::unique_ptr<TDibBaseObj>& dib);
