/*
 * Exercises each kind of object on its own, without an object list: what it stores, whether it
 * reads that back unchanged, how it sizes itself and what it paints. Records go through Record and
 * ReadBack, which fill the header before the data as loading requires. Painting is checked by
 * single pixels or colour counts on a memory canvas. Sounds run on a virtual audio device, and the
 * host tests install a message handler that answers for the host and is taken away again before
 * its captured locals go.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/objects/BitmapObjects.h"
#include "editor/objects/DrawingObject.h"
#include "editor/objects/EditorObjects.h"
#include "editor/objects/ExternalObject.h"
#include "editor/objects/ImageObjects.h"
#include "editor/objects/SoundObject.h"
#include "editor/objects/TextObjects.h"
#include "editor/objects/VideoObject.h"
#include "graphics/dib/DibObj.h"
#include "graphics/formats/DexImage.h"
#include "graphics/formats/JpegImage.h"
#include "platform/base/ByteOrder.h"
#include "platform/modules/Modules.h"
#include "platform/windows/resources/Bitmaps.h"
#include "testsupport/graphics/PackedDibBuilder.h"
#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/MetafileWriter.h"
#include "testsupport/platform/VirtualAudio.h"
#include "testsupport/platform/WaveSamples.h"
#include "testsupport/platform/WindowTestSupport.h"

namespace vxedit {
namespace {

// An uncompressed video file of one black frame: RIFF "AVI " with the
// main and stream headers, the frame's format and one "00db" chunk.
void WriteRawVideo(const std::string& path, LONG width, LONG height) {
  // Rows are padded to 4 bytes: a width of 64 takes 192 bytes, so 48 rows need 9216, and a width
  // of 5 would take 16 instead of 15.
  const DWORD frameBytes = DWORD((width * 3 + 3) / 4 * 4 * height);
  std::vector<BYTE> out;
  // RIFF numbers are stored lowest byte first.
  const auto u32 = [&](DWORD v) {
    for (int i = 0; i < 4; ++i) out.push_back(BYTE(v >> (8 * i)));
  };
  const auto u16 = [&](WORD v) {
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
  };
  const auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  // Sizes are patched once the chunk is written.
  std::vector<std::size_t> open;
  // Writes a size of zero and remembers its place on a stack, so chunks can nest. Only RIFF and
  // LIST carry a type after the size.
  const auto begin = [&](const char* id, const char* type) {
    tag(id);
    open.push_back(out.size());
    u32(0);
    if (type != nullptr) tag(type);
  };
  // A chunk's size counts what follows the size field, hence the 4 taken off. All chunks written
  // here have an even length, so no pad byte is needed.
  const auto end = [&] {
    const std::size_t at = open.back();
    open.pop_back();
    le::Put32(&out[at], DWORD(out.size() - at - 4));
  };
  begin("RIFF", "AVI ");
  begin("LIST", "hdrl");
  begin("avih", nullptr);
  // The main header: 100000 microseconds a frame is ten frames a second, which gives frameBytes *
  // 10 as the data rate. It announces one frame and one stream.
  for (const DWORD v : {DWORD(100000), frameBytes * 10, DWORD(0), DWORD(0x10), DWORD(1), DWORD(0), DWORD(1),
                        frameBytes, DWORD(width), DWORD(height), DWORD(0), DWORD(0), DWORD(0), DWORD(0)})
    u32(v);
  end();
  begin("LIST", "strl");
  begin("strh", nullptr);
  tag("vids");
  tag("DIB ");
  // Scale 1 and rate 10 repeat the ten frames a second of the main header, and the length is one
  // frame.
  for (const DWORD v : {DWORD(0), DWORD(0), DWORD(0), DWORD(1), DWORD(10), DWORD(0), DWORD(1), frameBytes,
                        DWORD(0xFFFFFFFF), DWORD(0)})
    u32(v);
  // The stream's frame rectangle, as four 16-bit values: left, top, right, bottom.
  u16(0);
  u16(0);
  u16(WORD(width));
  u16(WORD(height));
  end();
  begin("strf", nullptr);
  // The format is a 40-byte bitmap header with one plane, 24 bits a pixel and no compression.
  for (const DWORD v : {DWORD(40), DWORD(width), DWORD(height)}) u32(v);
  u16(1);
  u16(24);
  for (const DWORD v : {DWORD(0), frameBytes, DWORD(0), DWORD(0), DWORD(0), DWORD(0)}) u32(v);
  end();
  end();
  end();
  begin("LIST", "movi");
  begin("00db", nullptr);
  out.insert(out.end(), frameBytes, 0);
  end();
  end();
  end();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
}

// The stored record of an object.
std::vector<BYTE> Record(const TObjectItem& object) {
  std::vector<BYTE> record(object.GetStoredSize());
  object.WriteTo(record.data());
  return record;
}

// The object read back from its record as the object list reads it.
template <typename Kind>
std::unique_ptr<Kind> ReadBack(const TObjectItem& object, TObjectSettings& settings) {
  const std::vector<BYTE> record = Record(object);
  auto read = std::make_unique<Kind>(settings);
  // The header goes in first, because LoadData may depend on it: a drop cap picks its stored form
  // by the data size, and a linked picture asks the host by its name.
  read->Info = ReadObjectInfo(record.data());
  EXPECT_EQ(read->Info.DataSize, record.size() - kObjectInfoSize) << "the header's size is the data's";
  EXPECT_TRUE(read->LoadData({record.data() + kObjectInfoSize, record.size() - kObjectInfoSize}));
  return read;
}

TEST(ObjectKindsTest, StoredSizes) {
  TObjectSettings settings;
  TPictureObj picture(settings);
  EXPECT_EQ(picture.GetStoredSize(), 200u) << "empty";
  const std::vector<BYTE> dib = BuildPackedDib({.Width = 5, .Height = 3, .BitCount = 24});
  picture.SetBlock(ToBlock(dib));
  EXPECT_EQ(picture.GetStoredSize(), 200u + dib.size());
  EXPECT_EQ(picture.Info.Width, 5);
  picture.Info.Linked = 1;
  // The block is still held, but a linked picture is only its header on disk.
  EXPECT_EQ(picture.GetStoredSize(), 200u) << "linked";

  TCaptionObject caption(settings);
  // The 200 bytes of the header and 91 of the current drop cap form.
  EXPECT_EQ(caption.GetStoredSize(), 291u);
  TDrawingObj drawing(settings);
  EXPECT_EQ(drawing.GetStoredSize(), 221u);
  TVideoObject video(settings);
  EXPECT_EQ(video.GetStoredSize(), 200u);

  TTextObject box(settings);
  // 200 + 96 bytes of settings + 4 for the text length, which is written even when it is zero.
  EXPECT_EQ(box.GetStoredSize(), 300u) << "no text: n = 0";
  // The letter is U+1EA1, which no single byte could hold, so the text must travel as UTF-16. 200
  // characters give n = 2 × 200 + 4 = 404.
  const std::u16string text(200, u'ạ');
  TTextBoxData data;
  data.FillColor = 0x123456;
  data.Filled = 1;
  data.FrameStyle = 3;
  data.Alignment = 2;
  box.SetTextBox(data, text);
  EXPECT_EQ(box.GetStoredSize(), 300u + 404);
  const std::vector<BYTE> record = Record(box);
  EXPECT_EQ(le::Get32(&record[200 + 96]), 404u);
  const auto read = ReadBack<TTextObject>(box, settings);
  EXPECT_EQ(read->Text(), text);
  EXPECT_EQ(read->TextBox().FillColor, 0x123456u);
  EXPECT_EQ(read->TextBox().FrameStyle, 3);
  EXPECT_EQ(read->TextBox().Alignment, 2);
  EXPECT_EQ(Record(*read), record);
}

TEST(ObjectKindsTest, KindsReadBackWhatTheyStore) {
  TObjectSettings settings;
  TCaptionObject caption(settings);
  TCaptionData data;
  data.Character = u'Đ';
  data.Format.SetFace("Arial");
  data.Format.Size = 40;
  data.Background = 0x00FF00;
  data.Transparent = 0;
  caption.SetCaption(data);
  EXPECT_GT(caption.Info.Width, 10);
  const auto readCaption = ReadBack<TCaptionObject>(caption, settings);
  EXPECT_EQ(readCaption->Caption().Character, u'Đ');
  EXPECT_EQ(Record(*readCaption), Record(caption));

  TDrawingObj drawing(settings);
  // The drag went from (40, 30) back to (10, 5). The header gets the upright box, 30 wide with its
  // top at 5 and its left edge at 10 × 72 / 96 = 7.5 points, while the drawing data keeps the
  // negative sizes that tell the direction.
  drawing.Place(RECT{40, 30, 10, 5},
                TDrawingData{.Shape = SHAPE_ELLIPSE, .Width = -30, .Height = -25, .Filled = 1});
  EXPECT_EQ(drawing.Info.Width, 30);
  EXPECT_EQ(drawing.Info.Top, 5);
  EXPECT_EQ(drawing.Info.LeftDistance, 7.5);
  EXPECT_EQ(drawing.Info.InFlow, 0);
  const auto readDrawing = ReadBack<TDrawingObj>(drawing, settings);
  EXPECT_EQ(readDrawing->Drawing().Width, -30);
  EXPECT_EQ(Record(*readDrawing), Record(drawing));

  TMetaObject metafile(settings);
  // Three bytes that are no metafile are still stored and read back as they are.
  metafile.SetBytes({1, 2, 3});
  EXPECT_EQ(metafile.GetStoredSize(), 203u);
  EXPECT_EQ(Record(*ReadBack<TMetaObject>(metafile, settings)), Record(metafile));
}

TEST(ObjectKindsTest, DrawingAndTextBoxDataBytes) {
  TObjectSettings settings;
  TDrawingObj drawing(settings);
  drawing.SetDrawing({.Shape = SHAPE_ELLIPSE,
                      .Width = -30,
                      .Height = 25,
                      .LineWidth = 3,
                      .LineColor = 0x112233,
                      .FillColor = 0x445566,
                      .Outline = 1,
                      .Filled = 0});
  const std::vector<BYTE> record = Record(drawing);
  const std::vector<BYTE> drawingBytes(record.begin() + kObjectInfoSize, record.end());
  // Shape, width, height, line width, two colours and two flags: 1 + 4 + 4 + 2 + 4 + 4 + 1 + 1 =
  // 21 bytes. The width of -30 is E2 FF FF FF, and a colour has its red byte first.
  EXPECT_EQ(drawingBytes, (std::vector<BYTE>{2,    0xE2, 0xFF, 0xFF, 0xFF, 25,   0,    0, 0, 3, 0,
                                             0x33, 0x22, 0x11, 0,    0x66, 0x55, 0x44, 0, 1, 0}));

  TTextObject box(settings);
  // The frame style lies outside the presets on purpose: its two different bytes show that the
  // whole word is written, and in which order.
  box.SetTextBox({.Format = {},
                  .FillColor = 0x0A0B0C,
                  .Filled = 1,
                  .FrameStyle = 0x0107,
                  .FrameColor = 0x0D0E0F,
                  .Alignment = 3},
                 u"ạb");
  const std::vector<BYTE> boxRecord = Record(box);
  // The character format's 84 bytes are skipped. The text length is 2 × 2 + 4 = 8, so the two
  // letters are followed by four zero bytes.
  const std::vector<BYTE> tail(boxRecord.begin() + kObjectInfoSize + 84, boxRecord.end());
  EXPECT_EQ(tail,
            (std::vector<BYTE>{0x0C, 0x0B, 0x0A, 0, 1,    0x07, 0x01, 0x0F, 0x0E, 0x0D, 0, 3,  // 84 .. 95
                               8,    0,    0,    0, 0xA1, 0x1E, 'b',  0,    0,    0,    0, 0}));
}

TEST(ObjectKindsTest, AnOldDropCapHasAnEightBitCharacter) {
  TObjectSettings settings;
  std::vector<BYTE> old(90);
  old[0] = 0xC9;  // É
  std::memcpy(&old[1], "Arial", 5);
  // Behind the one-byte character the format starts at 1, with its size field 51 bytes in, and the
  // background follows at 1 + 84 = 85.
  le::Put16(&old[1 + 51], 30);
  le::Put32(&old[1 + 84], 0x0000FF);
  TCaptionObject caption(settings);
  // The data size in the header selects the older form, so it has to be set before LoadData.
  caption.Info.DataSize = 90;
  ASSERT_TRUE(caption.LoadData(old));
  EXPECT_EQ(caption.Caption().Character, u'É');
  EXPECT_EQ(caption.Caption().Background, 0x0000FFu);
  EXPECT_EQ(caption.GetStoredSize(), 291u) << "written in the current form";
  // The header still says 90 while only 40 bytes are given: the length of the span is checked as
  // well.
  EXPECT_FALSE(caption.LoadData(std::span<const BYTE>(old.data(), 40))) << "too short for either form";
}

TEST(ObjectKindsTest, TruncatedKindDataIsRefused) {
  TObjectSettings settings;
  const std::vector<BYTE> bytes(20);
  // One byte short of the 21 a drawing needs.
  EXPECT_FALSE(TDrawingObj(settings).LoadData(bytes));
  EXPECT_FALSE(TTextObject(settings).LoadData(bytes));
  // The settings and the length field fit exactly, so the 50 bytes of text it promises have
  // nothing behind them.
  std::vector<BYTE> box(100);
  le::Put32(&box[96], 50);  // text bytes beyond the data
  EXPECT_FALSE(TTextObject(settings).LoadData(box));
  // Pictures, sounds and images keep bytes that do not decode and draw
  // the placeholder.
  TPictureObj picture(settings);
  EXPECT_TRUE(picture.LoadData(bytes));
  DibCanvas canvas(20, 20);
  // Undecodable bytes give no natural size, so the placeholder gets one by hand. Inline on the
  // baseline 10 it covers rows 0 to 9.
  picture.Info.Width = picture.Info.Height = 10;
  picture.Draw(canvas.dc(), 0, 10);
  EXPECT_EQ(canvas.At(5, 5), 0x800000u) << "0x000080 as a COLORREF";
  TDEXObject dex(settings);
  EXPECT_TRUE(dex.LoadData(bytes));
  EXPECT_EQ(dex.Dib(), nullptr);
  // The 20 bytes are written back although no picture came of them, so saving a document does not
  // lose them.
  EXPECT_EQ(Record(dex).size(), 220u);
}

TEST(ObjectKindsTest, AnimationFrames) {
  TObjectSettings settings;
  TAnimateObj animation(settings);
  animation.Info.KindParam = (5u << 16) | 2;  // 5 frames of 2 ticks
  animation.SetBlock(ToBlock(BuildPackedDib({.Width = 50, .Height = 4, .BitCount = 24})));
  // The strip of 50 pixels is divided by the 5 frames, and the object is as wide as one of them.
  EXPECT_EQ(animation.FrameWidth(), 10);
  EXPECT_EQ(animation.Info.Width, 10);
  std::vector<int> shown;
  // Five frames of two ticks make a round of ten, so the last two of the twelve ticks show the
  // wrap back to frame 0.
  for (int tick = 0; tick < 12; ++tick) {
    shown.push_back(animation.CurrentFrame());
    // A dc of 0 advances the animation without painting.
    animation.DoAction(0);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 0, 0}));

  // Without a frame count the whole strip is one frame.
  animation.Info.KindParam = 3;
  // The value 3 sets only the low word; the frame count in the high word is 0 and is taken as 1.
  EXPECT_EQ(animation.FrameCount(), 1);
  EXPECT_EQ(animation.FrameWidth(), 50);
  for (int tick = 0; tick < 5; ++tick) animation.DoAction(0);
  EXPECT_EQ(animation.CurrentFrame(), 0);
}

TEST(ObjectKindsTest, AnAnimationDrawsItsCurrentFrame) {
  // Two 4 × 4 frames side by side: red, then green.
  std::vector<BYTE> dib = BuildPackedDib({.Width = 8, .Height = 4, .BitCount = 24});
  for (int row = 0; row < 4; ++row) {
    for (int x = 0; x < 8; ++x) {
      // The pixels start behind the 40-byte bitmap header. A row is 8 × 3 = 24 bytes and needs no
      // padding, and a pixel is stored blue, green, red. All rows are alike, so their bottom-up
      // order does not matter.
      BYTE* pixel = &dib[40 + std::size_t(row) * 24 + std::size_t(x) * 3];
      pixel[0] = 0;
      pixel[1] = x < 4 ? 0 : 255;
      pixel[2] = x < 4 ? 255 : 0;
    }
  }
  TObjectSettings settings;
  TAnimateObj animation(settings);
  animation.Info.KindParam = (2u << 16) | 1;
  animation.SetBlock(ToBlock(dib));
  DibCanvas canvas(8, 8);
  animation.Draw(canvas.dc(), 0, 4);
  EXPECT_EQ(canvas.At(1, 1), 0xFF0000u);
  EXPECT_EQ(canvas.At(5, 1), 0xFFFFFFu) << "one frame wide";
  // No position is passed: the new frame goes where the last Draw put the object.
  animation.DoAction(canvas.dc());
  EXPECT_EQ(animation.CurrentFrame(), 1);
  EXPECT_EQ(canvas.At(1, 1), 0x00FF00u) << "drawn at once at its place";
}

TEST(ObjectKindsTest, HitTestsSeeOnlyDrawnObjects) {
  TObjectSettings settings;
  TDrawingObj object(settings);
  object.Info.Width = 20;
  object.Info.Height = 10;
  // Drawings float by default; inline, the y given to Draw is the baseline and the object stands
  // on it.
  object.Info.Floating = 0;
  EXPECT_FALSE(object.HitTest(POINT{105, 45})) << "not drawn";
  DibCanvas canvas(200, 100);
  object.Draw(canvas.dc(), 100, 50);  // inline: the baseline at 50
  EXPECT_EQ(object.ObjectRect().top, 40);
  const struct {
    int x, y;
    bool hit, contains;
  } cases[] = {{100, 40, true, true},  {95, 35, true, false},   {94, 45, false, false},
               {124, 54, true, false}, {125, 45, false, false}, {110, 55, false, false}};
  // The object covers x 100 to 119 and y 40 to 49. HitTest allows 5 pixels more on each side, so
  // 95 and 124 hit while 94 and 125 miss; ContainsPoint allows none.
  for (const auto& c : cases) {
    EXPECT_EQ(object.HitTest(POINT{c.x, c.y}), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(object.ContainsPoint(c.x, c.y), c.contains) << c.x << "," << c.y;
  }
}

TEST(ObjectKindsTest, ALineIsDrawnFromWhereTheDragStarted) {
  TObjectSettings settings;
  TDrawingObj line(settings);
  line.Place(RECT{30, 30, 10, 10},
             TDrawingData{.Shape = SHAPE_LINE, .Width = -20, .Height = -20, .LineWidth = 1});
  DibCanvas canvas(40, 40);
  // A floating object is drawn from its top left corner, so the box runs from 10 to 29 both ways.
  // The drag began at the bottom right, which makes (29, 29) the first pixel, and GDI leaves out a
  // line's last one.
  line.Draw(canvas.dc(), 10, 10);
  EXPECT_EQ(canvas.At(29, 29), 0u) << "the start is drawn";
  EXPECT_EQ(canvas.At(10, 10), 0xFFFFFFu) << "the end point is not";
  EXPECT_EQ(canvas.At(20, 20), 0u);
}

TEST(ObjectKindsTest, ACopiedDexPictureHasHeaderAndPicture) {
  TObjectSettings settings;
  auto* dib = new TDib24Bits();
  dib->SetSize(8, 6);
  // The corners are inclusive, so this fills all 8 × 6 pixels.
  dib->Bar(0, 0, 7, 5, RGB(200, 10, 10));
  TDEXObject dex(settings);
  dex.Info.Kind = OBJ_DEX;
  dex.Info.Id = 4;
  dex.Info.SetName("pic.dex");
  ASSERT_TRUE(dex.SetDib(dib));
  EXPECT_EQ(dex.GetStoredSize(), 200u + GetDEXSize(dex.Dib()->Handle, 0));

  TDEXObject copy(settings);
  copy.Info.Id = 9;
  ASSERT_TRUE(copy.CopyFrom(dex));
  // The copy takes over kind, name and picture but keeps the id it was given, which must stay
  // unique in its own list.
  EXPECT_EQ(copy.Info.Kind, OBJ_DEX);
  EXPECT_EQ(copy.Info.Id, 9);
  EXPECT_EQ(copy.Info.GetName(), "pic.dex");
  ASSERT_NE(copy.Dib(), nullptr);
  // A picture of its own, so that either object can be changed or freed without the other.
  EXPECT_NE(copy.Dib(), dex.Dib());
  EXPECT_EQ(copy.Dib()->Width, 8);
  std::vector<BYTE> a = Record(copy);
  std::vector<BYTE> b = Record(dex);
  // Byte 2 is the id, the one field meant to differ; made equal, the records can be compared
  // whole.
  a[2] = b[2];
  EXPECT_EQ(a, b);

  const auto read = ReadBack<TDEXObject>(dex, settings);
  ASSERT_NE(read->Dib(), nullptr);
  DibCanvas canvas(20, 20);
  read->Draw(canvas.dc(), 0, 6);
  // Exactly the (200, 10, 10) that was filled in, after storing and reading back.
  EXPECT_EQ(canvas.At(3, 3), 0xC80A0Au);
}

// A transparent picture printed, or drawn at another size, shows the page
// through its transparent part as it does on the screen at its own size,
// rather than the black its colour plane holds there.
TEST(ObjectKindsTest, ATransparentPictureKeepsItsTransparencyPrintedAndResized) {
  struct Case {
    bool printing;
    LONG width;
    LONG height;
  };
  // The screen at the picture's own size blends the opaque half as its
  // alpha plane says: the other cases show the same.
  std::uint32_t opaque = 0;
  // The screen case at the picture's own size must come first, because it sets the colour the
  // three others are held to.
  for (const Case c : {Case{false, 8, 6}, Case{true, 8, 6}, Case{true, 16, 12}, Case{false, 16, 12}}) {
    SCOPED_TRACE(testing::Message() << "printing " << c.printing << ", " << c.width << " x " << c.height);
    TObjectSettings settings;
    settings.Printing = c.printing;
    auto* dib = new TDib24Bits();
    dib->SetSize(8, 6);
    dib->Bar(0, 0, 7, 5, RGB(200, 10, 10));
    dib->CreateAlphaChannel();
    // The alpha plane starts fully opaque, then columns 0 to 3 are cleared. At double size the
    // clear part is 8 pixels wide.
    dib->AlphaDib->Bar(0, 0, 7, 5, 255);
    dib->AlphaDib->Bar(0, 0, 3, 5, 0);  // the left half is transparent
    TDEXObject dex(settings);
    ASSERT_TRUE(dex.SetDib(dib));
    dex.Info.Width = WORD(c.width);
    dex.Info.Height = WORD(c.height);
    DibCanvas canvas(40, 40, RGB(0, 200, 0));
    dex.Draw(canvas.dc(), 0, c.height);
    EXPECT_EQ(canvas.At(1, 1), 0x00C800u) << "the ground shows through";
    // Zero means not taken yet; the pixel is the last one of the opaque half at the picture's own
    // size.
    if (opaque == 0) opaque = canvas.At(7, 5);
    EXPECT_EQ(canvas.At(c.width - 1, c.height - 1), opaque);
    // Blending may round, so the red is allowed to be off by 2 from 200.
    EXPECT_NEAR(double(opaque >> 16), 200, 2);
    // One pixel past the right edge the ground must be untouched, whatever the size.
    EXPECT_EQ(canvas.At(c.width + 1, 1), 0x00C800u);
  }
}

TEST(ObjectKindsTest, JpegAndMetafilePictures) {
  TObjectSettings settings;
  const std::vector<BYTE> dib = BuildPackedDib({.Width = 8, .Height = 8, .BitCount = 24});
  const HGLOBAL block = ToBlock(dib);
  std::vector<BYTE> jpeg = EncodeJpeg(block, 100);
  GlobalFree(block);
  TJPEGObject picture(settings);
  // SetJpeg refuses bytes it cannot decode, unlike LoadData, which keeps them.
  EXPECT_FALSE(picture.SetJpeg({1, 2, 3}));
  ASSERT_TRUE(picture.SetJpeg(jpeg));
  EXPECT_EQ(picture.Info.Width, 8);
  EXPECT_EQ(picture.GetStoredSize(), 200u + jpeg.size());
  DibCanvas canvas(20, 20, RGB(255, 255, 255));
  picture.Draw(canvas.dc(), 0, 8);
  // Neither the white ground nor the placeholder's colour: the picture was decoded and painted.
  EXPECT_NE(canvas.At(4, 4), 0xFFFFFFu);
  EXPECT_NE(canvas.At(4, 4), 0x800000u);

  // Bytes that hold no metafile keep their place and show the placeholder.
  TMetaObject broken(settings);
  broken.SetBytes({9, 9});
  broken.Info.Width = broken.Info.Height = 10;
  // The box of 10 stands on the baseline 20, clear of the JPEG picture in the rows above 8.
  broken.Draw(canvas.dc(), 0, 20);
  EXPECT_EQ(canvas.At(5, 15), 0x800000u);
  EXPECT_EQ(broken.GetStoredSize(), 202u);
}

TEST(ObjectKindsTest, AMetafileIsPlayedIntoItsRectangle) {
  TObjectSettings settings;
  EmfWriter emf;  // a red square in the middle of 100 × 100 pixels
  // Records 39, 37 and 43 of the EMF format create a brush, select it and draw a rectangle with
  // it.
  emf.Fields(39, {1, BS_SOLID, RGB(255, 0, 0), 0}).Fields(37, {1}).Fields(43, {25, 25, 75, 75});
  // The frame is given in hundredths of a millimetre: 2646 × 96 / 2540 is 100 pixels.
  const std::vector<BYTE> bytes = emf.Bytes(RECT{0, 0, 2646, 2646}, 2);
  TMetaObject metafile(settings);
  metafile.SetBytes(bytes);
  EXPECT_EQ(metafile.NaturalWidth, 100);
  // At half size the square runs from about 12 to 37, so (25, 25) lies in it and (5, 5) in the
  // empty margin, while (55, 55) is outside the object.
  metafile.Info.Width = metafile.Info.Height = 50;  // shown at half its size
  DibCanvas canvas(60, 60);
  metafile.Draw(canvas.dc(), 0, 50);
  EXPECT_EQ(canvas.At(25, 25), 0xFF0000u);
  EXPECT_EQ(canvas.At(5, 5), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(55, 55), 0xFFFFFFu);
  EXPECT_EQ(Record(*ReadBack<TMetaObject>(metafile, settings)), Record(metafile));
}

TEST(ObjectKindsTest, AVideoIsNamedBelowTheDataFolderOrByItsFullPath) {
  TObjectSettings settings;
  TVideoObject video(settings);
  video.SetFileName("clip.avi");
  EXPECT_FALSE(video.VideoPath()) << "no data folder";
  // The object refers to these settings, so the new folder counts at once, without setting the
  // name again.
  settings.DataFolder = ::testing::TempDir();
  EXPECT_TRUE(video.VideoPath());
  for (const char* outside : {"..\\..\\etc\\passwd", "Video/../../x.avi"}) {
    video.SetFileName(outside);
    EXPECT_FALSE(video.VideoPath()) << outside;
  }
  EXPECT_EQ(video.Info.Width, 16) << "no size from anywhere";

  // A name climbing out of the data folder is not opened; one inside gives
  // its size, and so does a full path anywhere.
  const std::string outside = ::testing::TempDir() + "clip.avi";
  WriteRawVideo(outside, 64, 48);
  settings.DataFolder = ::testing::TempDir() + "videodata";
  std::filesystem::create_directories(settings.DataFolder);
  // The file exists exactly where this name leads, so the fallback size of 16 shows that it was
  // not opened.
  video.SetFileName("..\\clip.avi");
  EXPECT_EQ(video.Info.Width, 16);
  video.SetFileName(outside);
  EXPECT_EQ(video.VideoPath(), outside);
  EXPECT_EQ(video.Info.Width, 64);
  const std::string inside = settings.DataFolder + "/Clip.AVI";
  WriteRawVideo(inside, 32, 24);
  // The name differs from the file in case only and still finds it.
  video.SetFileName("clip.avi");
  EXPECT_EQ(video.Info.Width, 32) << "the video's frame size";
  EXPECT_EQ(video.Info.Height, 24);
  std::remove(outside.c_str());
  std::filesystem::remove_all(settings.DataFolder);
  DibCanvas canvas(80, 60);
  // The files are gone and the settings have no window, so neither a panel nor a preview is there.
  // The 32 × 24 box stands on the baseline 48 and covers rows 24 to 47.
  video.Draw(canvas.dc(), 0, 48);
  EXPECT_EQ(canvas.At(10, 40), 0u) << "a black box without a preview";
}

TEST(ObjectKindsTest, AChosenVideoIsStoredRelativeBelowTheDataFolderElseByItsFullPath) {
  const std::string data = ::testing::TempDir() + "videodata";
  // The rows cover a plain file below the folder, a folder with a trailing slash, dots and steps
  // up that lead back inside, a sibling whose name merely begins like the folder's, a file
  // elsewhere, no data folder, and a relative name, which is kept with its backslash.
  const struct {
    std::string dataFolder, chosen, stored;
  } cases[] = {
      {data, data + "/clip.avi", "clip.avi"},
      {data + "/", data + "/Video/./clip.avi", "Video/clip.avi"},
      {data, data + "/../videodata/clip.avi", "clip.avi"},
      {data, data + "2/clip.avi", data + "2/clip.avi"},
      {data, "/media/films/clip.avi", "/media/films/clip.avi"},
      {"", "/media/films/clip.avi", "/media/films/clip.avi"},
      {data, "Video\\clip.avi", "Video\\clip.avi"},
  };
  for (const auto& c : cases) EXPECT_EQ(StoredVideoName(c.dataFolder, c.chosen), c.stored) << c.chosen;
}

TEST(ObjectKindsTest, TextKindsDrawTheirTextInItsColours) {
  TObjectSettings settings;
  DibCanvas canvas(200, 120);
  TCaptionObject caption(settings);
  TCaptionData cap;
  cap.Character = u'W';
  cap.Format.SetFace("VX Test Fixed");
  cap.Format.Size = 48;
  cap.Format.Color = RGB(255, 0, 0);
  cap.Background = RGB(0, 0, 255);
  cap.Transparent = 0;
  caption.SetCaption(cap);
  EXPECT_GT(caption.Info.Width, 20) << "the glyph's box";
  // The extra 20 pixels hold no part of the glyph, so the background must fill the object's width
  // and not just the character's box.
  caption.Info.Width = WORD(caption.Info.Width + 20);  // shown wider than the glyph
  caption.Draw(canvas.dc(), 0, 0);
  EXPECT_GT(canvas.CountOf(0xFF0000), 20) << "the character";
  EXPECT_GT(canvas.CountOf(0x0000FF), 20) << "the background";

  TTextObject box(settings);
  TTextBoxData data;
  data.Format.SetFace("VX Test Fixed");
  data.Format.Size = 12;
  data.Format.Color = RGB(0, 128, 0);
  data.Filled = 1;
  data.FillColor = RGB(255, 255, 0);
  data.FrameStyle = 1;
  data.FrameColor = RGB(0, 0, 0);
  box.SetTextBox(data, u"one two three four five six");
  // The size is set by hand, narrow enough to make the six words wrap.
  box.Info.Width = 80;
  box.Info.Height = 60;
  box.Draw(canvas.dc(), 100, 10);
  EXPECT_EQ(canvas.At(100, 10), 0u) << "the frame";
  // Just inside the frame near the bottom left corner, below the wrapped lines, so only the fill
  // can be there.
  EXPECT_EQ(canvas.At(102, 68), 0xFFFF00u) << "the fill";
  EXPECT_GT(canvas.CountOf(0x008000), 10) << "the text";
}

TEST(ObjectKindsTest, TheSpeakerPicturesAreResources) {
  BITMAP info{};
  const HBITMAP speaker = LoadBitmapW(ThisModule(), u"EDSPEAKER");
  ASSERT_NE(speaker, 0u);
  GetObjectW(speaker, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 24);
  EXPECT_EQ(info.bmHeight, 24);
  DeleteObject(speaker);
  const HBITMAP playing = LoadBitmapW(ThisModule(), u"FMSOUNDOBJ");
  ASSERT_NE(playing, 0u);
  GetObjectW(playing, sizeof info, &info);
  // Three frames of 24 pixels side by side.
  EXPECT_EQ(info.bmWidth, 72);
  DeleteObject(playing);

  // Still, the speaker's one wave is grey; playing, frame k has k + 1 blue
  // waves; printed, the speaker is stretched.
  TObjectSettings settings;
  TSoundObject sound(settings);
  DibCanvas still(24, 24);
  // The object has no sound yet; the still speaker is drawn all the same.
  sound.Draw(still.dc(), 0, 24);
  EXPECT_GT(still.CountOf(0x404040), 40);
  EXPECT_EQ(still.CountOf(0x0000C0), 0);
  int blue[3] = {};
  for (int frame = 0; frame < 3; ++frame) {
    DibCanvas canvas(24, 24);
    DrawSpeaker(canvas.dc(), 0, 0, 24, 24, frame);
    blue[frame] = canvas.CountOf(0x0000C0);
  }
  EXPECT_GT(blue[0], 0);
  EXPECT_GT(blue[1], blue[0]);
  EXPECT_GT(blue[2], blue[1]);
  DibCanvas large(48, 48);
  DrawSpeaker(large.dc(), 0, 0, 48, 48, -1);
  // Frame -1 is the still speaker. Twice the size has four times the area, and the limit of three
  // leaves room for how stretching treats the edges.
  EXPECT_GT(large.CountOf(0x404040), 3 * still.CountOf(0x404040));
}

class SoundObjectTest : public VirtualAudio {
 protected:
  TObjectSettings settings;
};

TEST_F(SoundObjectTest, AClickPlaysWithoutWaitingAndTheEndIsSeenOnATick) {
  TSoundObject sound(settings);
  EXPECT_EQ(sound.Info.Width, 24);
  // 2205 samples at 22050 a second last a tenth of a second, and the constant value 3000 is easy
  // to recognise in the output.
  sound.SetBlock(ToBlock(wavesamples::ConstantWave(2205, 1, 22050, 3000)));  // 0.1 s
  sound.Activate(0, 0);
  ASSERT_TRUE(sound.Playing());
  EXPECT_EQ(sound.Info.ActiveState, 1);
  EXPECT_EQ(NextFrame().first, 3000) << "playing while the click returned";
  sound.DoAction(0);
  sound.DoAction(0);
  sound.DoAction(0);
  EXPECT_EQ(sound.IconFrame(), 1) << "every third tick";
  // Past the sound's 100 ms. Nothing reports the end by itself: the object stays active until the
  // next DoAction looks.
  AdvanceMs(150);
  NextFrame();
  sound.DoAction(0);
  EXPECT_FALSE(sound.Playing());
  EXPECT_EQ(sound.Info.ActiveState, 0);

  // A second click while playing stops it; with sounds off nothing plays.
  sound.Activate(0, 0);
  sound.Activate(0, 0);
  EXPECT_FALSE(sound.Playing());
  // With the sound off Activate starts nothing, so the object is still silent afterwards.
  sound.EnableSound(false);
  sound.Activate(0, 0);
  EXPECT_FALSE(sound.Playing());
}

class HostObjectTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window = Make(WS_POPUP, RECT{0, 0, 100, 100});
    settings.Window = window;
    settings.Editor = &context;
  }
  // The messages from first to last by number, in the order they were sent, so tests can check the
  // sequence and not just the presence.
  std::vector<UINT> Sent(UINT first, UINT last) const {
    std::vector<UINT> out;
    for (const LoggedMessage& m : Log())
      if (m.message >= first && m.message <= last) out.push_back(m.message);
    return out;
  }
  HWND window = 0;
  TEditorContext context;
  TObjectSettings settings;
};

TEST_F(HostObjectTest, ALinkedHostObjectWritesOnlyItsHeader) {
  Handler() = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != FEN_EXOBJGETDATA) return std::nullopt;
    le::Put32(reinterpret_cast<BYTE*>(lParam), 77);  // the host's handle
    return 1;
  };
  TExternalObj host(settings);
  host.Info.Kind = EXOBJ_KIND_EQUATION;
  host.Info.Linked = 1;
  // No stored data at all: the host is asked for its handle even so, and that handle is all the
  // object keeps.
  host.Info.DataSize = 0;
  ASSERT_TRUE(host.LoadData({}));
  EXPECT_EQ(host.GetData(), 77u);
  EXPECT_EQ(host.GetStoredSize(), 200u);
  Record(host);
  // Writing the record must not ask the host for data, as a linked object has no room for any
  // behind its header.
  EXPECT_TRUE(Sent(FEN_EXOBJSETDATA, FEN_EXOBJSETDATA).empty());
  Handler() = nullptr;
}

TEST_F(HostObjectTest, TheHostLoadsDrawsWritesAndFreesItsObject) {
  std::vector<BYTE> seenData;
  Handler() = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    auto* record = reinterpret_cast<BYTE*>(lParam);
    switch (message) {
      case FEN_EXOBJGETDATA:
        // On loading, wParam points at the stored data, of which exactly three bytes exist here.
        seenData.assign(reinterpret_cast<const BYTE*>(wParam), reinterpret_cast<const BYTE*>(wParam) + 3);
        le::Put32(record, 5);
        le::Put16(record + 4 + 132, 40);  // the host's width
        return 1;
      case FEN_EXOBJSETDATA: {
        auto* out = reinterpret_cast<BYTE*>(wParam);
        // Only the first byte is replaced. The second still reads 2 below, because the object puts
        // its loaded bytes into the record before the host is asked to write.
        out[0] = 0xAA;
        return 1;
      }
      default:
        return std::nullopt;
    }
  };
  {
    TExternalObj host(settings);
    host.Info.Kind = EXOBJ_KIND_EQUATION;
    host.Info.DataSize = 3;
    const BYTE data[] = {1, 2, 3};
    ASSERT_TRUE(host.LoadData(data));
    EXPECT_EQ(seenData, (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(host.Info.Width, 40);
    const std::vector<BYTE> record = Record(host);
    ASSERT_EQ(record.size(), 203u);
    EXPECT_EQ(record[200], 0xAA) << "written by the host";
    EXPECT_EQ(record[201], 2);
    DibCanvas canvas(10, 10);
    host.Draw(canvas.dc(), 1, 2);
    host.DoAction(canvas.dc());
  }
  // The object has left its scope by now, so its destructor's FEN_EXOBJFREE is the last message.
  EXPECT_EQ(
      Sent(FEN_EXOBJFREE, FEN_EXOBJCREATE),
      (std::vector<UINT>{FEN_EXOBJGETDATA, FEN_EXOBJSETDATA, FEN_EXOBJDRAW, FEN_EXOBJACTION, FEN_EXOBJFREE}));
  // The handler holds references to this test's locals and must not outlast them.
  Handler() = nullptr;
}

TEST_F(HostObjectTest, ALinkedPictureTakesItsContentFromTheHost) {
  std::string askedFor;
  Handler() = [&](HWND, UINT message, WPARAM kind, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != FEN_QUERYDATAOBJ || kind != OBJ_PICTURE) return std::nullopt;
    askedFor = reinterpret_cast<const char*>(lParam);
    // The answer is a global memory block with the packed bitmap, which the picture then shows as
    // its own content.
    return LRESULT(ToBlock(BuildPackedDib({.Width = 9, .Height = 7, .BitCount = 8})));
  };
  TPictureObj picture(settings);
  picture.Info.Linked = 1;
  picture.Info.SetName("Pictures\\tree.bmp");
  ASSERT_TRUE(picture.LoadData({}));
  Handler() = nullptr;
  EXPECT_EQ(askedFor, "Pictures\\tree.bmp");
  ASSERT_NE(picture.Block(), 0u);
  EXPECT_EQ(picture.NaturalWidth, 9);
  EXPECT_EQ(picture.GetStoredSize(), 200u) << "linked content is not stored";
  EXPECT_FALSE(TPictureObj(settings).EditProperties()) << "no dialog here";
}

// JPEG pictures and metafiles linked to their files ask the host as
// linked pictures do, and store no data; without an answer they are empty
// and draw the placeholder.
TEST_F(HostObjectTest, LinkedStoredPicturesTakeTheirBytesFromTheHost) {
  const std::vector<BYTE> given{7, 8, 9};
  for (const WORD kind : {OBJ_JPEG, OBJ_METAFILE}) {
    SCOPED_TRACE(kind);
    WORD askedKind = 0;
    std::string askedFor;
    Handler() = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      if (message != FEN_QUERYDATAOBJ) return std::nullopt;
      askedKind = WORD(wParam);
      askedFor = reinterpret_cast<const char*>(lParam);
      return LRESULT(ToBlock(given));
    };
    std::unique_ptr<TStoredBytesObject> linked;
    if (kind == OBJ_JPEG)
      linked = std::make_unique<TJPEGObject>(settings);
    else
      linked = std::make_unique<TMetaObject>(settings);
    linked->Info.Linked = 1;
    linked->Info.SetName("art/logo");
    const BYTE stored[] = {1, 2};
    ASSERT_TRUE(linked->LoadData(stored));
    EXPECT_EQ(askedKind, kind);
    EXPECT_EQ(askedFor, "art/logo");
    EXPECT_EQ(linked->Bytes(), given) << "the host's bytes, not the stored ones";
    EXPECT_EQ(linked->GetStoredSize(), 200u) << "linked content is not stored";

    Handler() = nullptr;
    // The second load finds no host and must drop the earlier answer instead of keeping old bytes.
    ASSERT_TRUE(linked->LoadData({}));
    EXPECT_TRUE(linked->Bytes().empty());
  }
}

TEST_F(HostObjectTest, HostPropertiesAreEditedOnlyWhenDrawn) {
  Handler() = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != FEN_EXOBJMODIFY) return std::nullopt;
    le::Put16(reinterpret_cast<BYTE*>(lParam) + 4 + 132, 99);
    return 1;
  };
  TExternalObj host(settings);
  host.Info.Kind = EXOBJ_KIND_EQUATION;
  EXPECT_FALSE(host.EditProperties()) << "not drawn";
  DibCanvas canvas(10, 10);
  // Only a drawn object has a place to give the host for its dialog, so the same call succeeds
  // after this.
  host.Draw(canvas.dc(), 0, 5);
  EXPECT_TRUE(host.EditProperties());
  EXPECT_EQ(host.Info.Width, 99);
  Handler() = nullptr;
}

TEST_F(HostObjectTest, ACopyIsMadeByTheHost) {
  Handler() = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != FEN_EXOBJINITFROM) return std::nullopt;
    auto* record = reinterpret_cast<BYTE*>(lParam);
    // The record arrives with the source's handle. It is 0 here, since nobody answered when the
    // source was loaded, so the copy gets 0 + 100.
    le::Put32(record, le::Get32(record) + 100);  // a new handle for the copy
    return 1;
  };
  TExternalObj source(settings);
  source.Info.Kind = EXOBJ_KIND_EQUATION;
  const BYTE data[] = {4, 5};
  source.Info.DataSize = 2;
  source.LoadData(data);
  TExternalObj copy(settings);
  copy.Info.Id = 8;
  ASSERT_TRUE(copy.CopyFrom(source));
  Handler() = nullptr;
  EXPECT_EQ(copy.GetData(), 100u);
  // The copy is still number 8: the host's answer replaces the handle, not the id in the list.
  EXPECT_EQ(copy.Info.Id, 8);
  EXPECT_EQ(copy.Info.Kind, EXOBJ_KIND_EQUATION);
  EXPECT_EQ(Sent(FEN_EXOBJINITFROM, FEN_EXOBJINITFROM).size(), 1u);
}

TEST_F(HostObjectTest, ALinkedSoundAsksTheHostToPlayIt) {
  TSoundObject sound(settings);
  sound.Info.Linked = 1;
  sound.Activate(0, 0);  // sent: the host has it before Activate returns
  ASSERT_EQ(Sent(FEN_OBJCLICK, FEN_OBJCLICK).size(), 1u);
  EXPECT_EQ(Log().back().wParam, 0u);
  EXPECT_EQ(le::Get16(reinterpret_cast<const BYTE*>(Log().back().lParam)), OBJ_SOUND) << "the packed header";
  EXPECT_FALSE(sound.Playing());
  sound.EnableSound(false);
  sound.Activate(0, 0);
  // Pending messages are delivered before counting, so a click that was posted instead of sent
  // would show up too.
  vxheadless::PumpMessages();
  EXPECT_EQ(Sent(FEN_OBJCLICK, FEN_OBJCLICK).size(), 1u) << "sounds off: nothing";
}

}  // namespace
}  // namespace vxedit
