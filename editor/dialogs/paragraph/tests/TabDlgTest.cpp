// The tabs dialog: setting, replacing and clearing stops in either unit,
// and the caller's stops changed only on OK.
#include <gtest/gtest.h>

#include "editor/dialogs/paragraph/TabDlg.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/forms/Application.h"
#include "testsupport/editor/DialogRun.h"

namespace vxedit {
namespace {

// Helpers that work the form as a user would, through its controls, and read back what its list
// shows.
class TabDlgTest : public DialogTest {
 protected:
  // The position is read in the form's current unit. The alignment and leader have to be chosen
  // before SetClick, which takes all three together.
  void Set(TTabDlg& form, const char* position, int alignment = 0, int leader = 0) {
    form.edPosition->SetText(position);
    form.grpAlign->SetItemIndex(alignment);
    form.grpLeader->SetItemIndex(leader);
    form.SetClick();
  }
  static std::vector<std::string> Listed(TTabDlg& form) {
    std::vector<std::string> listed;
    for (int i = 0; i < form.lstTabs->Items()->Count(); ++i)
      listed.push_back(form.lstTabs->Items()->Strings(i));
    return listed;
  }
};

TEST_F(TabDlgTest, ACentimetreIsStoredInInchesAndListedInTheUnit) {
  TTabDlg form(nullptr);
  TTabStops tabs;
  SetDefaultTabStops(tabs);
  form.Attach(tabs, kUnitCm);
  EXPECT_TRUE(form.unitButtons.Cm->Checked());
  Set(form, "1");
  // 1 cm is 1 / 2.54 = 0.3937 inch. The user's stop takes the first slot, ahead of the defaults,
  // and has Default at 0.
  EXPECT_NEAR(tabs[0].Position, 1 / 2.54, 1e-9);
  EXPECT_EQ(tabs[0].Default, 0);
  EXPECT_EQ(Listed(form), std::vector<std::string>{"1.000"});
  // A stop that was set empties the edit, ready for the next position.
  EXPECT_EQ(form.edPosition->Text(), "");
  // The list is written anew in the other unit: the same stop, 0.3937 inch, now reads 0.394.
  form.unitButtons.Inch->SetChecked(true);
  EXPECT_EQ(Listed(form), std::vector<std::string>{"0.394"});
  EXPECT_EQ(form.Units(), kUnitInch);
}

TEST_F(TabDlgTest, AStopAtAListedPositionTakesTheNewAlignmentAndLeader) {
  TTabDlg form(nullptr);
  TTabStops tabs;
  SetDefaultTabStops(tabs);
  form.Attach(tabs, kUnitInch);
  Set(form, "2", 0, 0);
  Set(form, "1", 1, 0);
  // Position 2 is in the list already, so this changes that stop and adds no third one. The stops
  // are kept in order of position, which puts 2 in slot 1 although it was set first.
  Set(form, "2", 2, 3);
  EXPECT_EQ(Listed(form), (std::vector<std::string>{"1.000", "2.000"}));
  EXPECT_EQ(tabs[1].Alignment, 2);
  EXPECT_EQ(tabs[1].Leader, 3);
  // Moving the selection is followed by ListClick, which loads the row's position, alignment and
  // leader into the controls.
  form.lstTabs->SetItemIndex(0);
  form.ListClick();
  EXPECT_DOUBLE_EQ(double(form.edPosition->GetValue()), 1.0);
  EXPECT_EQ(form.grpAlign->ItemIndex(), 1);
  EXPECT_EQ(form.grpLeader->ItemIndex(), 0);
}

TEST_F(TabDlgTest, ClearingAndIgnoredEntries) {
  TTabDlg form(nullptr);
  TTabStops tabs;
  SetDefaultTabStops(tabs);
  // A copy taken before the form changes anything, to compare with once the only user stop is
  // cleared.
  TTabStops defaults = tabs;
  form.Attach(tabs, kUnitInch);
  // A position must be greater than zero. A refused one stays in the edit, where an accepted one
  // is wiped.
  for (const char* ignored : {"0", "-1"}) {
    Set(form, ignored);
    EXPECT_EQ(UserTabStopCount(tabs), 0) << ignored;
    EXPECT_EQ(form.edPosition->Text(), ignored);
  }
  // Without a selection "Xóa" does nothing.
  Set(form, "1.5");
  form.ClearClick();
  EXPECT_EQ(UserTabStopCount(tabs), 1);
  form.lstTabs->SetItemIndex(0);
  form.ClearClick();
  EXPECT_TRUE(Listed(form).empty());
  // Clearing the last user stop has to bring back the whole default row, including the slot the
  // stop had taken.
  for (std::size_t i = 0; i < tabs.size(); ++i) EXPECT_EQ(tabs[i].Position, defaults[i].Position) << i;
  Set(form, "1");
  Set(form, "3");
  form.ClearAllClick();
  EXPECT_TRUE(Listed(form).empty());
  EXPECT_EQ(UserTabStopCount(tabs), 0);
}

TEST_F(TabDlgTest, TheCallersStopsChangeOnlyOnOkAndTheUnitIsReportedEitherWay) {
  for (const TModalResult answer : {mrCancel, mrOk}) {
    TTabStops tabs;
    SetDefaultTabStops(tabs);
    BYTE units = kUnitInch;
    WhileOpen<TTabDlg>([answer](TTabDlg& form) {
      form.edPosition->SetText("1.25");
      form.SetClick();
      // Changed after the stop was set, so the stop keeps its 1.25 inch; the unit is handed back
      // on Cancel as well.
      form.unitButtons.Cm->SetChecked(true);
      (answer == mrOk ? form.cmdOK : form.cmdCancel)->Click();
    });
    EXPECT_EQ(FormatTabsDialog(tabs, units), answer == mrOk);
    EXPECT_EQ(units, kUnitCm);
    EXPECT_EQ(UserTabStopCount(tabs), answer == mrOk ? 1 : 0);
  }
}

// Enter in the position edit presses OK: a position typed there is set as
// well, as the author expects from the edit they are in; one set already
// with "Đặt" or an edit left as it opened adds nothing.
TEST_F(TabDlgTest, EnterSetsAPositionTypedButNotYetSet) {
  // 2.54 typed in centimetres is stored as 1.0 inch. In the third case the stop is set with the
  // button before Enter, and must not be there twice. The last types nothing and expects no stop.
  const struct {
    const char16_t* typed;
    bool setFirst;
    BYTE units;
    std::vector<double> stops;
  } cases[] = {{u"1.5", false, kUnitInch, {1.5}},
               {u"2.54", false, kUnitCm, {1.0}},
               {u"1.5", true, kUnitInch, {1.5}},
               {u"", false, kUnitInch, {}}};
  for (const auto& c : cases) {
    TTabStops tabs;
    SetDefaultTabStops(tabs);
    BYTE units = c.units;
    WhileOpen<TTabDlg>([&c](TTabDlg& form) {
      form.edPosition->SetFocus();
      // Selecting the whole text makes the typed characters replace whatever the edit opened with.
      form.edPosition->SelectAll();
      vxheadless::TypeCharacters(c.typed);
      if (c.setFirst) form.cmdSet->Click();
      vxheadless::PressKey(VK_RETURN);
      // Lets the application handle the key while the form is still open. Nothing else in this
      // callback closes the dialog.
      Application->ProcessMessages();
    });
    ASSERT_TRUE(FormatTabsDialog(tabs, units));
    std::vector<double> stops;
    // The array also holds default stops, so only those with Default at 0 count as the user's.
    for (const TTabStop& stop : tabs)
      if (stop.Default == 0) stops.push_back(stop.Position);
    // Asserted, not just expected, because the loop below indexes both lists by this size.
    ASSERT_EQ(stops.size(), c.stops.size()) << "case " << &c - cases;
    for (std::size_t i = 0; i < stops.size(); ++i) EXPECT_NEAR(stops[i], c.stops[i], 1e-9);
  }
}

TEST_F(TabDlgTest, ThreeStopsLookRight) {
  TTabDlg form(nullptr);
  TTabStops tabs;
  SetDefaultTabStops(tabs);
  form.Attach(tabs, kUnitInch);
  Set(form, "0.5");
  Set(form, "2.75", 1, 1);
  Set(form, "4", 2, 2);
  form.lstTabs->SetItemIndex(1);
  form.ListClick();
  ExpectLooksLikeReference(form, "tabs-dialog");
}

}  // namespace
}  // namespace vxedit
