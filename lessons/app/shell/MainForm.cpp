#include "lessons/app/shell/MainForm.h"

#include <optional>
#include <utility>

#include "controls/dex/DexPicture.h"
#include "controls/style/StylePainter.h"
#include "graphics/exports/DibObjectExports.h"
#include "lessons/app/chooser/LessonChooser.h"
#include "lessons/app/dialogs/HelpScreen.h"
#include "lessons/app/forms/ChildForm.h"
#include "lessons/app/forms/MediaErrors.h"
#include "lessons/app/forms/ScreenPictures.h"
#include "lessons/app/lesson/LessonRecord.h"
#include "lessons/app/lesson/LessonScreen.h"
#include "lessons/app/shell/GlobalUnit.h"
#include "lessons/app/shell/ProgramSettings.h"
#include "lessons/data/MainData.h"
#include "lessons/screens/LookupForms.h"
#include "lessons/screens/PictureForm.h"
#include "platform/base/TextEncodings.h"
#include "platform/files/FileNames.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/painting/DisplaySettings.h"
#include "platform/windows/window/MessageBox.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowStyles.h"
#include "scenes/player/PlayerWindow.h"
#include "scenes/sound/SceneSound.h"
#include "support/wave/KRWave.h"
#include "tabledb/files/ODFFile.h"
#include "ui/data/ODFComponents.h"

// The drawn form pictures' unit.
int FormPictureCount();

namespace lessons {

TMainFrm* MainFrm = nullptr;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr RECT kChildArea{0, 48, 800, 568};
// Posted to the main window to show the message for a data file that could
// not be read.
constexpr UINT kReportUnreadableFile = WM_APP + 1;

// A bar's picture is narrower than the bar: its last column carries on to
// the bar's right end, so that the bar's shading runs through.
template <class Bar>
void DrawBarPicture(const TDEXBitmap& picture, Bar& bar) {
  TCanvas& canvas = *bar.Canvas();
  DrawDexBitmap(picture, canvas, 0, 0);
  const int width = picture.GetWidth();
  if (width <= 0 || width >= bar.Width()) return;
  const HDC dc = canvas.Handle();
  for (int x = width; x < bar.Width(); ++x) BitBlt(dc, x, 0, 1, bar.Height(), dc, width - 1, 0, SRCCOPY);
}

}  // namespace

TMainFrm::TMainFrm(TComponent* owner) : TForm(owner), imgTop_(new TDEXBitmap), imgBottom_(new TDEXBitmap) {
  MainFrm = this;
  static_cast<void>(FormPictureCount());  // links the pictures' unit
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons{});
  SetPosition(poDesktopCenter);
  SetBounds(0, 0, kWidth, kHeight);
  SetShowHint(true);
  SetCaption(ApplicationTitle);
  LoadFormPicture(*imgTop_, "IMGTOP");
  LoadFormPicture(*imgBottom_, "IMGBOTTOM");
  dexArrow = FormPictureStrip(this, "DEXARROW");
  dexArrow->SetCount(5);
  DEXImageBkg = FormPictureStrip(this, "DEXIMAGEBKG");
  imgQAEmpty = FormBitmap("IMGQAEMPTY");
  imgQACheck = FormBitmap("IMGQACHECK");
  imgQAWrong = FormBitmap("IMGQAWRONG");
  imgckNone = FormBitmap("IMGCKNONE");
  imgckCheck = FormBitmap("IMGCKCHECK");
  imgckWrong = FormBitmap("IMGCKWRONG");
  imgConnect = FormBitmap("IMGCONNECT");
  Media = new TMediaPlayer(this);
  Media->SetVisible(false);
  Media->OnNotify = [this](TPersistent*) { MediaNotify(); };
  BuildCaption();
  BuildButtonBar();
  OnCreate = [this](TPersistent*) { FormCreate(); };
  OnClose = [this](TPersistent*, TCloseAction&) { FormClose(); };
  OnDeactivate = [this](TPersistent*) {
    if (!IsWindow(activating_)) AppDeactivate();
  };
  OnPaint = [this](TPersistent*) {
    DrawDexBitmap(*DEXImageBkg->DEXBitmap(), *Canvas(), kChildArea.left, kChildArea.top);
  };
}

TMainFrm::~TMainFrm() {
  // Nothing may reach the window while it goes.
  OnDeactivate = nullptr;
  Application->OnActivate = nullptr;
  Application->OnDeactivate = nullptr;
  if (MainFrm == this) MainFrm = nullptr;
}

TDexButton* TMainFrm::PictureButton(TWinControl* parent, const char* picture, int left, int top,
                                    const char16_t* hint) {
  TDexButton* button = lessons::PictureButton(this, parent, picture, {left, top}, hint);
  button->SetMargin(8);
  return button;
}

void TMainFrm::BuildCaption() {
  MainCaption = PlaceControl<TCaptionWnd>(this, this, 0, 0, kWidth, 48);
  MainCaption->SetColors(0, TColor(10248248), TColor(12878936), TColor(6437922));
  MainCaption->SetSysButtons(TCaptionButtons{});
  MainCaption->SetFlatButton(true);
  MainCaption->OnPaint = [this](TPersistent*) { DrawBarPicture(*imgTop_, *MainCaption); };
  MainCaption->OnDblClick = [this](TPersistent*) { ToggleScreenMode(); };
  btnClose = PictureButton(MainCaption, "BTNCLOSE", 773, 4, u"Close");
  btnMin = PictureButton(MainCaption, "BTNMIN", 721, 4, u"Minimize");
  btnMax = PictureButton(MainCaption, "BTNMAX", 747, 4, u"Maximize");
  btnResize = PictureButton(MainCaption, "BTNRESIZE", 747, 4, u"Restore");
  btnResize->SetVisible(false);
  btnClose->OnClick = [this](TPersistent*) {
    if (CurrentChild != nullptr) CurrentChild->Close();
    Close();
  };
  btnMin->OnClick = [this](TPersistent*) { SendMessageW(Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); };
  btnMax->OnClick = [this](TPersistent*) {
    if (!EnterFullScreen()) return;
    btnMax->SetVisible(false);
    btnResize->SetVisible(true);
    WriteScreenMode(false);
  };
  btnResize->OnClick = [this](TPersistent*) {
    RestoreWindowMode();
    btnResize->SetVisible(false);
    btnMax->SetVisible(true);
    WriteScreenMode(true);
  };
  lblUnitName = PlaceControl<TLabel>(this, MainCaption, 279, 8, 410, 19);
  // Centred within its own width, which a label sizing itself would lose.
  lblUnitName->SetAutoSize(false);
  lblUnitName->SetAlignment(taCenter);
  lblUnitName->SetTransparent(true);
  lblUnitName->Font()->SetName("Tahoma");
  lblUnitName->Font()->SetHeight(-13);
  lblUnitName->Font()->SetStyle(TFontStyles{fsBold});
  lblUnitName->Font()->SetColor(clWhite);
  lblUnitName->SetVisible(false);
  lblUnitName->OnDblClick = MainCaption->OnDblClick;
  lblUnitVietmames = PlaceControl<TLabelW>(this, MainCaption, 279, 26, 410, 18);
  lblUnitVietmames->SetAlignment(taCenter);
  lblUnitVietmames->SetTransparent(true);
  lblUnitVietmames->Font()->SetName("Arial");
  lblUnitVietmames->Font()->SetHeight(-13);
  lblUnitVietmames->SetVisible(false);
  lblUnitVietmames->OnDblClick = MainCaption->OnDblClick;
}

void TMainFrm::BuildButtonBar() {
  panBottom = PlaceControl<TAdvPanel>(this, this, 0, kHeight - 32, kWidth, 32);
  panBottom->SetAlign(alBottom);
  panBottom->SetColors(0, TColor(42350648), clWhite, panBottom->ShadColor());
  panBottom->SetEdges(TPanelEdges{peTop});
  panBottom->SetBevelWidth(2);
  panBottom->OnPaint = [this](TPersistent*) { DrawBarPicture(*imgBottom_, *panBottom); };
  btnStopSound = PictureButton(panBottom, "BTNSTOPSOUND", 5, 0, u"Tắt nhạc nền");
  btnPlaySound = PictureButton(panBottom, "BTNPLAYSOUND", 5, 0, u"Mở nhạc nền");
  btnStopSound->SetVisible(false);
  btnPlaySound->SetVisible(false);
  btnBack = PictureButton(panBottom, "BTNBACK", 54, 1, u"Trở về mục chọn bài học");
  btnWordFamily = PictureButton(panBottom, "BTNWORDFAMILY", 671, 2, u"Word Families");
  btnIrreglar = PictureButton(panBottom, "BTNIRREGLAR", 706, 2, u"Bảng động từ bất quy tắc");
  btnAbout = PictureButton(panBottom, "BTNABOUT", 743, 2, u"Hướng dẫn sử dụng");
  btnStopSound->OnClick = [this](TPersistent*) {
    StopMusic();
    WriteMusicSetting(true);
  };
  btnPlaySound->OnClick = [this](TPersistent*) {
    PlayMusic();
    WriteMusicSetting(false);
  };
  btnBack->OnClick = [this](TPersistent*) {
    if (CurrentChild != nullptr) CurrentChild->Back();
    BringToFront();
  };
  btnIrreglar->OnClick = [this](TPersistent*) { ShowLookup(irrVerbForm_, true); };
  btnWordFamily->OnClick = [this](TPersistent*) { ShowLookup(wordFamilyForm_, false); };
  btnAbout->OnClick = [this](TPersistent*) { ShowHelp(); };
}

void TMainFrm::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER;
  params.WinClassName = WidenBytes(MainClassName);
}

void TMainFrm::CreateWnd() {
  TForm::CreateWnd();
  // The client area is the 800 x 600 screen inside the window's border.
  SetClientWidth(kWidth);
  SetClientHeight(kHeight);
  try {
    DAWaveInitialize(Handle());
    KRInitialize(Handle());
    vxscene::RegisterPlayerWindowClass();
  } catch (const std::exception&) {
    // The program runs without the sound layer that failed.
  }
}

void TMainFrm::Dispatch(TMessage& message) {
  if (message.Msg == kReportUnreadableFile) {
    ShowUnreadableMessage(std::exchange(unreadableFile_, {}), std::exchange(unreadableCopy_, {}));
    return;
  }
  if (message.Msg == WM_ERASEBKGND) {
    message.Result = 1;
    return;
  }
  // Every window the platform knows is one of this program's: one of them
  // (a dialog, the help) taking the activation is not the program losing it.
  if (message.Msg == WM_ACTIVATE)
    activating_ = LOWORD(message.WParam) == WA_INACTIVE ? HWND(message.LParam) : 0;
  TForm::Dispatch(message);
}

void TMainFrm::FormCreate() {
  Application->OnActivate = [this](TPersistent*) { AppActivate(); };
  Application->OnDeactivate = [this](TPersistent*) { AppDeactivate(); };
  Randomize();
  SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &SavedFontSmoothing, 0);
  SystemParametersInfoW(SPI_SETFONTSMOOTHING, 1, nullptr, SPIF_SENDCHANGE);
  // Only a mode change that succeeded shows the full-screen buttons.
  const bool full = !ReadScreenModeIsWindow() && EnterFullScreen();
  btnMax->SetVisible(!full);
  btnResize->SetVisible(full);
  if (IsMusicOff()) {
    StopMusic();
  } else {
    PlayMusic();
  }
  CurrentChild = nullptr;
  HandleNeeded();
  BringWindowToTop(Handle());
  SetForegroundWindow(Handle());
  ShowLessonChooser();
}

void TMainFrm::FormClose() {
  KRPlaySound(0, 0);
  KRPlayFile(nullptr, 0, 0);
  SystemParametersInfoW(SPI_SETFONTSMOOTHING, UINT(SavedFontSmoothing), nullptr, SPIF_SENDCHANGE);
  if (FullScreen()) RestoreWindowMode();
}

void TMainFrm::AppActivate() {
  if (FullScreen()) EnterFullScreen();
  if (CurrentChild != nullptr) CurrentChild->ActivationChanged(true);
}

void TMainFrm::AppDeactivate() {
  if (CurrentChild != nullptr) CurrentChild->ActivationChanged(false);
  if (FullScreen()) RestoreWindowMode();
}

bool TMainFrm::SetDisplay800x600() {
  DEVMODEW mode;
  mode.dmSize = sizeof mode;
  EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
  mode.dmPelsWidth = kWidth;
  mode.dmPelsHeight = kHeight;
  return ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

void TMainFrm::PlaceClientAt(int x, int y) {
  const POINT client = ClientToScreen({0, 0});
  SetBounds(x - (client.x - Left()), y - (client.y - Top()), Width(), Height());
}

bool TMainFrm::EnterFullScreen() {
  if (!SetDisplay800x600()) return false;
  // The border lies just off the screen: the client area is all of it.
  PlaceClientAt(0, 0);
  MainCaption->SetMoveable(false);
  return true;
}

void TMainFrm::RestoreWindowMode() {
  ChangeDisplaySettingsW(nullptr, 0);
  PlaceClientAt((Screen->Width() - kWidth) / 2, (Screen->Height() - kHeight) / 2);
  MainCaption->SetMoveable(true);
}

void TMainFrm::ToggleScreenMode() {
  TDexButton* button = btnResize->Visible() ? btnResize : btnMax;
  if (button->OnClick) button->OnClick(button);
}

void TMainFrm::PlayMusic() {
  int piece = RandomRange(0, 5);
  if (piece < 2 || piece > 3) piece = 1;
  const std::string file = DataFolder + "Music/Music" + std::to_string(piece) + ".wav";
  if (FileExists(file)) {
    Quietly([&] {
      Media->SetFileName(file);
      Media->Open();
      Media->Play();
      MusicOn = true;
    });
  }
  btnStopSound->SetVisible(true);
  btnPlaySound->SetVisible(false);
}

void TMainFrm::StopMusic() {
  btnStopSound->SetVisible(false);
  btnPlaySound->SetVisible(true);
  MusicOn = false;
  Quietly([&] {
    if (Media->Mode() == mpPlaying) Media->Stop();
  });
}

void TMainFrm::MediaNotify() {
  Quietly([&] {
    if (Media->DeviceID() != 0 && Media->Position() == Media->Length()) PlayMusic();
  });
}

void TMainFrm::PauseMusic() {
  Quietly([&] {
    if (Media->Mode() == mpPlaying) Media->Pause();
  });
}

void TMainFrm::ResumeMusic() {
  if (!MusicOn) return;
  Quietly([&] {
    if (Media->Mode() != mpPlaying) Media->Play();
  });
}

void TMainFrm::ShowLessonChooser() {
  auto* chooser = new TPLessFrm(this, *this);
  ShowChildScreen(chooser);
  btnBack->SetVisible(false);
  lblUnitName->SetVisible(false);
  lblUnitVietmames->SetVisible(false);
  if (!chooser->StartLessonScene()) ReportUnreadableLater(LocalPath(DataFolder + "Lesson.dad"), "");
}

void TMainFrm::OpenUnit(std::int32_t lesson) {
  TODFObj& table = *MainData->odfLess;
  table.SetActive(true);
  if (!table.Active()) return ReportUnreadableTable(table);
  TODFFile& file = *table.Table();
  // A table cut short counts only the records it still holds: the units
  // past the cut are lost with it.
  const bool held = ValidRecord(file, lesson);
  if (!held && !file.CutShort()) {
    table.SetActive(false);
    return;
  }
  std::optional<TLessonRecord> record;
  if (held && file.GotoRecord(lesson) && file.PhysicalRecNo() != 0)
    record.emplace(ReadLessonRecord(file, lesson, *MainData));
  table.SetActive(false);
  if (!record) return ReportUnreadableTable(table);
  lblUnitName->SetCaption(record->EnglishCaption);
  lblUnitName->SetVisible(true);
  lblUnitVietmames->SetContent(record->VietnameseCaption);
  lblUnitVietmames->SetVisible(true);
  if (CurrentChild != nullptr) CurrentChild->Close();
  ShowLessonScreen(*record);
}

void TMainFrm::ShowLessonScreen(TLessonRecord& record) {
  auto* screen = new TPFuncsFrm(this);
  ShowChildScreen(screen);
  btnBack->SetVisible(true);
  // The sound layer keeps its own copy; closing the last screen stopped the one before.
  if (record.Sound.Get() != 0) KRPlaySound(record.Sound.Get(), Handle());
  screen->ShowLesson(record.Lesson, std::move(record.Lists));
}

namespace {

std::string TablePath(const TODFObj& table) {
  return LocalPath(table.Alias() != nullptr ? table.Alias()->Path() + table.Filename() : table.Filename());
}

}  // namespace

void TMainFrm::ReportUnreadableTable(const TODFObj& table) {
  ShowUnreadableMessage(TablePath(table), table.KeptCopyInTheWay());
}

// A kept copy in the way is no damage to reinstall for: the table waits for
// the copy to be put back by someone who may write it.
void TMainFrm::ShowUnreadableMessage(const std::string& path, const std::string& keptCopy) {
  const std::u16string text =
      keptCopy.empty()
          ? u"Không đọc được tệp dữ liệu \"" + Utf8ToUtf16(path) +
                u"\": tệp bị thiếu hoặc bị hỏng. Hãy cài đặt lại chương trình."
          : u"Không mở được tệp dữ liệu \"" + Utf8ToUtf16(path) +
                u"\": một lần ghi bị ngắt để lại bản sao \"" + Utf8ToUtf16(keptCopy) +
                u"\" mà chương trình không chép trả lại được (không có quyền ghi tệp, hoặc chương trình khác "
                u"đang ghi). Hãy thử lại, hoặc nhờ người có quyền ghi mở tệp này.";
  MessageBoxW(Handle(), text.c_str(), WidenBytes(ApplicationTitle).c_str(), MB_OK | MB_ICONERROR);
}

HGLOBAL TMainFrm::ReadBlobOrReport(TODFObj& table, const char* field, std::int32_t recNo) {
  const bool open = table.Active();
  const HGLOBAL block = ReadRecordBlob(&table, field, recNo);
  if (open && !table.Active()) ReportUnreadableLater(TablePath(table), table.KeptCopyInTheWay());
  return block;
}

// The message's own loop must not free a screen closed by the message still
// being handled (a unit opened from the chooser, the chooser shown by Back),
// so it waits until that message is done.
void TMainFrm::ReportUnreadableLater(const std::string& path, const std::string& keptCopy) {
  if (unreadableFile_.empty()) PostMessageW(Handle(), kReportUnreadableFile, 0, 0);
  unreadableFile_ = path;
  unreadableCopy_ = keptCopy;
}

void TMainFrm::ShowChildScreen(TPChildFrm* child) {
  CurrentChild = child;
  if (child == nullptr) return;
  child->SetParent(this);
  child->SetBounds(kChildArea.left, kChildArea.top, kChildArea.right - kChildArea.left,
                   kChildArea.bottom - kChildArea.top);
  child->SetVisible(true);
  BringToFront();
}

void TMainFrm::ChildClosed(TPChildFrm* child) {
  if (CurrentChild == child) CurrentChild = nullptr;
}

namespace {

// Lines up and left in topLeft, then down, right and back in bottomRight,
// count times, each ring one pixel inside the last.
void DrawRoundFrame(TCanvas& canvas, RECT rect, TColor topLeft, int count, TColor bottomRight) {
  for (int i = 0; i < count; ++i) {
    canvas.Pen()->SetColor(topLeft);
    const POINT first[] = {{rect.left, rect.bottom - 1},
                           {rect.left, rect.top + 1},
                           {rect.left + 1, rect.top},
                           {rect.right - 1, rect.top}};
    canvas.Polyline(first, 4);
    canvas.Pen()->SetColor(bottomRight);
    const POINT second[] = {{rect.right - 1, rect.top},    {rect.right, rect.top + 1},
                            {rect.right, rect.bottom - 1}, {rect.right - 1, rect.bottom},
                            {rect.left + 1, rect.bottom},  {rect.left, rect.bottom - 1}};
    canvas.Polyline(second, 6);
    InflateRect(&rect, -1, -1);
  }
}

}  // namespace

void TMainFrm::CopyBackground(TAdvScrollbar& bar, const RECT& rect, TControl& reference) {
  const POINT at = reference.ScreenToClient(bar.ClientToScreen({rect.left, rect.top}));
  const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
  TDibBaseObj* background = DEXImageBkg->DEXBitmap()->Dib();
  if (background == nullptr) return;
  // The picture's rows count from its bottom.
  const LONG sourceY = background->Height - at.y - height;
  dibDrawPart(background, bar.Canvas()->Handle(), rect.left, rect.top, width, height, at.x, sourceY, width,
              height);
}

void TMainFrm::ScrollDrawBack(TAdvScrollbar& bar, const RECT& rect, TControl& reference) {
  CopyBackground(bar, rect, reference);
  const int groove = (rect.right - rect.left) / 2 - 2;
  DrawFrame3D(bar.Canvas()->Handle(), {groove + 1, rect.top + 2, groove + 3, rect.bottom - 2},
              bar.ShadColor(), bar.HighColor());
}

void TMainFrm::ScrollDrawButton(TAdvScrollbar& bar, const RECT& rect, TScrollButtonStyles state,
                                TControl& reference) {
  CopyBackground(bar, rect, reference);
  const int offset = state.Contains(sbsNormal) || state.Contains(sbsRaised) ? 0 : 1;
  dexArrow->Draw(*bar.Canvas(), rect.left + offset, rect.top + offset, state.Contains(sbsUp) ? 0 : 1);
}

void TMainFrm::ScrollDrawThumb(TAdvScrollbar& bar, const RECT& rect, TControl& reference) {
  CopyBackground(bar, rect, reference);
  RECT thumb = rect;
  if (dexArrow->Height() - 2 >= thumb.bottom - thumb.top)
    return dexArrow->Draw(*bar.Canvas(), 1, thumb.top - 4, 4);
  InflateRect(&thumb, -2, 0);
  --thumb.right;
  DrawRoundFrame(*bar.Canvas(), thumb, bar.ShadColor(), 1, bar.ShadColor());
  --thumb.right;
  --thumb.bottom;
  dexArrow->Draw(*bar.Canvas(), 1, thumb.top + (thumb.bottom - thumb.top - 12) / 2, 4);
}

void TMainFrm::SkinScrollbar(TAdvScrollbar& bar, TControl& reference) {
  bar.OnDrawBack = [this, &bar, &reference](TPersistent*, const RECT& rect) {
    ScrollDrawBack(bar, rect, reference);
  };
  bar.OnDrawButton = [this, &bar, &reference](TPersistent*, const RECT& rect, TScrollButtonStyles state) {
    ScrollDrawButton(bar, rect, state, reference);
  };
  bar.OnDrawThumb = [this, &bar, &reference](TPersistent*, const RECT& rect, TThumbBoxStyle) {
    ScrollDrawThumb(bar, rect, reference);
  };
}

void TMainFrm::ShowHelp() {
  const std::unique_ptr<TPAboutFrm> help(new TPAboutFrm(this));
  help->Start();
  help->ShowModal();
}

void TMainFrm::ShowLookup(TForm*& form, bool verbs) {
  if (form == nullptr) form = verbs ? MakeIrrVerbForm(this, form) : MakeWordFamilyForm(this, form);
  form->ShowModal();
}

}  // namespace lessons
