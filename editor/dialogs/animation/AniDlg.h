// The "Thuộc tính đối tượng động" dialog: an animated picture is one bitmap
// holding its frames side by side. The dialog loads the bitmap, shows the
// whole strip and the running animation, and edits the object's header:
// frames, frame interval, note, link flag and layout.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "controls/buttons/CheckBoxW.h"
#include "controls/spin/AdvSpinEdit.h"
#include "controls/std/Edit256.h"
#include "editor/dialogs/kit/DialogKit.h"
#include "editor/dialogs/objectlayout/TextArea.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/controls/panels/Panel.h"
#include "platform/vcl/controls/pictures/PaintBox.h"

namespace vxedit {

constexpr int kAnimationBox = 135;
constexpr UINT kAnimationTick = 100;  // milliseconds

class TAnimatedDlg final : public TFormatDialogForm {
 public:
  TAnimatedDlg(TComponent* owner, const TTextArea& area);
  ~TAnimatedDlg() override;

  // The controls show the header; the picture (the caller's, never freed
  // here) is attached and the animation restarts.
  void LoadObject(HGLOBAL picture, const TObjectInfo& header);
  // The header as the controls give it.
  TObjectInfo BuildHeader() const;
  HGLOBAL Picture() const { return picture_; }
  // The picture the dialog loaded, now the caller's; 0 without one.
  HGLOBAL TakePicture();

  void LoadClick();
  void FramesChange();
  void IntervalChange();
  void FloatingClick();
  // Closes with OK when a picture is shown and its frame with the side
  // distances leaves text room; otherwise says why.
  void OkClick();
  void Tick();
  void PaintStrip();
  void PaintFrame();

  int Frames() const { return frames_; }
  int Interval() const { return interval_; }
  // The frame in the animation box.
  int ShownFrame() const { return shown_; }
  // Where the frame is drawn in the animation box.
  RECT FrameRect() const;

  TPanel* panStrip;
  TPaintBox* pbStrip;
  TPicButtonW* cmdLoad;
  TPanel* panAnimation;
  TPaintBox* pbAnimation;
  TAdvSpinEdit* edFrames;
  TAdvSpinEdit* edInterval;
  TEdit256* edNote;
  TCheckboxW* ckLink;
  TCheckboxW* ckFloating;
  TLabelW* lbSide;
  TRadioButtonW* rbLeft;
  TRadioButtonW* rbRight;
  TCheckboxW* ckInFlow;
  TLabelW* lbDistances;
  std::array<TLabelW*, 4> lbDistance;
  std::array<TAdvSpinEdit*, 4> edDistance;  // left, top, right, bottom
  TPicButtonW* cmdOK;
  TPicButtonW* cmdCancel;

 private:
  void BuildControls();
  void BuildLayoutControls();
  void FreeOwnedPicture();
  void Restart();
  SIZE PictureSize() const;

  TTextArea area_;
  TObjectInfo header_;
  std::unique_ptr<TTimer> timer_;
  HGLOBAL picture_ = 0;
  bool owned_ = false;
  std::string fileName_;
  int frames_ = 2;
  int interval_ = 1;
  int frame_ = 0;  // the next frame to show
  int shown_ = 0;
  int tick_ = 1;
  SIZE display_{0, 0};
};

// A new animated picture: true on OK with the header built and picture the
// block the dialog showed, now the caller's. The link box shows only when
// asked for.
bool InsertAnimationDialog(const TTextArea& area, HGLOBAL& picture, TObjectInfo& header, bool showLink);
// An existing one over the caller's picture: true on OK with the header
// rebuilt.
bool EditAnimationDialog(const TTextArea& area, HGLOBAL picture, TObjectInfo& header);

// The header of a new animated picture.
TObjectInfo NewAnimationHeader();

}  // namespace vxedit
