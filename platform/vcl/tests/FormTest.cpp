/*
 * Exercises forms, the screen's form list, the application and data modules against a headless
 * window system with a virtual clock. The fixture installs that platform first, builds forms and
 * clears up those still on the screen. A modal call blocks its caller, so whatever ends a run is
 * scheduled beforehand on a timer that fires inside the modal message loop. Elsewhere keys and
 * messages are queued, and a test must pump them before it checks the outcome.
 */
#include "platform/vcl/forms/Forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/forms/AppWindow.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"

namespace {

// The platform must be in place before the first form makes a window. Virtual time is process-wide
// state, so it is switched on for each test and off again afterwards.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxheadless::Install();
    vxclock::UseVirtualTime(true);
  }
  // A test may leave its forms behind. Deleting a form takes it out of the screen's list, so index
  // 0 is the next one until the list is empty; the loop relies on that to end. What the deletions
  // queued is pumped while time is still virtual.
  void TearDown() override {
    while (Screen->FormCount() > 0) delete Screen->Forms(0);
    vxheadless::PumpMessages();
    vxclock::UseVirtualTime(false);
  }

  // AfterConstruction is called by hand because C++ has no hook that runs after the most derived
  // constructor. An OnCreate handler must be set before that call, so a test that wants one builds
  // its form itself.
  TForm* NewForm(int left = 10, int top = 10) {
    auto form = new TForm(nullptr);
    form->SetBounds(left, top, 160, 120);
    form->AfterConstruction();
    return form;
  }

  // Runs action once, after milliseconds of virtual time, from a timer of form.
  void After(TForm* form, UINT milliseconds, std::function<void()> action) {
    // The form owns the timer, so nothing here deletes it.
    auto timer = new TTimer(form);
    timer->SetInterval(milliseconds);
    // A timer repeats, so it is disabled before the action runs; an action that pumps messages or
    // ends a modal run then cannot be entered a second time. The timer object itself stays until
    // its owner goes.
    timer->SetOnTimer([timer, action](TPersistent*) {
      timer->SetEnabled(false);
      action();
    });
  }
};

// A focusable windowed child that records its events.
class Child final : public TCustomControl {
 public:
  Child(TForm* form, const std::string& name, int left, std::vector<std::string>& log)
      : TCustomControl(form), log_(log) {
    SetName(name);
    SetBounds(left, 10, 30, 20);
    // Without a tab stop the control would be passed over when VK_TAB moves the focus.
    SetTabStop(true);
    SetParent(form);
    OnEnter = [this](TPersistent*) { log_.push_back("enter " + Name()); };
    OnExit = [this](TPersistent*) { log_.push_back("exit " + Name()); };
    OnKeyDown = [this](TPersistent*, WORD& key, TShiftState) {
      // The virtual key code of a letter is its capital ASCII code, so the cast gives readable
      // entries: 'Q' on control A logs "key A Q".
      log_.push_back("key " + Name() + " " + char(key));
    };
  }

 private:
  std::vector<std::string>& log_;
};

// The installed fonts changed: the form's controls, at any depth, hear it
// as the form does.
TEST_F(FormTest, AFontChangeReachesTheControlsOfTheForm) {
  // Counts in Dispatch, ahead of the base class, so a message is seen whether or not the base does
  // something with it.
  class Listener final : public TCustomControl {
   public:
    using TCustomControl::TCustomControl;
    int heard = 0;
    void Dispatch(TMessage& message) override {
      if (message.Msg == WM_FONTCHANGE) ++heard;
      TCustomControl::Dispatch(message);
    }
  };
  TForm* form = NewForm();
  auto* outer = new Listener(form);
  outer->SetParent(form);
  // The form owns both listeners, but the inner one has the outer as its parent. It can be reached
  // as a nested control only by walking down the parents.
  auto* inner = new Listener(form);
  inner->SetParent(outer);
  form->Show();
  // The message goes to the form's window alone. A count of 1 in each listener shows that it was
  // passed on, and not passed twice to the nested one.
  PostMessageW(form->Handle(), WM_FONTCHANGE, 0, 0);
  vxheadless::PumpMessages();
  EXPECT_EQ(outer->heard, 1);
  EXPECT_EQ(inner->heard, 1);
}

// Each result is set from inside the modal loop and must come back from ShowModal unchanged. The
// other form has to be disabled during the run and enabled once it ends.
TEST_F(FormTest, ShowModalAnswersTheModalResultSet) {
  for (TModalResult result : {mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrYes, mrNo, mrAll}) {
    TForm* owner = NewForm();
    owner->Show();
    TForm* dialog = NewForm(30, 30);
    // Starts as true, so the later check passes only if the timer really ran and found the window
    // disabled.
    bool ownerEnabled = true;
    After(dialog, 100, [&] {
      ownerEnabled = IsWindowEnabled(owner->Handle()) != 0;
      dialog->SetModalResult(result);
    });
    EXPECT_EQ(dialog->ShowModal(), result);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
    // The run ends by hiding the dialog, not by freeing it: its handle still answers, and the test
    // has to delete it.
    EXPECT_FALSE(dialog->Visible());
    EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
    delete dialog;
    delete owner;
  }
  // Zero stands for no answer yet, so a run goes on until a nonzero result is set.
  EXPECT_EQ(mrNone, 0);
  EXPECT_EQ(mrAll, 8);
}

// A sizable form larger than the classic screen on a larger display keeps
// its size, and its client-aligned child fills the client area the window
// really has, on the larger display and where the classic screen clamps it.
TEST_F(FormTest, AFormOfAnySizeThatFitsKeepsItAndItsClientChildFillsIt) {
  // The display to simulate and the outer window size expected on it; the size asked for is 900 by
  // 700 in both cases.
  struct Case {
    SIZE display;
    SIZE window;
  };
  // On 1280 by 1024 the window keeps 900 by 700. On 800 by 600 it is held to 812 by 612, 12 more
  // than the display each way.
  for (const Case& c : {Case{{1280, 1024}, {900, 700}}, Case{{800, 600}, {812, 612}}}) {
    vxheadless::SetDisplay(c.display);
    auto form = new TForm(nullptr);
    form->SetBorderStyle(bsSizeable);
    form->SetBounds(20, 20, 900, 700);
    form->AfterConstruction();
    std::vector<std::string> log;
    auto* child = new Child(form, "client", 0, log);
    // Alignment overrides the 30 by 20 bounds that the child's constructor gave it.
    child->SetAlign(alClient);
    form->Show();
    vxheadless::PumpMessages();
    // Window rectangles are in screen coordinates, so sizes are taken as differences. A client
    // rectangle starts at 0, 0, so its right and bottom already are its size.
    RECT window, client, placed;
    GetWindowRect(form->Handle(), &window);
    GetClientRect(form->Handle(), &client);
    GetWindowRect(child->Handle(), &placed);
    EXPECT_EQ(window.right - window.left, c.window.cx) << c.display.cx;
    EXPECT_EQ(window.bottom - window.top, c.window.cy) << c.display.cx;
    EXPECT_EQ(placed.right - placed.left, client.right) << c.display.cx;
    EXPECT_EQ(placed.bottom - placed.top, client.bottom) << c.display.cx;
    delete form;
  }
  // TearDown does not touch the display, so the test puts it back itself.
  vxheadless::SetDisplay(SIZE{800, 600});
}

// A modal form stands over the host's window (no form) it opens over and
// disables it meanwhile: owned by it as the application window the library
// set, or, made without an owner, for the run alone, so that the desktop
// keeps it above that window.
TEST_F(FormTest, AModalFormIsOwnedByTheWindowItOpensOverAndDisablesIt) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"VclHostWindow";
  RegisterClassW(&wc);
  const HWND host = CreateWindowExW(0, u"VclHostWindow", u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                    200, 0, 0, 0, nullptr);
  ASSERT_NE(host, 0u);
  // The first round opens the dialog with the host as application window, the second with none.
  for (const bool appWindow : {true, false}) {
    // Activating the host makes it the window the dialog opens over, and gives the last check of
    // the round a state to return to.
    SetActiveWindow(host);
    SetAppWindow(appWindow ? host : 0);
    TForm* dialog = NewForm(30, 30);
    bool hostEnabled = true;
    // The owner is read while the dialog runs, because without an application window the link
    // lasts no longer than the run.
    HWND dialogOwner = 0;
    After(dialog, 100, [&] {
      hostEnabled = IsWindowEnabled(host) != 0;
      dialogOwner = GetWindow(dialog->Handle(), GW_OWNER);
      dialog->SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(dialogOwner, host) << appWindow;
    EXPECT_FALSE(hostEnabled) << appWindow;
    // With an application window the host stays the owner after the run; without one the owner is
    // 0 again.
    EXPECT_EQ(GetWindow(dialog->Handle(), GW_OWNER), appWindow ? host : 0) << appWindow;
    EXPECT_TRUE(IsWindowEnabled(host)) << appWindow;
    EXPECT_EQ(GetActiveWindow(), host) << "and active again afterwards";
    delete dialog;
  }
  // Cleared before the host is destroyed, so that no later form is given a dead handle as its
  // owner. The window goes before its class, since a class with live windows cannot be
  // unregistered.
  SetAppWindow(0);
  DestroyWindow(host);
  UnregisterClassW(u"VclHostWindow", 0);
}

// A host window of the libraries (not a form) with its editor child focused:
// after a modal form or a message box the child has the keyboard again,
// and the first key typed reaches it.
TEST_F(FormTest, TheKeyboardComesBackToTheControlThatHadItAfterAModalRun) {
  // A window procedure is a plain function pointer, so its lambda can capture nothing and the
  // record must be static. It is cleared because it would otherwise keep keys from an earlier run
  // in the same process.
  static std::vector<std::pair<HWND, WPARAM>> keys;
  keys.clear();
  WNDCLASSW wc{};
  wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // Host and editor share this procedure, so the handle is kept with the key to tell which of
    // them received it.
    if (message == WM_KEYDOWN) keys.push_back({hwnd, wParam});
    return DefWindowProcW(hwnd, message, wParam, lParam);
  };
  wc.lpszClassName = u"VclKeyHost";
  RegisterClassW(&wc);
  const HWND host = CreateWindowExW(0, u"VclKeyHost", u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                    200, 0, 0, 0, nullptr);
  const HWND editor =
      CreateWindowExW(0, u"VclKeyHost", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, host, 0, 0, nullptr);
  SetActiveWindow(host);
  SetFocus(editor);
  TForm* dialog = NewForm(30, 30);
  std::vector<std::string> log;
  // Gives the dialog a control that takes the keyboard, so the focus really leaves the editor
  // during the run.
  new Child(dialog, "A", 5, log);
  After(dialog, 50, [] { vxheadless::PressKey(VK_RETURN); });
  // With key preview the form's handler sees Return although the focus is on the child.
  dialog->SetKeyPreview(true);
  dialog->OnKeyDown = [&](TPersistent*, WORD& key, TShiftState) {
    if (key == VK_RETURN) dialog->SetModalResult(mrOk);
  };
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(GetFocus(), editor) << "after a modal form";
  vxheadless::PressKey('P');
  vxheadless::PumpMessages();
  // Stops the test here if no key arrived, because back() on an empty vector is undefined.
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back(), (std::pair<HWND, WPARAM>{editor, 'P'}));
  // Moves the focus away and back, so the message box check starts from a focus set here and not
  // from the one the modal run restored.
  SetFocus(host);
  SetFocus(editor);
  MessageBoxW(host, u"Tài liệu đã thay đổi.", u"Host", MB_OK);
  EXPECT_EQ(GetFocus(), editor) << "after a message box";
  delete dialog;
  DestroyWindow(host);
  UnregisterClassW(u"VclKeyHost", 0);
}

// A page of the main window: a form without a frame inside another.
class Page final : public TForm {
 public:
  // The main form is both owner and parent. Top 40 leaves the page clear of a control on the main
  // form, which spans 10 to 30. AfterConstruction may be called here because the class is final:
  // virtual calls from this body already reach its own CreateParams.
  explicit Page(TForm* main) : TForm(main) {
    SetBorderStyle(bsNone);
    SetBounds(0, 40, 160, 80);
    SetParent(main);
    AfterConstruction();
  }

 protected:
  void CreateParams(TCreateParams& params) override {
    TForm::CreateParams(params);
    // The style is replaced, not extended, because the bits of a top-level window must not remain
    // on a child window. The base call comes first, or it would overwrite this.
    params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  }
};

// A window given the keyboard itself, as when it is restored after it was
// activated minimised, passes it on to its active control, also one on a
// page inside it; the page leaves that to the window it is in.
TEST_F(FormTest, AFormGivenTheKeyboardItselfPassesItToItsActiveControl) {
  std::vector<std::string> log;
  TForm* main = NewForm();
  Child* onMain = new Child(main, "A", 5, log);
  Page* page = new Page(main);
  Child* onPage = new Child(page, "B", 50, log);
  main->Show();
  page->Show();
  for (Child* control : {onMain, onPage}) {
    // The control's own SetFocus makes it the active control. The global function then gives the
    // keyboard to the main window itself, which has to hand it back, for B through the page in
    // between.
    control->SetFocus();
    ::SetFocus(main->Handle());
    EXPECT_EQ(GetFocus(), control->Handle()) << control->Name();
  }
  ::SetFocus(page->Handle());
  EXPECT_EQ(GetFocus(), page->Handle()) << "the page keeps what it is given";
}

TEST_F(FormTest, ModalFormsCloseThroughTheirCloseQueryAndFreeAction) {
  TForm* dialog = NewForm();
  int asked = 0;
  // The first Close, at 50 ms, counts to 1 and is refused, so the run goes on. The second, at 200
  // ms, counts to 2 and is let through, which ends the run with mrCancel.
  dialog->OnCloseQuery = [&](TPersistent*, bool& canClose) { canClose = ++asked > 1; };
  After(dialog, 50, [&] { dialog->Close(); });
  After(dialog, 200, [&] { dialog->Close(); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);

  // caFree: the result comes back, the form goes once the queue is handled.
  dialog->OnClose = [](TPersistent*, TCloseAction& action) { action = caFree; };
  dialog->OnCloseQuery = nullptr;
  After(dialog, 50, [&] { dialog->SetModalResult(mrOk); });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  // Freeing is put off until the queue is handled, so the form can still finish returning from
  // ShowModal.
  EXPECT_TRUE(Screen->HasForm(dialog));
  Application->ProcessMessages();
  // The pointer may be dangling by now, so only the screen's list is asked about it.
  EXPECT_FALSE(Screen->HasForm(dialog));
}

// No timer or message is pending, so nothing could ever set a result. ShowModal then answers
// mrCancel instead of blocking for good.
TEST_F(FormTest, ModalFormWithNothingToWaitForIsCancelled) {
  TForm* dialog = NewForm();
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  dialog->Show();
  // A form that is already visible cannot start a modal run.
  EXPECT_THROW(dialog->ShowModal(), EInvalidOperation);
}

TEST_F(FormTest, ModalFormDrivenByInjectedKeys) {
  TForm* dialog = NewForm();
  dialog->SetKeyPreview(true);
  dialog->OnKeyDown = [&](TPersistent*, WORD& key, TShiftState) {
    if (key == VK_ESCAPE) dialog->SetModalResult(mrCancel);
    if (key == VK_RETURN) dialog->SetModalResult(mrOk);
  };
  std::vector<std::string> log;
  new Child(dialog, "A", 5, log);
  // The key is injected from the timer, so it arrives once the loop is running and the child has
  // the focus.
  After(dialog, 50, [] { vxheadless::PressKey(VK_RETURN); });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
}

TEST_F(FormTest, CloseActions) {
  // The action chosen in OnClose and the state expected after it. For a freed form the visible and
  // state columns are not read.
  const struct {
    TCloseAction action;
    bool visible;
    bool freed;
    TWindowState state;
  } cases[] = {
      {caNone, true, false, wsNormal},
      {caHide, false, false, wsNormal},
      {caMinimize, true, false, wsMinimized},
      {caFree, false, true, wsNormal},
  };
  for (const auto& c : cases) {
    TForm* form = NewForm();
    form->Show();
    int destroyed = 0;
    form->OnDestroy = [&](TPersistent*) { ++destroyed; };
    // The action comes in as caHide, the default for this form, and the handler replaces it with
    // the one under test.
    form->OnClose = [&](TPersistent*, TCloseAction& action) {
      EXPECT_EQ(action, caHide);
      action = c.action;
    };
    // Posted, not called directly, so the close takes the way through the message queue and a
    // freed form is gone after ProcessMessages.
    PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
    Application->ProcessMessages();
    EXPECT_EQ(!Screen->HasForm(form), c.freed) << c.action;
    EXPECT_EQ(destroyed, c.freed ? 1 : 0) << c.action;
    // Everything below uses the form, which no longer exists in this case.
    if (c.freed) continue;
    // A minimised form still counts as visible; only caHide clears the flag here.
    EXPECT_EQ(form->Visible(), c.visible) << c.action;
    EXPECT_EQ(form->WindowState(), c.state) << c.action;
    EXPECT_EQ(IsIconic(form->Handle()) != 0, c.state == wsMinimized) << c.action;
    delete form;
    EXPECT_EQ(destroyed, 1);
  }
}

TEST_F(FormTest, ClosingTheMainFormEndsRun) {
  TForm* main = nullptr;
  // The first form created this way becomes the main form and is owned by the application.
  Application->CreateForm(main);
  EXPECT_EQ(Application->MainForm(), main);
  EXPECT_EQ(main->Owner(), Application);
  main->SetBounds(0, 0, 100, 100);
  After(main, 100, [&] { main->Close(); });
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  // Closing the main form ends the message loop and does not hide the form.
  EXPECT_TRUE(main->Visible());
  delete main;
  EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(FormTest, EventsInOrder) {
  std::vector<std::string> log;
  auto form = new TForm(nullptr);
  form->OnCreate = [&](TPersistent*) { log.push_back("create"); };
  form->OnShow = [&](TPersistent*) { log.push_back("show"); };
  form->OnActivate = [&](TPersistent*) { log.push_back("activate"); };
  form->OnDeactivate = [&](TPersistent*) { log.push_back("deactivate"); };
  form->OnHide = [&](TPersistent*) { log.push_back("hide"); };
  form->OnDestroy = [&](TPersistent*) { log.push_back("destroy"); };
  form->SetBounds(0, 0, 100, 80);
  // The handlers are set by now, so "create" reaches the log.
  form->AfterConstruction();
  form->Show();
  EXPECT_TRUE(form->Active());
  EXPECT_EQ(Screen->ActiveForm(), form);
  // Showing a second form deactivates the first, which is why "deactivate" comes before "hide" in
  // the log and is not logged again by Hide.
  TForm* other = NewForm(50, 50);
  other->Show();
  EXPECT_EQ(Screen->ActiveForm(), other);
  form->Hide();
  delete form;
  EXPECT_EQ(log, (std::vector<std::string>{"create", "show", "activate", "deactivate", "hide", "destroy"}));
}

TEST_F(FormTest, FocusMovesWithEnterAndExitAndActiveControl) {
  std::vector<std::string> log;
  TForm* form = NewForm();
  auto a = new Child(form, "A", 5, log);
  auto b = new Child(form, "B", 50, log);
  // Chosen before the window is shown; the focus follows on Show and logs "enter B".
  form->SetActiveControl(b);
  form->Show();
  EXPECT_TRUE(b->Focused());
  a->SetFocus();
  EXPECT_EQ(form->ActiveControl(), a);
  EXPECT_EQ(Screen->ActiveControl(), a);
  vxheadless::PressKey(VK_TAB);
  Application->ProcessMessages();
  EXPECT_TRUE(b->Focused());
  // Deleting the focused control clears the form's active control and logs no "exit B", so the
  // list ends with "enter B".
  delete b;
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"enter B", "exit B", "enter A", "exit A", "enter B"}));
}

TEST_F(FormTest, KeyPreviewGivesTheFormKeysFirst) {
  for (bool preview : {false, true}) {
    std::vector<std::string> log;
    TForm* form = NewForm();
    form->SetKeyPreview(preview);
    form->OnKeyDown = [&](TPersistent*, WORD& key, TShiftState) {
      log.push_back(std::string("key form ") + char(key));
      // Zeroing the key swallows it. With preview, Q stops at the form and W goes on to the child;
      // without preview this handler is not called and the child gets both.
      if (key == 'Q') key = 0;
    };
    new Child(form, "A", 5, log);
    form->Show();
    vxheadless::PressKey('Q');
    vxheadless::PressKey('W');
    Application->ProcessMessages();
    std::vector<std::string> expected{"enter A", "key A Q", "key A W"};
    if (preview) expected = {"enter A", "key form Q", "key form W", "key A W"};
    EXPECT_EQ(log, expected) << preview;
    delete form;
  }
}

TEST_F(FormTest, BorderStyleIconsStayOnTopAndPosition) {
  TForm* form = NewForm();
  form->SetBorderStyle(bsDialog);
  form->SetFormStyle(fsStayOnTop);
  form->SetPosition(poScreenCenter);
  form->Show();
  LONG style = GetWindowLongW(form->Handle(), GWL_STYLE);
  LONG exStyle = GetWindowLongW(form->Handle(), GWL_EXSTYLE);
  EXPECT_EQ(style & LONG(WS_CHILD), 0);
  EXPECT_NE(style & LONG(WS_CAPTION), 0);
  EXPECT_EQ(style & LONG(WS_THICKFRAME), 0);
  EXPECT_NE(exStyle & LONG(WS_EX_TOPMOST), 0);
  EXPECT_NE(exStyle & LONG(WS_EX_DLGMODALFRAME), 0);
  // The position replaces the left of 10 from NewForm. With its width of 160 on a screen 800 wide,
  // the form stands at 320.
  EXPECT_EQ(form->Left(), (Screen->Width() - 160) / 2);
  // The form is already showing, so the new border has to reach the live window. Its handle is
  // asked for again each time, not kept from before the change.
  form->SetBorderStyle(bsSizeable);
  form->SetBorderIcons({biSystemMenu});
  style = GetWindowLongW(form->Handle(), GWL_STYLE);
  EXPECT_NE(style & LONG(WS_THICKFRAME), 0);
  // A sizable frame alone does not bring a maximise box; the border icons decide that.
  EXPECT_EQ(style & LONG(WS_MAXIMIZEBOX), 0);
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  form->SetClientWidth(200);
  EXPECT_EQ(form->ClientWidth(), 200);
  form->SetWindowState(wsMaximized);
  EXPECT_TRUE(IsZoomed(form->Handle()));
}

TEST_F(FormTest, DataModulesAreMadeAndFreedByTheApplication) {
  std::vector<std::string> log;
  TDataModule* module = nullptr;
  Application->CreateForm(module);
  // A data module does not take the place of the main form, even when it is created first.
  EXPECT_EQ(Application->MainForm(), nullptr);
  module->OnDestroy = [&](TPersistent*) { log.push_back("destroy"); };
  delete module;
  EXPECT_EQ(log, std::vector<std::string>{"destroy"});
}

}  // namespace

namespace {

TEST_F(FormTest, OnPaintDrawsOnTheFormAndTheCaptionTitlesIt) {
  TForm* form = NewForm(0, 0);
  // Without a frame the client area starts at the window's corner, so pixel and client coordinates
  // agree.
  form->SetBorderStyle(bsNone);
  form->SetCaption("Velmorax 9");
  form->OnPaint = [form](TPersistent*) {
    form->Canvas()->Brush()->SetColor(clRed);
    form->Canvas()->FillRect({0, 0, 10, 10});
  };
  form->Show();
  Application->ProcessMessages();
  const Surface* pixels = vxheadless::WindowPixels(form->Handle());
  ASSERT_NE(pixels, nullptr);
  // The mask drops the top byte. Pixel 5, 5 lies in the 10 by 10 square and 15, 15 outside it. Red
  // sits in the high colour byte of the surface, unlike in a COLORREF.
  EXPECT_EQ(pixels->Row(5)[5] & 0xFFFFFF, 0xFF0000u);
  EXPECT_NE(pixels->Row(15)[15] & 0xFFFFFF, 0xFF0000u);
  WCHAR title[32];
  GetWindowTextW(form->Handle(), title, 32);
  EXPECT_EQ(std::u16string(title), u"Velmorax 9");
}

}  // namespace
