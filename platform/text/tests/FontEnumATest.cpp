// The 8-bit font enumeration: the same faces per character set as the wide
// one, in 8-bit form, and the enumeration of all faces.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/text/FontEnumA.h"
#include "testsupport/platform/DibCanvas.h"

namespace {

// Keeps its own copies of the values, so nothing points into the callback's structures once it has
// returned.
struct Report {
  std::string Face;
  BYTE CharSet;
  DWORD Type;
  LONG Height;
};

// The data argument must be the address of a vector of Report. Returning nonzero keeps the
// enumeration going; 0 would end it after the first face.
int Collect(const LOGFONTA* lf, const TEXTMETRICA* tm, DWORD type, LPARAM data) {
  reinterpret_cast<std::vector<Report>*>(data)->push_back(
      {lf->lfFaceName, lf->lfCharSet, type, tm->tmHeight});
  return 1;
}

std::vector<Report> Faces(HDC dc, BYTE charSet, const char* face = "") {
  std::vector<Report> reports;
  LOGFONTA filter;
  filter.lfCharSet = charSet;
  std::strncpy(filter.lfFaceName, face, LF_FACESIZE - 1);
  // The callbacks run before this call returns, so handing them the address of a local vector
  // works.
  EnumFontFamiliesExA(dc, &filter, Collect, LPARAM(&reports), 0);
  return reports;
}

// Compares names exactly, case included, unlike the enumeration's own filter, which finds Arial
// under "arial".
bool Has(const std::vector<Report>& reports, const std::string& face) {
  for (const Report& report : reports)
    if (report.Face == face) return true;
  return false;
}

TEST(FontEnumA, ReportsEachFacePerCharacterSetWithItsTypeAndMetrics) {
  DibCanvas canvas(1, 1);
  const std::vector<Report> all = Faces(canvas.dc(), DEFAULT_CHARSET);
  EXPECT_TRUE(Has(all, "Arial"));
  EXPECT_FALSE(Has(all, "VX Test Fixed")) << "the test face is for the tests alone";
  // Naming the test face finds it, though the general list leaves it out.
  EXPECT_TRUE(Has(Faces(canvas.dc(), DEFAULT_CHARSET, "VX Test Fixed"), "VX Test Fixed"))
      << "found by its name";
  for (const Report& report : all) {
    EXPECT_EQ(report.Type, DWORD(TRUETYPE_FONTTYPE)) << report.Face;
    EXPECT_GT(report.Height, 0) << report.Face;
  }
  const std::vector<Report> symbol = Faces(canvas.dc(), SYMBOL_CHARSET);
  EXPECT_TRUE(Has(symbol, "Symbol"));
  EXPECT_FALSE(Has(symbol, "Arial"));
  for (const Report& report : symbol) EXPECT_EQ(report.CharSet, SYMBOL_CHARSET) << report.Face;
  // The default character set gives one report for a named face, not one per character set.
  EXPECT_EQ(Faces(canvas.dc(), DEFAULT_CHARSET, "arial").size(), 1u);
}

TEST(FontEnumA, EnumFontsReportsAllFacesOrTheOneNamed) {
  DibCanvas canvas(1, 1);
  std::vector<Report> reports;
  EnumFontsA(canvas.dc(), nullptr, Collect, LPARAM(&reports));
  EXPECT_EQ(reports.size(), Faces(canvas.dc(), DEFAULT_CHARSET).size());
  // Collect only appends, so old reports must go before the next count.
  reports.clear();
  EnumFontsA(canvas.dc(), "Times New Roman", Collect, LPARAM(&reports));
  // Stops the test here on a wrong count, since reading the first element of an empty vector is
  // undefined.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Face, "Times New Roman");
  EXPECT_EQ(EnumFontsA(canvas.dc(), nullptr, nullptr, 0), 0);
}

}  // namespace
