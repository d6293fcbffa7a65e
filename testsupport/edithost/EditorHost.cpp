// A plain host of the editor library on the desktop: one captioned, sizable
// top-level window whose client area the editor fills, driven by commands
// read from standard input (README.md beside this file).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/BitmapHeaders.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/TextEncodings.h"
#include "platform/modules/Modules.h"
#include "platform/sdl/SdlBackEnd.h"
#include "platform/vcl/printers/Printers.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/painting/Painting.h"
#include "testsupport/editor/EditorDocuments.h"
#include "ui/edithost/CustomFormatEditor.h"
#include "ui/edithost/PrintDocument.h"
#include "ui/editwire/EditorMessages.h"
#include "ui/eqobjects/EquationObjects.h"

namespace {

using namespace vxedit;

constexpr LPCWSTR kHostClass = u"VxEditorHost";
// Its lParam is a heap-allocated std::string holding one command line; HostProc runs it and
// deletes it.
constexpr UINT kCommandMessage = WM_APP + 1;

// The editor as the program hosts it: a document control, which answers the
// editor's notifications (the printer, the host objects), without its border
// and with the window's own vertical scroll bar.
class THostedEditor final : public vxhosts::TCustomFormatEditor {
 public:
  THostedEditor() : TCustomFormatEditor(nullptr) { SetBorderStyle(bsNone); }

 protected:
  void CreateParams(TCreateParams& params) override {
    // The base class fills in the style first, so the bits added below are not overwritten by it.
    TCustomFormatEditor::CreateParams(params);
    params.Style |= WS_VSCROLL | WS_VISIBLE;
  }
};

HWND g_host = 0;
HWND g_editor = 0;
// The library's own window procedure, which EditorProc passes messages on to; it stays null when
// the editor is a THostedEditor.
WNDPROC g_editorProc = nullptr;
// Set only when g_programObjects is true; WM_SIZE then goes through the control, and WM_DESTROY
// deletes it.
THostedEditor* g_editorControl = nullptr;
bool g_programObjects = false;

// std::endl flushes every line, so a driver reading through a pipe gets the answer at once.
void Say(const std::string& line) { std::cout << line << std::endl; }

// Keeps a text of several paragraphs on one answer line: a carriage return becomes \r, a line feed
// \n and a backslash is doubled, so the reader can undo it. Going byte by byte is sound, as UTF-8
// does not use these values inside longer sequences.
std::string Escaped(const std::u16string& text) {
  std::string out;
  for (char c : Utf16ToUtf8(text)) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

// Left, top, width and height: a rectangle from (10, 20) to (110, 70) gives "10 20 100 50".
std::string RectText(const RECT& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
         std::to_string(r.bottom - r.top);
}

std::string Geometry() {
  RECT window{}, client{}, editor{};
  GetWindowRect(g_host, &window);
  GetClientRect(g_host, &client);
  GetWindowRect(g_editor, &editor);
  POINT origin{0, 0};
  ClientToScreen(g_host, &origin);
  // Moves the editor's rectangle from screen to client coordinates, so an editor that fills the
  // client area reports its corner as 0 0.
  OffsetRect(&editor, -origin.x, -origin.y);
  const char* state = IsIconic(g_host) ? "minimized" : IsZoomed(g_host) ? "maximized" : "normal";
  return "geometry " + RectText(window) + " client " + std::to_string(client.right) + " " +
         std::to_string(client.bottom) + " editor " + RectText(editor) + " state " + state;
}

std::u16string EditorText() {
  const auto length = SendMessageW(g_editor, FEM_GETTEXTLENGTH, 0, 0);
  const auto* text = reinterpret_cast<const WCHAR*>(SendMessageW(g_editor, FEM_GETTEXTPTR, 0, 0));
  return text != nullptr && length > 0 ? std::u16string(text, std::size_t(length)) : std::u16string();
}

// Paragraphs "TEXT 1" to "TEXT count" in one append, as a long document is built.
void AppendLines(int count, const std::u16string& text) {
  std::u16string lines;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) lines += u"\r\n";
    lines += text + u" " + Utf8ToUtf16(std::to_string(i));
  }
  // All characters get attribute 0. The buffers are locals, which is enough because SendMessageW
  // returns only after the editor has handled the message.
  std::vector<BYTE> attributes(lines.size() + 2, 0);
  const TAppendTextRec append{lines.c_str(), attributes.data(), nullptr};
  SendMessageW(g_editor, FEM_APPENDTEXT, 0, reinterpret_cast<LPARAM>(&append));
}

// A packed 24-bit picture of blue and yellow stripes.
std::vector<BYTE> StripedDib(int width, int height) {
  BITMAPINFOHEADER header;
  header.biSize = 40;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  // Rows are padded to a multiple of four bytes, as the bitmap format requires: 5 pixels take 15
  // bytes, so (15 + 3) / 4 * 4 gives 16.
  const int stride = (3 * width + 3) / 4 * 4;
  std::vector<BYTE> dib(40 + std::size_t(stride) * std::size_t(height), 0);
  WriteBitmapInfoHeader(dib.data(), header);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      BYTE* pixel = &dib[40 + std::size_t(y) * std::size_t(stride) + 3 * std::size_t(x)];
      // Diagonal bands: where x + y is 0 to 7 the pixel is yellow, from 8 to 15 blue, then yellow
      // again.
      const bool blue = (x + y) / 8 % 2 != 0;
      // The bytes of a 24-bit pixel lie in the order blue, green, red.
      pixel[0] = blue ? 200 : 0;
      pixel[1] = blue ? 60 : 220;
      pixel[2] = blue ? 0 : 250;
    }
  }
  return dib;
}

// A paragraph holding a floating picture on the right appended to the
// document, which is loaded anew with it; the picture is anchored at the
// text position `anchor`, where a layout places it, and the text flows
// round it when `flowing`.
void AppendFloatingPicture(int width, int height, LONG anchor, bool flowing) {
  // Byte offsets into the picture's object header, used beside those of objectinfo.
  constexpr std::size_t kFloatingAt = 145;
  constexpr std::size_t kSideAt = 150;
  constexpr std::size_t kInFlowAt = 187;
  constexpr std::size_t kAnchorAt = 188;
  constexpr WORD kPictureKind = 1;
  const std::u16string placeholder = u"\u0001";
  std::vector<BYTE> attributes(placeholder.size() + 2, 0);
  const TAppendTextRec append{placeholder.c_str(), attributes.data(), nullptr};
  SendMessageW(g_editor, FEM_APPENDTEXT, 0, reinterpret_cast<LPARAM>(&append));
  std::u16string text = EditorText();
  // The editor stores a placeholder that comes without its object as a space. ImageWithObjects
  // looks for character 1, so the last character of the copied text is turned back into it.
  text.back() = u'\u0001';
  TPlacedObject picture;
  le::Put16(&picture.Header[objectinfo::kKindAt], kPictureKind);
  // ImageWithObjects copies this id into the placeholder's attribute, which ties the character to
  // this header.
  picture.Header[objectinfo::kIdAt] = 1;
  le::Put16(&picture.Header[objectinfo::kWidthAt], WORD(width));
  le::Put16(&picture.Header[objectinfo::kHeightAt], WORD(height));
  picture.Header[kFloatingAt] = 1;
  picture.Header[kSideAt] = 1;
  picture.Header[kInFlowAt] = flowing ? 1 : 0;
  le::Put32(&picture.Header[kAnchorAt], DWORD(anchor));
  picture.Data = StripedDib(width, height);
  // Must follow the making of the data, whose length it records: 10 x 2 pixels have rows of 32
  // bytes, so 40 + 2 * 32 gives 104.
  le::Put32(&picture.Header[objectinfo::kDataSizeAt], DWORD(picture.Data.size()));
  const std::vector<BYTE> image = ImageWithObjects(
      TakeBlockBytes(HGLOBAL(SendMessageW(g_editor, FEM_SAVETOMEMORY, 0, 0))), text, {picture});
  // The message takes a global block, so the image is copied into one. The block is unlocked
  // before the editor gets it and freed here after the load has returned.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, image.size());
  std::memcpy(GlobalLock(block), image.data(), image.size());
  GlobalUnlock(block);
  SendMessageW(g_editor, FEM_LOADFROMMEMORY, 0, LPARAM(block));
  GlobalFree(block);
}

std::string View() {
  LONG selection[2] = {0, 0};
  SendMessageW(g_editor, FEM_GETSEL, 0, reinterpret_cast<LPARAM>(selection));
  // The second end of the selection is reported as the caret.
  return "view top " + std::to_string(SendMessageW(g_editor, FEM_GETTOPPOS, 0, 0)) + " caret " +
         std::to_string(selection[1]);
}

std::string FocusName() {
  const HWND focus = GetFocus();
  return focus == g_editor ? "editor" : focus == g_host ? "host" : focus ? "other" : "none";
}

// The editor asks its own window for the printer, as a host control that
// subclasses it would answer: here the process's printer.
LRESULT EditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Answered here without reaching the library's procedure; all other messages are passed on to
  // it.
  if (message == FEN_GETPRINTERDC) return LRESULT(Printer()->Handle());
  return CallWindowProcW(g_editorProc, hwnd, message, wParam, lParam);
}

HWND CreateEditor(HWND host) {
  if (!g_programObjects) {
    // Made with no size of its own; the host's WM_SIZE stretches it over the client area. The
    // window class has to exist by now, which is why main loads the library before it creates the
    // host.
    const HWND editor = CreateWindowExW(0, kFormattedEditorClass, u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0,
                                        0, 0, 0, host, 0, 0, nullptr);
    // The procedure is swapped once the window exists, so messages sent during its creation do not
    // pass through EditorProc.
    if (editor) g_editorProc = WNDPROC(SetWindowLongPtrW(editor, GWLP_WNDPROC, LONG_PTR(EditorProc)));
    return editor;
  }
  g_editorControl = new THostedEditor();
  // The parent has to be set before HandleNeeded, which creates the control's window as a child of
  // it.
  g_editorControl->SetParentWindow(host);
  g_editorControl->HandleNeeded();
  return g_editorControl->HandleAllocated() ? g_editorControl->Handle() : 0;
}

// One command line; its answer is one line on standard output.
void RunCommand(const std::string& line) {
  const std::size_t space = line.find(' ');
  // Without a space, find gives npos and substr takes the whole line, leaving the argument empty.
  // "size 800 600" splits into the verb "size" and the argument "800 600".
  const std::string verb = line.substr(0, space);
  const std::u16string argument = space == std::string::npos ? u"" : Utf8ToUtf16(line.substr(space + 1));
  if (verb == "geometry") {
    Say(Geometry());
  } else if (verb == "editor-client") {
    RECT client{};
    GetClientRect(g_editor, &client);
    Say("editor-client " + std::to_string(client.right) + " " + std::to_string(client.bottom));
  } else if (verb == "size") {
    int width = 0, height = 0;
    std::sscanf(Utf16ToUtf8(argument).c_str(), "%d %d", &width, &height);
    // SWP_NOMOVE makes the two zeros for the position count for nothing.
    SetWindowPos(g_host, 0, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    Say("ok");
  } else if (verb == "place") {
    int x = 0, y = 0, width = 0, height = 0;
    std::sscanf(Utf16ToUtf8(argument).c_str(), "%d %d %d %d", &x, &y, &width, &height);
    SetWindowPos(g_host, 0, x, y, width, height, SWP_NOZORDER);
    Say("ok");
  } else if (verb == "title") {
    SetWindowTextW(g_host, argument.c_str());
    Say("ok");
  } else if (verb == "text") {
    Say("text " + Escaped(EditorText()));
  } else if (verb == "select-all") {
    SendMessageW(g_editor, FEM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    Say("ok");
  } else if (verb == "append-lines") {
    // append-lines <count> <text>
    const std::size_t countEnd = argument.find(u' ');
    AppendLines(std::atoi(Utf16ToUtf8(argument.substr(0, countEnd)).c_str()),
                countEnd == std::u16string::npos ? u"" : argument.substr(countEnd + 1));
    Say("ok");
  } else if (verb == "new") {
    SendMessageW(g_editor, FEM_CLEAR, 0, 0);
    Say("ok");
  } else if (verb == "modified") {
    Say("modified " + std::to_string(SendMessageW(g_editor, FEM_GETMODIFIED, 0, 0) != 0 ? 1 : 0));
  } else if (verb == "floating-picture") {
    // floating-picture <width>x<height> [<anchor> [flowing]]
    int width = 0, height = 0;
    long anchor = 0;
    char flowing[16] = {};
    // Parts left out keep their initial values: "300x200" anchors at 0 without flow, "300x200 12
    // flowing" at 12 with it. The word is only reached after an anchor number, and %15s leaves
    // room in the 16 bytes for the closing zero.
    std::sscanf(Utf16ToUtf8(argument).c_str(), "%dx%d %ld %15s", &width, &height, &anchor, flowing);
    AppendFloatingPicture(width, height, LONG(anchor), std::string(flowing) == "flowing");
    Say("objects " + std::to_string(SendMessageW(g_editor, FEM_GETOBJECTCOUNT, 0, 0)));
  } else if (verb == "insert-object") {
    SendMessageW(g_editor, FEM_INSERTOBJECT, WPARAM(std::atoi(Utf16ToUtf8(argument).c_str())), 0);
    Say("objects " + std::to_string(SendMessageW(g_editor, FEM_GETOBJECTCOUNT, 0, 0)));
  } else if (verb == "save") {
    // The named string keeps the bytes behind the path pointer alive while the message is handled.
    const std::string path = Utf16ToUtf8(argument);
    Say(SendMessageW(g_editor, FEM_SAVEFILE, 0, LPARAM(path.c_str())) != 0 ? "saved" : "failed");
  } else if (verb == "load") {
    const std::string path = Utf16ToUtf8(argument);
    Say(SendMessageW(g_editor, FEM_LOADFILE, 0, LPARAM(path.c_str())) != 0
            ? "objects " + std::to_string(SendMessageW(g_editor, FEM_GETOBJECTCOUNT, 0, 0))
            : "failed");
  } else if (verb == "view") {
    Say(View());
  } else if (verb == "repaint") {
    InvalidateRect(g_editor, nullptr, TRUE);
    // Has the invalidated editor paint now rather than when the queue runs dry, so "ok" follows
    // the painting.
    UpdateWindow(g_editor);
    Say("ok");
  } else if (verb == "print") {
    Say("printed " + std::to_string(vxhosts::PrintDocument(g_editor)));
  } else if (verb == "focus") {
    Say("focus " + FocusName());
  } else if (verb == "focus-text") {
    WCHAR text[512] = {};
    SendMessageW(GetFocus(), WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    Say("focus-text " + Escaped(text));
  } else if (verb == "focus-class") {
    WCHAR name[256] = {};
    GetClassNameW(GetFocus(), name, 256);
    Say("focus-class " + Utf16ToUtf8(name));
  } else if (verb == "options") {
    // Base 0 accepts decimal as well as 0x hexadecimal numbers.
    SendMessageW(g_editor, FEM_SETOPTIONS, 0,
                 LPARAM(std::strtoul(Utf16ToUtf8(argument).c_str(), nullptr, 0)));
    Say("ok");
  } else if (verb == "shortcut") {
    // shortcut <command> <shortcut>
    unsigned command = 0, shortcut = 0;
    std::sscanf(Utf16ToUtf8(argument).c_str(), "%u %i", &command, &shortcut);
    SendMessageW(g_editor, FEM_SETSHORTCUT, command, LPARAM(shortcut));
    Say("ok");
  } else if (verb == "message") {
    // message <type> <caption>|<text>
    const std::size_t typeEnd = argument.find(u' ');
    const UINT type = UINT(std::atoi(Utf16ToUtf8(argument.substr(0, typeEnd)).c_str()));
    const std::u16string rest = typeEnd == std::u16string::npos ? u"" : argument.substr(typeEnd + 1);
    const std::size_t bar = rest.find(u'|');
    const std::u16string caption = rest.substr(0, bar);
    const std::u16string text = bar == std::u16string::npos ? u"" : rest.substr(bar + 1);
    // Said before the box opens because MessageBoxW returns only once it is answered. This command
    // therefore has two answer lines, and the driver can act on the box after the first.
    Say("shown");
    Say("answer " + std::to_string(MessageBoxW(g_editor, text.c_str(), caption.c_str(), type)) + " focus " +
        FocusName());
  } else if (verb == "quit") {
    // Gives no answer line. Destroying the window directly also bypasses WM_CLOSE, so "closed" is
    // not printed; WM_DESTROY then ends the message loop.
    DestroyWindow(g_host);
  } else {
    Say("unknown " + verb);
  }
}

LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      g_editor = CreateEditor(hwnd);
      // Returning -1 makes CreateWindowExW fail, and main then exits with 1.
      return g_editor ? 0 : -1;
    case WM_SIZE:
      // The low word of lParam is the new client width, the high word the height. A hosted control
      // is sized through its own SetBounds, the bare window through MoveWindow.
      if (g_editorControl)
        g_editorControl->SetBounds(0, 0, LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam)));
      else if (g_editor)
        MoveWindow(g_editor, 0, 0, LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam)), TRUE);
      return 0;
    case WM_SETFOCUS:
      // Hands the focus on, so keys go to the editor when the host window is activated.
      if (g_editor) SetFocus(g_editor);
      return 0;
    case kCommandMessage: {
      // The message owns the string that ReadCommands allocated, so it is deleted here once the
      // command has run.
      auto* line = reinterpret_cast<std::string*>(lParam);
      RunCommand(*line);
      delete line;
      return 0;
    }
    case WM_CLOSE:
      Say("closed");
      // Leaves the switch for DefWindowProcW, which destroys the window and so brings on
      // WM_DESTROY.
      break;
    case WM_DESTROY:
      // Null for a bare editor window, where delete does nothing. Both globals are cleared so that
      // later messages to the host find no editor to size or focus.
      delete g_editorControl;
      g_editorControl = nullptr;
      g_editor = 0;
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Commands arrive on the window's queue, one message a line; the end of
// input changes nothing.
void ReadCommands() {
  // Runs on its own thread because getline blocks. It only posts, so commands touch the windows on
  // the thread that created them.
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // PostMessageW does not wait for the handler, and the next getline overwrites the local line;
    // hence a heap copy, which HostProc deletes.
    PostMessageW(g_host, kCommandMessage, 0, reinterpret_cast<LPARAM>(new std::string(line)));
  }
}

struct Options {
  std::string library;
  int width = 900;
  int height = 700;
  std::u16string title = u"Editor host";
  std::string objects;
};

Options ReadOptions(int argc, char** argv) {
  Options options;
  // Arguments are read as pairs of name and value. A last name without its value is ignored, and
  // so is a pair with an unknown name.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--library") options.library = value;
    if (name == "--objects") options.objects = value;
    if (name == "--title") options.title = Utf8ToUtf16(value);
    if (name == "--size") std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height);
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  if (options.library.empty()) {
    std::cerr << "usage: editor_host --library <path of libqxeditw.so> [--size WxH] [--title TEXT] "
                 "[--objects program]\n";
    return 2;
  }
  if (!vxsdl::Install()) {
    std::cerr << "no display\n";
    return 1;
  }
  if (!LoadLibraryA(options.library.c_str())) {
    std::cerr << "cannot load " << options.library << "\n";
    return 1;
  }
  // As the program at its start: documents hold equations and equation
  // lists when the equation library lies beside the host.
  g_programObjects = options.objects == "program";
  // Done before the host window is created, as CreateEditor reads the flag during that window's
  // WM_CREATE.
  if (g_programObjects) vxeqobjects::RegisterEquationObjects();
  WNDCLASSW wc;
  wc.lpfnWndProc = HostProc;
  wc.lpszClassName = kHostClass;
  wc.hCursor = LoadCursorW(0, IDC_ARROW);
  RegisterClassW(&wc);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Centres the window in the work area: with 0 to 1920 across and a width of 900, x is 510.
  const int x = work.left + (work.right - work.left - options.width) / 2;
  const int y = work.top + (work.bottom - work.top - options.height) / 2;
  // WM_CREATE is handled inside this call, so g_editor is set when it returns, while g_host is
  // still 0 until then.
  g_host = CreateWindowExW(0, kHostClass, options.title.c_str(), WS_OVERLAPPEDWINDOW, x, y, options.width,
                           options.height, 0, 0, 0, nullptr);
  if (!g_host) return 1;
  ShowWindow(g_host, SW_SHOW);
  SetFocus(g_editor);
  // Started only now because the thread posts to g_host. It is detached since it may be blocked on
  // input when the program ends. Commands that come early wait in the queue until the loop below,
  // so "ready" precedes their answers.
  std::thread(ReadCommands).detach();
  Say("ready");
  MSG msg;
  // Ends at 0, for the WM_QUIT that WM_DESTROY posts, and at -1, for an error.
  while (GetMessageW(&msg, 0, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  vxsdl::Shutdown();
  return 0;
}
