#include "scenes/player/AnimatorWndObj.h"

#include <algorithm>
#include <cstring>

#include "graphics/device/LibraryDrawDib.h"
#include "graphics/dib/DibObj.h"
#include "graphics/fonts/DibFont.h"
#include "graphics/formats/PictureLibrary.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/FileNames.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/input/MouseTracking.h"
#include "scenes/files/SceneFile.h"
#include "scenes/objects/AniExternalObj.h"
#include "scenes/player/PlayerRecords.h"
#include "scenes/protocol/PlayerProtocol.h"
#include "scenes/script/ScriptValues.h"

namespace vxscene {

using le::GetI32;
using le::Put32;
namespace {

constexpr UINT_PTR kFrameTimer = 1;
constexpr LRESULT kDialogCodes = DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS;  // 0x85
// Caption layouts by text layout 0, 1, 2: top, centred, bottom.
constexpr std::int16_t kCaptionLayouts[3] = {0, 1, 8};

std::string TextOf(LPARAM lParam) { return lParam ? reinterpret_cast<const char*>(lParam) : ""; }

std::int16_t Low16(WPARAM value) { return std::int16_t(value & 0xFFFF); }

LRESULT HandleOf(const TAnimateObj* object) { return object ? LRESULT(object->Handle) : 0; }

template <typename T>
LRESULT AddressOf(T* pointer) {
  return LRESULT(reinterpret_cast<std::intptr_t>(pointer));
}

}  // namespace

TAnimatorWndObj::TAnimatorWndObj(HWND window) : Window(window), TargetWindow(window) {
  SubScene.IsSubScene = 1;
  SubScene.OwnsBuffer = 0;
  DibFont = std::make_unique<TDibFont>();
  DibFont->CreateFontExFrom("Arial", 8, 0, 0, 0, 32, 255);
  MainScene.DibFont = SubScene.DibFont = DibFont.get();
  AppVariables = std::make_shared<script::TVariableList>();
  MainScene.AppVariables = SubScene.AppVariables = AppVariables;
  MainScene.SetSceneSize(320, 240);
  MainScene.Host = SubScene.Host = this;
}

TAnimatorWndObj::~TAnimatorWndObj() {
  if (Running) {
    KillTimer(Window, kFrameTimer);
    MainScene.Stop();
    SubScene.Stop();
  }
  // The scenes go first: their clearing calls reach the cursors.
  MainScene.Host = SubScene.Host = nullptr;
}

// The host of both scenes --------------------------------------------------------
// The window hears the main scene's events once it has been run or stopped;
// the sub-scene shares the focus and nothing else.

bool TAnimatorWndObj::TakesEvents(const TDibAnimator& scene) const {
  return WindowHearsEvents && &scene == &MainScene;
}

void TAnimatorWndObj::ButtonEvent(TDibAnimator&, std::int32_t id) {
  SendMessageW(Window, DAN_BUTTONEVENT, WPARAM(std::intptr_t(std::int16_t(id))), 0);
}

void TAnimatorWndObj::HostObjectTask(TDibAnimator&, int kind, TAnimateObj& object, std::int32_t id) {
  if (const auto* external = dynamic_cast<const TAniExternalObj*>(&object)) id = external->Id;
  const auto record = WriteHostObjectRecord({BYTE(kind), std::int16_t(id), object.Handle});
  SendMessageW(Window, DAN_TASK, 0, AddressOf(record.data()));
}

bool TAnimatorWndObj::HostObjectMouse(TDibAnimator&, int kind, TAnimateObj& object, std::int32_t id) {
  const auto record = WriteHostObjectRecord({BYTE(kind), std::int16_t(id), object.Handle});
  return SendMessageW(Window, DAN_MOUSEEVENT, 0, AddressOf(record.data())) != 0;
}

void TAnimatorWndObj::Drop(TDibAnimator& scene, TAnimateObj& dropped) {
  SendMessageW(Window, DAN_DROP, WPARAM(AddressOf(&scene)), HandleOf(&dropped));
}

void TAnimatorWndObj::UserEvent(TDibAnimator&, std::int32_t object, std::int32_t value1,
                                std::int32_t value2) {
  const auto record = WriteUserEventRecord({{object, value1, value2}});
  SendMessageW(Window, DAN_USEREVENT, 0, AddressOf(record.data()));
}

void TAnimatorWndObj::SendTrack(UINT message, const RECT& rect, const std::string& text) {
  const auto record = WriteTrackRecord({rect, text});
  SendMessageW(Window, message, 0, AddressOf(record.data()));
}

void TAnimatorWndObj::HotTrack(TDibAnimator&, TAnimateObj&, const RECT& rect, const std::string& text) {
  SendTrack(DAN_HOTTRACK, rect, text);
}

void TAnimatorWndObj::Track(TDibAnimator&, TAnimateObj&, const RECT& rect, const std::string& text) {
  SendTrack(DAN_TRACK, rect, text);
}

void TAnimatorWndObj::FocusChanged(TDibAnimator& scene) {
  TDibAnimator& other = &scene == &MainScene ? SubScene : MainScene;
  other.SetFocusObject(scene.FocusObject.Get());
}

void TAnimatorWndObj::Cleared(TDibAnimator& scene) {
  if (&scene == &MainScene) Cursors.Reset();
}

void TAnimatorWndObj::Progress(TDibAnimator&, int, int) {}

void TAnimatorWndObj::ViewChanged(TDibAnimator& scene) {
  if (&scene != &MainScene) return;
  PointerToCursor();
  MouseMove(Cursors.MouseX, Cursors.MouseY, MAKELPARAM(WORD(Cursors.MouseX), WORD(Cursors.MouseY)));
}

int TAnimatorWndObj::AddCursorFromDib(TDibAnimator& scene, TDibBaseObj* dib, int frames, int delay, int hotX,
                                      int hotY) {
  if (&scene != &MainScene) return -1;
  return Cursors.Add(dib, true, frames, delay, hotX, hotY);
}

void TAnimatorWndObj::ReplaceCursorFromDib(TDibAnimator& scene, int cursor, int frames, int delay, int hotX,
                                           int hotY, TDibBaseObj* dib) {
  if (&scene == &MainScene) Cursors.Replace(cursor, dib, true, frames, delay, hotX, hotY);
}

void TAnimatorWndObj::SetCursorVisible(TDibAnimator& scene, bool visible) {
  if (&scene == &MainScene) CursorShown = visible;
}

int TAnimatorWndObj::GetCursorCount(TDibAnimator& scene) {
  return &scene == &MainScene ? int(Cursors.Entries.size()) : kHostlessCursors;
}

bool TAnimatorWndObj::GetCursorVisible(TDibAnimator& scene) {
  return &scene == &MainScene ? CursorShown != 0 : true;
}

// Running --------------------------------------------------------------------------

void TAnimatorWndObj::SetRunning(bool running) {
  MainScene.OwnerWindow = Window;
  SubScene.ShareBackBuffer(MainScene);
  WindowHearsEvents = true;
  if (running == bool(Running)) return;
  Running = running;
  MainScene.SetRunning(running);
  SubScene.SetRunning(running);
  if (running) {
    MainScene.Start();
    SubScene.Start();
    SetTimer(Window, kFrameTimer, 1000 / std::max<WORD>(Speed, 1), nullptr);
  } else {
    KillTimer(Window, kFrameTimer);
    MainScene.Stop();
    SubScene.Stop();
    Cursors.Reset();
  }
}

void TAnimatorWndObj::PointerToCursor() {
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(Window, &point);
  Cursors.MouseX = point.x;
  Cursors.MouseY = point.y;
}

bool TAnimatorWndObj::PointerInside() const {
  return Cursors.MouseX >= 0 && Cursors.MouseX <= MainScene.ViewWidth && Cursors.MouseY >= 0 &&
         Cursors.MouseY <= MainScene.ViewHeight;
}

void TAnimatorWndObj::DrawCursor(bool advance) {
  if (!UseDibCursor || !CursorShown || !PointerInside() || !MainScene.BackBuffer) return;
  if (advance) Cursors.Advance();
  Cursors.Draw(*MainScene.BackBuffer);
}

void TAnimatorWndObj::BlitView(HDC dc) {
  TDib24Bits* buffer = MainScene.BackBuffer;
  if (!dc || !buffer || !buffer->HasImage()) return;
  // A view set larger than the buffer shows only the buffer.
  const int width = std::min<int>(MainScene.ViewWidth, buffer->Width);
  const int height = std::min<int>(MainScene.ViewHeight, buffer->Height);
  if (width <= 0 || height <= 0) return;
  if (LibraryDrawDib) {
    buffer->DrawPart(dc, 0, 0, width, height, 0, 0, width, height);
    return;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = buffer->Width;
  info.bmiHeader.biHeight = buffer->Height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  // The rows are stored bottom-up: the view's top rows end the block.
  SetDIBitsToDevice(dc, 0, 0, DWORD(width), DWORD(height), 0, buffer->Height - height, 0,
                    UINT(buffer->Height), buffer->DibData, &info, DIB_RGB_COLORS);
}

void TAnimatorWndObj::Tick() {
  if (!Running || !IsWindowVisible(Window)) return;
  PointerToCursor();
  const HDC dc = GetDCEx(TargetWindow, 0, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_CLIPCHILDREN);
  MainScene.Step();
  SubScene.Step();
  MainScene.Draw();
  SubScene.Draw();
  SendMessageW(Window, DAN_AFTERACTION, 0, 0);
  DrawCursor(true);
  BlitView(dc);
  ReleaseDC(TargetWindow, dc);
}

void TAnimatorWndObj::Redraw() {
  MainScene.Draw();
  SubScene.Draw();
  DrawCursor(false);
  InvalidateRect(Window, nullptr, FALSE);
}

// Tasks ------------------------------------------------------------------------------

void TAnimatorWndObj::Timer() {
  if (Paused) return;
  Tick();
  RunTasks();
}

void TAnimatorWndObj::RunTasks() {
  TasksWaiting = false;
  const std::vector<TSceneTaskInfo> batch = std::move(Tasks);
  Tasks.clear();
  for (const TSceneTaskInfo& task : batch) {
    bool startSub = false, clearSub = false;
    RunTask(task, startSub, clearSub);
    // Each mark applies once, right after the task that set it.
    if (startSub) {
      SubScene.SetRunning(Running);
      SubScene.Start();
    }
    if (clearSub) {
      SubScene.Stop();
      SubScene.Clear();
    }
  }
}

void TAnimatorWndObj::RunTask(const TSceneTaskInfo& task, bool& startSub, bool& clearSub) {
  switch (task.Task) {
    case SCENETASK_LOADSCENE:
      if (FileExists(task.FileName)) {
        const bool wasRunning = Running;
        SetRunning(false);
        LoadMainScene(task.FileName);
        SetRunning(wasRunning);
      }
      break;
    case SCENETASK_LOADSUBSCENE:
      if (FileExists(task.FileName)) {
        LoadSubScene(task.FileName);
        startSub = true;
      }
      break;
    case SCENETASK_CLEARSUBSCENE:
      clearSub = true;
      break;
    case SCENETASK_PAUSE:
      MainScene.SetPaused(true);
      break;
    case SCENETASK_RESUME:
      MainScene.SetPaused(false);
      break;
    case SCENETASK_SETDATA:
      MainScene.ApplicationEvent(task.Value1, task.Value2);
      break;
    case SCENETASK_SETSUBDATA:
      SubScene.ApplicationEvent(task.Value1, task.Value2);
      break;
    default:
      break;
  }
}

void TAnimatorWndObj::QueueTask(BYTE task, WPARAM, LPARAM lParam) {
  TSceneTaskInfo info;
  info.Task = task;
  if (task == SCENETASK_SETDATA || task == SCENETASK_SETSUBDATA) {
    info.Value1 = std::int16_t(lParam & 0xFFFF);
    info.Value2 = std::int16_t((lParam >> 16) & 0xFFFF);
  } else {
    info.FileName = TextOf(lParam);
  }
  Tasks.push_back(std::move(info));
}

void TAnimatorWndObj::LoadMainScene(const std::string& path) {
  LoadSceneFile(MainScene, path);
  SubScene.ShareBackBuffer(MainScene);
  SubScene.SetFocusObject(nullptr);
}

void TAnimatorWndObj::LoadSubScene(const std::string& path) {
  LoadSceneFile(SubScene, path);
  MainScene.SetFocusObject(nullptr);
}

// Input ------------------------------------------------------------------------------

void TAnimatorWndObj::MouseMove(int x, int y, LPARAM lParam) {
  Cursors.MouseX = x;
  Cursors.MouseY = y;
  TDibAnimator* hitScene = SubScene.MouseMove(x, y)    ? &SubScene
                           : MainScene.MouseMove(x, y) ? &MainScene
                                                       : nullptr;
  const TAnimateObj* hot = hitScene ? hitScene->HotObject.Get() : nullptr;
  const int wanted = hot ? hot->CursorIndex : 0;
  if (SendMessageW(Window, DAN_SETCURSOR, WPARAM(wanted), lParam) == 0 && wanted != Cursors.Current)
    Cursors.Select(wanted);
}

void TAnimatorWndObj::MouseDown(int x, int y) {
  SetFocus(Window);
  ButtonDown = 1;
  const bool taken = SubScene.MouseDown(x, y) || MainScene.MouseDown(x, y);
  if (taken) SetCapture(Window);
}

void TAnimatorWndObj::MouseUp(int x, int y) {
  ReleaseCapture();
  ButtonDown = 0;
  SubScene.MouseUp(x, y);
  MainScene.MouseUp(x, y);
}

void TAnimatorWndObj::MouseWheel(int delta) {
  PointerToCursor();
  if (!SubScene.MouseWheel(delta)) MainScene.MouseWheel(delta);
}

// Cursors ----------------------------------------------------------------------------

LRESULT TAnimatorWndObj::AddCursor(LPARAM lParam) {
  TCursorRecord record;
  if (!ReadCursorRecord(reinterpret_cast<const BYTE*>(lParam), lParam ? kCursorRecordSize : 0, record))
    return -1;
  auto picture = std::make_unique<TDib8Bits>();
  picture->SetHandle(record.Picture);  // taken over, readable or not
  if (!picture->HasImage()) return -1;
  return Cursors.Add(picture.release(), false, record.Frames, record.Delay, record.HotX, record.HotY);
}

LRESULT TAnimatorWndObj::AddLibraryCursor(const char* path, LPARAM lParam) {
  TCursorRecord record;
  if (!path ||
      !ReadCursorRecord(reinterpret_cast<const BYTE*>(lParam), lParam ? kCursorRecordSize : 0, record) ||
      !FileExists(path))
    return -1;
  std::unique_ptr<TDibBaseObj> picture(DibObjectFromLib(path, record.Item));
  if (!picture || !picture->HasImage()) return -1;
  return Cursors.Add(picture.release(), false, record.Frames, record.Delay, record.HotX, record.HotY);
}

// Messages ---------------------------------------------------------------------------

void TAnimatorWndObj::SetCaption(const char* text) {
  TDibAnimator& scene = *SelectedScene;
  std::string& copy = captions_[&scene == &SubScene];
  copy = text ? text : "";
  scene.CaptionText = text ? copy.c_str() : nullptr;
  scene.CaptionLength = WORD(std::min<std::size_t>(scene.CaptionLength, copy.size()));
}

bool TAnimatorWndObj::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  const bool handled = PlayerCommand(message, wParam, lParam, result) ||
                       SceneCommand(message, wParam, lParam, result) ||
                       WindowMessage(message, wParam, lParam, result);
  MainScene.OwnerWindow = Window;
  return handled;
}

bool TAnimatorWndObj::PlayerCommand(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case DAM_GETMAINANIMATOR:
      result = AddressOf(&MainScene);
      break;
    case DAM_GETSUBANIMATOR:
      result = AddressOf(&SubScene);
      break;
    case DAM_GETRUNNING:
      result = Running;
      break;
    case DAM_RUN:
      SetRunning(wParam != 0);
      break;
    case DAM_SETTARGETWINDOW:
      TargetWindow = wParam ? HWND(wParam) : Window;
      break;
    case DAM_GETDIBFONT:
      result = AddressOf(DibFont.get());
      break;
    case DAM_GETSPEED:
      result = Speed;
      break;
    // No timer runs at 0 frames a second: that is taken as 1.
    case DAM_SETSPEED:
      Speed = std::max<WORD>(WORD(wParam), 1);
      break;
    case DAM_GETTEXTALIGNMENT:
      result = TextAlignment;
      break;
    case DAM_SETTEXTALIGNMENT:
      if (wParam <= 2) MainScene.CaptionAlignment = TextAlignment = BYTE(wParam);
      break;
    case DAM_GETTEXTLAYOUT:
      result = TextLayout;
      break;
    case DAM_SETTEXTLAYOUT:
      if (wParam <= 2) {
        TextLayout = BYTE(wParam);
        MainScene.CaptionLayout = kCaptionLayouts[wParam];
      }
      break;
    case DAM_GETHOTCURSOR:
      result = HotCursor;
      break;
    case DAM_SETHOTCURSOR:
      HotCursor = Low16(wParam);
      break;
    case DAM_GETCURSORINDEX:
      result = Cursors.Current;
      break;
    case DAM_SETCURSORINDEX:
      Cursors.Select(int(std::intptr_t(wParam)));
      break;
    case DAM_LOADSCENE:
      // Loading under a running frame or an object walk would free the list
      // being walked: it waits for the task queue.
      if (Running || Depth > 1) {
        QueueTask(SCENETASK_LOADSCENE, 0, lParam);
        TasksWaiting = !Running;
        result = 1;
      } else {
        result = lParam && FileExists(TextOf(lParam)) && LoadSceneFile(MainScene, TextOf(lParam));
        SubScene.ShareBackBuffer(MainScene);
        SubScene.SetFocusObject(nullptr);
      }
      break;
    case DAM_LOADSUBSCENE:
      LoadSubScene(TextOf(lParam));
      break;
    case DAM_REDRAW:
      Redraw();
      break;
    case DAM_TICK:
      Tick();
      break;
    case DAM_USEDIBCURSOR:
      UseDibCursor = wParam != 0;
      break;
    case DAM_SETDATA:
      result = MainScene.ApplicationEvent(std::int32_t(wParam), std::int32_t(lParam));
      break;
    case DAM_ADDCURSOR:
      result = AddCursor(lParam);
      break;
    case DAM_ADDLIBCURSOR:
      result = AddLibraryCursor(reinterpret_cast<const char*>(wParam), lParam);
      break;
    case DAM_CLEARCURSORS:
      Cursors.Clear();
      break;
    case DAM_QUEUETASK:
      QueueTask(BYTE(wParam), wParam, lParam);
      break;
    case DAM_PAUSE:
      Paused = 1;
      break;
    case DAM_RESUME:
      Paused = 0;
      break;
    case DAM_SETSCENEPATH:
      if (lParam) MainScene.ScenePath = TextOf(lParam);
      break;
    default:
      return false;
  }
  return true;
}

bool TAnimatorWndObj::SceneCommand(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  TDibAnimator& scene = *SelectedScene;
  const int index = int(std::intptr_t(wParam));
  switch (message) {
    case DAM_GETSCROLLX:
      result = scene.ScrollX;
      break;
    case DAM_SETSCROLLX:
      scene.SetScrollX(index);
      break;
    case DAM_GETSCROLLY:
      result = scene.ScrollY;
      break;
    case DAM_SETSCROLLY:
      scene.SetScrollY(index);
      break;
    case DAM_GETDIBCOUNT:
      result = scene.Dibs.Count;
      break;
    case DAM_GETDIB:
      result = AddressOf(scene.GetDib(index));
      break;
    case DAM_GETDIBENTRY:
      result = AddressOf(scene.GetDibEntry(index));
      break;
    case DAM_GETBACKBUFFER:
      result = AddressOf(scene.BackBuffer);
      break;
    case DAM_GETBACKBITMAP:
      result = AddressOf(scene.BackBitmap.get());
      break;
    case DAM_GETSOUNDENTRY:
      result = AddressOf(scene.GetSoundEntry(index));
      break;
    case DAM_GETSOUNDCOUNT:
      result = scene.Sounds.Count;
      break;
    case DAM_GETSCENEWIDTH:
      result = scene.SceneWidth;
      break;
    case DAM_SETSCENEWIDTH:
      scene.SceneWidth = index;
      break;
    case DAM_GETSCENEHEIGHT:
      result = scene.SceneHeight;
      break;
    case DAM_SETSCENEHEIGHT:
      scene.SceneHeight = index;
      break;
    case DAM_GETVIEWWIDTH:
      result = scene.ViewWidth;
      break;
    case DAM_SETVIEWWIDTH:
      scene.ViewWidth = index;
      break;
    case DAM_GETVIEWHEIGHT:
      result = scene.ViewHeight;
      break;
    case DAM_SETVIEWHEIGHT:
      scene.ViewHeight = index;
      break;
    case DAM_GETOBJECT:
      result = HandleOf(scene.GetObject(index));
      break;
    case DAM_GETOBJECTCOUNT:
      result = scene.Count;
      break;
    case DAM_FINDOBJECT:
      result = lParam ? HandleOf(scene.FindObject(TextOf(lParam))) : 0;
      break;
    case DAM_GETOBJECTVISIBLE:
      result = scene.GetVisible(index);
      break;
    case DAM_SETOBJECTVISIBLE:
      scene.SetVisible(index, lParam != 0);
      break;
    case DAM_FINDEXTERNAL:
      result = HandleOf(scene.FindExternal(Low16(wParam)));
      break;
    case DAM_FINDBUTTON:
      result = HandleOf(scene.FindButton(Low16(wParam)));
      break;
    case DAM_GETCAPTION:
      result = AddressOf(scene.CaptionText);
      break;
    case DAM_SETCAPTION:
      SetCaption(reinterpret_cast<const char*>(lParam));
      break;
    case DAM_GETCAPTIONCOUNT:
      result = scene.CaptionLength;
      break;
    case DAM_SETCAPTIONCOUNT: {
      const bool ownText = scene.CaptionText == captions_[&scene == &SubScene].c_str();
      const std::size_t limit = ownText ? captions_[&scene == &SubScene].size() : 0xFFFF;
      scene.CaptionLength = WORD(std::min<std::size_t>(WORD(wParam), limit));
      break;
    }
    case DAM_GETCAPTIONRECT:
      if (lParam) {
        auto* bytes = reinterpret_cast<BYTE*>(lParam);
        const RECT& rect = scene.CaptionRect;
        Put32(bytes, std::uint32_t(rect.left));
        Put32(bytes + 4, std::uint32_t(rect.top));
        Put32(bytes + 8, std::uint32_t(rect.right));
        Put32(bytes + 12, std::uint32_t(rect.bottom));
      }
      break;
    case DAM_SETCAPTIONRECT:
      if (lParam) {
        const auto* bytes = reinterpret_cast<const BYTE*>(lParam);
        scene.CaptionRect = {GetI32(bytes), GetI32(bytes + 4), GetI32(bytes + 8), GetI32(bytes + 12)};
      }
      break;
    case DAM_GETCAPTIONALIGN:
      result = scene.CaptionAlignment;
      break;
    case DAM_SETCAPTIONALIGN:
      scene.CaptionAlignment = WORD(wParam);
      break;
    case DAM_GETCAPTIONLAYOUT:
      result = scene.CaptionLayout;
      break;
    case DAM_SETCAPTIONLAYOUT:
      scene.CaptionLayout = Low16(wParam);
      break;
    case DAM_SELECTANIMATOR:
      SelectedScene = wParam == 0 ? &MainScene : &SubScene;
      break;
    case DAM_SETCHARPATH:
      scene.CharPath = TextOf(lParam);
      break;
    case DAM_SETSOUNDPATH:
      scene.DataPath = TextOf(lParam);
      break;
    default:
      return false;
  }
  return true;
}

bool TAnimatorWndObj::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_TIMER:
      Timer();
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(Window, &paint);
      if (!Running || Paused) BlitView(dc);
      EndPaint(Window, &paint);
      break;
    }
    case WM_ERASEBKGND:
      result = 1;
      break;
    case WM_SIZE:
      Redraw();
      break;
    case WM_GETDLGCODE:
      result = kDialogCodes;
      break;
    case WM_MOUSEMOVE: {
      TRACKMOUSEEVENT leaving;
      leaving.dwFlags = TME_LEAVE;
      leaving.hwndTrack = Window;
      TrackMouseEvent(&leaving);
      MouseMove(x, y, lParam);
      break;
    }
    // Off the window the pointer is over none of the scene's objects.
    case WM_MOUSELEAVE:
      MouseMove(-1, -1, MAKELPARAM(WORD(-1), WORD(-1)));
      break;
    // A second press in quick succession is a press like any other.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      MouseDown(x, y);
      break;
    case WM_LBUTTONUP:
      MouseUp(x, y);
      break;
    case WM_MOUSEWHEEL:
      MouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      break;
    case WM_KEYDOWN:
      if (Running && !SubScene.KeyDown(WORD(wParam))) MainScene.KeyDown(WORD(wParam));
      break;
    case WM_CHAR:
      if (Running && !SubScene.KeyPress(char(wParam))) MainScene.KeyPress(char(wParam));
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace vxscene
