/*
 * Makes library seeds by way of files: each picture is saved as a BMP, a list file names them one
 * to a line, and the library writer turns the list into the library that is read back.
 */
#include "fuzz/FuzzTargets.h"
#include "fuzz/graphics/SeedPictures.h"
#include "graphics/formats/BmpFile.h"
#include "graphics/formats/PictureLibrary.h"

namespace {

// A library made by the library writer from BMP files the DIB writer wrote.
vxfuzz::Bytes Library(const std::vector<int>& bitCounts) {
  vxfuzz::Bytes none;
  std::string names;
  for (std::size_t i = 0; i < bitCounts.size(); ++i) {
    // The width grows with the index, so {8, 24, 8} gives items 5, 6 and 7 pixels wide, all 4
    // high.
    const vxfuzz::Bytes bmp = vxfuzz::BmpImage(*vxfuzz::Picture(bitCounts[i], LONG(5 + i), 4));
    names += vxfuzz::WriteTempFile("item" + std::to_string(i) + ".bmp", bmp.data(), bmp.size()) + "\n";
  }
  const std::string list =
      vxfuzz::WriteTempFile("list.txt", reinterpret_cast<const std::uint8_t*>(names.data()), names.size());
  const std::string library = vxfuzz::WriteTempFile("library.dil", none.data(), 0);
  CreateArrayDibFile(list.c_str(), library.c_str());
  return vxfuzz::ReadWholeFile(library);
}

}  // namespace

VX_FUZZ_SEEDS(PictureLibrary)() {
  return {{"one-8bit.dil", Library({8})}, {"three-mixed.dil", Library({8, 24, 8})}};
}
