/*
 * Ties the shared handle to static lifetime: a file-local object's destructor closes and clears it
 * at exit.
 */
#include "graphics/device/LibraryDrawDib.h"

HDRAWDIB LibraryDrawDib = DrawDibOpen();

namespace {

struct TCloseLibraryDrawDib {
  ~TCloseLibraryDrawDib() {
    if (LibraryDrawDib != 0) DrawDibClose(LibraryDrawDib);
    LibraryDrawDib = 0;
  }
} closeAtEnd;

}  // namespace
