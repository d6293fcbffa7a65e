// TGA pictures, as the image library and the editor's pictures read them.
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "graphics/formats/TgaImage.h"

VX_FUZZ_TARGET(Tga)(const std::uint8_t* data, std::size_t size) {
  const std::span<const BYTE> bytes(data, size);
  const std::optional<TTgaHeader> header = ReadTgaHeader(bytes);
  if (!header) return 0;
  std::vector<std::uint32_t> pixels(std::size_t(header->Width) * std::size_t(header->Height));
  DecodeTgaPixels(bytes, *header, pixels.data(), std::size_t(header->Width));
  return 0;
}
