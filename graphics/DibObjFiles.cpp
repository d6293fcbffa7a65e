// The DIB object's BMP and DEX file slots.
#include "DibObj.h"

bool TDibBaseObj::LoadFromFile(const char*) { return false; }
bool TDibBaseObj::SaveToFile(const char*) { return false; }
bool TDibBaseObj::SaveToDexFile(const char*) { return false; }
