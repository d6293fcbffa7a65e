/*
 * Runs the lesson screen by passing record numbers from panel to panel. ShowLesson stores the
 * lists and opens a section, ShowSection shows what belongs to the tab that is down, and a chosen
 * title goes to LoadGrammar or LoadPractice, which turn its PRACTICE list into task buttons. A
 * task button leads through OpenTask to LoadExercise. Grammar text and exercise share one area, so
 * showing either hides the other. The grammar, test and content tables are opened for a read and
 * closed after it, so whatever is needed from a record must be taken before the closing call.
 */
#include "lessons/app/lesson/LessonScreen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "lessons/app/lesson/ButtonGroups.h"
#include "lessons/app/shell/MainForm.h"
#include "lessons/data/MainData.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/FileNames.h"
#include "tabledb/files/ODFFile.h"

namespace lessons {

namespace {

// The recording is a file of the data folder's "Sound" folder; a record
// without one, or naming anything but a file there, has none.
std::optional<std::string> RecordingPath(TODFFile& content) {
  const char* name = content.FieldAsString("SOUND_NAME");
  if (name == nullptr || name[0] == '\0') return std::nullopt;
  return ContentPath(MainData->MainPath->Path() + "Sound\\", name);
}

}  // namespace

TPFuncsFrm::TPFuncsFrm(TComponent* owner) : TPChildFrm(owner), build_(*this) {
  SetName("PFuncsFrm");
  // The scroll bars attach to windows: the screen lives in its owner's from the start.
  if (auto* window = dynamic_cast<TWinControl*>(owner)) SetParent(window);
  SetBounds(0, 0, 800, 520);
  Font()->SetName(kScreenFace);
  Font()->SetHeight(-kScreenFontHeight);
  imgBkg = build_.Picture(this, "imgBkg", build_.Background());
  imgBkg->SetAlign(alClient);
  ImgPanGrammar = build_.Picture(this, "ImgPanGrammar", build_.GrammarBackground());
  ImgPanGrammar->SetBounds(0, 0, 188, 520);
  ImgPanGrammar->SetVisible(false);
  Sections = std::make_unique<TSectionTabs>(
      build_, [this](TDexButton* sender) { ShowSection(sender); },
      [this](TDexButton* sender) { ShowLessonPart(sender); });
  Tasks = std::make_unique<TTaskButtons>(build_, [this](TDexButton* sender) { OpenTask(sender); });
  BuildTitleLists();
  Grammar = std::make_unique<TGrammarPage>(build_, [this] { ShowGrammarText(); });
  // The callback looks up Recording when it runs, so the bar may be made on the next line but must
  // exist before the pane first calls back.
  Exercise = std::make_unique<TExercisePane>(build_, [this] { Recording->ResetLessonMedia(); });
  Recording = std::make_unique<TRecordingBar>(build_);
  OnClose = [this](TPersistent*, TCloseAction& action) { FormClose(action); };
}

TPFuncsFrm::~TPFuncsFrm() = default;

void TPFuncsFrm::BuildTitleLists() {
  GrammarTitles = std::make_unique<TTitleList>(
      build_, TTitleList::TNames{"panListGrammar", "lstGrammar", "scListGram"}, kGrammarTitleIndent, true,
      [this](std::int32_t record) { LoadGrammar(record); });
  TestTitles = std::make_unique<TTitleList>(
      build_, TTitleList::TNames{"panListTesting", "lstTesting", "scListTesting"}, kTestTitleIndent, false,
      [this](std::int32_t record) { LoadPractice(*MainData->odfTesting, record); });
  ListeningTestTitles = std::make_unique<TTitleList>(
      build_, TTitleList::TNames{"panListTestingListen", "lstTestingListen", "scListTestingListen"},
      kTestTitleIndent, false,
      [this](std::int32_t record) { LoadPractice(*MainData->odfTestingListen, record); });
}

void TPFuncsFrm::FormClose(TCloseAction& action) {
  // The recording is stopped before the base class handles the close, which also lets the
  // program's music resume.
  Recording->StopLessonMedia();
  Lists = {};
  TPChildFrm::FormClose(action);
}

void TPFuncsFrm::Back() {
  Close();
  MainFrm->ShowLessonChooser();
}

// ----- the lesson and its sections -----

void TPFuncsFrm::ShowLesson(std::int32_t lesson, TLessonLists lists) {
  LessonNo = lesson;
  Lists = std::move(lists);
  // The argument `lists` has been moved from by now, so the word lists must come from the member.
  Vocabulary = new TVocabularySection(this, Lists.GameWords, Lists.WordForms);
  Vocabulary->OnStopMedia = [this](TPersistent*) { Recording->StopLessonMedia(); };
  Sections->ShowFor(Lists);
  // Comes last because ShowSection reads Lists and Vocabulary, which must belong to the new lesson
  // by then.
  Sections->OpenFirst();
}

void TPFuncsFrm::ShowSection(TDexButton* sender) {
  Tasks->Hide();
  Recording->Hide();
  Exercise->SetVisible(false);
  Recording->StopLessonMedia();
  // Must come before the tests below, which ask the tabs which one is down; the steps above have
  // already cleared what the previous section left on the screen.
  Sections->Select(sender);
  // Null until ShowLesson has made the section.
  if (Vocabulary != nullptr) Vocabulary->ShowSection(Sections->btnVocabulary->Downed());
  const bool grammar = Sections->btnGrammar->Downed();
  Grammar->SetVisible(grammar);
  GrammarTitles->Show(grammar, *MainData->odfGrammar, Lists.Grammar);
  TestTitles->Show(Sections->btnTesting->Downed(), *MainData->odfTesting, Lists.Testing);
  ListeningTestTitles->Show(Sections->btnTestingListen->Downed(), *MainData->odfTestingListen,
                            Lists.TestingListen);
  // The side picture lies behind the title lists, so it shows for the grammar section and for
  // either kind of test, and for no other section.
  ImgPanGrammar->SetVisible(grammar || TestTitles->Panel->Visible() || ListeningTestTitles->Panel->Visible());
  // Relax has no title list to choose from, so its tasks come up at once with the first one open.
  if (Sections->btnRelax->Downed()) ShowTaskButtons(Lists.Relax, true);
  Sections->HideLone(sender);
}

void TPFuncsFrm::ShowLessonPart(TDexButton* sender) {
  Recording->StopLessonMedia();
  const auto parts = Sections->Parts();
  DownOnly(parts, sender);
  const auto part = std::find(parts.begin(), parts.end(), sender);
  // A button's place among the part buttons is the index of its list: the third button gives
  // Parts[2], which was read from the field "SPEAK". A sender that is not a part button opens
  // nothing.
  if (part != parts.end()) ShowTaskButtons(Lists.Parts[std::size_t(part - parts.begin())], true);
}

void TPFuncsFrm::LoadGrammar(std::int32_t recNo) {
  TODFObj& grammar = *MainData->odfGrammar;
  grammar.SetActive(true);
  if (!grammar.Active()) return;
  HGLOBAL page = 0;
  TRecordList practice;
  if (ValidRecord(*grammar.Table(), recNo)) {
    // ReadListField reads the current record, so the table must be moved first.
    grammar.Table()->GotoRecord(recNo);
    practice = ReadListField(*grammar.Table(), "PRACTICE", *MainData->odfContent);
    page = MainFrm->ReadBlobOrReport(grammar, "CONTENTS", recNo);
  }
  // Must be set before ShowTaskButtons, which asks HasText whether a lone task needs a button
  // beside the text. An invalid record leaves page at 0 and counts as having no text.
  Grammar->SetHasText(page != 0);
  if (page != 0) {
    // With a text to show, the first task is not opened, as its exercise would take the text's
    // place; without one, the first task opens at once.
    ShowTaskButtons(practice, false);
    Grammar->Load(page);
    ShowGrammarText();
    // The block is freed here, so the grammar page must not need it after Load returns.
    GlobalFree(page);
  } else {
    ShowTaskButtons(practice, true);
  }
  grammar.SetActive(false);
}

// Serves both test tables. A record number outside the table leaves the task buttons as they are,
// and the table is closed either way.
void TPFuncsFrm::LoadPractice(TODFObj& table, std::int32_t recNo) {
  table.SetActive(true);
  if (!table.Active()) return;
  if (ValidRecord(*table.Table(), recNo)) {
    table.Table()->GotoRecord(recNo);
    const TRecordList practice = ReadListField(*table.Table(), "PRACTICE", *MainData->odfContent);
    ShowTaskButtons(practice, true);
  }
  table.SetActive(false);
}

// The counterpart of OpenTask: the text takes the shared area and the task buttons are released,
// where OpenTask releases the grammar button and selects a task.
void TPFuncsFrm::ShowGrammarText() {
  Grammar->Show();
  Exercise->SetVisible(false);
  Tasks->Release();
}

// ----- tasks and exercises -----

void TPFuncsFrm::ShowTaskButtons(const TRecordList& list, bool openFirst) {
  if (list.empty()) return Tasks->Hide();
  // When the content table cannot be opened, the task buttons stay as they were.
  if (RecordCountOf(*MainData->odfContent) < 0) return;
  // One task needs no button, unless it stands beside a grammar text.
  Tasks->Show(list, Sections->btnGrammar->Downed() && Grammar->HasText());
  if (openFirst) Tasks->OpenFirst();
}

void TPFuncsFrm::OpenTask(TDexButton* sender) {
  Recording->StopLessonMedia();
  Grammar->Release();
  Tasks->Select(sender);
  // The tag is the content record number; zero or less selects the button but loads nothing.
  if (sender->Tag() > 0) LoadExercise(sender->Tag());
}

void TPFuncsFrm::LoadExercise(std::int32_t recNo) {
  Recording->StopLessonMedia();
  TODFObj& content = *MainData->odfContent;
  content.SetActive(true);
  if (!content.Active()) return;
  Grammar->Hide();
  Exercise->SetVisible(false);
  TODFFile& file = *content.Table();
  const bool valid = ValidRecord(file, recNo);
  if (valid) file.GotoRecord(recNo);
  // The path must be read while the table is open and on the record. An invalid record passes no
  // path, which hides the recording bar.
  Recording->Load(valid ? RecordingPath(file) : std::nullopt);
  // Opening the same record again keeps the pages already in the pane and reloads just the
  // recording.
  if (recNo != LoadedExercise) {
    LoadedExercise = recNo;
    // A record that is not there is no checkable exercise, and every page
    // of it is empty.
    const std::int16_t style = valid ? file.FieldAsSmallint("STYLE") : 0;
    // The callback captures locals by reference and reads the open table, so the pane must be done
    // with it before Load returns.
    Exercise->Load(style, [&](const char* field) {
      return valid ? MainFrm->ReadBlobOrReport(content, field, recNo) : HGLOBAL(0);
    });
  }
  content.SetActive(false);
  Exercise->SetVisible(true);
}

}  // namespace lessons
