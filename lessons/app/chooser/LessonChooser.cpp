#include "lessons/app/chooser/LessonChooser.h"

#include <charconv>
#include <cstring>

#include "lessons/app/shell/MainForm.h"
#include "lessons/data/MainData.h"
#include "platform/base/TextEncodings.h"
#include "tabledb/files/ODFFile.h"

namespace lessons {

namespace {

constexpr std::int32_t kNumberedUnits = 10;

// The unit number of the UNIT field: 0 when empty or not a number.
int UnitNumber(const char* text) {
  if (text == nullptr) return 0;
  int value = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  return error == std::errc() && stop == end ? value : 0;
}

}  // namespace

std::string EnglishCaption(std::int32_t record, int unit, const std::string& title) {
  if (record > kNumberedUnits) return title;
  return "UNIT " + std::to_string(unit) + ":  " + title;
}

std::u16string VietnameseCaption(std::int32_t record, int unit, const std::u16string& title) {
  if (record > kNumberedUnits) return title;
  return u"Bài " + Utf8ToUtf16(std::to_string(unit)) + u":  " + title;
}

TPLessFrm::TPLessFrm(TComponent* owner) : TPChildFrm(owner) {
  Background = new vxhosts::TDibanWindow(this);
  Background->SetParent(this);
  Background->SetBounds(0, 0, 800, 520);
  Background->OnButtonEvent = [this](TPersistent*, std::int16_t id) { BackgroundButtonEvent(id); };
  OnClose = [this](TPersistent*, TCloseAction& action) { FormClose(action); };
}

void TPLessFrm::StartLessonScene() {
  Background->HandleNeeded();
  Background->SetRunning(false);
  Background->LoadScene(DataFolder + "Lesson.dad");
  Background->Redraw();
  Background->SetRunning(true);
}

void TPLessFrm::BackgroundButtonEvent(std::int16_t buttonId) {
  TODFObj& lessons = *MainData->odfLess;
  lessons.SetActive(true);
  if (!lessons.Active()) return;
  TODFFile& file = *lessons.Table();
  if (buttonId < 1 || buttonId > file.RecordCount()) return;
  file.GotoRecord(buttonId);
  const int unit = UnitNumber(file.FieldAsString("UNIT"));
  const char* title = file.FieldAsString("TITLE");
  MainFrm->lblUnitName->SetCaption(EnglishCaption(buttonId, unit, title != nullptr ? title : ""));
  MainFrm->lblUnitName->SetVisible(true);
  MainFrm->lblUnitVietmames->SetContent(
      VietnameseCaption(buttonId, unit, file.FieldAsWideString("VIETNAMESE")));
  MainFrm->lblUnitVietmames->SetVisible(true);
  lessons.SetActive(false);
  Close();
  MainFrm->ShowLessonScreen(buttonId);
}

void TPLessFrm::FormClose(TCloseAction& action) {
  Background->SetRunning(false);
  TPChildFrm::FormClose(action);
}

}  // namespace lessons
