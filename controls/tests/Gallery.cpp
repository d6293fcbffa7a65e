/*
 * Builds a form of kit controls at fixed places and gives it a view that scrolls by the messages
 * of a separate bar. The constructor ties the two both ways: the bar has the view as its relative
 * control, and the view keeps a pointer to the bar. A scroll message then reaches the view, which
 * limits the position, sends it back to the bar and repaints its lines from there. Children are
 * created and set up between BeginLoading and EndLoading.
 */
#include "controls/tests/Gallery.h"

#include <algorithm>
#include <string>

#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/windows/WinUser.h"
#include "testsupport/platform/KitTestSupport.h"

// Scroll messages end here and do not reach the base class; all others go there untouched.
void ScrolledView::Dispatch(TMessage& message) {
  if (message.Msg != WM_VSCROLL && message.Msg != WM_HSCROLL) {
    TCustomControl::Dispatch(message);
    return;
  }
  // Recorded as received, before any limit is applied, so the log can differ from the position
  // that results.
  received.push_back({message.Msg, message.WParam, message.LParam});
  // Codes 4 and 5 alike; SB_TOP and SB_BOTTOM to the ends.
  switch (LOWORD(message.WParam)) {
    case SB_TOP:
      position = 1;
      break;
    case SB_BOTTOM:
      position = maxRange;
      break;
    default:
      // The position is read from LParam, not from the high word of WParam where a standard scroll
      // bar puts it. With maxRange 20, a 25 becomes 20 and a 0 becomes 1; maxRange must be at
      // least 1 for the clamp to be valid.
      position = std::clamp(int(message.LParam), 1, maxRange);
  }
  // The bar gets the limited value, so both show the same position. Without a bar the view still
  // scrolls.
  if (bar != nullptr) SendMessageW(bar->Handle(), ASB_SETPOSITION, 0, position);
  Invalidate();
}

void ScrolledView::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(clWhite);
  canvas->FillRect(ClientRect());
  canvas->Font()->Assign(Font());
  for (int line = 0; line < 5; ++line)
    canvas->TextOut(4, 2 + line * 12, "Line " + std::to_string(position + line));
}

Gallery::Gallery() {
  form = new TForm(nullptr);
  form->BeginLoading();
  form->SetBorderStyle(bsNone);
  form->SetBounds(0, 0, 400, 300);
  form->SetColor(clBtnFace);
  form->Font()->SetName("VX Test Fixed");
  form->Font()->SetHeight(-10);
  manager = new TColorManager(form);

  toolPanel = Place<TAdvPanel>(form, 4, 4, 120, 28);
  toolPanel->SetGradient(1);
  for (int i = 0; i < 3; ++i) {
    tools[i] = Place<TAdvToolBox>(toolPanel, 4 + i * 24, 4, 20, 20);
    tools[i]->SetCaption(std::string(1, char('A' + i)));
    // A shared group index lets one button going down raise the others, so it is set before the
    // first button is put down.
    tools[i]->SetGroupIndex(1);
  }
  tools[0]->SetDown(true);
  divider = Place<TAdvToolBox>(toolPanel, 76, 4, 8, 20);
  divider->SetStyle(tsDivider);
  for (int i = 0; i < 4; ++i) {
    gradientPanels[i] = Place<TAdvPanel>(form, 130 + i * 34, 4, 30, 28);
    // Gives the styles 1, 3, 5 and 7.
    gradientPanels[i]->SetGradient(i * 2 + 1);
  }
  gradientPanels[3]->SetEdges({peTop});
  gradientPanels[3]->SetCaption("P");

  edit = Place<TEdit256>(form, 4, 40, 90, 20);
  edit->SetText("edit");
  flatEdit = Place<TEdit256>(form, 100, 40, 90, 20);
  flatEdit->SetFlat(true);
  flatEdit->SetText("flat");
  number = Place<TNumEdit256>(form, 196, 40, 100, 20);
  number->SetUseFormat(true);
  number->SetUnitText("kg");
  number->SetValue(1234567);
  real = Place<TNumEdit256>(form, 302, 40, 90, 20);
  real->SetNumberStyle(esReal);
  real->SetFlatShadow(true);
  real->SetValue(3.14159L);

  const TLabelAngle angles[] = {lboNormal, lbo90d, lbo180d, lbo270d};
  const int lefts[] = {4, 90, 120, 196};
  for (int i = 0; i < 4; ++i) {
    // Odd labels are turned by 90 or 270 degrees, so their width and height change places: 24 by
    // 80 instead of 80 by 24.
    angled[i] = Place<TAdvLabel>(form, lefts[i], 68, i % 2 == 0 ? 80 : 24, i % 2 == 0 ? 24 : 80);
    angled[i]->SetAutoSize(false);
    angled[i]->SetTransparent(true);
    angled[i]->SetAngle(angles[i]);
    angled[i]->SetCaption("Angle " + std::to_string(i * 90));
    angled[i]->SetShadow(true);
    angled[i]->SetShadowColor(clGray);
    angled[i]->SetOutline(i >= 2);
    angled[i]->Font()->SetColor(clNavy);
  }
  locked = Place<TAdvLabel>(form, 4, 100, 80, 16);
  locked->SetAutoSize(false);
  locked->SetCaption("Locked");
  locked->SetLockColor(true);
  locked->SetColor(clBtnFace);
  locked->SetTransparent(false);

  wide = Place<TLabelW>(form, 230, 68, 18, 40);
  wide->SetAutoSize(false);
  wide->SetWordWrap(true);
  wide->SetContent(u"AB\r\nCD");
  wideTurned = Place<TLabelW>(form, 280, 68, 24, 80);
  wideTurned->SetAutoSize(false);
  wideTurned->SetTransparent(true);
  wideTurned->SetAngle(lbo90d);
  wideTurned->SetContent(u"Việt");

  media = Place<TMedScroll>(form, 4, 160, 150, 21);
  media->SetPosition(30);
  mediaBar = Place<TMedScroll>(form, 4, 190, 150, 24);
  mediaBar->SetTrackStyle(mssBar);
  mediaBar->SetFillPassed(true);
  mediaBar->SetPosition(60);

  view = Place<ScrolledView>(form, 200, 160, 120, 64);
  vertical = Place<TAdvScrollbar>(form, 320, 160, 12, 120);
  // Taken from the view so that the bar and the clamp in Dispatch stop at the same end.
  vertical->SetMaxRange(view->maxRange);
  vertical->SetRelativeControl(view);
  vertical->SetFlat(false);
  horizontal = Place<TAdvScrollbar>(form, 200, 226, 120, 12);
  horizontal->SetStyle(ssHorizontal);
  horizontal->SetMaxRange(50);
  // Closes the loop; the horizontal bar is not tied to the view.
  view->bar = vertical;

  form->EndLoading();
  // Called by hand, after the children are in place and loading has ended.
  form->AfterConstruction();
}

Gallery::~Gallery() { delete form; }
