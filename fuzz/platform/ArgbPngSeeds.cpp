/*
 * Paints small surfaces, saves each as a PNG in the temporary directory and reads the file back as
 * the seed's bytes.
 */
#include <filesystem>

#include "fuzz/FuzzTargets.h"
#include "platform/files/FileBytes.h"
#include "platform/gdi/bitmaps/Png.h"

namespace {

vxfuzz::Bytes PngOf(int width, int height) {
  Surface surface;
  surface.Resize(width, height);
  // The pixels all differ: the first is 0x00401020 and the fourth 0x01004080, where the carry
  // reaches the top byte.
  for (std::size_t i = 0; i < surface.pixels.size(); ++i)
    surface.pixels[i] = std::uint32_t(0x00401020u * (i + 1));
  const std::string path = (std::filesystem::temp_directory_path() / "vx-argb-png-seed.png").string();
  const bool saved = SavePng(surface, path);
  // The read must come before the remove; a failed save or read gives an empty seed.
  const std::optional<std::vector<BYTE>> bytes = saved ? ReadFileBytes(path, kMaxFileBytes) : std::nullopt;
  std::filesystem::remove(path);
  return bytes.value_or(vxfuzz::Bytes{});
}

}  // namespace

VX_FUZZ_SEEDS(ArgbPng)() { return {{"one-pixel.png", PngOf(1, 1)}, {"wide.png", PngOf(7, 3)}}; }
