// The pictures of the picture library, drawn with the graphics library's
// gradients, and the library file "Velmorax9.dil".
#pragma once

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "tools/contentbuild/ContentSources.h"

namespace contentbuild {

// A 24-bit packed DIB in a new block (the caller frees it): the caption band
// and the body as vertical gradients inside a one-pixel frame; 0 when the
// bitmap cannot be made.
HGLOBAL DrawPicture(const TPictureSource& Picture);
// Writes the library of the pictures in item order; WorkFolder holds the
// intermediate picture files. False when a picture or the file fails.
bool BuildPictureLibrary(const std::vector<TPictureSource>& Pictures, const std::string& LibraryFile,
                         const std::string& WorkFolder);

}  // namespace contentbuild
