/*
 * Puts the target's mode byte before each resource: 0 sends the directory to the group reader, 1
 * sends an image to the icon reader. The directory is given the first image's real length.
 */
#include "fuzz/FuzzTargets.h"
#include "platform/windows/resources/IconArt.h"

VX_FUZZ_SEEDS(Icon)() {
  using vxwin::IconColor;
  const auto image = vxwin::IconImageBytes({IconColor::kDarkBlue, IconColor::kYellow, 'Q'});
  const auto warning = vxwin::IconImageBytes({IconColor::kYellow, IconColor::kBlack, '!'});
  return {{"group.ico", Prefixed(0, vxwin::IconGroupBytes(5, DWORD(image.size())))},
          {"image-q.ico", Prefixed(1, image)},
          {"image-warning.ico", Prefixed(1, warning)}};
}
