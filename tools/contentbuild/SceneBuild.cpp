/*
 * Draws the pictures of three kinds of scene and describes the objects that show them, then hands
 * the description to the scene writer. A scene keeps its pictures in one list, and its objects
 * name them by position there, so the order in which pictures are added matters. A drawing that
 * fails yields empty bytes instead of an error; the builders look for such bytes before they
 * write, so no file is started with a missing picture.
 */
#include "tools/contentbuild/SceneBuild.h"

#include <array>

#include "graphics/device/ColorGradients.h"
#include "graphics/device/DeviceBitmaps.h"
#include "graphics/dib/DibObj.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/TextEncodings.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Text.h"
#include "scenes/core/AnimateObj.h"
#include "scenes/files/SceneWriter.h"
#include "tools/drawing/DrawSurface.h"

namespace contentbuild {

namespace {

using namespace vxscene;

constexpr int kSceneWidth = 800;
constexpr int kSceneHeight = 520;
constexpr int kButtonWidth = 240;
constexpr int kButtonHeight = 64;
constexpr int kButtonFrames = 3;
// ButtonPlace lays out three columns and four rows; a thirteenth button would start at 490 and end
// at 554, below the scene's height of 520.
constexpr std::size_t kMaxButtons = 12;

// A drawing surface whose pictures become scene pictures.
class TCanvasDib final : public TDrawSurface {
 public:
  using TDrawSurface::TDrawSurface;

  // Callers start the box one pixel inside the cell to leave room for the thick edge, which would
  // otherwise spill into the neighbouring cell of a strip.
  void Box(const RECT& rect, COLORREF fill, COLORREF edge) {
    const TFillAndEdge tools(Dc(), fill, edge, 2);
    Rectangle(Dc(), rect.left, rect.top, rect.right, rect.bottom);
  }
  void Text(const std::string& utf8, RECT rect, int height, bool bold, COLORREF color, UINT format) {
    DrawArialText(Dc(), rect, Utf8ToUtf16(utf8), height, bold, color, format);
  }
  // The picture as the scene stores it.
  writer::TBytes Dex() {
    // Empty bytes stand for a picture that could not be made; the scene builders test for them
    // before writing.
    const HGLOBAL block = PackedDib();
    if (block == 0) return {};
    TDib24Bits picture;
    picture.SetHandle(block);
    return writer::DexOf(picture);
  }
};

// The chooser's own backdrop, with fixed size and words; the overload with parameters further down
// serves the other scenes.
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
  // One bitmap of 720 x 64 holds the three cells, and frame n starts at column n * 240.
  TCanvasDib canvas(kButtonWidth * kButtonFrames, kButtonHeight);
  if (!canvas.Valid()) return {};
  const COLORREF faces[kButtonFrames] = {RGB(250, 250, 240), RGB(255, 226, 130), RGB(230, 170, 60)};
  for (int frame = 0; frame < kButtonFrames; ++frame) {
    const int left = frame * kButtonWidth;
    // Only the pressed cell moves its words, two pixels right and down, so that the button seems
    // to sink under the mouse.
    const int shift = frame == 2 ? 2 : 0;
    canvas.Box({left + 1, 1, left + kButtonWidth, kButtonHeight}, faces[frame], RGB(20, 50, 110));
    canvas.Text(unit.Heading, {left + 14 + shift, 6 + shift, left + kButtonWidth, 30}, 18, true,
                RGB(180, 30, 30), DT_LEFT | DT_SINGLELINE);
    // The title ends 8 pixels before the cell does, and one too long for that width is cut with an
    // ellipsis instead of running into the next cell.
    canvas.Text(unit.Title, {left + 14 + shift, 32 + shift, left + kButtonWidth - 8, 58}, 16, false,
                RGB(20, 40, 90), DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  return canvas.Dex();
}

// Fills the fields that every object has in common; what belongs to one type comes ready made in
// `data`. Callers pass 0xFFFF as the picture of an object that has none.
writer::TObjectRecord Object(std::uint8_t type, std::uint16_t picture, const std::string& name, RECT place,
                             writer::TBytes data) {
  writer::TObjectRecord record;
  record.TypeCode = type;
  record.DibIndex = picture;
  record.Common.Name = name;
  // The record holds 16-bit numbers, so places must stay within 32767; the casts would silently
  // wrap a larger one. Right and bottom become a width and a height.
  record.Common.XPos = std::int16_t(place.left);
  record.Common.YPos = std::int16_t(place.top);
  record.Common.Width = std::int16_t(place.right - place.left);
  record.Common.Height = std::int16_t(place.bottom - place.top);
  record.Common.DrawMode = 0;  // opaque: the pictures fill their places
  record.ClassData = std::move(data);
  return record;
}

// A button's normal, hot and pressed cells with its caption.
writer::TBytes CaptionButtonStrip(const std::string& caption, int width, int height, COLORREF face) {
  // The same layout as ButtonStrip, but the cell size is the caller's: 180 x 48 gives a bitmap of
  // 540 x 48.
  TCanvasDib canvas(width * kButtonFrames, height);
  if (!canvas.Valid()) return {};
  for (int frame = 0; frame < kButtonFrames; ++frame) {
    const int left = frame * width;
    const int shift = frame == 2 ? 2 : 0;
    // The hot and pressed faces derive from the normal one, by +30 and -30, so a caller chooses a
    // single colour.
    const COLORREF fill = frame == 0   ? face
                          : frame == 1 ? ChangeColorLight(face, 30)
                                       : ChangeColorLight(face, -30);
    canvas.Box({left + 1, 1, left + width, height}, fill, RGB(20, 50, 110));
    // The whole text box is shifted, not just its left and top, because a centred caption would
    // otherwise move by only half the shift.
    canvas.Text(caption, {left + shift, shift, left + width + shift, height + shift}, 18, true,
                RGB(255, 255, 255), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  return canvas.Dex();
}

// A titled gradient; the program's dark text shows through `panel` onto a
// light card.
writer::TBytes Backdrop(int width, int height, COLORREF top, COLORREF bottom, const std::string& title,
                        const std::string& line, int titleHeight, const RECT& panel = {}) {
  TCanvasDib canvas(width, height);
  if (!canvas.Valid()) return {};
  VColorGradient(canvas.Dc(), top, bottom, 0, 0, width, height);
  // The default panel is all zeros, so its right is not beyond its left and no card is drawn.
  if (panel.right > panel.left) canvas.Box(panel, RGB(252, 250, 238), RGB(20, 50, 110));
  canvas.Text(title, {0, 10, width, 10 + titleHeight + 8}, titleHeight, true, RGB(255, 255, 255),
              DT_CENTER | DT_SINGLELINE);
  canvas.Text(line, {0, 18 + titleHeight, width, 18 + titleHeight * 2}, titleHeight * 2 / 3, false,
              RGB(255, 240, 180), DT_CENTER | DT_SINGLELINE);
  return canvas.Dex();
}

// Refuses the scene before the writer is called, so a failed drawing leaves a file already at that
// path untouched.
bool WriteWhenDrawn(const writer::TSceneDescription& scene, const std::string& file) {
  for (const auto& picture : scene.Pictures)
    if (picture.Bytes.empty()) return false;
  return writer::WriteSceneFile(scene, file);
}

// Three columns, four rows below the title.
RECT ButtonPlace(std::size_t index) {
  // The index runs along the rows: 4 is column 1 of row 1, at 280, 220. The last place, 11, covers
  // 540 to 780 and 400 to 464, inside the 800 x 520 scene.
  const int left = 20 + int(index % 3) * 260;
  const int top = 130 + int(index / 3) * 90;
  return {left, top, left + kButtonWidth, top + kButtonHeight};
}

}  // namespace

bool BuildChooserScene(const std::vector<TUnitButton>& Units, const std::string& SceneFile) {
  // Too many units are refused before anything is drawn; an empty list is accepted and gives a
  // scene with no buttons.
  if (Units.size() > kMaxButtons) return false;
  writer::TSceneDescription scene;
  scene.Width = scene.ViewWidth = kSceneWidth;
  scene.Height = scene.ViewHeight = kSceneHeight;
  scene.Objects.push_back(Object(SOT_BACKGROUND, 0xFFFF, "Back", {0, 0, kSceneWidth, kSceneHeight},
                                 writer::BackgroundData({RGB(28, 74, 140)}, SCENE_VERSION4)));
  // The backdrop must be the first picture: its object names index 0, and the buttons below count
  // on from it.
  scene.Pictures.push_back({Backdrop()});
  scene.Objects.push_back(Object(SOT_DIBDRAW, 0, "Backdrop", {0, 0, kSceneWidth, kSceneHeight},
                                 writer::PictureData({}, SCENE_VERSION4)));
  for (std::size_t i = 0; i < Units.size(); ++i) {
    // With the backdrop at 0, the picture of unit i stands at i + 1: the third unit (i = 2) uses
    // picture 3. One picture must be added in each pass to keep this true.
    scene.Pictures.push_back({ButtonStrip(Units[i])});
    writer::TButtonFields fields;
    fields.Frames = kButtonFrames;
    // The identifier is the unit's own number, not its position, so reordering the list moves the
    // buttons without changing what they stand for.
    fields.Identifier = std::int16_t(Units[i].Number);
    scene.Objects.push_back(Object(SOT_BUTTON, std::uint16_t(i + 1), "Unit" + std::to_string(Units[i].Number),
                                   ButtonPlace(i), writer::ButtonData(fields, SCENE_VERSION4)));
  }
  for (const auto& picture : scene.Pictures)
    if (picture.Bytes.empty()) return false;
  return writer::WriteSceneFile(scene, SceneFile);
}

bool BuildWordGameScene(int Game, const std::string& SceneFile) {
  constexpr int kWidth = 555, kHeight = 410;
  // Any number other than 1 gets the second game. The games differ only in title and colours;
  // objects, places and events are the same.
  const bool first = Game == 1;
  writer::TSceneDescription scene;
  scene.Width = scene.ViewWidth = kWidth;
  scene.Height = scene.ViewHeight = kHeight;
  // Used twice, for the light card painted into the backdrop and for the host object above it, so
  // that the two cover the same area: 40 to 515 across and 110 to 260 down.
  constexpr RECT kMeaning{40, 110, 40 + 475, 110 + 150};
  scene.Pictures.push_back({Backdrop(
      kWidth, kHeight, first ? RGB(30, 110, 70) : RGB(120, 60, 140),
      first ? RGB(150, 210, 140) : RGB(230, 170, 210), first ? "Trò chơi 1: Đoán từ" : "Trò chơi 2: Nhớ từ",
      "Đọc nghĩa của từ, nói từ tiếng Anh rồi bấm Từ tiếp theo", 26, kMeaning)});
  scene.Objects.push_back(
      Object(SOT_DIBDRAW, 0, "Backdrop", {0, 0, kWidth, kHeight}, writer::PictureData({}, SCENE_VERSION4)));
  // The host object has no picture of its own, hence 0xFFFF; the card behind it is part of the
  // backdrop.
  writer::TObjectRecord meaning =
      Object(SOT_EXTERNAL, 0xFFFF, "Meaning", kMeaning, writer::ExternalData(1000));
  scene.Objects.push_back(meaning);
  const struct {
    const char* Name;
    const char* Caption;
    int Event;
    int Left;
  } buttons[] = {{"HideMeaning", "Ẩn nghĩa", 13, 60}, {"NextWord", "Từ tiếp theo", 1, 315}};
  for (const auto& button : buttons) {
    // The picture is added before its object is made, because the object takes the index of the
    // last picture: 1 for HideMeaning and 2 for NextWord.
    scene.Pictures.push_back(
        {CaptionButtonStrip(button.Caption, 180, 48, first ? RGB(40, 120, 200) : RGB(200, 90, 40))});
    writer::TButtonFields fields;
    fields.Frames = kButtonFrames;
    writer::TObjectRecord record =
        Object(SOT_BUTTON, std::uint16_t(scene.Pictures.size() - 1), button.Name,
               {button.Left, 320, button.Left + 180, 320 + 48}, writer::ButtonData(fields, SCENE_VERSION4));
    // The click runs a command text built from the name and the event, such as "RaiseEvent
    // HideMeaning 13, 0". The identifier keeps its default, so name and event are what tell the
    // two buttons apart.
    record.Common.Events = {{std::uint8_t(SEV_CLICK), std::string("RaiseEvent ") + button.Name + " " +
                                                          std::to_string(button.Event) + ", 0"}};
    scene.Objects.push_back(record);
  }
  return WriteWhenDrawn(scene, SceneFile);
}

bool BuildThanksScene(const std::string& SceneFile) {
  constexpr int kWidth = 630, kHeight = 78;
  constexpr int kBadgeWidth = 150, kBadgeHeight = 30;
  writer::TSceneDescription scene;
  scene.Width = scene.ViewWidth = kWidth;
  scene.Height = scene.ViewHeight = kHeight;
  // The second line is left empty: it would begin at 38 and run into the row of the badge, which
  // starts at 42.
  scene.Pictures.push_back({Backdrop(kWidth, kHeight, RGB(28, 74, 140), RGB(120, 180, 230),
                                     "Cảm ơn các em đã học cùng Velmorax 9!", "", 20)});
  scene.Objects.push_back(
      Object(SOT_DIBDRAW, 0, "Backdrop", {0, 0, kWidth, kHeight}, writer::PictureData({}, SCENE_VERSION4)));
  TCanvasDib badge(kBadgeWidth, kBadgeHeight);
  if (!badge.Valid()) return false;
  // The badge is a single picture, not a strip of cells, and becomes picture 1 after the backdrop.
  badge.Box({1, 1, kBadgeWidth, kBadgeHeight}, RGB(255, 226, 130), RGB(180, 110, 20));
  badge.Text("Chúc các em học tốt", {0, 0, kBadgeWidth, kBadgeHeight}, 14, true, RGB(150, 40, 20),
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  scene.Pictures.push_back({badge.Dex()});
  writer::TFloatFields drift;
  // The start repeats the place given to the object below, so change both together. With DY at 0
  // the badge stays in the rows 42 to 72 of the 78-pixel strip, and the region is the whole scene.
  drift.FromX = 0;
  drift.FromY = 42;
  drift.DX = 2;
  drift.DY = 0;
  drift.RegionRight = kWidth;
  drift.RegionBottom = kHeight;
  scene.Objects.push_back(Object(SOT_DIBFLOAT, 1, "Badge", {0, 42, kBadgeWidth, 42 + kBadgeHeight},
                                 writer::FloatData(drift, SCENE_VERSION4)));
  return WriteWhenDrawn(scene, SceneFile);
}

}  // namespace contentbuild
