// The page control over the system tab control: one tab sheet a tab, the
// active sheet shown in the tab control's page area, the others hidden.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/vcl/controls/base/WindowImages.h"

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;
  TPageControl* PageControl() const { return pageControl_; }
  // Moves the sheet to the end of pc's pages (out of its old one's).
  void SetPageControl(TPageControl* pageControl);
  int PageIndex() const;
  // The picture of the page's tab in the page control's Images; -1 none.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  void Dispatch(TMessage& message) override;

 private:
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  int imageIndex_ = -1;
};

enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };
enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };

using TDrawTabEvent = std::function<void(TPersistent* control, int index, const RECT& rect, bool active)>;

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;
  int PageCount() const { return int(pages_.size()); }
  TTabSheet* Pages(int index) const { return pages_.at(std::size_t(index)); }
  TTabSheet* ActivePage() const { return activePage_; }
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const { return activePage_ != nullptr ? activePage_->PageIndex() : -1; }
  // The selected tab, -1 when none (or no window yet).
  int TabIndex();
  TTabStyle Style() const { return style_; }
  void SetStyle(TTabStyle style);
  TTabPosition TabPosition() const { return tabPosition_; }
  void SetTabPosition(TTabPosition position);
  bool HotTrack() const { return hotTrack_; }
  void SetHotTrack(bool hotTrack);
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool ownerDraw);
  TCanvas* Canvas() const { return canvas_.get(); }
  // Not owned: the pictures of the tabs.
  TImageList* Images() const { return images_.Images(); }
  void SetImages(TImageList* images) { images_.SetImages(images); }
  // The page area in client coordinates.
  RECT DisplayRect();

  TNotifyEvent OnChange;
  TDrawTabEvent OnDrawTab;
  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void UpdateTab(TTabSheet* page);
  // TCM_INSERTITEMW or TCM_SETITEMW with page index's caption.
  void SendTab(UINT message, int index);
  void PlaceSheets();

  std::vector<TTabSheet*> pages_;
  TTabSheet* activePage_ = nullptr;
  TTabStyle style_ = tsTabs;
  TTabPosition tabPosition_ = tpTop;
  bool hotTrack_ = false;
  bool ownerDraw_ = false;
  std::unique_ptr<TControlCanvas> canvas_;
  TWindowImages images_;
};
