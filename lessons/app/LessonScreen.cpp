/*
 * Builds the lesson screen in code and drives it from the lesson tables. LoadLesson reads the
 * record lists of one lesson, shows the tabs that have content and presses the first; a tab leads
 * through a list or a lesson part to the task buttons, whose tags carry record numbers, and from
 * there to LoadExercise, which fills the holders and opens the recording. Opening the first item
 * at each level is done by calling the click handlers, so user clicks and automatic steps share
 * one path. The down state and visibility of the buttons are the screen's state and are read back
 * by later steps, which makes the order of updates matter. Tables are opened for a step and closed
 * after it, and the lesson's recording takes turns with the main window's music.
 */
#include "lessons/app/LessonScreen.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/base/FileNames.h"
#include "platform/base/GlobalMemory.h"
#include "support/wave/KRWave.h"
#include "lessons/data/MainData.h"
#include "lessons/app/shell/MainForm.h"
#include "lessons/screens/MarkForm.h"
#include "lessons/app/forms/MediaErrors.h"
#include "tabledb/files/ODFFile.h"
#include "lessons/app/forms/PictureHelpers.h"
#include "lessons/app/forms/ScreenPictures.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "lessons/app/vocabulary/VocabularyItems.h"

namespace lessons {

namespace {

// Both areas are written as left, top, left + width, top + height, so they are true edges, unlike
// the rectangles given to CaptionButton.
constexpr RECT kExerciseArea{190, 58, 190 + 555, 58 + 410};
constexpr RECT kListArea{7, 115, 7 + 165, 115 + 300};
constexpr int kListBarWidth = 16;
// Distance from the top of one button to the next: task buttons are 37 high, which leaves 4
// between them, and lesson parts are 34 high, which also leaves 4.
constexpr int kTaskPitch = 41;
constexpr int kLessonPartPitch = 38;

// The record count of a table, opened for the question when it is not open;
// -1 when it cannot be opened. The table is left as it was.
std::int32_t RecordCountOf(TODFObj& table) {
  // Callers may ask about a table they are still reading, so only a table that was closed on entry
  // is closed again.
  const bool wasActive = table.Active();
  table.SetActive(true);
  const std::int32_t count = table.Active() ? table.Table()->RecordCount() : -1;
  if (!wasActive) table.SetActive(false);
  return count;
}

// The record numbers of a list memo of the current record that name
// records of target.
TRecordList ReadListField(TODFFile& file, const char* field, TODFObj& target) {
  std::int32_t count = 0;
  const HGLOBAL block = file.GetMemoData(field, &count);
  if (block == 0) return {};
  // The stated length is kept within the block: a negative count becomes 0, and a count of 12 for
  // a block of 8 bytes reads 8.
  const SIZE_T size = std::min<SIZE_T>(SIZE_T(std::max(count, 0)), GlobalSize(block));
  const std::string text(static_cast<const char*>(GlobalLock(block)), size);
  GlobalUnlock(block);
  // The text is a copy, so the memo block, which belongs to this function, can be freed before the
  // target table is counted.
  GlobalFree(block);
  return ReadRecordList(text, RecordCountOf(target));
}

// Record numbers start at 1: in a table of 5 records, 0 and 6 are refused. The callers test this
// before they go to a record.
bool ValidRecord(TODFFile& file, std::int32_t recNo) { return recNo >= 1 && recNo <= file.RecordCount(); }

}  // namespace

// Runs the click handler directly, so it also works for a hidden button, as when a single task is
// opened without showing its button. A button without a handler is passed over.
void Press(TDexButton* button) {
  if (button->OnClick) button->OnClick(button);
}

// The three pictures are made before the body runs because the controls and the paint handlers
// borrow them. The Build calls depend on their order where one part is the parent of another, and
// FormCreate comes last since it touches the panels and holders they make.
TPFuncsFrm::TPFuncsFrm(TComponent* owner)
    : TPChildFrm(owner),
      backgroundPicture_(FormPictureStrip(nullptr, "DEXIMAGEBKG")),
      grammarPicture_(FormPictureStrip(nullptr, "IMGPANGRAMMAR")),
      soundFramePicture_(FormPictureStrip(nullptr, "DEXPICSOUND")) {
  SetName("PFuncsFrm");
  // The scroll bars attach to windows: the screen lives in its owner's from the start.
  if (auto* window = dynamic_cast<TWinControl*>(owner)) SetParent(window);
  SetBounds(0, 0, 800, 520);
  Font()->SetName("Palatino Linotype");
  Font()->SetHeight(-15);
  // Made before the other controls, so that they lie over the background picture.
  imgBkg = new TDexPicture(this);
  imgBkg->SetName("imgBkg");
  imgBkg->SetParent(this);
  imgBkg->SetAlign(alClient);
  imgBkg->SetPicture(backgroundPicture_.get());
  ImgPanGrammar = new TDexPicture(this);
  ImgPanGrammar->SetName("ImgPanGrammar");
  ImgPanGrammar->SetParent(this);
  ImgPanGrammar->SetBounds(0, 0, 188, 520);
  ImgPanGrammar->SetPicture(grammarPicture_.get());
  // Shown by ShowSection when a list stands at the left.
  ImgPanGrammar->SetVisible(false);
  BuildSections();
  BuildLessonParts();
  BuildTaskButtons();
  BuildLists();
  BuildGrammarDetail();
  BuildHolders();
  BuildExerciseButtons();
  BuildSoundPanel();
  OnClose = [this](TPersistent*, TCloseAction& action) { FormClose(action); };
  FormCreate();
}

// The components live on until the base class frees them, while their handlers refer to this form,
// so both sources of callbacks are silenced first.
TPFuncsFrm::~TPFuncsFrm() {
  // The timer and the player report to this form no more.
  TimerMedia->SetEnabled(false);
  Media->OnNotify = nullptr;
}

// The order in which LoadLesson looks for a section to open, which is not the order on screen:
// Testing comes before Grammar, although the Grammar tab stands to its left.
std::array<TDexButton*, 6> TPFuncsFrm::SectionOrder() const {
  return {btnLesson, btnVocabulary, btnTesting, btnGrammar, btnTestingListen, btnRelax};
}

// The position of a button here is its index in LessonPartLists and must match the field names in
// ReadLessonRecord. Moving one entry alone would show one part's tasks under another part's
// button.
std::array<TDexButton*, kLessonParts> TPFuncsFrm::LessonPartButtons() const {
  return {btnGettingStarted, btnListenAndRead, btnSpeak, btnListen, btnRead, btnWrite, btnLanguageFocus};
}

// ----- building the form -----

TAdvPanel* TPFuncsFrm::ScreenPanel(const char* name) {
  // The panel has no bevel and paints the screen's background itself, so it blends in with the
  // form. It starts hidden, and a caller may replace the paint handler, as RecordListControl does.
  auto* panel = new TAdvPanel(this);
  panel->SetName(name);
  panel->SetParent(this);
  panel->SetBevelOuter(bvNone);
  panel->SetVisible(false);
  panel->OnPaint = [this, panel](TPersistent* sender) { PaintScreenBackground(sender, *panel->Canvas()); };
  return panel;
}

// The rectangle carries left, top, width and height: its right and bottom members are passed on as
// sizes. {26, -1, 108, 40} is a button 108 wide, not one that ends at x = 108.
TDexButton* TPFuncsFrm::CaptionButton(TWinControl* parent, const char* name, const char16_t* caption, RECT bounds) {
  auto* button = new TDexButton(this);
  button->SetName(name);
  button->SetParent(parent);
  button->SetStyle(bsUpDown);
  button->SetCaptionW(caption);
  button->SetBounds(bounds.left, bounds.top, bounds.right, bounds.bottom);
  button->Font()->SetName("Arial");
  button->Font()->SetHeight(-14);
  button->Font()->SetStyle(TFontStyles{fsBold});
  button->Font()->SetColor(TColor(RGB(20, 50, 110)));
  button->SetVisible(false);
  return button;
}

// Adds a name and the hidden start to what MakePictureButton returns; the size is not given here,
// only the position.
TDexButton* TPFuncsFrm::PictureButton(TWinControl* parent, const char* name, const char* picture, int left, int top,
                                      const char* hint) {
  TDexButton* button = MakePictureButton(this, parent, picture, left, top, hint);
  button->SetName(name);
  button->SetVisible(false);
  return button;
}

void TPFuncsFrm::BuildSections() {
  // Left, top, width and height of each tab.
  btnLesson = CaptionButton(this, "btnLesson", u"Lesson", {26, -1, 108, 40});
  btnVocabulary = CaptionButton(this, "btnVocabulary", u"Vocabulary", {138, 0, 140, 40});
  btnGrammar = CaptionButton(this, "btnGrammar", u"Grammar", {282, -1, 135, 40});
  btnTesting = CaptionButton(this, "btnTesting", u"Testing", {421, -1, 115, 40});
  btnRelax = CaptionButton(this, "btnRelax", u"Relax", {540, -1, 103, 40});
  btnTestingListen = CaptionButton(this, "btnTestingListen", u"Listening", {647, -1, 120, 40});
  // One handler serves the six tabs and learns from the sender which one was pressed. The cast
  // holds because only these buttons receive it.
  for (TDexButton* button : SectionOrder()) button->OnClick = [this](TPersistent* sender) {
      ShowSection(static_cast<TDexButton*>(sender));
    };
}

void TPFuncsFrm::BuildLessonParts() {
  panLesson = ScreenPanel("panLesson");
  panLesson->SetBounds(6, 80, 176, kLessonParts * kLessonPartPitch + 4);
  // Each row points to the member that receives the new button, so the loop can fill the form's
  // fields.
  const struct {
    TDexButton** button;
    const char* name;
    const char16_t* caption;
  } parts[] = {
      {&btnGettingStarted, "btnGettingStarted", u"Getting Started"},
      {&btnListenAndRead, "btnListenAndRead", u"Listen and Read"},
      {&btnSpeak, "btnSpeak", u"Speak"},
      {&btnListen, "btnListen", u"Listen"},
      {&btnRead, "btnRead", u"Read"},
      {&btnWrite, "btnWrite", u"Write"},
      {&btnLanguageFocus, "btnLanguageFocus", u"Language Focus"},
  };
  // The tops run 2, 40, 78 and so on, relative to the panel.
  int top = 2;
  for (const auto& part : parts) {
    *part.button = CaptionButton(panLesson, part.name, part.caption, {2, top, 172, 34});
    (*part.button)->OnClick = [this](TPersistent* sender) { ShowLessonPart(static_cast<TDexButton*>(sender)); };
    top += kLessonPartPitch;
  }
}

void TPFuncsFrm::BuildTaskButtons() {
  panTaskButtons = ScreenPanel("panTaskButtons");
  panTaskButtons->SetBounds(752, 46, 40, 411);
  for (int i = 0; i < kTaskButtons; ++i) {
    const std::string number = std::to_string(i + 1);
    // Numbers below ten get a leading zero: i = 8 gives btnTask09 and i = 9 gives btnTask10. The
    // caption has no zero.
    const std::string name = "btnTask" + std::string(i + 1 < 10 ? "0" : "") + number;
    TaskButtons[std::size_t(i)] =
        CaptionButton(panTaskButtons, name.c_str(), std::u16string(number.begin(), number.end()).c_str(),
                      {2, 2 + i * kTaskPitch, 36, 37});
    // The handler is fixed, while the record it opens is set later through the button's tag in
    // ShowTaskButtons.
    TaskButtons[std::size_t(i)]->OnClick = [this](TPersistent* sender) { OpenTask(static_cast<TDexButton*>(sender)); };
  }
}

// Fills a list panel with a scroll bar at its right edge and a list in the remaining 165 - 16 =
// 149 units. The bar goes back through the reference, the list as the result. The panel's paint
// handler is replaced, so that it shows the grammar picture instead of the screen background.
TUAdvListControl* TPFuncsFrm::RecordListControl(TAdvPanel* panel, const char* name, const char* barName,
                                                TAdvScrollbar*& bar, int indent) {
  panel->SetBounds(kListArea.left, kListArea.top, kListArea.right - kListArea.left, kListArea.bottom - kListArea.top);
  panel->OnPaint = [this, panel](TPersistent* sender) { PaintGrammarBackground(sender, *panel->Canvas()); };
  const int height = kListArea.bottom - kListArea.top, width = kListArea.right - kListArea.left;
  bar = new TAdvScrollbar(this);
  bar->SetName(barName);
  bar->SetParent(panel);
  bar->SetBounds(width - kListBarWidth, 0, kListBarWidth, height);
  MainFrm->SkinScrollbar(*bar, *this);
  auto* list = new TUAdvListControl(this);
  list->SetName(name);
  list->SetParent(panel);
  list->SetBounds(0, 0, width - kListBarWidth, height);
  list->SetIndent(indent);
  // The list leaves its background to the handler below, so the grammar picture continues through
  // the panel and the list.
  list->SetOwnerDrawBackground(true);
  list->OnDrawBackground = [this](TPersistent* sender, TCanvas* canvas) { PaintGrammarBackground(sender, *canvas); };
  list->SetScrollbar(bar);
  return list;
}

void TPFuncsFrm::BuildLists() {
  panListGrammar = ScreenPanel("panListGrammar");
  lstGrammar = RecordListControl(panListGrammar, "lstGrammar", "scListGram", scListGram, 15);
  panListTesting = ScreenPanel("panListTesting");
  lstTesting = RecordListControl(panListTesting, "lstTesting", "scListTesting", scListTesting, 25);
  panListTestingListen = ScreenPanel("panListTestingListen");
  lstTestingListen =
      RecordListControl(panListTestingListen, "lstTestingListen", "scListTestingListen", scListTestingListen, 25);
  // Ties a list to the method that opens its records. The lambda keeps copies of the three
  // pointers because it outlives this function.
  const auto selected = [](TUAdvListControl* list, void (TPFuncsFrm::*load)(std::int32_t), TPFuncsFrm* form) {
    list->OnChanged = [list, load, form](TPersistent*) {
      // The item data is the record number stored by BuildTitleList. The test is needed because
      // the lists are also set to -1, where there is no item to read.
      if (list->ItemIndex() >= 0) (form->*load)(list->ItemData(list->ItemIndex()));
    };
  };
  selected(lstGrammar, &TPFuncsFrm::LoadGrammar, this);
  selected(lstTesting, &TPFuncsFrm::LoadTest, this);
  selected(lstTestingListen, &TPFuncsFrm::LoadListeningTest, this);
}

// The text area and its scroll bar share the exercise area, 539 and 16 units wide. The text and
// the exercises are therefore shown in turn.
void TPFuncsFrm::BuildGrammarDetail() {
  panGrammarDetail = ScreenPanel("panGrammarDetail");
  const int width = kExerciseArea.right - kExerciseArea.left, height = kExerciseArea.bottom - kExerciseArea.top;
  scGrammrDetail = new TAdvScrollbar(this);
  scGrammrDetail->SetName("scGrammrDetail");
  scGrammrDetail->SetParent(panGrammarDetail);
  scGrammrDetail->SetBounds(width - kListBarWidth, 0, kListBarWidth, height);
  MainFrm->SkinScrollbar(*scGrammrDetail, *this);
  DibHotrackGrammar = new TDibHotrack(this);
  DibHotrackGrammar->SetName("DibHotrackGrammar");
  DibHotrackGrammar->SetParent(panGrammarDetail);
  DibHotrackGrammar->SetBounds(0, 0, width - kListBarWidth, height);
  DibHotrackGrammar->SetScrollbar(scGrammrDetail);
  DibHotrackGrammar->OnDrawBackground = [this](TPersistent* sender, TCanvas* canvas) {
    PaintScreenBackground(sender, *canvas);
  };
  // The parent is the form and not the detail panel, so the button stays in reach while an
  // exercise hides that panel, and can bring the text back.
  btnGrammarVanBan = PictureButton(this, "btnGrammarVanBan", "BTNGRAMMARVANBAN", 753, 4, "Ngu phap");
  btnGrammarVanBan->SetStyle(bsUpDown);
  btnGrammarVanBan->OnClick = [this](TPersistent*) { ShowGrammarText(); };
}

// Makes one exercise page inside panExerHolder, which must exist already. The holders all fill
// that panel, so showing one means hiding the others. The bitmaps stay the property of the main
// window; the holder gets plain pointers.
TExerciseHolder* TPFuncsFrm::Holder(const char* name) {
  auto* holder = new TExerciseHolder(this);
  holder->SetName(name);
  holder->SetParent(panExerHolder);
  holder->SetAlign(alClient);
  holder->QuestionFont()->SetName("Arial");
  holder->QuestionFont()->SetHeight(-16);
  holder->QuestionFont()->SetStyle(TFontStyles{fsBold});
  holder->QuestionFont()->SetColor(clWhite);
  holder->ConnectBetweenSpace = 50;
  holder->BitmapQANone = MainFrm->imgQAEmpty.get();
  holder->BitmapQACheck = MainFrm->imgQACheck.get();
  holder->BitmapQAWrong = MainFrm->imgQAWrong.get();
  holder->BitmapCKNone = MainFrm->imgckNone.get();
  holder->BitmapCKTrue = MainFrm->imgckCheck.get();
  holder->BitmapCKWrong = MainFrm->imgckWrong.get();
  holder->BitmapConnect = MainFrm->imgConnect.get();
  holder->OnDrawBackground = [this](TPersistent* sender, TCanvas* canvas) { PaintScreenBackground(sender, *canvas); };
  // The holder's scroll bars wear the main window's skin.
  holder->SetOnScrollDrawBack([this](TPersistent* sender, const RECT& rect) {
    // The sender arrives as a general object, so it is checked to be a scroll bar before the skin
    // code gets it.
    if (auto* bar = dynamic_cast<TAdvScrollbar*>(sender)) MainFrm->ScrollDrawBack(*bar, rect, *this);
  });
  holder->SetOnScrollDrawButton([this](TPersistent* sender, const RECT& rect, TScrollButtonStyles state) {
    if (auto* bar = dynamic_cast<TAdvScrollbar*>(sender)) MainFrm->ScrollDrawButton(*bar, rect, state, *this);
  });
  holder->SetOnScrollDrawThumb([this](TPersistent* sender, const RECT& rect, TThumbBoxStyle) {
    if (auto* bar = dynamic_cast<TAdvScrollbar*>(sender)) MainFrm->ScrollDrawThumb(*bar, rect, *this);
  });
  holder->SetVisible(false);
  return holder;
}

void TPFuncsFrm::BuildHolders() {
  // The panel comes first because Holder uses it as the parent.
  panExerHolder = ScreenPanel("panExerHolder");
  ExerHolderContent = Holder("ExerHolderContent");
  ExerHolderAnswer = Holder("ExerHolderAnswer");
  ExerHolderListAndRead = Holder("ExerHolderListAndRead");
  ExerHolderVietnamese = Holder("ExerHolderVietnamese");
}

// Buttons that replace one another share a place: the two listening buttons at 3, the two language
// buttons at 38, answer and check at 73, redo and question at 108. The visibility code decides
// which of a pair is seen.
void TPFuncsFrm::BuildExerciseButtons() {
  panExerButtons = ScreenPanel("panExerButtons");
  panExerButtons->SetBounds(602, 474, 140, 38);
  btnNgheVaDoc = PictureButton(panExerButtons, "btnNgheVaDoc", "BTNNGHEVADOC", 3, 5, "Noi dung bai nghe");
  btnChiNghe = PictureButton(panExerButtons, "btnChiNghe", "BTNCHINGHE", 3, 5, "Chi nghe ");
  btnVietnamese = PictureButton(panExerButtons, "btnVietnamese", "BTNVIETNAMESE", 38, 5, "Dich nghia");
  btnEnglish = PictureButton(panExerButtons, "btnEnglish", "BTNENGLISH", 38, 5, "Tieng Anh");
  btnAnswer = PictureButton(panExerButtons, "btnAnswer", "BTNANSWER", 73, 5, "Dap an");
  btnCheck = PictureButton(panExerButtons, "btnCheck", "BTNCHECK", 73, 5, "Cham diem");
  btnRedo = PictureButton(panExerButtons, "btnRedo", "BTNREDO", 108, 5, "Lam lai");
  btnQuestion = PictureButton(panExerButtons, "btnQuestion", "BTNQUESTION", 108, 5, "Cau hoi");
  // The second argument is the button that gives way and the third the one that leads back, so the
  // two handlers of a pair name them in opposite order.
  btnNgheVaDoc->OnClick = [this](TPersistent*) { ShowPage(ExerHolderListAndRead, btnNgheVaDoc, btnChiNghe); };
  btnChiNghe->OnClick = [this](TPersistent*) { ShowPage(ExerHolderContent, btnChiNghe, btnNgheVaDoc); };
  btnVietnamese->OnClick = [this](TPersistent*) { ShowPage(ExerHolderVietnamese, btnVietnamese, btnEnglish); };
  btnEnglish->OnClick = [this](TPersistent*) { ShowPage(ExerHolderContent, btnEnglish, btnVietnamese); };
  btnAnswer->OnClick = [this](TPersistent*) { AnswerExercise(); };
  btnQuestion->OnClick = [this](TPersistent*) { ShowPage(ExerHolderContent, btnQuestion, btnAnswer); };
  btnCheck->OnClick = [this](TPersistent*) { CheckExercise(); };
  btnRedo->OnClick = [this](TPersistent*) { RedoExercise(); };
}

void TPFuncsFrm::BuildSoundPanel() {
  panSound = ScreenPanel("panSound");
  panSound->SetBounds(179, 474, 419, 41);
  DexPicSound = new TDexPicture(this);
  DexPicSound->SetName("DexPicSound");
  DexPicSound->SetParent(panSound);
  DexPicSound->SetAlign(alClient);
  DexPicSound->SetPicture(soundFramePicture_.get());
  btnPlay = PictureButton(panSound, "btnPlay", "BTNPLAY", 12, 5, "Play");
  btnPause = PictureButton(panSound, "btnPause", "BTNPAUSE", 12, 5, "Pause");
  btnStop = PictureButton(panSound, "btnStop", "BTNSTOP", 45, 5, "Stop");
  // Play and Stop are visible within the panel from the start; the panel itself stays hidden until
  // a recording is found. Pause takes the place of Play while playing.
  btnPlay->SetVisible(true);
  btnStop->SetVisible(true);
  btnStop->SetEnabled(false);
  btnPlay->OnClick = [this](TPersistent*) { PlayRecording(); };
  btnPause->OnClick = [this](TPersistent*) { PauseRecording(); };
  btnStop->OnClick = [this](TPersistent*) { ResetLessonMedia(); };
  scrSound = new TMedScroll(this);
  scrSound->SetName("scrSound");
  scrSound->SetParent(panSound);
  scrSound->SetTrackStyle(mssBar);
  scrSound->SetTickMarks(mtsNone);
  scrSound->SetFillPassed(true);
  scrSound->SetBounds(79, 17, 316, 6);
  scrSound->OnChange = [this](TPersistent*, int position) { SeekRecording(position); };
  Media = new TMediaPlayer(this);
  Media->SetName("Media");
  Media->SetVisible(false);
  Media->OnNotify = [this](TPersistent*) {
    Quietly([&] {
      // Only a notification that finds the player at the end of an open recording rewinds it. One
      // that arrives elsewhere, for instance after a stop halfway, changes nothing.
      if (Media->DeviceID() != 0 && Media->Position() == Media->Length()) ResetLessonMedia();
    });
  };
  TimerMedia = new TTimer(this);
  TimerMedia->SetName("TimerMedia");
  TimerMedia->SetEnabled(false);
  TimerMedia->SetInterval(100);
  // Moves the slider ten times a second. The position can be used as it is because
  // ResetLessonMedia sets the slider's maximum to the recording's length.
  TimerMedia->SetOnTimer([this](TPersistent*) { Quietly([&] { scrSound->SetPosition(Media->Position()); }); });
}

void TPFuncsFrm::FormCreate() {
  // Zero stands for no exercise: record numbers start at 1, so the first task always loads its
  // pages.
  LoadedExercise = 0;
  for (TAdvPanel* panel : {panExerHolder, panGrammarDetail})
    panel->SetBounds(kExerciseArea.left, kExerciseArea.top, kExerciseArea.right - kExerciseArea.left,
                     kExerciseArea.bottom - kExerciseArea.top);
  for (TExerciseHolder* holder : {ExerHolderContent, ExerHolderAnswer, ExerHolderListAndRead, ExerHolderVietnamese})
    holder->LoadRequest(0);
}

void TPFuncsFrm::FormClose(TCloseAction& action) {
  // The recording is stopped before the lists are cleared and the base class decides how the form
  // closes.
  StopLessonMedia();
  for (TRecordList* list : {&GrammarList, &TestingList, &TestingListenList, &GameWords, &WordFormList, &RelaxList})
    list->clear();
  for (TRecordList& list : LessonPartLists) list.clear();
  TPChildFrm::FormClose(action);
}

void TPFuncsFrm::Back() {
  Close();
  MainFrm->ShowLessonChooser();
}

// ----- the lesson and its sections -----

void TPFuncsFrm::LoadLesson(std::int32_t lesson) {
  // A table that does not open ends the call with lesson number, lists and tabs unchanged.
  TODFObj& lessons = *MainData->odfLess;
  lessons.SetActive(true);
  if (!lessons.Active()) return;
  LessonNo = lesson;
  // A number outside the table skips the reading, so the lists stay as they were; on a new form
  // they are empty and no tab appears.
  if (ValidRecord(*lessons.Table(), lesson)) {
    lessons.Table()->GotoRecord(lesson);
    ReadLessonRecord();
  }
  lessons.SetActive(false);
  // Created after the record is read, since it is given the word lists, and before a tab is
  // pressed, since ShowSection passes the choice on to it.
  Vocabulary = new TVocabularySection(this, GameWords, WordFormList);
  Vocabulary->OnStopMedia = [this](TPersistent*) { StopLessonMedia(); };
  // The loop below goes by the visibility set here. It presses the first visible tab in
  // SectionOrder and stops.
  UpdateSectionButtons();
  for (TDexButton* button : SectionOrder()) {
    if (!button->Visible()) continue;
    Press(button);
    break;
  }
}

// Expects the lesson table to be open and standing on the lesson's record; LoadLesson sees to
// both.
void TPFuncsFrm::ReadLessonRecord() {
  TODFFile& file = *MainData->odfLess->Table();
  const HGLOBAL sound = file.GetMemoData("SOUND");
  if (sound != 0) {
    // The sound layer keeps its own copy.
    KRPlaySound(sound, MainFrm->Handle());
    GlobalFree(sound);
  }
  TMainData& data = *MainData;
  // Each list is read against the table its numbers point into, so the record count of that table
  // is the limit and not that of the lesson table.
  GrammarList = ReadListField(file, "GRAMMAR", *data.odfGrammar);
  TestingList = ReadListField(file, "TESTING", *data.odfTesting);
  TestingListenList = ReadListField(file, "TESTINGLIS", *data.odfTestingListen);
  GameWords = ReadListField(file, "VOCABULARY", *data.odfVoc);
  WordFormList = ReadListField(file, "WORDFORM", *data.odfWordForm);
  // These names follow the order of LessonPartButtons: the list from FOCUS, the last one, belongs
  // to btnLanguageFocus.
  const char* partFields[kLessonParts] = {"STARTED", "LIST_READ", "SPEAK", "LISTEN", "READ", "WRITE", "FOCUS"};
  for (int i = 0; i < kLessonParts; ++i)
    LessonPartLists[std::size_t(i)] = ReadListField(file, partFields[i], *data.odfContent);
  RelaxList = ReadListField(file, "RELAX", *data.odfContent);
}

// A button is shown only when its list has entries, and the Lesson tab when at least one of its
// parts has. A lesson with only READ filled shows the tab and one part button.
void TPFuncsFrm::UpdateSectionButtons() {
  const auto parts = LessonPartButtons();
  bool anyPart = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    parts[i]->SetVisible(!LessonPartLists[i].empty());
    anyPart = anyPart || !LessonPartLists[i].empty();
  }
  btnLesson->SetVisible(anyPart);
  btnVocabulary->SetVisible(!GameWords.empty());
  btnGrammar->SetVisible(!GrammarList.empty());
  btnTesting->SetVisible(!TestingList.empty());
  btnRelax->SetVisible(!RelaxList.empty());
  btnTestingListen->SetVisible(!TestingListenList.empty());
  // Without a Vocabulary tab the Listening tab moves from x = 647 to that tab's place at 138.
  if (btnTestingListen->Visible() && !btnVocabulary->Visible()) btnTestingListen->SetLeft(btnVocabulary->Left());
}

void TPFuncsFrm::ShowSection(TDexButton* sender) {
  // Everything that shows tasks is hidden first. The steps below may open a task at once, which
  // shows these panels again, so hiding them later would undo that.
  for (TAdvPanel* panel : {panTaskButtons, panSound, panExerHolder, panExerButtons}) panel->SetVisible(false);
  StopLessonMedia();
  for (TDexButton* button : SectionOrder()) {
    button->SetDowned(button == sender);
    // The tab that is down is disabled, so a click cannot open the same section twice in a row.
    button->SetEnabled(!button->Downed());
  }
  panLesson->SetVisible(btnLesson->Downed());
  if (panLesson->Visible()) {
    // Opens the first part that has tasks; its handler goes on to the first task.
    for (TDexButton* part : LessonPartButtons()) {
      if (!part->Visible()) continue;
      Press(part);
      break;
    }
  }
  if (Vocabulary != nullptr) Vocabulary->ShowSection(btnVocabulary->Downed());
  const bool grammar = btnGrammar->Downed();
  // Set before the list is shown: selecting the first topic runs LoadGrammar, which may hide the
  // text button or replace the text with an exercise, and that result must stand.
  for (TControl* control : std::initializer_list<TControl*>{panListGrammar, panGrammarDetail, btnGrammarVanBan})
    control->SetVisible(grammar);
  if (grammar) ShowRecordList(panListGrammar, lstGrammar, true, &TPFuncsFrm::BuildGrammarList);
  // Called for both test lists whether or not they are chosen, because a list that is not down is
  // hidden by the call.
  ShowRecordList(panListTesting, lstTesting, btnTesting->Downed(), &TPFuncsFrm::BuildTestList);
  ShowRecordList(panListTestingListen, lstTestingListen, btnTestingListen->Downed(),
                 &TPFuncsFrm::BuildListeningTestList);
  // Goes by the panels and not by the tabs: a test list with one test hides its panel, and the
  // picture behind it then stays hidden too.
  ImgPanGrammar->SetVisible(grammar || panListTesting->Visible() || panListTestingListen->Visible());
  // Relax has no list of its own and goes straight to its tasks.
  if (btnRelax->Downed()) ShowTaskButtons(RelaxList, true);
  const auto sections = SectionOrder();
  // With a single section there is nothing to choose, so its tab disappears. It keeps its down
  // state, which ShowTaskButtons still asks for in the grammar section.
  if (std::count_if(sections.begin(), sections.end(), [](TDexButton* b) { return b->Visible(); }) == 1)
    sender->SetVisible(false);
}

// Shows the list panel when down, builds the list when it is empty and
// selects its first item, which opens it; a test list of one test needs no
// list and hides it again.
void TPFuncsFrm::ShowRecordList(TAdvPanel* panel, TUAdvListControl* list, bool down, void (TPFuncsFrm::*build)()) {
  panel->SetVisible(down);
  if (!down) return;
  // Clearing the selection makes the step to item 0 a change even when item 0 was chosen on the
  // last visit, so its record is opened again.
  list->SetItemIndex(-1);
  // A list is filled on the first visit and reused afterwards, as long as it has items.
  if (list->Count() == 0) (this->*build)();
  if (list->Count() > 0) list->SetItemIndex(0);
  // Hiding the panel does not undo the selection above, so the only test is already open. The
  // grammar list stays even with one topic.
  if (list != lstGrammar && list->Count() == 1) panel->SetVisible(false);
}

void TPFuncsFrm::ShowLessonPart(TDexButton* sender) {
  StopLessonMedia();
  const auto parts = LessonPartButtons();
  // Stays null when the sender is none of the part buttons, and then no tasks are shown.
  const TRecordList* tasks = nullptr;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    parts[i]->SetDowned(parts[i] == sender);
    parts[i]->SetEnabled(!parts[i]->Downed());
    if (parts[i] == sender) tasks = &LessonPartLists[i];
  }
  if (tasks != nullptr) ShowTaskButtons(*tasks, true);
}

// Fills a list with the titles of the numbered records. The record number is stored with each
// item, so skipped numbers do no harm: in a table of 100 records, 4, 900, 7 gives two items that
// open records 4 and 7.
void TPFuncsFrm::BuildTitleList(TODFObj* table, const TRecordList& numbers, TUAdvListControl* list) {
  table->SetActive(true);
  if (!table->Active()) return;
  list->SetItemIndex(-1);
  list->Clear();
  // Layout is held back while items are added and switched on again once the list is complete.
  list->SetAutoRelayout(false);
  TODFFile& file = *table->Table();
  for (const std::int32_t number : numbers) {
    if (!ValidRecord(file, number)) continue;
    file.GotoRecord(number);
    const char* title = file.FieldAsString("TITLE");
    std::u16string text;
    // A record without a title still gets an item, with empty text.
    EntityStrToWide(title != nullptr ? title : "", text);
    list->AddObject(text.c_str(), number);
  }
  list->SetAutoRelayout(true);
  table->SetActive(false);
}

void TPFuncsFrm::BuildGrammarList() {
  // Ten or more topics get the indent of 25 that the test lists have from the start; up to nine
  // keep 15.
  if (GrammarList.size() > 9) lstGrammar->SetIndent(25);
  BuildTitleList(MainData->odfGrammar, GrammarList, lstGrammar);
}

void TPFuncsFrm::BuildTestList() { BuildTitleList(MainData->odfTesting, TestingList, lstTesting); }

void TPFuncsFrm::BuildListeningTestList() {
  BuildTitleList(MainData->odfTestingListen, TestingListenList, lstTestingListen);
}

// Opens a grammar topic, which may have a text, practice tasks or both. The text comes first where
// there is one; otherwise the first practice task opens at once. A number outside the table leaves
// both empty and so clears the tasks.
void TPFuncsFrm::LoadGrammar(std::int32_t recNo) {
  TODFObj& grammar = *MainData->odfGrammar;
  grammar.SetActive(true);
  if (!grammar.Active()) return;
  HGLOBAL page = 0;
  TRecordList practice;
  if (ValidRecord(*grammar.Table(), recNo)) {
    grammar.Table()->GotoRecord(recNo);
    practice = ReadListField(*grammar.Table(), "PRACTICE", *MainData->odfContent);
    page = ReadRecordBlob(&grammar, "CONTENTS", recNo);
  }
  // Must be set before ShowTaskButtons, which looks at this button to decide whether a single task
  // needs its own button.
  btnGrammarVanBan->SetVisible(page != 0);
  if (page != 0) {
    // The first task is not opened here, because it would cover the text that is about to be
    // shown.
    ShowTaskButtons(practice, false);
    DibHotrackGrammar->LoadFromMemory(page);
    ShowGrammarText();
    // The block belongs to this method and is released once the text control has loaded it.
    GlobalFree(page);
  } else {
    ShowTaskButtons(practice, true);
  }
  grammar.SetActive(false);
}

// Opens the tasks of a test and the first of them. Both kinds of test share this, since they
// differ only in the table; a number outside it leaves the present tasks alone.
void TPFuncsFrm::LoadPractice(TODFObj* table, std::int32_t recNo) {
  table->SetActive(true);
  if (!table->Active()) return;
  if (ValidRecord(*table->Table(), recNo)) {
    table->Table()->GotoRecord(recNo);
    const TRecordList practice = ReadListField(*table->Table(), "PRACTICE", *MainData->odfContent);
    ShowTaskButtons(practice, true);
  }
  table->SetActive(false);
}

void TPFuncsFrm::LoadTest(std::int32_t recNo) { LoadPractice(MainData->odfTesting, recNo); }

void TPFuncsFrm::LoadListeningTest(std::int32_t recNo) { LoadPractice(MainData->odfTestingListen, recNo); }

// Swaps the exercise for the text and marks the text button as the current choice. The task button
// that was down is raised and enabled, so the same task can be opened again from the text.
void TPFuncsFrm::ShowGrammarText() {
  panGrammarDetail->SetVisible(true);
  panExerHolder->SetVisible(false);
  panExerButtons->SetVisible(false);
  btnGrammarVanBan->SetDowned(true);
  btnGrammarVanBan->SetEnabled(false);
  for (TDexButton* task : TaskButtons) {
    if (!task->Visible() || !task->Downed()) continue;
    task->SetDowned(false);
    task->SetEnabled(true);
  }
}

// ----- tasks and exercises -----

void TPFuncsFrm::ShowTaskButtons(const TRecordList& list, bool openFirst) {
  // An empty list hides the whole column, and the tags left on the buttons are not used.
  if (list.empty()) {
    panTaskButtons->SetVisible(false);
    return;
  }
  if (RecordCountOf(*MainData->odfContent) < 0) return;
  panTaskButtons->SetVisible(true);
  // One task needs no button, unless it stands beside a grammar text.
  const bool single = list.size() == 1 && !(btnGrammar->Downed() && btnGrammarVanBan->Visible());
  for (std::size_t i = 0; i < TaskButtons.size(); ++i) {
    TDexButton* task = TaskButtons[i];
    // The list {12, 15} gives the first two buttons the tags 12 and 15 and hides the rest. A list
    // longer than the row of buttons shows as many tasks as there are buttons.
    if (i >= list.size()) {
      task->SetVisible(false);
      continue;
    }
    task->SetTag(list[i]);
    task->SetVisible(!single);
    task->SetDowned(false);
    task->SetEnabled(true);
  }
  // This works for a single task too: its button is hidden, but the tag is set and the handler
  // runs.
  if (openFirst) Press(TaskButtons[0]);
}

void TPFuncsFrm::OpenTask(TDexButton* sender) {
  StopLessonMedia();
  // Leaving the grammar text raises its button, so that the user can return to it.
  if (btnGrammarVanBan->Visible() && btnGrammarVanBan->Downed()) {
    btnGrammarVanBan->SetDowned(false);
    btnGrammarVanBan->SetEnabled(true);
  }
  for (TDexButton* task : TaskButtons) {
    // Hidden buttons keep their state, so a single task opens without its button going down.
    if (!task->Visible()) continue;
    task->SetDowned(task == sender);
    task->SetEnabled(!task->Downed());
  }
  // Only a positive tag is a record number; a button without one changes the buttons but loads
  // nothing.
  if (sender->Tag() > 0) LoadExercise(sender->Tag());
}

// Shows one exercise record. The content table must stay open while the sound name and the pages
// are read, and is closed only then. The panels are hidden during the loading and shown once the
// new pages are in place.
void TPFuncsFrm::LoadExercise(std::int32_t recNo) {
  StopLessonMedia();
  TODFObj& content = *MainData->odfContent;
  content.SetActive(true);
  if (!content.Active()) return;
  panGrammarDetail->SetVisible(false);
  panExerHolder->SetVisible(false);
  panExerButtons->SetVisible(false);
  TODFFile& file = *content.Table();
  const bool valid = ValidRecord(file, recNo);
  if (valid) file.GotoRecord(recNo);
  // A record that is not there is no checkable exercise.
  ExerciseStyle = valid ? file.FieldAsSmallint("STYLE") : 0;
  LoadSound(file, valid);
  // Opening the same record again keeps the pages as the user left them, while the recording is
  // opened anew. The number is stored before LoadHolders, which reads the pages by it.
  if (recNo != LoadedExercise) {
    LoadedExercise = recNo;
    LoadHolders(valid);
  }
  content.SetActive(false);
  panExerHolder->SetVisible(true);
  panExerButtons->SetVisible(true);
}

// The recording is a file of the data folder's "Sound" folder; a record
// without one, or naming anything but a file there, shows no player.
void TPFuncsFrm::LoadSound(TODFFile& file, bool recordValid) {
  // Stays empty when the record is missing, has no sound name or ContentPath gives no path; each
  // of these counts as having no recording.
  std::optional<std::string> path;
  if (recordValid) {
    const char* name = file.FieldAsString("SOUND_NAME");
    if (name != nullptr && name[0] != '\0') path = ContentPath(MainData->MainPath->Path() + "Sound\\", name);
  }
  std::error_code error;
  // With the error argument, a path that cannot be examined gives false instead of an exception.
  const bool exists = path && std::filesystem::is_regular_file(*path, error);
  panSound->SetVisible(exists);
  Quietly([&] {
    // Without a recording the player is closed, so the one of the previous exercise does not
    // remain open behind the hidden panel.
    if (!exists) return Media->Close();
    Media->SetFileName(*path);
    Media->Open();
  });
  // Comes after Open, because it takes the slider's range from the length of the new recording.
  ResetLessonMedia();
}

// Every page of the exercise is loaded afresh; a record that is not there,
// or a page it lacks, leaves that holder empty.
void TPFuncsFrm::LoadHolders(bool recordValid) {
  // All eight buttons start hidden, and those whose page exists are shown below. The ones that
  // lead back appear only once such a page is opened.
  for (TDexButton* button :
       {btnNgheVaDoc, btnChiNghe, btnVietnamese, btnEnglish, btnAnswer, btnCheck, btnRedo, btnQuestion})
    button->SetVisible(false);
  ExerHolderContent->SetVisible(true);
  for (TExerciseHolder* holder : {ExerHolderAnswer, ExerHolderListAndRead, ExerHolderVietnamese})
    holder->SetVisible(false);
  const auto blob = [&](const char* field) {
    return recordValid ? ReadRecordBlob(MainData->odfContent, field, LoadedExercise) : HGLOBAL(0);
  };
  // The style decides whether the content is a form to fill in, which can be scored, or a picture
  // page to read. LoadExercise sets it before calling.
  const bool checkable = ExerciseStyle == kCheckableStyle;
  const HGLOBAL exercise = blob("CONTENT");
  // Checking needs both the right style and a content page.
  btnCheck->SetVisible(checkable && exercise != 0);
  ExerHolderContent->LoadContent(checkable ? EXH_KIND_DEXFILLING : EXH_KIND_PICTUREPAGE, exercise, 0);
  ExerHolderContent->Invalidate();
  const struct {
    const char* field;
    TExerciseHolder* holder;
    TDexButton* button;
  } pages[] = {
      {"ANSWER", ExerHolderAnswer, btnAnswer},
      {"LIST_READ", ExerHolderListAndRead, btnNgheVaDoc},
      {"VIETNAMESE", ExerHolderVietnamese, btnVietnamese},
  };
  for (const auto& page : pages) {
    // A missing page gives 0, which hides its button and is still handed to the holder, so the
    // page of the last exercise does not stay there.
    const HGLOBAL block = blob(page.field);
    page.button->SetVisible(block != 0);
    page.holder->LoadContent(EXH_KIND_PICTUREPAGE, block, 0);
  }
}

// Hides the pages and returns each pair of buttons to its resting state. With the translation
// open, btnEnglish is visible, so it is hidden and btnVietnamese comes back.
void TPFuncsFrm::HideExercisePages() {
  for (TExerciseHolder* holder : {ExerHolderContent, ExerHolderAnswer, ExerHolderListAndRead, ExerHolderVietnamese})
    holder->SetVisible(false);
  const std::pair<TDexButton*, TDexButton*> partners[] = {
      {btnChiNghe, btnNgheVaDoc}, {btnEnglish, btnVietnamese}, {btnQuestion, btnAnswer}};
  for (const auto& [back, show] : partners) {
    // A pair whose page is not open is left alone. This keeps the button of a page the exercise
    // lacks from appearing.
    if (!back->Visible()) continue;
    back->SetVisible(false);
    show->SetVisible(true);
  }
}

// The reset has to come first: it would hide the way-back button just shown. Going from the
// translation to the answer restores btnVietnamese, then shows the answer with btnQuestion in
// place of btnAnswer.
void TPFuncsFrm::ShowPage(TExerciseHolder* holder, TDexButton* hide, TDexButton* show) {
  HideExercisePages();
  holder->SetVisible(true);
  show->SetVisible(true);
  hide->SetVisible(false);
}

// Does nothing when the content is already in view, so the buttons keep their state; otherwise it
// leaves the open page the way ShowPage does.
void TPFuncsFrm::ShowExerciseHolder() {
  if (ExerHolderContent->Visible()) return;
  HideExercisePages();
  ExerHolderContent->SetVisible(true);
}

void TPFuncsFrm::AnswerExercise() {
  // A checkable exercise shows the solution within its own form, so that page is brought to the
  // front. Other exercises have a separate answer page with a button back to the question.
  if (ExerciseStyle == kCheckableStyle) {
    ShowExerciseHolder();
    ExerHolderContent->ShowAnswer();
  } else {
    ShowPage(ExerHolderAnswer, btnAnswer, btnQuestion);
  }
  btnAnswer->SetVisible(false);
}

// Scores what is filled in and changes the buttons around the result. Check is hidden before the
// dialog opens, since Answer uses the same place afterwards.
void TPFuncsFrm::CheckExercise() {
  ShowExerciseHolder();
  const double score = ExerHolderContent->Score();
  btnCheck->SetVisible(false);
  ShowScoreDialog(score);
  // The solution is offered only below 10: a score of 9.5 shows the button, while 10 leaves only
  // the button for another try.
  btnAnswer->SetVisible(score < 10);
  btnRedo->SetVisible(true);
}

void TPFuncsFrm::ShowScoreDialog(double score) {
  // The score is set before ShowModal, which returns only when the dialog is closed; the pointer
  // then frees it.
  const std::unique_ptr<TPMarkFrm> dialog(new TPMarkFrm(this));
  dialog->ShowScore(score);
  dialog->ShowModal();
}

// Restarts the form and returns to the buttons of an unchecked exercise: Check is offered, Answer
// and Redo are not.
void TPFuncsFrm::RedoExercise() {
  ShowExerciseHolder();
  ExerHolderContent->Restart();
  btnCheck->SetVisible(true);
  btnAnswer->SetVisible(false);
  btnRedo->SetVisible(false);
}

// ----- the recording -----

void TPFuncsFrm::PlayRecording() {
  btnPlay->SetVisible(false);
  btnPause->SetVisible(true);
  btnStop->SetEnabled(true);
  bool played = false;
  Quietly([&] {
    Media->Play();
    // Reached only when Play returns without an exception, so the music is not paused for a
    // recording that failed to start.
    played = true;
  });
  if (played) MainFrm->PauseMusic();
  TimerMedia->SetEnabled(true);
}

void TPFuncsFrm::PauseRecording() {
  // The slider stands still during a pause. Stop remains enabled, so the recording can also be
  // rewound from here.
  TimerMedia->SetEnabled(false);
  btnPlay->SetVisible(true);
  btnPause->SetVisible(false);
  btnStop->SetEnabled(true);
  Quietly([&] {
    if (Media->Mode() == mpPlaying) Media->Pause();
  });
  MainFrm->ResumeMusic();
}

void TPFuncsFrm::SeekRecording(int position) {
  Quietly([&] {
    // The mode is read before the position changes, because moving can end the playing. A
    // recording that was playing is started again from the new place; a paused or stopped one only
    // moves.
    const bool playing = Media->Mode() == mpPlaying;
    Media->SetPosition(position);
    if (!playing) return;
    Media->Play();
    MainFrm->PauseMusic();
  });
}

// Returns the player to the start: nothing playing, Play in place of Pause, Stop disabled and the
// slider at 0. It serves the Stop button, the end of a recording and a newly opened file.
void TPFuncsFrm::ResetLessonMedia() {
  Quietly([&] {
    if (Media->Mode() == mpPlaying) Media->Stop();
  });
  MainFrm->ResumeMusic();
  btnPlay->SetVisible(true);
  btnPause->SetVisible(false);
  btnStop->SetEnabled(false);
  Quietly([&] {
    Media->SetPosition(0);
    // The range is set before the slider moves to 0, so both fit the recording that is open now.
    scrSound->SetMax(Media->Length());
    scrSound->SetPosition(0);
  });
  TimerMedia->SetEnabled(false);
}

// Stops the sound when the user moves on, without touching the buttons or the slider;
// ResetLessonMedia does that when the next exercise loads its recording.
void TPFuncsFrm::StopLessonMedia() {
  Quietly([&] {
    // This return leaves only the lambda, so the music is told to resume even when no recording
    // was playing.
    if (Media->Mode() != mpPlaying) return;
    Media->Stop();
    TimerMedia->SetEnabled(false);
  });
  MainFrm->ResumeMusic();
}

// ----- painting -----

// Both pictures lie at the screen's top left.
void TPFuncsFrm::PaintScreenBackground(TPersistent* sender, TCanvas& canvas) {
  // Form and control are both passed on, since the part of the picture to draw depends on where
  // the control lies on the screen. A sender that is no control draws nothing.
  if (auto* control = dynamic_cast<TControl*>(sender))
    DrawPictureUnder(*backgroundPicture_->DEXBitmap(), *this, *control, canvas);
}

void TPFuncsFrm::PaintGrammarBackground(TPersistent* sender, TCanvas& canvas) {
  // Works like the method above with the grammar picture, so the list panels match ImgPanGrammar
  // behind them.
  if (auto* control = dynamic_cast<TControl*>(sender))
    DrawPictureUnder(*grammarPicture_->DEXBitmap(), *this, *control, canvas);
}

}  // namespace lessons
