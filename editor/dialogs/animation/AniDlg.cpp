/*
 * Runs the modal form that sets up an animation cut from one bitmap, its frames side by side in
 * equal widths. The picture is either loaded here and owned by the form, or lent by the caller
 * through LoadObject; owned_ tells which, and decides who frees it. Restart follows each change of
 * picture or frame count: it works out the preview size, rewinds and starts the timer, whose Tick
 * moves the frame on and has the preview repainted. The controls hold the other settings until
 * BuildHeader gathers them, after OK.
 */
#include "editor/dialogs/animation/AniDlg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "controls/style/StylePainter.h"
#include "editor/window/EditorMessageBox.h"
#include "editor/window/FileDialogs.h"
#include "graphics/device/PackedDibDrawing.h"
#include "graphics/formats/BmpFile.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/GlobalMemory.h"

namespace vxedit {

namespace {

constexpr int kWidth = 470;
constexpr int kHeight = 334;
constexpr int kStripWidth = 304;
constexpr int kStripHeight = 39;
constexpr WORD kStripFlags = 512;
constexpr int kMinFrames = 2, kMaxFrames = 50;
constexpr int kMinInterval = 1, kMaxInterval = 10;
constexpr int kNoteLength = 128;
constexpr char16_t kCaption[] = u"Animated Object";
constexpr char16_t kNoPicture[] = u"Pleases select a bitmap file!";
constexpr char16_t kCannotLoad[] = u"Cannot get bitmap on disk!";

TPanel* PlaceBlackPanel(TComponent* owner, TWinControl* parent, int left, int top, int width, int height) {
  auto panel = PlaceControl<TPanel>(owner, parent, left, top, width, height);
  panel->SetBevelOuter(bvLowered);
  panel->SetColor(clBlack);
  return panel;
}

TAdvSpinEdit* PlaceNumberEdit(TComponent* owner, TWinControl* parent, int left, int top, float min,
                              float max) {
  auto edit = PlaceControl<TAdvSpinEdit>(owner, parent, left, top, 60, 21);
  edit->SetMin(min);
  edit->SetMax(max);
  return edit;
}

// `size` scaled down by one factor to fit `room`, unchanged when it fits.
SIZE FitInto(SIZE size, SIZE room) {
  // An empty size returns here too, before the divisions below. For the strip, 608 by 39 into 304
  // by 39 gives the factors 0.5 and 1; the smaller wins and the result is 304 by 20.
  if (size.cx <= room.cx && size.cy <= room.cy) return size;
  const double scale = std::min(double(room.cx) / size.cx, double(room.cy) / size.cy);
  return SIZE{LONG(std::lround(size.cx * scale)), LONG(std::lround(size.cy * scale))};
}

}  // namespace

TObjectInfo NewAnimationHeader() {
  TObjectInfo header;
  header.Kind = OBJ_ANIMATION;
  header.Id = 1;
  return header;
}

TAnimatedDlg::TAnimatedDlg(TComponent* owner, const TTextArea& area)
    : TFormatDialogForm(owner, "Animated Object Properties", u"Thuộc tính đối tượng động", kWidth, kHeight),
      area_(area),
      header_(NewAnimationHeader()) {
  BuildControls();
  ControlsBuilt();
  // The timer has no owner component; timer_ alone frees it. It stays off until Restart finds a
  // picture with a width.
  timer_ = std::make_unique<TTimer>(nullptr);
  timer_->SetEnabled(false);
  timer_->SetInterval(kAnimationTick);
  timer_->SetOnTimer([this](TPersistent*) { Tick(); });
  edFrames->SetValue(frames_);
  edInterval->SetValue(interval_);
  rbLeft->SetChecked(true);
  ckInFlow->SetChecked(header_.InFlow != 0);
  const std::array<double, 4> distances{header_.LeftDistance, header_.TopDistance, header_.RightDistance,
                                        header_.BottomDistance};
  for (std::size_t i = 0; i < edDistance.size(); ++i) edDistance[i]->SetValue(distances[i]);
  // Called directly because no click has happened yet, and the side and distance controls must
  // match ckFloating from the start.
  FloatingClick();
}

TAnimatedDlg::~TAnimatedDlg() {
  // The timer goes first, so that no Tick can reach the form while it is being taken down.
  timer_.reset();
  FreeOwnedPicture();
}

void TAnimatedDlg::BuildControls() {
  PlaceLabel(this, this, 8, 28, 100, u"Dãy ảnh");
  // The panel is 4 larger than its paint box, which sits at 2, 2, so the bevel stays visible on
  // all sides.
  panStrip = PlaceBlackPanel(this, this, 8, 46, kStripWidth + 4, kStripHeight + 4);
  pbStrip = PlaceControl<TPaintBox>(this, panStrip, 2, 2, kStripWidth, kStripHeight);
  pbStrip->OnPaint = [this](TPersistent*) { PaintStrip(); };
  cmdLoad = PlaceButton(this, this, 326, 55, 100, u"Mở file...");
  cmdLoad->OnClick = [this](TPersistent*) { LoadClick(); };
  panAnimation = PlaceBlackPanel(this, this, 8, 98, kAnimationBox + 4, kAnimationBox + 4);
  pbAnimation = PlaceControl<TPaintBox>(this, panAnimation, 2, 2, kAnimationBox, kAnimationBox);
  pbAnimation->OnPaint = [this](TPersistent*) { PaintFrame(); };
  PlaceLabel(this, this, 160, 101, 96, u"Số khung ảnh:");
  edFrames = PlaceNumberEdit(this, this, 260, 98, kMinFrames, kMaxFrames);
  // Both events share one handler: a typed count takes effect when the field is left, a spun one
  // at once.
  edFrames->OnExit = edFrames->OnSpin = [this](TPersistent*) { FramesChange(); };
  PlaceLabel(this, this, 160, 129, 96, u"Khoảng dừng:");
  edInterval = PlaceNumberEdit(this, this, 260, 126, kMinInterval, kMaxInterval);
  edInterval->OnExit = edInterval->OnSpin = [this](TPersistent*) { IntervalChange(); };
  PlaceLabel(this, this, 160, 157, 60, u"Ghi chú:");
  edNote = PlaceControl<TEdit256>(this, this, 224, 154, 238, 21);
  edNote->SetMaxLength(kNoteLength);
  ckLink = PlaceCheck(this, this, 160, 182, 200, u"Dữ liệu nằm ngoài", 16);
  // Hidden unless InsertAnimationDialog asks for it; BuildHeader reads its state even while it is
  // hidden.
  ckLink->SetVisible(false);
  BuildLayoutControls();
  cmdOK = PlaceButton(this, this, 304, 300, 76, u"OK");
  cmdOK->SetDefault(true);
  cmdOK->OnClick = [this](TPersistent*) { OkClick(); };
  cmdCancel = PlaceButton(this, this, 386, 300, 76, u"Thôi", mrCancel);
}

void TAnimatedDlg::BuildLayoutControls() {
  ckFloating = PlaceCheck(this, this, 160, 208, 60, u"Nổi", 16);
  ckFloating->OnClick = [this](TPersistent*) { FloatingClick(); };
  lbSide = PlaceLabel(this, this, 224, 208, 32, u"Bên:");
  rbLeft = PlaceRadio(this, this, 258, 208, 50, u"Trái");
  rbRight = PlaceRadio(this, this, 310, 208, 50, u"Phải");
  ckInFlow = PlaceCheck(this, this, 370, 208, 90, u"Dồn chữ", 16);
  lbDistances = PlaceLabel(this, this, 8, 248, 60, u"Các lề:");
  // The order left, top, right, bottom is shared by the captions, the limits, edDistance and the
  // code that fills and reads the fields; change them together. Horizontal distances are limited
  // by the area's width, vertical ones by its height.
  const std::array<const char16_t*, 4> captions{u"Trái:", u"Trên:", u"Phải:", u"Dưới:"};
  const std::array<double, 4> limits{area_.WidthInPoints(), area_.HeightInPoints(), area_.WidthInPoints(),
                                     area_.HeightInPoints()};
  for (std::size_t i = 0; i < edDistance.size(); ++i) {
    // Two fields to a row: index 3 lands at left 70 + 140 = 210, top 245 + 28 = 273.
    const int left = 70 + int(i % 2) * 140;
    const int top = 245 + int(i / 2) * 28;
    lbDistance[i] = PlaceLabel(this, this, left, top + 3, 40, captions[i]);
    edDistance[i] = PlaceDistanceEdit(this, this, left + 42, top, limits[i]);
  }
}

// Shows an existing object. The picture is only borrowed: it must stay valid while the form uses
// it, and the form never frees it.
void TAnimatedDlg::LoadObject(HGLOBAL picture, const TObjectInfo& header) {
  timer_->SetEnabled(false);
  FreeOwnedPicture();
  // Kept whole, so that fields without a control come back unchanged from BuildHeader.
  header_ = header;
  // KindParam packs the interval in its low word and the frame count in its high word: 0x00080003
  // means interval 3 and 8 frames. Clamping keeps frames_ at 2 or more, so the divisions by it
  // hold even for a header with zeros here.
  interval_ = std::clamp(int(header.KindParam & 0xFFFF), kMinInterval, kMaxInterval);
  frames_ = std::clamp(int(header.KindParam >> 16), kMinFrames, kMaxFrames);
  edInterval->SetValue(interval_);
  edFrames->SetValue(frames_);
  ckLink->SetChecked(header.Linked != 0);
  edNote->SetText(header.GetName());
  ckFloating->SetChecked(header.Floating != 0);
  (header.Side == 0 ? rbLeft : rbRight)->SetChecked(true);
  ckInFlow->SetChecked(header.InFlow != 0);
  const std::array<double, 4> distances{header.LeftDistance, header.TopDistance, header.RightDistance,
                                        header.BottomDistance};
  for (std::size_t i = 0; i < edDistance.size(); ++i) edDistance[i]->SetValue(distances[i]);
  FloatingClick();
  picture_ = picture;
  owned_ = false;
  Restart();
}

TObjectInfo TAnimatedDlg::BuildHeader() const {
  TObjectInfo header = header_;
  header.Kind = OBJ_ANIMATION;
  header.SetName(edNote->Text());
  header.Linked = ckLink->Checked() ? 1 : 0;
  header.KindParam = DWORD(interval_) | DWORD(frames_) << 16;
  header.Floating = ckFloating->Checked() ? 1 : 0;
  header.Side = rbLeft->Checked() ? 0 : 1;
  header.InFlow = ckInFlow->Checked() ? 1 : 0;
  header.LeftDistance = edDistance[0]->GetValue();
  header.TopDistance = edDistance[1]->GetValue();
  header.RightDistance = edDistance[2]->GetValue();
  header.BottomDistance = edDistance[3]->GetValue();
  return header;
}

// Hands the loaded picture to the caller, who must free it from then on; with owned_ cleared the
// destructor leaves it alone. A borrowed picture, or none, gives 0.
HGLOBAL TAnimatedDlg::TakePicture() {
  if (!owned_) return 0;
  owned_ = false;
  return std::exchange(picture_, HGLOBAL(0));
}

void TAnimatedDlg::FreeOwnedPicture() {
  if (owned_ && picture_ != 0) GlobalFree(picture_);
  picture_ = 0;
  owned_ = false;
}

void TAnimatedDlg::LoadClick() {
  timer_->SetEnabled(false);
  std::string name = fileName_;
  if (!OpenPictureDialog(Handle(), name)) return;
  // The old picture goes only once a file has been chosen, so cancelling the file dialog keeps it.
  FreeOwnedPicture();
  fileName_ = name;
  picture_ = LoadDIBFile(name.c_str());
  owned_ = picture_ != 0;
  if (picture_ == 0) {
    EditorMessageBox(Handle(), kCannotLoad, EMB_ICON_ERROR, EMB_OK, kCaption);
    // With picture_ at 0 both boxes repaint as plain black, and the timer stays off.
    pbStrip->Invalidate();
    pbAnimation->Invalidate();
    return;
  }
  Restart();
}

SIZE TAnimatedDlg::PictureSize() const {
  TPackedDibLayout layout;
  if (picture_ == 0 || !PackedDibLayout(picture_, layout)) return SIZE{0, 0};
  // A DIB stored top-down has a negative height. A width of 0 is what the callers take as nothing
  // to draw.
  return SIZE{layout.Width, std::abs(layout.Height)};
}

void TAnimatedDlg::Restart() {
  const SIZE picture = PictureSize();
  // The division drops the remainder: a picture 100 wide with 8 frames gives frames of 12, and the
  // last 4 columns are not shown. PaintFrame divides in the same way, so the proportions match.
  display_ = FitInto(SIZE{picture.cx / frames_, picture.cy}, SIZE{kAnimationBox, kAnimationBox});
  frame_ = 0;
  shown_ = 0;
  tick_ = 1;
  timer_->SetEnabled(picture.cx > 0);
  pbStrip->Invalidate();
  pbAnimation->Invalidate();
}

void TAnimatedDlg::Tick() {
  // tick_ counts from 1, so with interval 3 it reaches 2, 3, then 4, and the third tick moves on.
  if (++tick_ <= interval_) return;
  // shown_ takes frame_ before the step, so the preview draws the frame just behind frame_; the
  // remainder wraps the last frame to 0.
  shown_ = frame_;
  frame_ = (frame_ + 1) % frames_;
  tick_ = 1;
  pbAnimation->Invalidate();
}

void TAnimatedDlg::FramesChange() {
  const int frames = std::clamp(int(edFrames->GetValue()), kMinFrames, kMaxFrames);
  // Leaving the field without a change must not rewind the running preview.
  if (frames == frames_) return;
  timer_->SetEnabled(false);
  frames_ = frames;
  Restart();
}

void TAnimatedDlg::IntervalChange() {
  const int interval = std::clamp(int(edInterval->GetValue()), kMinInterval, kMaxInterval);
  if (interval == interval_) return;
  interval_ = interval;
  // The count starts over without a Restart, so the preview keeps its place. From 0 rather than 1,
  // the present frame stays one tick longer than the new interval.
  tick_ = 0;
}

void TAnimatedDlg::FloatingClick() {
  const bool floating = ckFloating->Checked();
  for (TControl* control : std::initializer_list<TControl*>{lbSide, rbLeft, rbRight, ckInFlow, lbDistances})
    control->SetEnabled(floating);
  for (std::size_t i = 0; i < edDistance.size(); ++i) {
    lbDistance[i]->SetEnabled(floating);
    edDistance[i]->SetEnabled(floating);
  }
}

void TAnimatedDlg::OkClick() {
  // The form stays open until there is a picture, so an insert that ends in OK has one to hand
  // over.
  if (picture_ == 0) {
    EditorMessageBox(Handle(), kNoPicture, EMB_ICON_ERROR, EMB_OK, kCaption);
    return;
  }
  const TObjectInfo header = BuildHeader();
  const int frameWidth = int(PictureSize().cx / frames_);
  // The check gets the width of one frame, not of the whole strip; the form closes only if it
  // agrees.
  if (ConfirmTextRoom(Handle(), area_, header.LeftDistance, header.RightDistance, frameWidth, kCaption))
    SetModalResult(mrOk);
}

RECT TAnimatedDlg::FrameRect() const {
  // display_ never exceeds the box, so neither margin is negative.
  const int left = (kAnimationBox - display_.cx) / 2;
  const int top = (kAnimationBox - display_.cy) / 2;
  return RECT{left, top, left + display_.cx, top + display_.cy};
}

void TAnimatedDlg::PaintFrame() {
  const HDC dc = pbAnimation->Canvas()->Handle();
  // Black first, since a frame smaller than the box leaves a border around it.
  FillRectColor(dc, RECT{0, 0, kAnimationBox, kAnimationBox}, clBlack);
  const SIZE picture = PictureSize();
  if (picture.cx == 0) return;
  const LONG frameWidth = picture.cx / frames_;
  const RECT r = FrameRect();
  // Cuts one frame out of the strip: with frames 12 wide and shown_ at 3, the source starts at
  // column 36.
  AdvPutDIBStr(dc, r.left, r.top, display_.cx, display_.cy, picture_, shown_ * frameWidth, 0, frameWidth,
               picture.cy, 0);
}

void TAnimatedDlg::PaintStrip() {
  const HDC dc = pbStrip->Canvas()->Handle();
  FillRectColor(dc, RECT{0, 0, kStripWidth, kStripHeight}, clBlack);
  const SIZE picture = PictureSize();
  if (picture.cx == 0) return;
  // The strip shows the whole picture, shrunk if needed and centred; at 304 by 20 it starts at top
  // (39 - 20) / 2 = 9.
  const SIZE shown = FitInto(picture, SIZE{kStripWidth, kStripHeight});
  PutDIBStr(dc, (kStripWidth - shown.cx) / 2, (kStripHeight - shown.cy) / 2, shown.cx, shown.cy, picture_,
            kStripFlags);
}

namespace {

bool RunAnimationForm(TAnimatedDlg& form, TObjectInfo& header) {
  // On cancel the caller's header stays as it was.
  if (form.ShowModal() != mrOk) return false;
  header = form.BuildHeader();
  return true;
}

}  // namespace

bool InsertAnimationDialog(const TTextArea& area, HGLOBAL& picture, TObjectInfo& header, bool showLink) {
  TAnimatedDlg form(nullptr, area);
  form.ckLink->SetVisible(showLink);
  if (!RunAnimationForm(form, header)) return false;
  // Taken before the form goes out of scope, whose destructor would otherwise free it. After a
  // cancel, picture is untouched and the form frees what it loaded.
  picture = form.TakePicture();
  return true;
}

bool EditAnimationDialog(const TTextArea& area, HGLOBAL picture, TObjectInfo& header) {
  TAnimatedDlg form(nullptr, area);
  form.LoadObject(picture, header);
  // The picture cannot be replaced here, so it remains the caller's and only the header changes.
  form.cmdLoad->SetEnabled(false);
  form.ckLink->SetEnabled(false);
  return RunAnimationForm(form, header);
}

}  // namespace vxedit
