// The "Select color" form: a page of standard colours (the colour table and
// the named colours) and a page of custom colours (a hue-saturation plane in
// cells of the chosen level, a lightness bar), the RGB and HLS edits and
// the previews of the old and the new colour.
#pragma once

#include <memory>
#include <vector>

#include "controls/buttons/RadioButton256.h"
#include "controls/colors/ColorTable.h"
#include "controls/combo/AdvComboBox.h"
#include "controls/labels/AdvLabel.h"
#include "controls/pages/AdvPageControl.h"
#include "controls/spin/AdvSpinEdit.h"
#include "controls/tools/AdvPanel.h"
#include "platform/vcl/controls/pictures/PaintBox.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "ui/buttons/PicButtonW.h"
#include "ui/decoform/DecoForm.h"

// The hue and saturation a plane point shows at level `level` (1, 4, 8, 12
// or 16), for a point of the 255 x 255 plane; one function paints the plane
// and reads a click, so a click gives the colour under it.
struct PlaneCell {
  int hue;
  int saturation;
};
PlaneCell PlaneCellAt(int level, int x, int y);

class TColorSelector final : public TDecoForm {
 public:
  explicit TColorSelector(TComponent* owner);
  ~TColorSelector() override;

  int Level() const { return level_; }
  void SetLevel(int level);
  // The colour the previews and edits show.
  COLORREF CurrentColor() const { return current_; }
  // Sets the old colour (resolved to RGB) and the colour, and selects the
  // named colour equal to it.
  void SetInitialColor(TColor color);
  // Shows the colour everywhere; nothing when it is the current one.
  void SetColor(COLORREF color);
  // The named colour selected in the list, else the current colour as a
  // palette-relative value.
  TColor ResultColor() const;
  void ShowSystemColors(bool show);
  // Only the custom page, its tab alone.
  void HideStandardPage();
  // The colour table's style for the palette handle and the screen.
  void SetTableStyle();

  TAdvPageControl* pageMain = nullptr;
  TTabSheet* tshStandard = nullptr;
  TTabSheet* tshCustoms = nullptr;
  TColorTable* MainColor = nullptr;
  TAdvLabel* lbStdColors = nullptr;
  TAdvComboBox* cbStdColors = nullptr;
  TAdvPanel* panColor = nullptr;
  TPaintBox* ColorBar = nullptr;
  TPaintBox* Indicator = nullptr;
  TRadioButton256* opLevels[5] = {};
  TAdvSpinEdit* edHue = nullptr;
  TAdvSpinEdit* edSat = nullptr;
  TAdvSpinEdit* edLum = nullptr;
  TAdvSpinEdit* edRed = nullptr;
  TAdvSpinEdit* edGreen = nullptr;
  TAdvSpinEdit* edBlue = nullptr;
  TPaintBox* OldPreview = nullptr;
  TPaintBox* Preview = nullptr;
  TPicButtonW* cmdOK = nullptr;
  TPicButtonW* cmdCancel = nullptr;

  void Dispatch(TMessage& message) override;

 private:
  void BuildStandardPage();
  void BuildCustomPage();
  void BuildEdits();
  void BuildPlane();
  void PaintPlane();
  void PaintBar();
  void PaintPreview(TPaintBox* box, COLORREF color);
  void PlaneMouse(int x, int y);
  void BarMouse(int y);
  void RgbEdited();
  void HlsEdited();
  // Edits, previews, bar and marks after the current colour changed; the
  // HLS edits show hls.
  void ShowCurrent(int hue, int lightness, int saturation);
  void UserChanged(COLORREF color, int hue, int lightness, int saturation);
  void PlaceMarks();
  int Edit(TAdvSpinEdit* edit) const { return int(edit->GetValue()); }

  std::unique_ptr<TBitmap> plane_;
  int level_ = 1;
  COLORREF current_ = COLORREF(-1);
  COLORREF old_ = 0;
  std::vector<TColor> namedColors_;
  bool updating_ = false;
};
