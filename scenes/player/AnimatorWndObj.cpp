/*
 * Runs a main scene and a sub-scene inside one window and lets the window's owner steer them with
 * messages. HandleMessage first looks a message up in a table of commands, then treats it as an
 * ordinary window message; the timer message steps and draws both scenes into one shared back
 * buffer and copies it to the target window. As host of both scenes the class passes their events
 * back to the window as messages. A main scene load requested while frames run waits in a task
 * queue, which is emptied after a frame, when no object list is being walked.
 */
#include "scenes/player/AnimatorWndObj.h"

#include <algorithm>
#include <cstring>

#include "graphics/device/LibraryDrawDib.h"
#include "graphics/dib/DibObj.h"
#include "graphics/fonts/DibFont.h"
#include "graphics/formats/PictureLibrary.h"
#include "platform/base/ByteOrder.h"
#include "platform/files/FileNames.h"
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

// Copies the text at once, because the caller's buffer need only last as long as the message. A
// null parameter gives an empty string.
std::string TextOf(LPARAM lParam) { return lParam ? reinterpret_cast<const char*>(lParam) : ""; }

std::int16_t Low16(WPARAM value) { return std::int16_t(value & 0xFFFF); }

LRESULT HandleOf(const TAnimateObj* object) { return object ? LRESULT(object->Handle()) : 0; }

template <typename T>
LRESULT AddressOf(T* pointer) {
  return LRESULT(reinterpret_cast<std::intptr_t>(pointer));
}

}  // namespace

// Both scenes get the same back buffer, font and list of application variables, so the sub-scene
// can draw over the main one and a variable set in one scene is seen in the other. The host is set
// last; until then nothing in this setup calls the host methods.
TAnimatorWndObj::TAnimatorWndObj(HWND window) : Window(window), TargetWindow(window) {
  SubScene.IsSubScene = 1;
  SubScene.ShareBackBuffer(MainScene);
  DibFont = std::make_unique<TDibFont>();
  DibFont->CreateFontExFrom("Arial", 8, 0, 0, 0, 32, 255);
  MainScene.SetDibFont(DibFont.get());
  SubScene.SetDibFont(DibFont.get());
  AppVariables = std::make_shared<script::TVariableList>();
  MainScene.ShareAppVariables(AppVariables);
  SubScene.ShareAppVariables(AppVariables);
  MainScene.SetSceneSize(320, 240);
  MainScene.SetHost(this);
  SubScene.SetHost(this);
}

// With no host set, nothing the scenes do while they are destroyed calls back into this object,
// which is itself being taken apart.
TAnimatorWndObj::~TAnimatorWndObj() {
  if (Running) {
    KillTimer(Window, kFrameTimer);
    MainScene.Stop();
    SubScene.Stop();
  }
  // The scenes go first: their clearing calls reach the cursors.
  MainScene.SetHost(nullptr);
  SubScene.SetHost(nullptr);
}

// The host of both scenes --------------------------------------------------------
// The window hears the main scene's events once it has been run or stopped;
// the sub-scene shares the focus and nothing else.

bool TAnimatorWndObj::TakesEvents(const TDibAnimator& scene) const {
  // SetRunning raises the flag whether it starts or stops, so even a DAM_RUN with 0 on a player
  // already stopped turns the events on.
  return WindowHearsEvents && &scene == &MainScene;
}

void TAnimatorWndObj::ButtonEvent(TDibAnimator&, std::int32_t id) {
  // The id is cut to 16 bits with its sign and then widened: 65529 (0xFFF9) arrives as -7, and the
  // window can cast the parameter back to a signed number.
  SendMessageW(Window, DAN_BUTTONEVENT, WPARAM(std::intptr_t(std::int16_t(id))), 0);
}

void TAnimatorWndObj::HostObjectTask(TDibAnimator&, int kind, TAnimateObj& object, std::int32_t id) {
  if (const auto* external = dynamic_cast<const TAniExternalObj*>(&object)) id = external->Id;
  const auto record = WriteHostObjectRecord({BYTE(kind), std::int16_t(id), object.Handle()});
  // The record lies on this stack frame. SendMessageW returns only after the window has handled
  // it, so the window must copy what it wants to keep.
  SendMessageW(Window, DAN_TASK, 0, AddressOf(record.data()));
}

bool TAnimatorWndObj::HostObjectMouse(TDibAnimator&, int kind, TAnimateObj& object, std::int32_t id) {
  const auto record = WriteHostObjectRecord({BYTE(kind), std::int16_t(id), object.Handle()});
  // A non-zero answer counts as handled and is passed back to the scene; with 0 a press goes on to
  // the objects behind.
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
  other.SetFocusObject(scene.FocusObject());
}

void TAnimatorWndObj::Cleared(TDibAnimator& scene) {
  // Scene cursors come from the main scene alone, as AddCursorFromDib refuses the other one, so
  // clearing the sub-scene leaves the list as it is.
  if (&scene == &MainScene) Cursors.Reset();
}

void TAnimatorWndObj::Progress(TDibAnimator&, int, int) {}

void TAnimatorWndObj::ViewChanged(TDibAnimator& scene) {
  if (&scene != &MainScene) return;
  // When the view shifts, a still pointer is over other objects, and Windows sends no move for
  // that. The move is made up here, with the coordinates packed as WM_MOUSEMOVE packs them.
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
  MainScene.SetOwnerWindow(Window);
  SubScene.ShareBackBuffer(MainScene);
  WindowHearsEvents = true;
  if (running == bool(Running)) return;
  // Set before the scenes start: a DAM_LOADSCENE sent from inside Start then finds Running set and
  // is queued, instead of freeing objects that are being started.
  Running = running;
  MainScene.SetRunning(running);
  SubScene.SetRunning(running);
  if (running) {
    MainScene.Start();
    SubScene.Start();
    // The interval is in whole milliseconds: speed 30 gives 1000 / 30 = 33. A new speed set while
    // running takes effect at the next start, because the timer is set only here.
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
  return Cursors.MouseX >= 0 && Cursors.MouseX <= MainScene.ViewWidth() && Cursors.MouseY >= 0 &&
         Cursors.MouseY <= MainScene.ViewHeight();
}

// The cursor is painted into the back buffer on top of both scenes, so this must follow their
// Draw. Only Tick passes advance as true, so a repaint does not hurry the cursor's animation.
void TAnimatorWndObj::DrawCursor(bool advance) {
  if (!UseDibCursor || !CursorShown || !PointerInside() || !MainScene.BackBuffer()) return;
  if (advance) Cursors.Advance();
  Cursors.Draw(*MainScene.BackBuffer());
}

void TAnimatorWndObj::BlitView(HDC dc) {
  TDib24Bits* buffer = MainScene.BackBuffer();
  if (!dc || !buffer || !buffer->HasImage()) return;
  // A view set larger than the buffer shows only the buffer.
  const int width = std::min<int>(MainScene.ViewWidth(), buffer->Width);
  const int height = std::min<int>(MainScene.ViewHeight(), buffer->Height);
  if (width <= 0 || height <= 0) return;
  if (LibraryDrawDib) {
    buffer->DrawPart(dc, 0, 0, width, height, 0, 0, width, height);
    return;
  }
  // A positive biHeight means rows counted from the bottom. With a buffer of 240 rows and a view
  // of 200, the source starts at row 40 and leaves out the 40 lowest rows, which lie below the
  // view.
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
  // Both scenes step before either is drawn, so the frame shows one moment. The main scene is
  // drawn first, as the sub-scene lies on top of it in the same buffer.
  MainScene.Step();
  SubScene.Step();
  MainScene.Draw();
  SubScene.Draw();
  // Sent after the drawing and before the cursor and the copy: what the window adds to the back
  // buffer on this message still reaches the screen, under the cursor.
  SendMessageW(Window, DAN_AFTERACTION, 0, 0);
  DrawCursor(true);
  BlitView(dc);
  ReleaseDC(TargetWindow, dc);
}

void TAnimatorWndObj::Redraw() {
  MainScene.Draw();
  SubScene.Draw();
  DrawCursor(false);
  // Only asks for a repaint. WM_PAINT copies the buffer when the player is stopped or paused;
  // while it runs, the next Tick brings the picture to the screen.
  InvalidateRect(Window, nullptr, FALSE);
}

// Tasks ------------------------------------------------------------------------------

void TAnimatorWndObj::Timer() {
  // Pausing holds back the queued tasks along with the frames. They run after Tick has returned,
  // when neither scene is in the middle of a step. DAM_TICK calls Tick directly and does not look
  // at Paused.
  if (Paused) return;
  Tick();
  RunTasks();
}

void TAnimatorWndObj::RunTasks() {
  TasksWaiting = false;
  // The batch is taken out of the member first, so a task that queues another one adds to an empty
  // list for the next round and does not disturb this loop. TasksWaiting is lowered before that,
  // so such a task can raise it again.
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
        // The player is stopped for the load and put back as it was. A missing file skips all of
        // this, so the present scene plays on.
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
      // Pauses the main scene alone; DAM_PAUSE sets the player's Paused instead, which stops the
      // timer work for both scenes and the queue.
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
  // These two tasks carry two signed 16-bit values in lParam, low half first: 0xFFFF0005 gives 5
  // and -1. Other tasks have it read as a text pointer, so they must pass 0 or a valid string.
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
  // Taken again after the load so that both scenes keep drawing into one buffer. FocusChanged
  // gives both scenes the same focus object, and the load may have freed it, so the other scene
  // has to let go of it.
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
  // The sub-scene lies on top and is asked first; when it is hit, the main scene does not hear of
  // the move.
  TDibAnimator* hitScene = SubScene.MouseMove(x, y)    ? &SubScene
                           : MainScene.MouseMove(x, y) ? &MainScene
                                                       : nullptr;
  const TAnimateObj* hot = hitScene ? hitScene->HotObject() : nullptr;
  const int wanted = hot ? hot->HoverCursor() : 0;
  // The window may set its own cursor and answer non-zero, which leaves the list alone. Otherwise
  // a change selects the hovered object's cursor, or 0 when nothing is hovered.
  if (SendMessageW(Window, DAN_SETCURSOR, WPARAM(wanted), lParam) == 0 && wanted != Cursors.Current)
    Cursors.Select(wanted);
}

void TAnimatorWndObj::MouseDown(int x, int y) {
  SetFocus(Window);
  ButtonDown = 1;
  const bool taken = SubScene.MouseDown(x, y) || MainScene.MouseDown(x, y);
  // With the mouse captured, a drag that leaves the window still delivers its moves and its
  // release here.
  if (taken) SetCapture(Window);
}

void TAnimatorWndObj::MouseUp(int x, int y) {
  ReleaseCapture();
  ButtonDown = 0;
  // Both scenes get the release, unlike the press, as the object being held can be in either.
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
  // The scene is given a pointer into this text, so the text is kept here, one string for each
  // scene: index 0 for the main scene, 1 for the sub-scene.
  std::string& copy = captions_[&scene == &SubScene];
  copy = text ? text : "";
  // The old length stays but is cut to the new text: length 10 with "abc" becomes 3, while length
  // 2 stays 2 and covers only "ab" until DAM_SETCAPTIONCOUNT raises it.
  scene.SetCaption(text ? copy.c_str() : nullptr,
                   WORD(std::min<std::size_t>(scene.Caption().Length, copy.size())));
}

// A row of the protocol: the message and what it does, with the selected
// scene at hand for the commands that act on it.
struct TAnimatorWndObj::TCommands {
  using TPlayer = TAnimatorWndObj;
  struct TCall {
    TDibAnimator& Scene;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result = 0;
    int Index() const { return int(std::intptr_t(WParam)); }
  };
  struct TRow {
    UINT Message;
    void (*Run)(TPlayer& player, TCall& call);
  };
  static const TRow kRows[];

  template <auto Field>
  static void PlayerValue(TPlayer& player, TCall& call) {
    call.Result = LRESULT(player.*Field);
  }
  template <auto Read>
  static void SceneValue(TPlayer&, TCall& call) {
    call.Result = LRESULT((call.Scene.*Read)());
  }
  template <auto Store>
  static void SetSceneValue(TPlayer&, TCall& call) {
    (call.Scene.*Store)(call.Index());
  }

  // Loading under a running frame or an object walk would free the list
  // being walked: it waits for the task queue.
  static void LoadScene(TPlayer& player, TCall& call) {
    if (player.Running || player.Depth > 1) {
      player.QueueTask(SCENETASK_LOADSCENE, 0, call.LParam);
      // While the player runs, the next timer message empties the queue. Stopped, there is no
      // timer, so the flag marks that the tasks still need someone to run them. The answer 1 means
      // accepted, not loaded.
      player.TasksWaiting = !player.Running;
      call.Result = 1;
      return;
    }
    call.Result = call.LParam && FileExists(TextOf(call.LParam)) &&
                  LoadSceneFile(player.MainScene, TextOf(call.LParam));
    player.SubScene.ShareBackBuffer(player.MainScene);
    player.SubScene.SetFocusObject(nullptr);
  }

  static void SetCaptionCount(TPlayer& player, TCall& call) {
    const std::string& own = player.captions_[&call.Scene == &player.SubScene];
    // The scene's text is compared by address. If it is the copy kept here, its size bounds the
    // length, so the count cannot reach past the end; otherwise the size is unknown and only the
    // WORD range limits it.
    const std::size_t limit = call.Scene.Caption().Text == own.c_str() ? own.size() : 0xFFFF;
    call.Scene.SetCaptionLength(WORD(std::min<std::size_t>(WORD(call.WParam), limit)));
  }

  static void GetCaptionRect(TPlayer&, TCall& call) {
    if (!call.LParam) return;
    auto* bytes = reinterpret_cast<BYTE*>(call.LParam);
    const RECT& rect = call.Scene.Caption().Rect;
    Put32(bytes, std::uint32_t(rect.left));
    Put32(bytes + 4, std::uint32_t(rect.top));
    Put32(bytes + 8, std::uint32_t(rect.right));
    Put32(bytes + 12, std::uint32_t(rect.bottom));
  }

  static void SetCaptionRect(TPlayer&, TCall& call) {
    if (!call.LParam) return;
    const auto* bytes = reinterpret_cast<const BYTE*>(call.LParam);
    call.Scene.SetCaptionRect({GetI32(bytes), GetI32(bytes + 4), GetI32(bytes + 8), GetI32(bytes + 12)});
  }
};

const TAnimatorWndObj::TCommands::TRow TAnimatorWndObj::TCommands::kRows[] = {
    // The player's own.
    {DAM_GETMAINANIMATOR, [](TPlayer& p, TCall& c) { c.Result = AddressOf(&p.MainScene); }},
    {DAM_GETSUBANIMATOR, [](TPlayer& p, TCall& c) { c.Result = AddressOf(&p.SubScene); }},
    {DAM_GETRUNNING, PlayerValue<&TPlayer::Running>},
    {DAM_RUN, [](TPlayer& p, TCall& c) { p.SetRunning(c.WParam != 0); }},
    {DAM_SETTARGETWINDOW, [](TPlayer& p, TCall& c) {
       p.TargetWindow = c.WParam ? HWND(c.WParam) : p.Window;
     }},
    {DAM_GETDIBFONT, [](TPlayer& p, TCall& c) { c.Result = AddressOf(p.DibFont.get()); }},
    {DAM_GETSPEED, PlayerValue<&TPlayer::Speed>},
    // No timer runs at 0 frames a second: that is taken as 1.
    {DAM_SETSPEED, [](TPlayer& p, TCall& c) { p.Speed = std::max<WORD>(WORD(c.WParam), 1); }},
    {DAM_GETTEXTALIGNMENT, PlayerValue<&TPlayer::TextAlignment>},
    {DAM_SETTEXTALIGNMENT, [](TPlayer& p, TCall& c) {
       // Values above 2 are ignored. This acts on the main scene whichever scene is selected;
       // DAM_SETCAPTIONALIGN acts on the selected one.
       if (c.WParam > 2) return;
       p.TextAlignment = BYTE(c.WParam);
       p.MainScene.SetCaptionAlignment(p.TextAlignment);
     }},
    {DAM_GETTEXTLAYOUT, PlayerValue<&TPlayer::TextLayout>},
    {DAM_SETTEXTLAYOUT, [](TPlayer& p, TCall& c) {
       // The check also guards the index into the three-entry table: layout 2 hands 8 to the main
       // scene.
       if (c.WParam > 2) return;
       p.TextLayout = BYTE(c.WParam);
       p.MainScene.SetCaptionLayout(kCaptionLayouts[c.WParam]);
     }},
    {DAM_GETHOTCURSOR, PlayerValue<&TPlayer::HotCursor>},
    {DAM_SETHOTCURSOR, [](TPlayer& p, TCall& c) { p.HotCursor = Low16(c.WParam); }},
    {DAM_GETCURSORINDEX, [](TPlayer& p, TCall& c) { c.Result = p.Cursors.Current; }},
    {DAM_SETCURSORINDEX, [](TPlayer& p, TCall& c) { p.Cursors.Select(c.Index()); }},
    {DAM_LOADSCENE, LoadScene},
    {DAM_LOADSUBSCENE, [](TPlayer& p, TCall& c) { p.LoadSubScene(TextOf(c.LParam)); }},
    {DAM_REDRAW, [](TPlayer& p, TCall&) { p.Redraw(); }},
    {DAM_TICK, [](TPlayer& p, TCall&) { p.Tick(); }},
    {DAM_USEDIBCURSOR, [](TPlayer& p, TCall& c) { p.UseDibCursor = c.WParam != 0; }},
    {DAM_SETDATA, [](TPlayer& p, TCall& c) {
       // Acts at once and with 32-bit values, where the queued form waits its turn and carries 16
       // bits each.
       c.Result = p.MainScene.ApplicationEvent(std::int32_t(c.WParam), std::int32_t(c.LParam));
     }},
    {DAM_ADDCURSOR, [](TPlayer& p, TCall& c) { c.Result = p.AddCursor(c.LParam); }},
    {DAM_ADDLIBCURSOR, [](TPlayer& p, TCall& c) {
       c.Result = p.AddLibraryCursor(reinterpret_cast<const char*>(c.WParam), c.LParam);
     }},
    {DAM_CLEARCURSORS, [](TPlayer& p, TCall&) { p.Cursors.Clear(); }},
    {DAM_QUEUETASK, [](TPlayer& p, TCall& c) { p.QueueTask(BYTE(c.WParam), c.WParam, c.LParam); }},
    {DAM_PAUSE, [](TPlayer& p, TCall&) { p.Paused = 1; }},
    {DAM_RESUME, [](TPlayer& p, TCall&) { p.Paused = 0; }},
    {DAM_SETSCENEPATH, [](TPlayer& p, TCall& c) {
       if (c.LParam) p.MainScene.ScenePath = TextOf(c.LParam);
     }},

    // The selected scene's.
    {DAM_GETSCROLLX, SceneValue<&TDibAnimator::ScrollX>},
    {DAM_SETSCROLLX, [](TPlayer&, TCall& c) { c.Scene.SetScrollX(c.Index()); }},
    {DAM_GETSCROLLY, SceneValue<&TDibAnimator::ScrollY>},
    {DAM_SETSCROLLY, [](TPlayer&, TCall& c) { c.Scene.SetScrollY(c.Index()); }},
    {DAM_GETDIBCOUNT, [](TPlayer&, TCall& c) { c.Result = c.Scene.DibCount(); }},
    {DAM_GETDIB, [](TPlayer&, TCall& c) { c.Result = AddressOf(c.Scene.GetDib(c.Index())); }},
    {DAM_GETDIBENTRY, [](TPlayer&, TCall& c) { c.Result = AddressOf(c.Scene.GetDibEntry(c.Index())); }},
    {DAM_GETBACKBUFFER, [](TPlayer&, TCall& c) { c.Result = AddressOf(c.Scene.BackBuffer()); }},
    {DAM_GETBACKBITMAP, [](TPlayer&, TCall& c) { c.Result = AddressOf(c.Scene.BackBitmap()); }},
    {DAM_GETSOUNDENTRY, [](TPlayer&, TCall& c) { c.Result = AddressOf(c.Scene.GetSoundEntry(c.Index())); }},
    {DAM_GETSOUNDCOUNT, [](TPlayer&, TCall& c) { c.Result = c.Scene.SoundCount(); }},
    {DAM_GETSCENEWIDTH, SceneValue<&TDibAnimator::SceneWidth>},
    {DAM_SETSCENEWIDTH, SetSceneValue<&TDibAnimator::SetSceneWidth>},
    {DAM_GETSCENEHEIGHT, SceneValue<&TDibAnimator::SceneHeight>},
    {DAM_SETSCENEHEIGHT, SetSceneValue<&TDibAnimator::SetSceneHeight>},
    {DAM_GETVIEWWIDTH, SceneValue<&TDibAnimator::ViewWidth>},
    {DAM_SETVIEWWIDTH, SetSceneValue<&TDibAnimator::SetViewWidth>},
    {DAM_GETVIEWHEIGHT, SceneValue<&TDibAnimator::ViewHeight>},
    {DAM_SETVIEWHEIGHT, SetSceneValue<&TDibAnimator::SetViewHeight>},
    {DAM_GETOBJECT, [](TPlayer&, TCall& c) { c.Result = HandleOf(c.Scene.GetObject(c.Index())); }},
    {DAM_GETOBJECTCOUNT, [](TPlayer&, TCall& c) { c.Result = c.Scene.Count; }},
    {DAM_FINDOBJECT, [](TPlayer&, TCall& c) {
       c.Result = c.LParam ? HandleOf(c.Scene.FindObject(TextOf(c.LParam))) : 0;
     }},
    {DAM_GETOBJECTVISIBLE, [](TPlayer&, TCall& c) { c.Result = c.Scene.GetVisible(c.Index()); }},
    {DAM_SETOBJECTVISIBLE, [](TPlayer&, TCall& c) { c.Scene.SetVisible(c.Index(), c.LParam != 0); }},
    {DAM_FINDEXTERNAL, [](TPlayer&, TCall& c) {
       c.Result = HandleOf(c.Scene.FindExternal(Low16(c.WParam)));
     }},
    {DAM_FINDBUTTON, [](TPlayer&, TCall& c) { c.Result = HandleOf(c.Scene.FindButton(Low16(c.WParam))); }},
    {DAM_GETCAPTION, [](TPlayer&, TCall& c) { c.Result = AddressOf(c.Scene.Caption().Text); }},
    {DAM_SETCAPTION, [](TPlayer& p, TCall& c) { p.SetCaption(reinterpret_cast<const char*>(c.LParam)); }},
    {DAM_GETCAPTIONCOUNT, [](TPlayer&, TCall& c) { c.Result = c.Scene.Caption().Length; }},
    {DAM_SETCAPTIONCOUNT, SetCaptionCount},
    {DAM_GETCAPTIONRECT, GetCaptionRect},
    {DAM_SETCAPTIONRECT, SetCaptionRect},
    {DAM_GETCAPTIONALIGN, [](TPlayer&, TCall& c) { c.Result = c.Scene.Caption().Alignment; }},
    {DAM_SETCAPTIONALIGN, [](TPlayer&, TCall& c) { c.Scene.SetCaptionAlignment(WORD(c.WParam)); }},
    {DAM_GETCAPTIONLAYOUT, [](TPlayer&, TCall& c) { c.Result = c.Scene.Caption().Layout; }},
    {DAM_SETCAPTIONLAYOUT, [](TPlayer&, TCall& c) { c.Scene.SetCaptionLayout(Low16(c.WParam)); }},
    {DAM_SELECTANIMATOR, [](TPlayer& p, TCall& c) {
       // Stays in force for later commands until the next selection. TCall took its scene before
       // this ran, so the change counts from the next message.
       p.SelectedScene = c.WParam == 0 ? &p.MainScene : &p.SubScene;
     }},
    {DAM_SETCHARPATH, [](TPlayer&, TCall& c) { c.Scene.CharPath = TextOf(c.LParam); }},
    {DAM_SETSOUNDPATH, [](TPlayer&, TCall& c) { c.Scene.DataPath = TextOf(c.LParam); }},
};

bool TAnimatorWndObj::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  const bool handled =
      Command(message, wParam, lParam, result) || WindowMessage(message, wParam, lParam, result);
  MainScene.SetOwnerWindow(Window);
  return handled;
}

bool TAnimatorWndObj::Command(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  for (const TCommands::TRow& row : TCommands::kRows) {
    if (row.Message != message) continue;
    TCommands::TCall call{*SelectedScene, wParam, lParam};
    row.Run(*this, call);
    result = call.Result;
    return true;
  }
  return false;
}

bool TAnimatorWndObj::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Read with their sign, as a captured drag can be left of or above the window. For messages
  // other than the mouse's the numbers mean nothing and are not used.
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_TIMER:
      Timer();
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint marks the window as painted. It is called even when the running player draws
      // nothing here, or Windows would keep sending WM_PAINT.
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
      // Without these codes a dialog would keep the arrow, Tab and Enter keys for itself and they
      // would not arrive as WM_KEYDOWN.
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
      // Keys count only while the player runs; the main scene gets those the sub-scene does not
      // take.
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
