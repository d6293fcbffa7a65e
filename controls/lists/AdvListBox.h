// A list box that hides its own scroll bars and drives an external
// TAdvScrollbar: the bar is shown and the list narrowed as the items
// outgrow the client area, the bar follows the list's top item, and one
// frame is painted around list and bar together.
#pragma once

#include <functional>

#include "controls/lists/ListBox256.h"
#include "controls/std/AdvScrollbar.h"

using TDropFilesEvent = std::function<void(TPersistent* sender, WPARAM drop)>;

class TAdvCustomListBox : public TCustomListBox256 {
 public:
  explicit TAdvCustomListBox(TComponent* owner);

  // Not owned.
  TAdvScrollbar* Scrollbar() const { return scrollbar_; }
  void SetScrollbar(TAdvScrollbar* bar);
  // Above 1 the list scrolls sideways under a horizontal bar.
  int Columns() const { return columns_; }
  void SetColumns(int columns);
  // Whole items the client area shows.
  int VisibleItemCount();

  TDropFilesEvent OnDropFiles;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Notification(TComponent* component, TOperation operation) override;
  void UpdateScrollRange();
  void UpdateScrollPos();
  void PlaceScrollbar();

 private:
  int RowHeight();
  int Rows();
  void HideSystemBars();
  void Wheel(const TMessage& message);
  bool ListMessage(TMessage& message);
  void DrawOuterFrame();
  // Gives the bar's room up (-1) or takes it back (+1).
  void SizeForBar(int sign);

  TAdvScrollbar* scrollbar_ = nullptr;
  int columns_ = 0;
};

class TAdvListBox final : public TAdvCustomListBox {
 public:
  using TAdvCustomListBox::TAdvCustomListBox;
};
