// The layout page of the object dialogs: "Nổi", the side a floating object
// keeps to, "Dồn chữ" and the four distances in points, limited to the
// editor's text area. The dialogs place the same controls differently, so
// each hands in where they go.
#pragma once

#include <array>

#include "controls/buttons/CheckBoxW.h"
#include "controls/spin/AdvSpinEdit.h"
#include "editor/dialogs/kit/DialogKit.h"
#include "editor/dialogs/objectlayout/DialogHeader.h"
#include "editor/dialogs/objectlayout/TextArea.h"
#include "editor/objects/ObjectInfo.h"

namespace vxedit {

enum TDistanceEdge { deLeft, deTop, deRight, deBottom };

// Where a dialog puts the page's controls.
struct TLayoutPagePlaces {
  POINT Floating;
  int FloatingWidth;
  POINT SideLabel;
  int SideLabelWidth;
  POINT LeftRadio, RightRadio;
  int RadioWidth;
  POINT Wrap;
  POINT MarginsLabel;
  int MarginsLabelWidth;
  const char16_t* MarginsCaption;
  std::array<POINT, 4> Edges;  // left, top, right, bottom: their labels
  int EdgeLabelWidth;
  int EditOffset;  // from an edge's label to its edit
  int EditWidth;
};

class TObjectLayoutPage final {
 public:
  // Places the controls on the page (the form owns them): everything but
  // "Nổi" disabled, left side and text flow checked, distances of 2 pts.
  TObjectLayoutPage(TComponent* owner, TWinControl* page, const TTextArea& area,
                    const TLayoutPagePlaces& places);

  // Floating, side, text flow and the distances of the header.
  void Load(const TObjectInfo& header);
  // The controls into the header; nothing else changes.
  void Store(TObjectInfo& header) const;
  bool Floating() const { return chkFloating->Checked(); }
  double Distance(TDistanceEdge edge) const { return double(edDistances[edge]->GetValue()); }
  // An object this wide with the side distances leaves text room; when it
  // does not, the editor's message box says so.
  bool ConfirmTextRoom(HWND owner, int objectWidth) const;

  TCheckboxW* chkFloating;
  TLabelW* lbSide;
  TRadioButtonW* rbLeft;
  TRadioButtonW* rbRight;
  TCheckboxW* chkWrap;
  TLabelW* lbMargins;
  std::array<TLabelW*, 4> lbDistances;
  std::array<TAdvSpinEdit*, 4> edDistances;

 private:
  // Everything but "Nổi" follows it.
  void EnableFloatingControls();

  TTextArea area_;
};

}  // namespace vxedit
