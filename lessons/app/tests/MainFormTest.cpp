// The main window on the sample Data folder, headless and on virtual time:
// its settings files, music, screen modes, layout and look-up dialogs; and
// the single instance with two real program processes.
#include "lessons/app/shell/MainForm.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>

#include "controls/std/ZKHintWindow.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "graphics/exports/DibObjectExports.h"
#include "lessons/app/forms/ChildForm.h"
#include "lessons/app/tests/MainWindowFixture.h"
#include "lessons/data/MainData.h"
#include "lessons/screens/LookupForms.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/windows/painting/DisplaySettings.h"
#include "testsupport/foundation/AccentTyping.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/RectCompare.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace fs = std::filesystem;

namespace {

using lessons::MainData;
using lessons::MainFrm;

class MainFormTest : public lessons::testing::MainWindowTest {};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text;
}

struct ScreenModeCase {
  const char* name;
  const char* file;  // null: no file
  bool full;
};

TEST_F(MainFormTest, ScreenModeFollowsTheWholeLineOfItsFile) {
  const ScreenModeCase cases[] = {{"Full", "Full", true},
                                  {"lower case", "normal", false},
                                  {"leading blank", " Normal", true},
                                  {"missing", nullptr, false}};
  for (const ScreenModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(folder / "ModeScreen.txt");
    if (c.file != nullptr) WriteSetting("ModeScreen.txt", c.file);
    vxheadless::ClearDisplayModeChanges();
    Start();
    EXPECT_EQ(MainFrm->btnResize->Visible(), c.full);
    EXPECT_EQ(MainFrm->btnMax->Visible(), !c.full);
    if (c.full) {
      // Entered at creation and again when the window became active.
      ASSERT_FALSE(Modes().empty());
      for (const auto& mode : Modes()) EXPECT_EQ(mode, FullScreen());
    } else {
      EXPECT_TRUE(Modes().empty());
    }
    if (c.file == nullptr) {
      EXPECT_EQ(ReadFile(folder / "ModeScreen.txt"), "Normal\r\n");
    }
    Stop();
  }
}

TEST_F(MainFormTest, FailedModeChangeSwitchesNothing) {
  Start();
  vxheadless::SetDisplayModeResult(DISP_CHANGE_FAILED);
  Click(MainFrm->btnMax);
  EXPECT_TRUE(MainFrm->btnMax->Visible());
  EXPECT_FALSE(MainFrm->btnResize->Visible());
  EXPECT_EQ(ReadFile(folder / "ModeScreen.txt"), "Normal\r\n");
  vxheadless::SetDisplayModeResult(DISP_CHANGE_SUCCESSFUL);
  Click(MainFrm->btnMax);
  EXPECT_TRUE(MainFrm->btnResize->Visible());
  EXPECT_EQ(ReadFile(folder / "ModeScreen.txt"), "Full\r\n");
  Click(MainFrm->btnResize);
  EXPECT_TRUE(MainFrm->btnMax->Visible());
  EXPECT_EQ(Modes().back(), Windowed());
  EXPECT_EQ(ReadFile(folder / "ModeScreen.txt"), "Normal\r\n");
}

TEST_F(MainFormTest, DeactivatingFullScreenRestoresAndClosingPutsSmoothingBack) {
  WriteSetting("ModeScreen.txt", "Full");
  Start();
  BOOL smoothing = FALSE;
  SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0);
  EXPECT_TRUE(smoothing);
  Application->OnDeactivate(Application);
  EXPECT_EQ(Modes().back(), Windowed());
  Application->OnActivate(Application);
  EXPECT_EQ(Modes().back(), FullScreen());
  EXPECT_EQ(MainFrm->ClientToScreen({0, 0}).x, 0);
  EXPECT_EQ(MainFrm->ClientToScreen({0, 0}).y, 0);
  MainFrm->Close();
  Pump();
  SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0);
  EXPECT_FALSE(smoothing);
  EXPECT_EQ(Modes().back(), Windowed());
}

// The program's own dialogs take the activation without the program losing
// it: full screen stays through each of them and after it.
TEST_F(MainFormTest, FullScreenStaysThroughTheProgramsOwnDialogs) {
  WriteSetting("ModeScreen.txt", "Full");
  Start();
  ASSERT_TRUE(MainFrm->FullScreen());
  for (TDexButton* button : {MainFrm->btnIrreglar, MainFrm->btnWordFamily, MainFrm->btnAbout}) {
    SCOPED_TRACE(button->Name());
    vxheadless::ClearDisplayModeChanges();
    bool shown = false;
    Application->OnIdle = [&](TPersistent*) {
      TForm* dialog = Screen->ActiveForm();
      if (dialog == nullptr || dialog == MainFrm || !dialog->Visible()) return;
      shown = true;
      EXPECT_TRUE(Modes().empty()) << "full screen left while the dialog shows";
      dialog->Close();
    };
    Click(button);
    Application->OnIdle = nullptr;
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Modes().empty() || Modes().back() == FullScreen());
    EXPECT_EQ(GetActiveWindow(), MainFrm->Handle());
    EXPECT_EQ(MainFrm->ClientToScreen({0, 0}).x, 0);
    EXPECT_EQ(MainFrm->ClientToScreen({0, 0}).y, 0);
    EXPECT_TRUE(MainFrm->btnResize->Visible());
  }
}

// The piece PlayMusic draws next from the generator's current state.
int NextPiece() {
  const std::int32_t seed = RandSeed;
  int piece = RandomRange(0, 5);
  RandSeed = seed;
  return piece < 2 || piece > 3 ? 1 : piece;
}

std::string PieceFile(int piece) {
  return lessons::DataFolder + "Music/Music" + std::to_string(piece) + ".wav";
}

TEST_F(MainFormTest, MusicStartsOnAClickAndDrawsANewPieceAtTheEnd) {
  Start();
  EXPECT_FALSE(MainFrm->MusicOn);
  EXPECT_TRUE(MainFrm->btnPlaySound->Visible());
  EXPECT_FALSE(MainFrm->btnStopSound->Visible());
  RandSeed = 12345;
  const int first = NextPiece();
  Click(MainFrm->btnPlaySound);
  EXPECT_TRUE(MainFrm->MusicOn);
  EXPECT_EQ(MainFrm->Media->FileName(), PieceFile(first));
  EXPECT_EQ(MainFrm->Media->Mode(), mpPlaying);
  EXPECT_EQ(ReadFile(folder / "BaseMusic.txt"), "TurnOn\r\n");
  EXPECT_TRUE(MainFrm->btnStopSound->Visible());
  const int second = NextPiece();
  const std::int32_t seedBefore = RandSeed;
  vxclock::Advance(std::uint64_t(MainFrm->Media->Length() + 5) * 1000);
  for (int tries = 0; tries < 3000 && RandSeed == seedBefore; ++tries) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_NE(RandSeed, seedBefore);
  EXPECT_EQ(MainFrm->Media->FileName(), PieceFile(second));
  EXPECT_EQ(MainFrm->Media->Mode(), mpPlaying);
  Click(MainFrm->btnStopSound);
  EXPECT_FALSE(MainFrm->MusicOn);
  EXPECT_EQ(ReadFile(folder / "BaseMusic.txt"), "TurnOff\r\n");
}

TEST_F(MainFormTest, MusicTurnedOnInItsFileStartsWithTheWindow) {
  WriteSetting("BaseMusic.txt", "turnon");
  Start();
  EXPECT_TRUE(MainFrm->MusicOn);
  EXPECT_TRUE(MainFrm->btnStopSound->Visible());
}

TEST_F(MainFormTest, WindowMatchesItsReferenceAndItsParts) {
  Start();
  const auto bounds = [](const TControl* control) { return control->BoundsRect(); };
  EXPECT_EQ(bounds(MainFrm->MainCaption), (RECT{0, 0, 800, 48}));
  EXPECT_EQ(bounds(MainFrm->panBottom), (RECT{0, 568, 800, 600}));
  struct Place {
    TControl* button;
    RECT rect;
  };
  const Place places[] = {
      {MainFrm->btnClose, {773, 4, 795, 26}},      {MainFrm->btnMin, {721, 4, 743, 26}},
      {MainFrm->btnMax, {747, 4, 769, 26}},        {MainFrm->btnResize, {747, 4, 769, 26}},
      {MainFrm->btnPlaySound, {5, 0, 41, 32}},     {MainFrm->btnBack, {54, 1, 127, 31}},
      {MainFrm->btnWordFamily, {671, 2, 707, 32}}, {MainFrm->btnIrreglar, {706, 2, 742, 32}},
      {MainFrm->btnAbout, {743, 2, 800, 32}}};
  for (const Place& place : places) EXPECT_EQ(bounds(place.button), place.rect) << place.button->Hint();
  // The child area is what the bars leave; the chooser's scene fills it
  // from its first frame on.
  EXPECT_EQ(MainFrm->ClientHeight() - MainFrm->MainCaption->Height() - MainFrm->panBottom->Height(), 520);
  vxheadless::AdvanceTime(100);
  Pump();
  const ReferenceComparison result = CompareWithReference(
      *vxheadless::WindowPixels(MainFrm->Handle()), "main-window", fs::temp_directory_path(), kTextEdges);
  EXPECT_EQ(result.failure, "");
}

// The mark pictures are boxes to their corners: a picture without
// transparency shows every pixel, so none may be left black.
TEST_F(MainFormTest, MarkPicturesHaveNoBlackCorners) {
  Start();
  for (TBitmap* picture : {MainFrm->imgQAEmpty.get(), MainFrm->imgQACheck.get(), MainFrm->imgQAWrong.get(),
                           MainFrm->imgckNone.get(), MainFrm->imgckCheck.get(), MainFrm->imgckWrong.get()}) {
    ASSERT_NE(picture, nullptr);
    const int right = picture->Width() - 1, bottom = picture->Height() - 1;
    for (POINT corner : {POINT{0, 0}, POINT{right, 0}, POINT{0, bottom}, POINT{right, bottom}})
      EXPECT_NE(GetPixel(picture->Canvas()->Handle(), corner.x, corner.y), RGB(0, 0, 0))
          << corner.x << "," << corner.y;
  }
}

TEST_F(MainFormTest, ButtonsShowTheirHints) {
  Start();
  for (TDexButton* button : {MainFrm->btnClose, MainFrm->btnIrreglar}) {
    vxheadless::MoveMouse(button->ClientToScreen({button->Width() / 2, button->Height() / 2}));
    Pump();
    Application->HandleMessage();  // idle: the control under the mouse starts its hint pause
    for (int step = 0; step < 10; ++step) vxheadless::AdvanceTime(100);
    ASSERT_NE(Application->HintWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Application->HintWindow()->Handle()));
    EXPECT_EQ(Application->HintWindow()->Caption(), button->Hint());
    Application->CancelHint();
  }
  // Vietnamese hints are the words with their diacritics.
  const std::pair<TDexButton*, std::u16string> vietnamese[] = {
      {MainFrm->btnAbout, u"Hướng dẫn sử dụng"},
      {MainFrm->btnBack, u"Trở về mục chọn bài học"},
      {MainFrm->btnClose, u"Close"},
  };
  for (const auto& [button, words] : vietnamese) {
    std::u16string shown;
    EntityStrToWide(button->Hint(), shown);
    EXPECT_EQ(shown, words) << button->Hint();
  }
}

// In full screen the close button lies by the screen's right edge: its hint
// ends there, whatever hint the window showed before.
TEST_F(MainFormTest, AHintByTheRightEdgeIsPlacedWithItsOwnWidth) {
  WriteSetting("ModeScreen.txt", "Full");
  const THintWindowClass previous = HintWindowClass;
  Application->SetShowHint(false);
  Application->SetShowHint(true);
  InstallHintWindow();
  Start();
  ASSERT_TRUE(MainFrm->FullScreen());
  for (TDexButton* button : {MainFrm->btnAbout, MainFrm->btnClose}) {
    const POINT pointer = button->ClientToScreen({button->Width() / 2, button->Height() / 2});
    vxheadless::MoveMouse(pointer);
    Pump();
    Application->HandleMessage();
    for (int step = 0; step < 10; ++step) vxheadless::AdvanceTime(100);
    ASSERT_NE(Application->HintWindow(), nullptr);
    const RECT shown = Application->HintWindow()->BoundsRect();
    const LONG width = shown.right - shown.left;
    EXPECT_EQ(shown.left, std::min<LONG>(pointer.x, Screen->Width() - width)) << button->Hint();
    EXPECT_LE(shown.right, Screen->Width()) << button->Hint();
    Application->CancelHint();
  }
  Application->SetShowHint(false);
  Application->SetShowHint(true);
  HintWindowClass = previous;
}

TEST_F(MainFormTest, VerbDialogIsMadeOnceListsSortedLinesAndFinds) {
  Start();
  std::vector<std::string> lines;
  int shown = 0;
  Application->OnIdle = [&](TPersistent*) {
    TForm* dialog = MainFrm->IrrVerbForm();
    if (dialog == nullptr || !dialog->Visible()) return;
    ++shown;
    auto& lookup = static_cast<lessons::TLookupForm&>(*dialog);
    lines.clear();
    for (int i = 0; i < lookup.VerbList->Items()->Count(); ++i)
      lines.push_back(lookup.VerbList->Items()->Strings(i));
    dialog->Close();
  };
  Click(MainFrm->btnIrreglar);
  TForm* first = MainFrm->IrrVerbForm();
  ASSERT_NE(first, nullptr);
  Click(MainFrm->btnIrreglar);
  EXPECT_EQ(MainFrm->IrrVerbForm(), first);
  EXPECT_EQ(shown, 2);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return AnsiCompareText(a, b) < 0;
  }));
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '\t'), 2);
  auto& lookup = static_cast<lessons::TLookupForm&>(*first);
  EXPECT_EQ(lookup.Background->Index(), 3);
  EXPECT_EQ(ColorToRGB(lookup.edVerb->Color()), ColorToRGB(clWhite));
  EXPECT_NE(lookup.Background->Picture(), 0u);
}

// Both tables scroll one line a wheel notch, with the bar following,
// wherever the focus is, Esc closes them, and their search hints are the
// Vietnamese words with their diacritics.
TEST_F(MainFormTest, LookupTablesScrollOneLineANotchAndCloseOnEsc) {
  Start();
  struct Table {
    TDexButton* button;
    TForm* (lessons::TMainFrm::*form)() const;
    std::u16string searchHint;  // the Vietnamese words with their diacritics
  };
  for (const Table& table :
       {Table{MainFrm->btnIrreglar, &lessons::TMainFrm::IrrVerbForm, u"Nhập động từ cần tra"},
        Table{MainFrm->btnWordFamily, &lessons::TMainFrm::WordFamilyForm, u"Nhập từ cần tra"}}) {
    std::vector<std::pair<int, int>> tops;  // top line and bar position after each step
    std::u16string searchHint;
    int step = 0;
    Application->OnIdle = [&](TPersistent*) {
      TForm* dialog = (MainFrm->*table.form)();
      if (dialog == nullptr || !dialog->Visible()) return;
      auto& lookup = static_cast<lessons::TLookupForm&>(*dialog);
      EntityStrToWide(lookup.edVerb->Hint(), searchHint);
      tops.emplace_back(lookup.VerbList->TopIndex(), lookup.scList->Position());
      const POINT over = lookup.VerbList->ClientToScreen({20, 20});
      switch (step++) {
        case 0:
          vxheadless::Wheel(over, -WHEEL_DELTA);
          break;
        case 1:
          vxheadless::Wheel(over, -WHEEL_DELTA);
          break;
        case 2:
          vxheadless::Wheel(over, WHEEL_DELTA);
          break;
        case 3:
          vxheadless::PressKey(VK_ESCAPE);
          break;
        default:
          dialog->Close();  // Esc failed: end the test's modal loop
      }
    };
    Click(table.button);
    Application->OnIdle = nullptr;
    EXPECT_EQ(step, 4) << "Esc closes the table";
    EXPECT_EQ(searchHint, table.searchHint);
    ASSERT_GE(tops.size(), 4u);
    EXPECT_EQ(tops[0], std::make_pair(0, 1));
    EXPECT_EQ(tops[1], std::make_pair(1, 2));
    EXPECT_EQ(tops[2], std::make_pair(2, 3));
    EXPECT_EQ(tops[3], std::make_pair(1, 2));
  }
}

TEST_F(MainFormTest, SkinnedScrollBarShowsTheScreensBackground) {
  Start();
  auto screen = new lessons::TPChildFrm(MainFrm);
  MainFrm->ShowChildScreen(screen);
  auto bar = new TAdvScrollbar(screen);
  bar->SetParent(screen);
  bar->SetBounds(100, 100, 14, 200);
  bar->SetMaxRange(50);
  MainFrm->SkinScrollbar(*bar, *screen);
  bar->Invalidate();
  Pump();
  EXPECT_EQ(MainFrm->CurrentChild, screen);
  // Left of the groove, between the thumb and the lower arrow.
  const POINT local{1, 170};
  const POINT shown = MainFrm->ScreenToClient(bar->ClientToScreen(local));
  const Surface& pixels = *vxheadless::WindowPixels(MainFrm->Handle());
  const POINT window = {shown.x + MainFrm->ClientOrigin().x - MainFrm->Left(),
                        shown.y + MainFrm->ClientOrigin().y - MainFrm->Top()};
  TBitmap expected;
  expected.SetPixelFormat(pf24bit);
  expected.SetSize(1, 1);
  TDibBaseObj* background = MainFrm->DEXImageBkg->DEXBitmap()->Dib();
  dibDrawPart(background, expected.Canvas()->Handle(), 0, 0, 1, 1, 100 + local.x,
              background->Height - (100 + local.y) - 1, 1, 1);
  const COLORREF want = expected.Canvas()->Pixels(0, 0);
  const std::uint32_t got = pixels.pixels[std::size_t(window.y * pixels.width + window.x)] & 0xFFFFFF;
  EXPECT_EQ(got, ((want & 0xFF) << 16) | (want & 0xFF00) | ((want >> 16) & 0xFF));
  screen->Close();
  Pump();
  EXPECT_EQ(MainFrm->CurrentChild, nullptr);
}

class LookupDialogTest : public MainFormTest {
 protected:
  lessons::TLookupForm& Open(bool verbs) {
    Start();
    TForm* form = verbs ? lessons::MakeIrrVerbForm(MainFrm, reference)
                        : lessons::MakeWordFamilyForm(MainFrm, reference);
    reference = form;
    form->Show();
    Pump();
    return static_cast<lessons::TLookupForm&>(*form);
  }
  TForm* reference = nullptr;
};

// A digit that marks nothing leaves the letters typed, and the search
// finds them.
TEST_F(LookupDialogTest, TypingSelectsTheFirstLineStartingWithTheText) {
  lessons::TLookupForm& dialog = Open(true);
  TStrings& items = *dialog.VerbList->Items();
  const auto firstStartingWith = [&items](const std::string& prefix) {
    for (int i = 0; i < items.Count(); ++i)
      if (AnsiCompareText(items.Strings(i).substr(0, prefix.size()), prefix) == 0) return i;
    return -1;
  };
  const struct {
    const char16_t* keys;
    const char* text;
  } cases[] = {{u"GO", "GO"}, {u"d9r", "dr"}, {u"b1e", "be"}};
  dialog.edVerb->SetFocus();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    dialog.edVerb->SetText("");
    vxheadless::PressKey(VK_HOME);
    for (const char16_t* key = c.keys; *key != 0; ++key) PressTypingKey(*key);
    Pump();
    EXPECT_EQ(dialog.edVerb->Text(), c.text);
    const int expected = firstStartingWith(c.text);
    ASSERT_GE(expected, 0);
    EXPECT_EQ(dialog.VerbList->ItemIndex(), expected);
    vxheadless::PressKey('Q');
    Pump();
    EXPECT_EQ(dialog.VerbList->ItemIndex(), expected);
  }
}

// The search field types with the international keyboard's digits (the
// Windows-1252 letters); a digit key that marks nothing after a letter is
// left out.
constexpr TAccentTyping kSearchTypings[] = {
    {u"e2", u"\u00e8"}, {u"c7", u"\u00e7"}, {u"d9", u"d"},  {u"b1", u"b"}, {u"a1 o3 n4 A8", u"á ö ñ Å"},
    {u"e61", u"ê"},     {u" 1", u" "},      {u"a0", u"a0"}, {u"1", u"1"},
};

TEST_F(LookupDialogTest, SearchFieldComposesWithTheInternationalKeyboard) {
  lessons::TLookupForm& dialog = Open(true);
  dialog.edVerb->SetFocus();
  EXPECT_EQ(dialog.edVerb->KeyType(), evInternational);
  for (const TAccentTyping& c : kSearchTypings) {
    dialog.edVerb->SetText("");
    vxheadless::PressKey(VK_HOME);
    c.Press();
    Pump();
    EXPECT_EQ(dialog.edVerb->TextCodec().Widen(dialog.edVerb->Text()), c.text) << c.Keys();
  }
}

TEST_F(LookupDialogTest, EveryKeyTypedIntoABusyProgramComesOnce) {
  lessons::TLookupForm& dialog = Open(true);
  dialog.edVerb->SetFocus();
  TypeWhileIdle(u"e2 c7 d9 b1");
  EXPECT_EQ(dialog.edVerb->Text(), "\xe8 \xe7 d b");
}

TEST_F(LookupDialogTest, LinesShortOfFieldsDrawTheMissingOnesEmpty) {
  lessons::TLookupForm& dialog = Open(false);
  dialog.VerbList->Items()->Clear();
  dialog.VerbList->Items()->Add("aaa");
  dialog.VerbList->Items()->Add("aab\tverb");
  dialog.VerbList->SetItemIndex(1);
  dialog.VerbList->Invalidate();
  Pump();
  // The second line's verb shows in the first column; nothing else was
  // there to draw, and the first line has only the hidden field.
  const Surface& pixels = *vxheadless::WindowPixels(dialog.Handle());
  const POINT origin = dialog.ScreenToClient(dialog.VerbList->ClientToScreen({0, 0}));
  int dark = 0;
  for (int y = origin.y + 18; y < origin.y + 36; ++y)
    for (int x = origin.x; x < origin.x + 150; ++x)
      dark += (pixels.pixels[std::size_t(y * pixels.width + x)] & 0xFF) < 0x80;
  EXPECT_GT(dark, 0);
}

// Neither table shows a row cut by its bottom edge: each list keeps the
// whole rows of 18 pixels that fit its designed height (214 and 311).
TEST_F(LookupDialogTest, TheListsShowWholeRows) {
  for (const auto& [verbs, height] : {std::pair{true, 11 * 18}, std::pair{false, 17 * 18}}) {
    lessons::TLookupForm& dialog = Open(verbs);
    RECT client;
    GetClientRect(dialog.VerbList->Handle(), &client);
    EXPECT_EQ(client.bottom, height) << (verbs ? "verbs" : "word families");
    delete &dialog;
    Stop();
  }
}

TEST_F(LookupDialogTest, WordFamiliesUseTheirOwnPictureAndFiveFields) {
  lessons::TLookupForm& dialog = Open(false);
  EXPECT_EQ(dialog.Background->Index(), 1);
  EXPECT_NE(dialog.Background->Picture(), 0u);
  ASSERT_GE(dialog.VerbList->Items()->Count(), 3);
  const std::string line = dialog.VerbList->Items()->Strings(0);
  EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 4);
  delete &dialog;
  EXPECT_EQ(reference, nullptr);
}

// Two real processes of the program, headless, from a program folder of
// their own, with a runtime folder of their own.
class TwoProcessTest : public MainFormTest {
 protected:
  // The sanitizer build of the program takes seconds to start (relocating
  // and registering its globals) on a busy machine.
  static constexpr int kStartMs = 20000;
  // Headless, or on SDL's own display and sound drivers that need no
  // device.
  // What it writes to standard error goes to `errors` when given.
  pid_t StartProgram(bool sdl = false, const fs::path& errors = {}) {
    const pid_t child = fork();
    if (child == 0) {
      if (!errors.empty()) {
        const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (file < 0 || dup2(file, STDERR_FILENO) < 0) _exit(126);
      }
      if (sdl) {
        unsetenv("VX_BACKEND");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
      } else {
        setenv("VX_BACKEND", "headless", 1);
      }
      setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
      execl(program.c_str(), program.c_str(), nullptr);
      _exit(127);
    }
    return child;
  }
  // The program and the libraries beside it, copied into the scratch
  // program folder.
  fs::path CopyProgram() {
    for (const auto& entry : fs::directory_iterator(fs::path(VX_PROGRAM).parent_path()))
      if (entry.path().extension() == ".so") fs::copy_file(entry.path(), folder / entry.path().filename());
    fs::copy_file(VX_PROGRAM, folder / "velmorax9");
    return folder / "velmorax9";
  }
  // The exit code, or -1 when the process still runs after `ms`.
  static int WaitFor(pid_t child, int ms) {
    for (int i = 0; i < ms / 10; ++i) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
      usleep(10000);
    }
    return -1;
  }
  // The running copy has taken the per-user lock.
  bool WaitForLock() {
    const fs::path lock = runtime / "PardovelkinVelmorax92.lock";
    for (int i = 0; i < kStartMs / 10 && !(fs::exists(lock) && fs::file_size(lock) > 0); ++i) usleep(10000);
    return fs::exists(lock);
  }
  fs::path program;
  fs::path runtime;
};

TEST_F(TwoProcessTest, SecondCopyEndsAtOnceAndTheFirstRuns) {
  program = CopyProgram();
  runtime = folder / "runtime";
  fs::create_directories(runtime);
  const pid_t first = StartProgram();
  ASSERT_TRUE(WaitForLock());
  EXPECT_EQ(WaitFor(first, 200), -1);
  const pid_t second = StartProgram(false, folder / "second.err");
  EXPECT_EQ(WaitFor(second, kStartMs), 0);
  EXPECT_EQ(ReadFile(folder / "second.err"), "Velmorax9 already runs: this start ends.\n")
      << "one line, for a start from a terminal on another display";
  // The first one was told and still runs.
  EXPECT_EQ(WaitFor(first, 300), -1);
  kill(first, SIGTERM);
  WaitFor(first, 5000);
  // The first one made its settings file; the second wrote nothing.
  EXPECT_EQ(ReadFile(folder / "ModeScreen.txt"), "Normal\r\n");
}

// SIGTERM closes the program as its close button does, and the process
// ends although the music still plays: nothing the platform started keeps
// it alive.
TEST_F(TwoProcessTest, TerminationSignalEndsTheProgramWhileMusicPlays) {
  program = CopyProgram();
  runtime = folder / "runtime";
  fs::create_directories(runtime);
  WriteSetting("BaseMusic.txt", "TurnOn");
  const pid_t running = StartProgram(true);
  ASSERT_TRUE(WaitForLock());
  ASSERT_EQ(WaitFor(running, 500), -1);
  kill(running, SIGTERM);
  const int code = WaitFor(running, 5000);
  if (code == -1) kill(running, SIGKILL);
  EXPECT_EQ(code, 0);
}

}  // namespace
