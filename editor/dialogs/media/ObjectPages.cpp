/*
 * Builds the controls that the media dialogs have in common and paints their preview box. A form
 * calls PlaceObjectPages first, because the file row goes on one of the sheets it returns and the
 * layout page is built on the other from MediaLayoutPlaces. Nothing is kept here between calls:
 * the returned structs carry the control pointers, and the form stores those it needs.
 */
#include "editor/dialogs/media/ObjectPages.h"

#include "controls/scheme/ColorScheme.h"
#include "controls/style/StylePainter.h"
#include "editor/dialogs/objectlayout/PictureFitting.h"

namespace vxedit {

TLayoutPagePlaces MediaLayoutPlaces(const char16_t* marginsCaption) {
  // The edges stand in two columns. A label at 8 with its edit 46 further on and 72 wide ends at
  // 126, clear of the second column at 140.
  return {.Floating = {8, 4},
          .FloatingWidth = 70,
          .SideLabel = {86, 5},
          .SideLabelWidth = 70,
          .LeftRadio = {156, 4},
          .RightRadio = {214, 4},
          .RadioWidth = 56,
          .Wrap = {8, 24},
          .MarginsLabel = {8, 44},
          .MarginsLabelWidth = 120,
          .MarginsCaption = marginsCaption,
          .Edges = {POINT{8, 60}, POINT{8, 84}, POINT{140, 60}, POINT{140, 84}},
          .EdgeLabelWidth = 44,
          .EditOffset = 46,
          .EditWidth = 72};
}

void PaintObjectPreview(TPaintBox* box, int w, int h, const std::function<void(HDC, const RECT&)>& draw) {
  const HDC dc = box->Canvas()->Handle();
  const RECT whole{0, 0, box->Width(), box->Height()};
  FillRectColor(dc, whole, CurrentShadColor);
  // `draw` is not called for a picture without extent, so it may rely on a positive width and
  // height.
  if (w > 0 && h > 0) {
    const RECT place = PreviewPlace(w, h, whole.right, whole.bottom);
    FramePreview(dc, place);
    draw(dc, place);
  }
  DrawFrame3D(dc, whole, clBtnShadow, clBtnHighlight);
}

TObjectPages PlaceObjectPages(TComponent* owner, TWinControl* parent, const RECT& bounds,
                              const std::u16string& own, const std::u16string& layout) {
  TObjectPages pages{PlaceControl<TAdvPageControl>(owner, parent, bounds.left, bounds.top,
                                                   bounds.right - bounds.left, bounds.bottom - bounds.top),
                     new TTabSheet(owner), new TTabSheet(owner)};
  // The sheets join in the order of the captions below, own page first. Both orders must change
  // together, or the tabs carry each other's names.
  pages.Own->SetPageControl(pages.Control);
  pages.Layout->SetPageControl(pages.Control);
  TWideStringList captions;
  captions.Add(own);
  captions.Add(layout);
  pages.Control->SetUCaptions(&captions);
  return pages;
}

TFileRow PlaceFileRow(TComponent* owner, TWinControl* page, int editWidth, std::function<void()> onOpen) {
  PlaceLabel(owner, page, 8, 8, 120, u"Tên file:");
  // The edit starts at 8, so the button at editWidth + 12 leaves a gap of 4: a width of 234 ends
  // at 242 and the button starts at 246.
  TFileRow row{PlaceFileNameEdit(owner, page, 8, 26, editWidth),
               PlaceButton(owner, page, editWidth + 12, 24, 30, u"...")};
  row.Edit->SetMaxLength(int(kObjectNameSize - 1));
  // The handler keeps its own copy of onOpen, since the parameter is gone by the time the button
  // is clicked.
  row.Open->OnClick = [onOpen](TPersistent*) { onOpen(); };
  return row;
}

}  // namespace vxedit
