/*
 * Embeds the radio-button strip, generated at compile time, as a module resource, then loads it as
 * a DIB object and draws single cells from it. The loaded object belongs to the caller, who passes
 * it to each draw and finally to the free function.
 */
#include "graphics/device/RadioButtonImages.h"

#include "graphics/device/DibDeviceDrawing.h"
#include "graphics/device/RadioButtonStrip.h"
#include "graphics/dib/DibObj.h"
#include "graphics/formats/ResourcePictures.h"
#include "platform/modules/Resources.h"

namespace {

constexpr radio_strip::TBytes kStripBytes = radio_strip::Build();
constexpr WORD kHalfStrength = 50;

}  // namespace

MODULE_RESOURCE(kRadioButtonStrip, u"DEXBITMAP", u"ZKGDIRADBUT", kStripBytes.data(),
                DWORD(kStripBytes.size()));

TDibBaseObj* zkgdiLoadRadioButtonImage() { return LoadDexFromResource(ThisModule(), "ZKGDIRADBUT"); }

void zkgdiFreeRadioButtonImage(TDibBaseObj* Strip) { delete Strip; }

void zkgdiDrawRadioButton(HDC Hdc, TDibBaseObj* Strip, LONG X, LONG Y, DWORD State) {
  using radio_strip::kCell;
  if (Strip == nullptr) return;
  switch (State) {
    case 0:
    case 1:
    case 2:
      // The state is also the cell number: state 2 starts at x = 26 in the strip.
      dibDrawPartAlpha(Strip, Hdc, X, Y, kCell * LONG(State), 0, kCell, kCell);
      break;
    case 3:
      dibDrawMergePartAlpha(Strip, Hdc, X, Y, 0, 0, kCell, kCell, kHalfStrength);
      break;
    case 4:
      // State 4 reuses cell 2 at x = 26, so the strip needs no disabled images of its own.
      dibDrawMergePartAlpha(Strip, Hdc, X, Y, 2 * kCell, 0, kCell, kCell, kHalfStrength);
      break;
    default:
      break;
  }
}
