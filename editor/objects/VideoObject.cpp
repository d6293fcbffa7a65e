/*
 * Keeps a video object's size and on-screen control in step with the name in its header. Loading,
 * copying and renaming all end in SizeFromContent, which replaces the preview, rebuilds the panel
 * and takes the natural size from the first source that has one. Draw puts the control at the
 * object's rectangle, or paints the preview or a plain box without one and in print. Activate
 * makes a player, whose notification leads to PlayerStopped; that parks it in stoppedPlayer_,
 * because destroying it there would free an object still running its own callback.
 */
#include "editor/objects/VideoObject.h"

#include "graphics/device/PackedDibDrawing.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/files/PathText.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/WinUser.h"

namespace vxedit {

namespace {

constexpr int kNoVideoSize = 16;

}  // namespace

TVideoObject::TVideoObject(TObjectSettings& settings) : TObjectItem(settings) { Info.Kind = OBJ_VIDEO; }

TVideoObject::~TVideoObject() {
  if (preview_ != 0) GlobalFree(preview_);
}

// Both paths are made full before they are compared: with the folder /d, /d/../d/a.avi gives
// a.avi, while /d2/a.avi gives ../d2/a.avi and so keeps its full path.
std::string StoredVideoName(const std::string& dataFolder, const std::string& chosen) {
  if (!vxfile::IsAbsolutePath(chosen) || dataFolder.empty()) return chosen;
  const std::string below = vxfile::RelativePath(vxfile::FullPath(chosen), vxfile::FullPath(dataFolder));
  if (below.empty() || below == ".." || below.starts_with("../")) return chosen;
  return below;
}

std::optional<std::string> TVideoObject::VideoPath() const {
  const std::string name = Info.GetName();
  if (vxfile::IsAbsolutePath(name)) return name;
  if (settings_.DataFolder.empty()) return std::nullopt;
  return ContentPath(settings_.DataFolder, name);
}

// SizeFromContent overwrites the size, so the stored one is taken first and put back when both
// sides are set. With a panel the video's own size stands.
bool TVideoObject::LoadData(std::span<const BYTE>) {
  const WORD width = Info.Width;
  const WORD height = Info.Height;
  SizeFromContent();
  if (width != 0 && height != 0 && !panel_) {
    Info.Width = width;
    Info.Height = height;
  }
  return true;
}

bool TVideoObject::CopyFrom(const TObjectItem& source) {
  TObjectItem::CopyFrom(source);
  SizeFromContent();
  if (!panel_) {
    Info.Width = source.Info.Width;
    Info.Height = source.Info.Height;
  }
  return true;
}

void TVideoObject::SetFileName(const std::string& name) {
  TObjectItem::SetFileName(name);
  SizeFromContent();
}

void TVideoObject::SizeFromContent() {
  // GlobalFree returns 0 on success, so the freed handle is not kept.
  if (preview_ != 0) preview_ = GlobalFree(preview_);
  preview_ = QueryLinkedData();
  OpenPanel();
  TPackedDibLayout layout;
  int width = 0, height = 0;
  const std::optional<std::string> path = VideoPath();
  if (panel_) {
    SetNaturalSize(panel_->Width(), panel_->Height());
  } else if (preview_ != 0 && PackedDibLayout(preview_, layout)) {
    SetNaturalSize(layout.Width, layout.Height);
  } else if (path && GetAVIFrameSize(*path, width, height)) {
    SetNaturalSize(width, height);
  } else {
    SetNaturalSize(kNoVideoSize, kNoVideoSize);
  }
}

// Play mode 0 in a window: the panel, sized to the video.
void TVideoObject::OpenPanel() {
  // The old panel goes before the tests, so another play mode or a name without a path leaves none
  // behind.
  panel_.reset();
  const std::optional<std::string> path = VideoPath();
  if (PlayMode() != 0 || settings_.Window == 0 || !path) return;
  auto panel = std::make_unique<TAVIWin>(nullptr);
  panel->SetVisible(false);
  panel->SetParentWindow(settings_.Window);
  panel->SetAutoRepeat(Repeat() != 0);
  panel->SetAutoSize(true);
  panel->SetFilename(*path);
  panel->SetActive(true);
  panel->SetEnabled(enabled_);
  // A panel that could not open its file is dropped, and the size then comes from the preview or
  // the file.
  if (panel->Active()) panel_ = std::move(panel);
}

TWinControl* TVideoObject::Control() const {
  if (player_) return player_.get();
  return panel_.get();
}

void TVideoObject::Draw(HDC dc, int x, int y) {
  TObjectItem::Draw(dc, x, y);
  stoppedPlayer_.reset();
  const RECT r = ObjectRect();
  // A child window cannot paint into a printer's dc, so printing skips the control.
  if (TWinControl* control = Control(); control != nullptr && !settings_.Printing) {
    HideCaret(settings_.Window);
    control->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    control->SetVisible(true);
    return;
  }
  if (preview_ != 0 && PutDIBStr(dc, r.left, r.top, Width(), Height(), preview_, 0)) return;
  const HBRUSH brush = CreateSolidBrush(settings_.Printing ? RGB(255, 255, 255) : RGB(0, 0, 0));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void TVideoObject::CalcSize(int availableWidth, int availableHeight) {
  TObjectItem::CalcSize(availableWidth, availableHeight);
  // Only the size changes here; the next Draw moves the control.
  if (TWinControl* control = Control())
    control->SetBounds(control->Left(), control->Top(), Width(), Height());
}

void TVideoObject::Activate(int, int) {
  const std::optional<std::string> path = VideoPath();
  if (PlayMode() == 0 || player_ || !enabled_ || settings_.Window == 0 || !path) return;
  auto player = std::make_unique<TAVIControl>(nullptr);
  player->SetVisible(false);
  player->SetParentWindow(settings_.Window);
  const RECT r = ObjectRect();
  player->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  player->SetAutoRepeat(Repeat() != 0);
  player->SetSysCapture(true);
  player->SetFilename(*path);
  player->SetActive(true);
  // The local pointer destroys a player that did not open.
  if (!player->Active()) return;
  player->SetVisible(true);
  player->OnNotifyMode = [this](TPersistent*) {
    // player_ is still null until the move below, so notifications sent during the setup are
    // ignored.
    if (player_ && player_->Mode() != avmPlaying) PlayerStopped();
  };
  player_ = std::move(player);
  player_->Play();
}

void TVideoObject::PlayerStopped() {
  player_->SetVisible(false);
  stoppedPlayer_ = std::move(player_);
  Repaint();
}

void TVideoObject::HideControl() {
  if (TWinControl* control = Control()) control->SetVisible(false);
}

void TVideoObject::EnableSound(bool on) {
  // Remembered for a panel opened later, and tested by Activate.
  enabled_ = on;
  if (TWinControl* control = Control()) control->SetEnabled(on);
}

}  // namespace vxedit
