// A document in the fixed-metric test face: at 15 points and 96 pixels an
// inch every character is 10 pixels wide, 20 high, 16 above the baseline.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/layout/LayoutObjects.h"
#include "editor/layout/LineLayout.h"
#include "editor/model/DocumentModel.h"
#include "platform/gdi/Gdi.h"
#include "platform/headless/Headless.h"

namespace vxedit {

// Objects of which one floats beside the lines and none stands in them.
class OneFloatingObject final : public TLayoutObjects {
 public:
  explicit OneFloatingObject(TFloatingBand band) : band_(band) {}
  TInlineSize InlineSize(BYTE) const override { return {}; }
  void DrawInline(HDC, BYTE, int, int, bool, int) const override {}
  std::vector<TFloatingBand> FloatingBands() const override { return {band_}; }

 private:
  TFloatingBand band_;
};

class LayoutFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    vxheadless::Install();
    TCharFormat format = doc_.Fonts.GetItem(0)->Format;
    format.SetFace("VX Test Fixed");
    format.Size = 15;
    doc_.Fonts.GetItem(0)->SetFormat(format);
    dc_ = CreateCompatibleDC(0);
  }
  void TearDown() override { DeleteDC(dc_); }

  void SetText(const std::u16string& text) {
    doc_.Buffer.Clear();
    doc_.Buffer.InsertText(text.c_str(), 0, 0, DWORD(text.size()));
  }
  // One line from `start` between the page limits.
  TLayoutFields Measure(LONG start, int pageLeft, int pageRight) {
    TLayoutFields f;
    f.PageLeft = pageLeft;
    f.PageRight = pageRight;
    layout_.PrepareLine(start, f);
    layout_.MeasureLine(dc_, start, f);
    return f;
  }

  TDocumentModel doc_;
  TLineLayout layout_{doc_};
  HDC dc_ = 0;
};

}  // namespace vxedit
