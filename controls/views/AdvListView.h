// The list view in the colour scheme: the scheme's border, external scroll
// bars kept in step (their thumb drags scroll the list, which its own
// window does not do), and a header painted in the scheme.
#pragma once

#include "controls/views/AdvView.h"
#include "platform/vcl/controls/lists/ListView.h"

class TAdvCustomListView : public TAdvView<TCustomListView> {
 public:
  explicit TAdvCustomListView(TComponent* owner) : TAdvView<TCustomListView>(owner) {}
  ~TAdvCustomListView() override;

  // 0 is black.
  TColor ColumnTextColor() const { return columnTextColor_; }
  void SetColumnTextColor(TColor color);
  void Dispatch(TMessage& message) override;

 protected:
  void CreateWnd() override;
  void HorizontalSynced(const SCROLLINFO& horizontal) override { lastHorzPos_ = horizontal.nPos; }

 private:
  friend LRESULT HeaderWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void SubclassHeader();
  // A thumb drag of an external bar; false for the other scroll codes.
  bool ThumbScroll(UINT message, WPARAM wParam);
  void PaintHeader(HWND header);
  void DrawHeaderSection(HDC dc, RECT r, int column, bool pressed);

  TColor columnTextColor_ = clBlack;
  WNDPROC headerProc_ = nullptr;
  int lastHorzPos_ = 0;
};

class TAdvListView final : public TAdvCustomListView {
 public:
  using TAdvCustomListView::TAdvCustomListView;
};

// The procedure the list view puts in place of its header's.
LRESULT HeaderWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
