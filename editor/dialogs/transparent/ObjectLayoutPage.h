// The layout page of the picture object dialogs: floating, the side it
// floats at, text flow and the four distances in points, limited to the
// editor's text area; and the check that an object leaves room for text.
#pragma once

#include <array>

#include "controls/buttons/CheckBoxW.h"
#include "controls/spin/AdvSpinEdit.h"
#include "editor/dialogs/paragraph/DialogKit.h"
#include "editor/objects/ObjectInfo.h"

namespace vxedit {

// The editor's text area in pixels and the screen's pixels per inch.
struct TTextArea {
  int Width = 0;
  int Height = 0;
  int DpiX = 96;
  int DpiY = 96;
};

// The text area of an editor window; an empty one for any other window.
TTextArea TextAreaOf(HWND window);

// True when the text area less the object's width and the two distances
// keeps more than half an inch, all in pixels.
bool ObjectLeavesTextRoom(const TTextArea& area, double leftDistance, double rightDistance, int objectWidth);

enum TDistanceEdge { deLeft, deTop, deRight, deBottom };

class TObjectLayoutPage {
 public:
  // Places the controls on the page; the form owns them.
  TObjectLayoutPage(TComponent* owner, TWinControl* page, const TTextArea& area);

  // Floating, side, text flow and the distances of the header.
  void Load(const TObjectInfo& info);
  void Store(TObjectInfo& info) const;
  bool Floating() const { return chkFloating->Checked(); }
  double Distance(TDistanceEdge edge) const { return double(edDistances[edge]->GetValue()); }
  // Enables everything but "Nổi" together with it.
  void FloatingClick();

  TCheckboxW* chkFloating;
  TLabelW* lbSide;
  TRadioButtonW* rbLeft;
  TRadioButtonW* rbRight;
  TCheckboxW* chkWrap;
  TLabelW* lbDistances;
  std::array<TLabelW*, 4> lbEdges;
  std::array<TAdvSpinEdit*, 4> edDistances;
};

}  // namespace vxedit
