// The page control in the colour scheme: it paints its frame and every tab
// itself in three tab styles, shows wide tab captions, lays its tabs out
// vertically with turned captions, darkens inactive tabs, and paints the
// tab sheets and the tab scroller (the up-down shown when the tabs do not
// fit) by taking over their window procedures.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/scheme/PaletteAware.h"
#include "controls/wide/WideStringList.h"
#include "platform/vcl/controls/panels/ComCtrls.h"

enum TTabCtrlOrient { tcsHorizontal, tcsVertical };

using TDrawPageEvent = std::function<void(TPersistent* sender, const RECT& rect)>;

// n copies of `unit`, n = width div width(unit), plus one on a remainder:
// at least as wide as `width` in the font selected into dc.
std::string PadCaption(HDC dc, const std::string& unit, int width);

class TAdvPageControl final : public TPaletteAware<TPageControl> {
 public:
  explicit TAdvPageControl(TComponent* owner);
  ~TAdvPageControl() override;

  TColor HotColor() const { return hotColor_; }
  void SetHotColor(TColor color);
  TTabCtrlOrient Orientation() const { return orientation_; }
  // Remakes the window.
  void SetOrientation(TTabCtrlOrient orientation);
  bool TabFlat() const { return tabFlat_; }
  void SetTabFlat(bool flat);
  bool FullPaint() const { return fullPaint_; }
  void SetFullPaint(bool fullPaint);
  bool DarkInactive() const { return darkInactive_; }
  void SetDarkInactive(bool dark);
  // The wide captions of the first pages. Each of those pages gets a run of
  // "A" at least as wide as its wide caption, once: the tab is sized for
  // the run and shows the wide caption.
  const TWideStringList* UCaptions() const { return uCaptions_.get(); }
  void SetUCaptions(const TWideStringList* captions);

  // Also the control's Color.
  void SetBackColor(TColor color) override;
  void SetColors(HPALETTE palette, TColor back, TColor high, TColor shad) override;

  // Which side the tabs stand on: 0 left, 1 right, 2 top, 3 bottom.
  int TabSide() const;
  // The caption a tab shows: its wide caption, else the page's own.
  std::u16string TabCaption(int index);

  TNotifyEvent OnPaint;
  TDrawPageEvent OnDrawPage;
  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  friend LRESULT TabScrollerWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void PaintControl(HDC given);
  HFONT CreateTabFont() const;
  void DrawTab(HDC dc, int index);
  void DrawTabEdges(HDC dc, const RECT& r, bool selected);
  void DrawButtonTab(HDC dc, const RECT& r, bool selected);
  void DrawFlatButtonTab(HDC dc, const RECT& r, bool selected);
  void DrawTabCaption(HDC dc, int index, RECT r);
  void DrawTabImage(HDC dc, int index, RECT& r);
  void FillPattern(HDC dc, const RECT& r);
  void UpdatePattern();
  void SubclassTabScroller();
  void SubclassSheets();
  void Changed();

  TColor hotColor_ = clHighlight;
  TTabCtrlOrient orientation_ = tcsHorizontal;
  bool tabFlat_ = false;
  bool fullPaint_ = false;
  bool darkInactive_ = false;
  std::unique_ptr<TWideStringList> uCaptions_;
  HBITMAP pattern_ = 0;
  WNDPROC scrollerProc_ = nullptr;
};

// The procedures the page control puts in place of a sheet's and of the
// tab scroller's.
LRESULT TabSheetWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TabScrollerWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
