// Turned, shadowed and outlined labels and the wide label's lines.
#include "controls/labels/AdvLabel.h"
#include "controls/labels/LabelW.h"
#include "platform/text/Text.h"
#include "platform/vcl/forms/Forms.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// Records every piece of text drawn, with its point and colour.
struct Recorded {
  int x, y;
  COLORREF color;
  std::u16string text;
};

// Captures what a label draws. The label's own DoDrawText does the layout and hands each piece to
// OutText, which is overridden here to store the piece. Being a template, it serves both TAdvLabel
// and TLabelW.
template <class Base>
class Recording final : public Base {
 public:
  using Base::Base;
  // Mutable because OutText is const and still has to append here.
  mutable std::vector<Recorded> drawn;
  // Runs one drawing pass on a borrowed screen DC. The list is cleared first, so indices and
  // counts in the tests refer to the latest pass.
  void Draw() {
    drawn.clear();
    this->Canvas()->SetHandle(GetDC(0));
    RECT rect = this->ClientRect();
    this->DoDrawText(rect, this->TextFlags());
    // The handle is read back before SetHandle(0) detaches it, since ReleaseDC still needs it.
    HDC dc = this->Canvas()->Handle();
    this->Canvas()->SetHandle(0);
    ReleaseDC(0, dc);
  }
  // Returns the number of characters in each line, not the lines themselves. The label's font has
  // to be selected first, because the breaking measures text with whatever font the DC holds.
  std::vector<int> Break(const std::u16string& text, int limit) {
    HDC dc = GetDC(0);
    const HGDIOBJ old = SelectObject(dc, this->Font()->Handle());
    std::vector<int> lines = this->BreakLines(dc, text, limit);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return lines;
  }
  void OutText(HDC dc, int x, int y, const std::u16string& text, int start, int count) const override {
    // The colour is taken from the DC at the moment of the call, which is how the tests tell
    // shadow, outline and text apart.
    drawn.push_back({x, y, GetTextColor(dc), text.substr(std::size_t(start), std::size_t(count))});
  }
  int Width(const std::u16string& text) {
    HDC dc = GetDC(0);
    const HGDIOBJ old = SelectObject(dc, this->Font()->Handle());
    const int width = this->TextWidth(dc, text, 0, int(text.size()));
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return width;
  }
};

class LabelsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ShowForm();
  }
  template <class T>
  T* Add(int width, int height) {
    auto label = Place<T>(form.get(), 10, 10, width, height);
    // With automatic sizing off, the label keeps the width and height the test gave it.
    label->SetAutoSize(false);
    return label;
  }
  // The extent of "A" in the form's font.
  SIZE Cell() const {
    SIZE size{};
    HDC dc = GetDC(0);
    const HGDIOBJ old = SelectObject(dc, form->Font()->Handle());
    GetTextExtentPoint32W(dc, u"A", 1, &size);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return size;
  }
  int CharWidth() const { return Cell().cx; }
  int LineHeight() const { return Cell().cy; }
};

// Six characters fit on a line, so the 14-character caption breaks into "aaaa ", "bbbb " and
// "cccc". The size across the text is therefore three line heights plus 2.
TEST_F(LabelsTest, AutoSizeCountsTheBrokenLinesAcrossTheText) {
  const int w = CharWidth();
  auto label = Add<TAdvLabel>(w * 6, 20);
  label->SetCaption("aaaa bbbb cccc");
  label->SetAngle(lbo90d);
  // At 90 degrees the text runs along the height, so w * 6 is the line limit here and the width of
  // 30 is what automatic sizing replaces.
  label->SetBounds(10, 10, 30, w * 6);
  label->SetAutoSize(true);
  EXPECT_EQ(label->Width(), 2 + 3 * LineHeight());
  EXPECT_EQ(label->Height(), w * 6);
  label->SetAngle(lboNormal);
  label->SetBounds(10, 10, w * 6, 5);
  EXPECT_EQ(label->Height(), 2 + 3 * LineHeight());
}

TEST_F(LabelsTest, ShadowOffsetsAndSettersThatIgnoreZero) {
  auto label = Add<TAdvLabel>(100, 20);
  // Zero is ignored, so the offset keeps its starting value of 1.
  label->SetShadowX(0);
  EXPECT_EQ(label->ShadowX(), 1);
  label->SetShadowX(2);
  label->SetShadowY(2);
  EXPECT_EQ(label->ShadowY(), 2);
}

TEST_F(LabelsTest, ShadowThenOutlineInItsOrderThenTextAtEachAngle) {
  Recording<TAdvLabel> label(form.get());
  label.SetAutoSize(false);
  label.SetBounds(0, 0, 60, 40);
  label.SetCaption("Hi");
  label.SetShadow(true);
  label.SetShadowX(2);
  label.SetShadowY(2);
  label.SetOutline(true);
  label.Font()->SetColor(clNavy);
  label.Draw();
  // One shadow piece comes first, then eight outline pieces around the text point (the four
  // diagonals before the four sides), and the text itself last at 1,1. That makes ten pieces, and
  // a changed order would let the outline cover the text.
  const std::vector<POINT> expected{{4, 4}, {0, 0}, {2, 2}, {0, 2}, {2, 0},
                                    {1, 0}, {1, 2}, {2, 1}, {0, 1}, {1, 1}};
  ASSERT_EQ(label.drawn.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(label.drawn[i].x, expected[i].x) << i;
    EXPECT_EQ(label.drawn[i].y, expected[i].y) << i;
    EXPECT_EQ(label.drawn[i].text, u"Hi");
  }
  EXPECT_EQ(label.drawn[0].color, 0u);
  EXPECT_EQ(label.drawn[1].color, 0xFFFFFFu);
  EXPECT_EQ(label.drawn.back().color, COLORREF(clNavy));
  label.SetShadow(false);
  label.SetOutline(false);
  // The starting point lies at the corner where the turned text begins. In a label of 60 by 40
  // that gives 1 or 40 - 1 = 39 down, and 1 or 60 - 1 = 59 across.
  struct Case {
    TLabelAngle angle;
    POINT start;
  } cases[] = {{lboNormal, {1, 1}}, {lbo90d, {1, 39}}, {lbo180d, {59, 39}}, {lbo270d, {59, 1}}};
  for (const Case& c : cases) {
    label.SetAngle(c.angle);
    label.Draw();
    ASSERT_EQ(label.drawn.size(), 1u);
    EXPECT_EQ(label.drawn[0].x, c.start.x) << c.angle;
    EXPECT_EQ(label.drawn[0].y, c.start.y) << c.angle;
  }
  // A disabled label draws its text twice: first a copy moved one pixel to the right, then the
  // text in the button shadow colour.
  label.SetEnabled(false);
  label.SetAngle(lboNormal);
  label.Draw();
  ASSERT_EQ(label.drawn.size(), 2u);
  EXPECT_EQ(label.drawn[0].x, 2);
  EXPECT_EQ(label.drawn[1].color, ColorToRGB(clBtnShadow));
}

TEST_F(LabelsTest, BreakingKeepsEveryCharacterOnce) {
  const int w = CharWidth();
  Recording<TAdvLabel> advanced(form.get());
  // The counts of a case add up to the text's length, because the space at a break stays with the
  // line before it: "aa bb cc" gives 6 + 2 = 8. A word wider than the limit is kept whole, so ten
  // w and their space make a line of 11.
  struct Case {
    std::u16string text;
    int limit;
    std::vector<int> lines;
  } cases[] = {{u"aa bb", 10 * w, {5}},
               {u"aa bb cc", 6 * w, {6, 2}},
               {u"a wwwwwwwwww b", 4 * w, {2, 11, 1}},
               {u"wwwwwwwwww b", 4 * w, {11, 1}}};
  for (const Case& c : cases) EXPECT_EQ(advanced.Break(c.text, c.limit), c.lines) << int(c.text.size());
  Recording<TLabelW> wide(form.get());
  // The wide label also breaks at line ends and counts their characters in the line they close:
  // "AB\r\nCD" gives 4 + 2.
  struct WideCase {
    std::u16string text;
    int limit;
    std::vector<int> lines;
  } wideCases[] = {{u"AB\r\nCD", 3 * w, {4, 2}},
                   {u"AB\nCD", 3 * w, {3, 2}},
                   {u"aa bb cc", 6 * w, {6, 2}},
                   {u"a wwwwwwwwww b", 4 * w, {2, 11, 1}}};
  for (const WideCase& c : wideCases) EXPECT_EQ(wide.Break(c.text, c.limit), c.lines) << int(c.text.size());
}

TEST_F(LabelsTest, WideLabelDrawsTwoLinesWithoutControlCharacters) {
  const int w = CharWidth();
  for (const std::u16string& content : {std::u16string(u"AB\r\nCD"), std::u16string(u"AB\nCD")}) {
    Recording<TLabelW> label(form.get());
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 3 * w, 40);
    label.SetWordWrap(true);
    label.SetContent(content);
    // Breaking counts the line-end characters, but the drawn pieces must come out without them.
    label.Draw();
    ASSERT_EQ(label.drawn.size(), 2u);
    EXPECT_EQ(label.drawn[0].text, u"AB");
    EXPECT_EQ(label.drawn[1].text, u"CD");
    EXPECT_GT(label.drawn[1].y, label.drawn[0].y);
    EXPECT_EQ(label.drawn[1].x, label.drawn[0].x);
  }
}

}  // namespace
