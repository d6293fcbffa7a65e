// Every mark of a capital a field holds is drawn inside the field: the
// Listen and read answer field, the Read page's multi-line answer box and
// the Language focus fields of the sample course's Unit 1, and the irregular
// verbs' search field, each at the size and in the face the program gives
// it. Each letter's ink in the field is the ink of the letter drawn alone
// in the field's font, whose installed family holds every one of these
// letters itself (platform/text's glyph tests), so the word keeps one face.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/drawing/Selection.h"
#include "lessons/app/lesson/LessonScreen.h"
#include "lessons/app/tests/MainWindowFixture.h"
#include "lessons/exercises/fields/ExerciseEdit.h"
#include "lessons/exercises/fields/ExerciseMultiline.h"
#include "lessons/exercises/picture/DexFilling.h"
#include "lessons/screens/LookupForms.h"
#include "platform/base/TextCodec.h"
#include "platform/text/Text.h"
#include "testsupport/platform/DibCanvas.h"

namespace lessons {
namespace {

// Rows of ink ('#') and no ink ('.'), cut to the rows and columns that hold
// ink.
using Ink = std::vector<std::string>;

Ink Cut(const std::vector<std::vector<bool>>& inked) {
  int top = -1, bottom = -1, left = -1, right = -1;
  for (int y = 0; y < int(inked.size()); ++y)
    for (int x = 0; x < int(inked[std::size_t(y)].size()); ++x) {
      if (!inked[std::size_t(y)][std::size_t(x)]) continue;
      if (top < 0) top = y;
      bottom = y;
      left = left < 0 ? x : std::min(left, x);
      right = std::max(right, x);
    }
  Ink ink;
  for (int y = top; top >= 0 && y <= bottom; ++y) {
    std::string row;
    for (int x = left; x <= right; ++x) row += inked[std::size_t(y)][std::size_t(x)] ? '#' : '.';
    ink.push_back(row);
  }
  return ink;
}

// A letter drawn alone, nothing cut, in a font.
Ink AloneInk(HFONT font, const std::u16string& letter) {
  constexpr int kSide = 120;
  DibCanvas canvas(kSide, kSide);
  const TSelection selected(canvas.dc(), font);
  SetBkMode(canvas.dc(), TRANSPARENT);
  SetTextColor(canvas.dc(), RGB(0, 0, 0));
  TextOutW(canvas.dc(), 30, 30, letter.c_str(), int(letter.size()));
  std::vector<std::vector<bool>> inked(kSide, std::vector<bool>(kSide));
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) inked[std::size_t(y)][std::size_t(x)] = canvas.At(x, y) != 0xFFFFFF;
  return Cut(inked);
}

// What a top-level window shows of a field, row by row.
std::vector<std::vector<std::uint32_t>> Shown(TWinControl& window, TWinControl& field) {
  Application->ProcessMessages();
  const Surface& shown = *vxheadless::WindowPixels(window.Handle());
  const POINT origin = window.ScreenToClient(field.ClientToScreen({0, 0}));
  std::vector<std::vector<std::uint32_t>> rows;
  for (int y = 0; y < field.ClientHeight(); ++y) {
    rows.emplace_back();
    for (int x = 0; x < field.ClientWidth(); ++x)
      rows.back().push_back(shown.pixels[std::size_t((origin.y + y) * shown.width + origin.x + x)]);
  }
  return rows;
}

// A field as the pupil sees it, the window that shows it, and how it is
// given a text.
struct SeenField {
  TWinControl* window = nullptr;
  TWinControl* field = nullptr;
  HFONT font = 0;
  std::function<void(const std::u16string&)> show;
};

// The ink a field gains when it shows a letter: the pixels that change
// from the empty field.
Ink FieldInk(const SeenField& seen, const std::u16string& letter) {
  seen.show(u"");
  const auto empty = Shown(*seen.window, *seen.field);
  seen.show(letter);
  const auto full = Shown(*seen.window, *seen.field);
  std::vector<std::vector<bool>> inked;
  for (std::size_t y = 0; y < empty.size(); ++y) {
    inked.emplace_back();
    for (std::size_t x = 0; x < empty[y].size(); ++x) inked.back().push_back(empty[y][x] != full[y][x]);
  }
  return Cut(inked);
}

std::string Rows(const Ink& ink) {
  std::string text;
  for (const std::string& row : ink) text += row + "\n";
  return text;
}

class FieldMarksTest : public testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Start();
    MainFrm->OpenUnit(1);
    Pump();
    screen = static_cast<TPFuncsFrm*>(MainFrm->CurrentChild);
  }

  // The `nth` field of type T of an exercise of the course, not focused.
  template <class T>
  T& ExerciseField(std::int32_t record, int nth) {
    screen->LoadExercise(record);
    Pump();
    auto* exercise = dynamic_cast<TDexFilling*>(screen->Exercise->ExerHolderContent->Exercise());
    EXPECT_NE(exercise, nullptr);
    std::vector<T*> fields;
    for (const auto& item : exercise->Items())
      if (auto* field = dynamic_cast<T*>(item->Control)) fields.push_back(field);
    EXPECT_GT(int(fields.size()), nth);
    T& field = *fields.at(std::size_t(nth));
    EXPECT_FALSE(field.Focused()) << "a caret would change the field's pixels";
    return field;
  }

  SeenField WideField(std::int32_t record, int nth) {
    TExerciseEdit& edit = ExerciseField<TExerciseEdit>(record, nth);
    return {MainFrm, &edit, edit.Font()->Handle(),
            [&edit](const std::u16string& text) { edit.SetTextW(text.c_str()); }};
  }

  // An 8-bit field is given the letter through its own code, which must
  // hold it.
  static std::function<void(const std::u16string&)> EightBitShow(TCustomEdit& edit) {
    return [&edit](const std::u16string& text) {
      edit.SetText(edit.TextCodec().Narrow(text));
      ASSERT_EQ(edit.TextCodec().Widen(edit.Text()), text) << "the field's code holds the letter";
    };
  }

  SeenField MultilineField(std::int32_t record, int nth) {
    TExerciseMultiline& memo = ExerciseField<TExerciseMultiline>(record, nth);
    return {MainFrm, &memo, memo.Font()->Handle(), EightBitShow(memo)};
  }

  SeenField SearchField() {
    TForm* form = MakeIrrVerbForm(MainFrm, lookup);
    lookup = form;
    form->Show();
    Pump();
    auto& dialog = static_cast<TLookupForm&>(*form);
    dialog.VerbList->SetFocus();
    Pump();
    return {form, dialog.edVerb, dialog.edVerb->Font()->Handle(), EightBitShow(*dialog.edVerb)};
  }

  TPFuncsFrm* screen = nullptr;
  TForm* lookup = nullptr;
};

// "Listen and read" (record 2) asks in one 25-pixel field, "Read" (record 5)
// in 82-pixel boxes, "Language focus" (record 7) in 23-pixel fields, all in
// the lesson face at 14 points; the search field is 18 pixels of bold
// "Arial", whose Western code page holds no Vietnamese capital, as the
// Vietnamese font code of the box holds no "Ë".
TEST_F(FieldMarksTest, EveryMarkOfEachCapitalIsDrawnWholeInsideTheField) {
  const std::u16string everyLetter = u"ẾỀỂỄẶỚỪỶÉÈÊË";
  const struct {
    const char* name;
    std::function<SeenField()> field;
    std::u16string letters;
  } cases[] = {
      {"answer field", [this] { return WideField(2, 0); }, everyLetter},
      {"multi-line box", [this] { return MultilineField(5, 1); }, u"ẾỀỂỄẶỚỪỶÉÈÊ"},
      {"Language focus field", [this] { return WideField(7, 1); }, everyLetter},
      {"search field", [this] { return SearchField(); }, u"ÉÈÊË"},
  };
  for (const auto& c : cases) {
    const SeenField seen = c.field();
    ASSERT_NE(seen.field, nullptr) << c.name;
    for (const char16_t letter : c.letters) {
      const std::u16string text(1, letter);
      SCOPED_TRACE(::testing::Message() << c.name << ", U+" << std::hex << int(letter));
      const Ink alone = AloneInk(seen.font, text);
      const Ink inField = FieldInk(seen, text);
      ASSERT_FALSE(alone.empty());
      EXPECT_EQ(inField, alone) << "in the field:\n" << Rows(inField) << "alone:\n" << Rows(alone);
    }
  }
}

}  // namespace
}  // namespace lessons
