// A form holding every control of the kit: panels with gradients and tool
// buttons, edits and number edits, turned and shadowed labels, wide labels,
// a media position bar and external scroll bars driving a scrolled window.
#pragma once

#include <memory>
#include <vector>

#include "controls/labels/AdvLabel.h"
#include "controls/labels/LabelW.h"
#include "controls/media/MedScroll.h"
#include "controls/scheme/ColorManager.h"
#include "controls/std/AdvScrollbar.h"
#include "controls/std/Edit256.h"
#include "controls/std/NumEdit256.h"
#include "controls/tools/AdvPanel.h"
#include "controls/tools/AdvToolBox.h"
#include "platform/vcl/forms/Forms.h"

// A windowed control that scrolls by the messages of an external bar: it
// clamps the position, remembers every message and answers ASB_SETPOSITION.
class ScrolledView final : public TCustomControl {
 public:
  explicit ScrolledView(TComponent* owner) : TCustomControl(owner) {}
  struct Received {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Received> received;
  TAdvScrollbar* bar = nullptr;
  int position = 1;
  int maxRange = 20;
  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;
};

struct Gallery {
  Gallery();
  ~Gallery();
  TForm* form;
  TColorManager* manager;
  TAdvPanel* toolPanel;
  TAdvToolBox* tools[3];
  TAdvToolBox* divider;
  TAdvPanel* gradientPanels[4];
  TEdit256* edit;
  TEdit256* flatEdit;
  TNumEdit256* number;
  TNumEdit256* real;
  TAdvLabel* angled[4];
  TAdvLabel* locked;
  TLabelW* wide;
  TLabelW* wideTurned;
  TMedScroll* media;
  TMedScroll* mediaBar;
  ScrolledView* view;
  TAdvScrollbar* vertical;
  TAdvScrollbar* horizontal;
};
