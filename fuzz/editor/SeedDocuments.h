// Document images for the seeds, written by the editor's own writer (and,
// for generation 2, field by field from its layout).
#pragma once

#include "fuzz/FuzzSupport.h"
#include "platform/base/WinTypes.h"

namespace vxfuzz {

// A generation-5 document with one object of every kind the editor stores
// content for and a link.
Bytes FullDocument();
// A short document of the type (a template, a document using one).
Bytes DocumentOfType(WORD type);
// A generation-2 document with one format of each table and one picture
// under its 9-byte header.
Bytes SecondGeneration();

}  // namespace vxfuzz
