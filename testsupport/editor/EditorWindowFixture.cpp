/*
 * Registers two window classes whose procedure logs the editor's notifications and passes other
 * messages on to the editor's own procedures, so a test window acts as its own host. SetUp
 * installs the headless back end and virtual time before it starts the editor library and
 * registers the classes; TearDown destroys the windows first, then unregisters the classes and
 * closes the library. The log and the two handlers are statics shared by the tests of a process,
 * so SetUp resets all three.
 */
#include "testsupport/editor/EditorWindowFixture.h"

#include "platform/base/Clock.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/headless/Headless.h"

namespace vxedit {

namespace {

constexpr char16_t kRecordingFormatted[] = u"VxRecordingFormattedEditor";
constexpr char16_t kRecordingDisplay[] = u"VxRecordingDrawEditor";

// Both ends of the number range count: 5001 and 5044 are notices. A message outside this set goes
// to the editor's procedure unlogged, so Count gives 0 for it.
bool IsNotice(UINT message) {
  return message == FEN_UPDATESTATE || message == FEN_ORIGINCHANGE || message == FEN_EXOBJMOUSEDOWN ||
         message == FEN_EXOBJMOUSEUP || (message >= 5001 && message <= 5044) ||
         message == FEN_QUERYHEADERFOOTER;
}

// A WNDPROC has no room for a context argument, so the editor's procedure is a template argument
// and each class gets a plain function of its own. A notice stops here: it is logged, OnNotice
// acts on it, and HostAnswer supplies the result, so both handlers already find it in the log.
template <WNDPROC Proc>
LRESULT Recording(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsNotice(message)) {
    EditorWindowTest::Notices().push_back({message, wParam, lParam});
    if (EditorWindowTest::OnNotice()) EditorWindowTest::OnNotice()(message, wParam, lParam);
    if (EditorWindowTest::HostAnswer()) return EditorWindowTest::HostAnswer()(message, wParam, lParam);
    return 0;
  }
  return Proc(hwnd, message, wParam, lParam);
}

void RegisterRecording(const char16_t* name, WNDPROC proc) {
  WNDCLASSW wc{};
  wc.style = CS_DBLCLKS;  // as the editor's own classes
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  RegisterClassW(&wc);
}

}  // namespace

std::vector<Notice>& EditorWindowTest::Notices() {
  static std::vector<Notice> notices;
  return notices;
}

std::function<void(UINT, WPARAM, LPARAM)>& EditorWindowTest::OnNotice() {
  static std::function<void(UINT, WPARAM, LPARAM)> handler;
  return handler;
}

std::function<LRESULT(UINT, WPARAM, LPARAM)>& EditorWindowTest::HostAnswer() {
  static std::function<LRESULT(UINT, WPARAM, LPARAM)> answer;
  return answer;
}

void EditorWindowTest::PaintBackOnDrawBack(COLORREF color, RECT area) {
  // This replaces the handler set before. Colour and area are captured by value because the
  // handler runs after this call has returned.
  OnNotice() = [color, area](UINT code, WPARAM wParam, LPARAM) {
    if (code != FEN_DRAWBACK) return;
    const HBRUSH back = CreateSolidBrush(color);
    FillRect(HDC(wParam), &area, back);
    DeleteObject(back);
  };
}

void EditorWindowTest::SetUp() {
  vxheadless::Install();
  vxclock::UseVirtualTime(true);
  InitEditorLib();
  RegisterRecording(kRecordingFormatted, &Recording<EditorWndProc>);
  RegisterRecording(kRecordingDisplay, &Recording<DrawEditorWndProc>);
  Notices().clear();
  OnNotice() = nullptr;
  HostAnswer() = nullptr;
}

void EditorWindowTest::TearDown() {
  // The search starts anew after each DestroyWindow, since the handle just found is gone. No
  // window may be left when UnregisterClassW runs, because a class with live windows can't be
  // unregistered.
  for (HWND hwnd = FindWindowW(kRecordingFormatted, nullptr); hwnd != 0;
       hwnd = FindWindowW(kRecordingFormatted, nullptr))
    DestroyWindow(hwnd);
  for (HWND hwnd = FindWindowW(kRecordingDisplay, nullptr); hwnd != 0;
       hwnd = FindWindowW(kRecordingDisplay, nullptr))
    DestroyWindow(hwnd);
  vxheadless::PumpMessages();
  UnregisterClassW(kRecordingFormatted, 0);
  UnregisterClassW(kRecordingDisplay, 0);
  DoneEditorLib();
  OnNotice() = nullptr;
  HostAnswer() = nullptr;
  vxclock::UseVirtualTime(false);
}

std::vector<std::uint32_t> EditorWindowTest::RepaintedPixels(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  vxheadless::PumpMessages();
  const Surface* shown = vxheadless::WindowPixels(hwnd);
  return shown != nullptr ? shown->pixels : std::vector<std::uint32_t>{};
}

std::vector<BYTE> EditorWindowTest::DocumentImage(HWND hwnd) {
  const HGLOBAL block = HGLOBAL(SendMessageW(hwnd, FEM_SAVETOMEMORY, 0, 0));
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  std::vector<BYTE> image(bytes, bytes + GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  return image;
}

HWND EditorWindowTest::MakeEditor(bool display, int width, int height, DWORD style) {
  return CreateWindowExW(0, display ? kRecordingDisplay : kRecordingFormatted, u"",
                         WS_POPUP | WS_VISIBLE | style, 0, 0, width, height, 0, 0, 0, nullptr);
}

void EditorWindowTest::SetText(HWND hwnd, const std::u16string& text, const char* face, int size) {
  SendMessageW(hwnd, FEM_CLEAR, 0, 0);
  TFormatEditor& editor = Editor(hwnd);
  // Font entry 0 is copied as the pattern, so only face and size differ from the current default.
  TCharFormat format = editor.State().Document.Fonts.GetItem(0)->Format;
  format.SetFace(face);
  format.Size = SHORT(size);
  BYTE record[kCharFormatSize];
  WriteCharFormat84(format, record);
  SendMessageW(hwnd, FEM_SETDEFFONT, 0, reinterpret_cast<LPARAM>(record));
  std::vector<BYTE> attributes(text.size() + 2, 0);
  // The record borrows the text and the local attributes; that holds because SendMessageW returns
  // only once the message is handled.
  TAppendTextRec append{text.c_str(), attributes.data(), nullptr};
  SendMessageW(hwnd, FEM_APPENDTEXT, 0, reinterpret_cast<LPARAM>(&append));
  // A document to start from: the append's undo step is none of the test's.
  editor.Editing.Undo.Clear();
}

int EditorWindowTest::Count(UINT code) const {
  int n = 0;
  for (const Notice& notice : Notices()) n += notice.Code == code ? 1 : 0;
  return n;
}

}  // namespace vxedit
