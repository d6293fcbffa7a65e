#include "SceneBuild.h"

#include "ColorGradients.h"
#include "DeviceBitmaps.h"
#include "AnimateObj.h"
#include "DibObj.h"
#include "Gdi.h"
#include "GlobalMemory.h"
#include "SceneWriter.h"
#include "Text.h"
#include "TextEncodings.h"

namespace contentbuild {

namespace {

using namespace vxscene;

constexpr int kSceneWidth = 800;
constexpr int kSceneHeight = 520;
constexpr int kButtonWidth = 240;
constexpr int kButtonHeight = 64;
constexpr int kButtonFrames = 3;
constexpr std::size_t kMaxButtons = 12;

// A 24-bit drawing surface whose pictures become scene pictures.
class TCanvasDib {
 public:
  TCanvasDib(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    dc_ = CreateCompatibleDC(0);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    if (bitmap_ != 0) old_ = SelectObject(dc_, bitmap_);
    SetBkMode(dc_, TRANSPARENT);
  }
  ~TCanvasDib() {
    if (bitmap_ != 0) {
      SelectObject(dc_, old_);
      DeleteObject(bitmap_);
    }
    DeleteDC(dc_);
  }
  TCanvasDib(const TCanvasDib&) = delete;
  TCanvasDib& operator=(const TCanvasDib&) = delete;

  bool Valid() const { return bitmap_ != 0; }
  HDC Dc() const { return dc_; }

  void Box(const RECT& rect, COLORREF fill, COLORREF edge) {
    const HBRUSH brush = CreateSolidBrush(fill);
    const HPEN pen = CreatePen(PS_SOLID, 2, edge);
    const HGDIOBJ oldBrush = SelectObject(dc_, brush);
    const HGDIOBJ oldPen = SelectObject(dc_, pen);
    Rectangle(dc_, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
  void Text(const std::string& utf8, RECT rect, int height, bool bold, COLORREF color, UINT format) {
    const HFONT font = CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                   ANTIALIASED_QUALITY, 0, u"Arial");
    const HGDIOBJ old = SelectObject(dc_, font);
    SetTextColor(dc_, color);
    const std::u16string text = Utf8ToUtf16(utf8);
    DrawTextW(dc_, text.c_str(), int(text.size()), &rect, format | DT_NOPREFIX);
    SelectObject(dc_, old);
    DeleteObject(font);
  }
  // The picture as the scene stores it.
  writer::TBytes Dex() {
    SelectObject(dc_, old_);
    const HGLOBAL block = BitmapToDIB(dc_, bitmap_, 0);
    SelectObject(dc_, bitmap_);
    if (block == 0) return {};
    TDib24Bits picture;
    picture.SetHandle(block);
    return writer::DexOf(picture);
  }

 private:
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

writer::TBytes Backdrop() {
  TCanvasDib canvas(kSceneWidth, kSceneHeight);
  if (!canvas.Valid()) return {};
  VColorGradient(canvas.Dc(), RGB(28, 74, 140), RGB(120, 180, 230), 0, 0, kSceneWidth, kSceneHeight);
  canvas.Text("ENGLISH 9", {0, 24, kSceneWidth, 80}, 40, true, RGB(255, 255, 255), DT_CENTER | DT_SINGLELINE);
  canvas.Text("Chọn một bài học để bắt đầu", {0, 80, kSceneWidth, 110}, 18, false, RGB(255, 240, 180),
              DT_CENTER | DT_SINGLELINE);
  return canvas.Dex();
}

// Normal, hot and pressed cells side by side, each filling its cell (the
// buttons draw opaque).
writer::TBytes ButtonStrip(const TUnitButton& unit) {
  TCanvasDib canvas(kButtonWidth * kButtonFrames, kButtonHeight);
  if (!canvas.Valid()) return {};
  const COLORREF faces[kButtonFrames] = {RGB(250, 250, 240), RGB(255, 226, 130), RGB(230, 170, 60)};
  for (int frame = 0; frame < kButtonFrames; ++frame) {
    const int left = frame * kButtonWidth;
    const int shift = frame == 2 ? 2 : 0;
    canvas.Box({left + 1, 1, left + kButtonWidth, kButtonHeight}, faces[frame], RGB(20, 50, 110));
    canvas.Text(unit.Heading, {left + 14 + shift, 6 + shift, left + kButtonWidth, 30}, 18,
                true, RGB(180, 30, 30), DT_LEFT | DT_SINGLELINE);
    canvas.Text(unit.Title, {left + 14 + shift, 32 + shift, left + kButtonWidth - 8, 58}, 16, false,
                RGB(20, 40, 90), DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  return canvas.Dex();
}

writer::TObjectRecord Object(std::uint8_t type, std::uint16_t picture, const std::string& name, RECT place,
                             writer::TBytes data) {
  writer::TObjectRecord record;
  record.TypeCode = type;
  record.DibIndex = picture;
  record.Common.Name = name;
  record.Common.XPos = std::int16_t(place.left);
  record.Common.YPos = std::int16_t(place.top);
  record.Common.Width = std::int16_t(place.right - place.left);
  record.Common.Height = std::int16_t(place.bottom - place.top);
  record.Common.DrawMode = 0;  // opaque: the pictures fill their places
  record.ClassData = std::move(data);
  return record;
}

// Three columns, four rows below the title.
RECT ButtonPlace(std::size_t index) {
  const int left = 20 + int(index % 3) * 260;
  const int top = 130 + int(index / 3) * 90;
  return {left, top, left + kButtonWidth, top + kButtonHeight};
}

}  // namespace

bool BuildChooserScene(const std::vector<TUnitButton>& Units, const std::string& SceneFile) {
  if (Units.size() > kMaxButtons) return false;
  writer::TSceneDescription scene;
  scene.Width = scene.ViewWidth = kSceneWidth;
  scene.Height = scene.ViewHeight = kSceneHeight;
  scene.Objects.push_back(Object(SOT_BACKGROUND, 0xFFFF, "Back", {0, 0, kSceneWidth, kSceneHeight},
                                 writer::BackgroundData({RGB(28, 74, 140)}, SCENE_VERSION4)));
  scene.Pictures.push_back({Backdrop()});
  scene.Objects.push_back(Object(SOT_DIBDRAW, 0, "Backdrop", {0, 0, kSceneWidth, kSceneHeight},
                                 writer::PictureData({}, SCENE_VERSION4)));
  for (std::size_t i = 0; i < Units.size(); ++i) {
    scene.Pictures.push_back({ButtonStrip(Units[i])});
    writer::TButtonFields fields;
    fields.Frames = kButtonFrames;
    fields.Identifier = std::int16_t(Units[i].Number);
    scene.Objects.push_back(Object(SOT_BUTTON, std::uint16_t(i + 1), "Unit" + std::to_string(Units[i].Number),
                                   ButtonPlace(i), writer::ButtonData(fields, SCENE_VERSION4)));
  }
  for (const auto& picture : scene.Pictures)
    if (picture.Bytes.empty()) return false;
  return writer::WriteSceneFile(scene, SceneFile);
}

}  // namespace contentbuild
