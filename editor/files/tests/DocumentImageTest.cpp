/*
 * Checks the document image from both sides: what the writer makes, down to single bytes, and what
 * the reader takes, refuses or reports as cut. Doc pairs a model with its objects and saves and
 * loads through byte vectors; OldImage builds by hand the generations that the writer does not
 * make. RoundTripTest starts each of its tests with a document full of objects, whose image is
 * then compared, cut, damaged, pasted or sent through files. Where a load is refused, several
 * tests look at the target afterwards, which must be unchanged.
 */
#include "editor/files/DocumentImage.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <thread>
#include <typeinfo>
#include <vector>

#include "editor/model/ClipboardBlock.h"
#include "editor/model/DocumentHeader.h"
#include "editor/model/DocumentModel.h"
#include "editor/objects/BitmapObjects.h"
#include "editor/objects/DrawingObject.h"
#include "editor/objects/EditorObjects.h"
#include "editor/objects/ExternalObject.h"
#include "editor/objects/ImageObjects.h"
#include "editor/objects/SoundObject.h"
#include "editor/objects/TextObjects.h"
#include "editor/objects/VideoObject.h"
#include "graphics/dib/DibObj.h"
#include "graphics/formats/JpegImage.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "testsupport/graphics/PackedDibBuilder.h"
#include "testsupport/platform/FileFaults.h"
#include "testsupport/platform/MetafileWriter.h"
#include "testsupport/platform/WaveSamples.h"

namespace vxedit {
namespace {

// Frees the block once its bytes are copied, so the handle must not be used after the call.
std::vector<BYTE> BytesOf(HGLOBAL block) {
  const auto* p = static_cast<const BYTE*>(GlobalLock(block));
  std::vector<BYTE> bytes(p, p + GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  return bytes;
}

// A document and its object list.
struct Doc {
  TDocumentModel model;
  // Built on the model's context, so `model` has to be declared first.
  TEditorObjects objects{model.Context};

  std::vector<BYTE> Save() { return BytesOf(SaveImage(model.Context, objects)); }
  bool Load(const std::vector<BYTE>& image) {
    return LoadImage(model.Context, objects, image.data(), image.size());
  }
  std::u16string Text() const { return std::u16string(model.Buffer.Text, model.Buffer.TextLength()); }
  // Appends the object and its U+0001 at the end of the text.
  void Place(TObjectItem* object) {
    // The id is taken before the object joins the list, and goes into the attribute byte of its
    // placeholder below. That byte, a font index under ordinary text, is how the text finds the
    // object.
    object->Info.Id = objects.NextFreeId();
    objects.Add(object);
    const DWORD at = model.Buffer.TextLength();
    const WCHAR c = kObjectChar;
    model.Buffer.InsertText(&c, 0, at, 1);
    model.Buffer.Attr[at] = object->Info.Id;
  }
};

// An image of one generation, put together field by field.
struct OldImage {
  // Starts as 23 zero bytes, so a field that no method sets reads as 0. The methods append at the
  // end, and must therefore be called in the order of the image: tables, text, objects, runs.
  std::vector<BYTE> bytes = std::vector<BYTE>(kDocHeaderSize);
  explicit OldImage(WORD tag) { le::Put16(bytes.data(), tag); }
  // Header offsets used throughout these tests: tag 0, text bytes 2, run bytes 6, fonts 10,
  // paragraphs 12, end of the tables 14, objects 18, link flag 22.
  void Counts(WORD fonts, WORD paragraphs, DWORD objects) {
    le::Put16(&bytes[10], fonts);
    le::Put16(&bytes[12], paragraphs);
    le::Put32(&bytes[18], objects);
  }
  void Append(const std::vector<BYTE>& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }
  void Text(const std::vector<BYTE>& text) {
    le::Put32(&bytes[2], DWORD(text.size()));
    Append(text);
  }
  void Runs(const std::vector<BYTE>& runs) {
    le::Put32(&bytes[6], DWORD(runs.size()));
    Append(runs);
  }
};

// A 58- or 72-byte character format: "Arial", size -12.
std::vector<BYTE> OldFont(std::size_t size) {
  std::vector<BYTE> record(size);
  std::memcpy(record.data(), "Arial", 5);
  // The older records hold the size as a negative number; OlderGenerationsRead expects it back as
  // 12.
  le::Put16(&record[51], WORD(-12));
  return record;
}

TEST(DocumentImageTest, AnEmptyDocumentIs834Bytes) {
  Doc doc;
  const std::vector<BYTE> image = doc.Save();
  // 23 for the header, 84 for one font, 722 for one paragraph format, 2 for the terminator, 2 for
  // the runs and the spare byte.
  ASSERT_EQ(image.size(), 834u);
  EXPECT_EQ(ImageSize(doc.model.Context, doc.objects), 834u);
  EXPECT_EQ(le::Get16(image.data()), DOC_NORMAL);
  EXPECT_EQ(le::Get32(&image[2]), 2u);
  EXPECT_EQ(le::Get32(&image[6]), 2u);
  // 23 + 84 + 722 + 2 = 831 is where the runs begin. A run is a count byte followed by the value
  // it repeats.
  EXPECT_EQ(image[831], 255);  // one run of 255 zero bytes
  EXPECT_EQ(image[833], 0);    // the spare byte
}

TEST(DocumentImageTest, FieldFourteenCountsTheTablesForEveryType) {
  // The last type is the normal tag of generation 3, which the writer must turn into the normal
  // tag of generation 5.
  for (const WORD type : {DOC_NORMAL, DOC_USETEMPLATE, DOC_TEMPLATE, WORD(0xFF01)}) {
    Doc doc;
    TCharFormat arial;
    arial.SetFace("Arial");
    arial.Size = 12;
    doc.model.Fonts.Add(arial);
    doc.model.Context.DocType = type;
    const std::vector<BYTE> image = doc.Save();
    // Two fonts, the default one and Arial, give 913. The field states this even for
    // DOC_USETEMPLATE, whose image has no tables; the size check below shows that they are really
    // left out.
    EXPECT_EQ(le::Get32(&image[14]), 23u + 84u * 2 + 722u) << type;
    EXPECT_EQ(image.size(), ImageSize(doc.model.Context, doc.objects)) << type;
    EXPECT_TRUE(IsDocumentTag(le::Get16(image.data())));
    EXPECT_EQ(TagGeneration(le::Get16(image.data())), 5) << "an old type is written as generation 5";
  }
}

// The styles column is false for the middle tag of each generation, which uses a template and has
// no tables. The last two tags are outside the table: they are no documents, yet count as
// generation 5.
TEST(DocumentImageTest, TagsAndGenerations) {
  const struct {
    WORD tag;
    bool document;
    bool styles;
    int generation;
  } cases[] = {
      {0xFE00, true, true, 1},   {0xFE02, true, false, 1},  {0xFEFF, true, true, 1},
      {0xFF00, true, true, 2},   {0xFF02, true, false, 2},  {0xFFFF, true, true, 2},
      {0xFF01, true, true, 3},   {0xFF03, true, false, 3},  {0xFF05, true, true, 3},
      {0x0401, true, true, 4},   {0x0402, true, false, 4},  {0x0403, true, true, 4},
      {0x0501, true, true, 5},   {0x0502, true, false, 5},  {0x0503, true, true, 5},
      {0x0500, false, false, 5}, {0x4D42, false, false, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDocumentTag(c.tag), c.document) << std::hex << c.tag;
    EXPECT_EQ(IsStyleSourceTag(c.tag), c.styles) << std::hex << c.tag;
    EXPECT_EQ(TagGeneration(c.tag), c.generation) << std::hex << c.tag;
  }
}

class RoundTripTest : public ::testing::Test {
 protected:
  // Text with a font, a paragraph, a link and one object of each kind the
  // editor stores content for, two of them floating with anchors.
  void SetUp() override {
    // As the editor starts a new document: the runs of a buffer of its
    // first 256 characters stop at its end, those of any other run on.
    doc.model.Buffer.Clear();
    TCharFormat arial;
    arial.SetFace("Arial");
    arial.Size = 14;
    const int font = doc.model.Fonts.Add(arial);
    // Only the first 15 units go in, so the placeholder of the first object stands at 15.
    doc.model.Buffer.InsertText(u"Xin chào\r\nworld ", BYTE(font), 0, 15);
    doc.model.Links.AddLink(0, 2, 7, "target");

    auto* picture = new TPictureObj(doc.objects.Settings);
    picture->SetBlock(ToBlock(BuildPackedDib({.Width = 6, .Height = 4, .BitCount = 8})));
    doc.Place(picture);
    auto* animation = new TAnimateObj(doc.objects.Settings);
    animation->Info.Kind = OBJ_ANIMATION;
    animation->Info.KindParam = (5u << 16) | 2;
    animation->SetBlock(ToBlock(BuildPackedDib({.Width = 20, .Height = 4, .BitCount = 24})));
    doc.Place(animation);
    auto* sound = new TSoundObject(doc.objects.Settings);
    sound->Info.Kind = OBJ_SOUND;
    sound->SetBlock(ToBlock(wavesamples::ConstantWave(100, 1, 8000, 5)));
    doc.Place(sound);
    auto* box = new TTextObject(doc.objects.Settings);
    box->SetTextBox(TTextBoxData{}, u"a box");
    box->Info.Anchor = 3;
    doc.Place(box);
    auto* host = new TExternalObj(doc.objects.Settings);
    host->Info.Kind = EXOBJ_KIND_EQUATION;
    const BYTE equation[] = {1, 2, 3, 4, 5};
    // LoadData is given a pointer without a length, so the size has to be in the record before the
    // call.
    host->Info.DataSize = sizeof equation;
    host->LoadData(equation);
    host->Info.Floating = 1;
    host->Info.Anchor = 9;
    doc.Place(host);

    auto* caption = new TCaptionObject(doc.objects.Settings);
    caption->SetCaption(TCaptionData{});
    doc.Place(caption);
    auto* drawing = new TDrawingObj(doc.objects.Settings);
    drawing->Place(RECT{10, 10, 40, 30}, TDrawingData{});
    doc.Place(drawing);
    auto* video = new TVideoObject(doc.objects.Settings);
    video->SetFileName("Video\\clip.avi");
    video->Info.KindParam = 1;
    doc.Place(video);
    const HGLOBAL dib = ToBlock(BuildPackedDib({.Width = 8, .Height = 8, .BitCount = 24}));
    auto* jpeg = new TJPEGObject(doc.objects.Settings);
    jpeg->SetJpeg(EncodeJpeg(dib, 90));
    doc.Place(jpeg);
    auto* dex = new TDEXObject(doc.objects.Settings);
    auto* picture24 = new TDib24Bits();
    picture24->SetSize(6, 6);
    dex->SetDib(picture24);
    doc.Place(dex);
    // Encoding only read the block, so it is still this function's to free.
    GlobalFree(dib);
    EmfWriter emf;
    emf.Fields(43, {1, 1, 5, 5});
    auto* metafile = new TMetaObject(doc.objects.Settings);
    metafile->SetBytes(emf.Bytes(RECT{0, 0, 300, 300}, 1));
    doc.Place(metafile);
  }
  // Makes the saved image about 2 MB: its write takes more than one chunk.
  void PlaceALargePicture() {
    // 800 rows of 2400 bytes are 1,920,000 bytes of pixels, well over the 1,048,576 that the
    // in-place test needs.
    auto* large = new TPictureObj(doc.objects.Settings);
    large->SetBlock(ToBlock(BuildPackedDib({.Width = 800, .Height = 800, .BitCount = 24})));
    doc.Place(large);
  }
  // Must equal the number of Place calls in SetUp; PlaceALargePicture comes on top of it and is
  // used only where this count is not.
  static constexpr int kObjects = 11;
  Doc doc;
};

TEST_F(RoundTripTest, GenerationFiveSavesByteForByte) {
  const std::vector<BYTE> first = doc.Save();
  Doc again;
  ASSERT_TRUE(again.Load(first));
  EXPECT_EQ(again.Text(), doc.Text());
  EXPECT_EQ(again.objects.Count, kObjects);
  // Compares the dynamic classes: the reader has to choose the class from the stored kind, and a
  // wrong choice could still write back the same bytes.
  for (int i = 0; i < kObjects; ++i) {
    EXPECT_EQ(typeid(*again.objects.Item(i)), typeid(*doc.objects.Item(i))) << i;
  }
  EXPECT_EQ(again.model.Links.Count, 1);
  EXPECT_EQ(again.model.Fonts.Count, 2);
  const std::vector<BYTE> second = again.Save();
  ASSERT_EQ(second.size(), first.size());
  // Byte by byte rather than as vectors, so that a failure names the first offset that differs.
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(second[i], first[i]) << "byte " << i;
  EXPECT_EQ(first[22], 1) << "the link flag";
  EXPECT_EQ(le::Get32(&first[18]), DWORD(kObjects));
}

TEST_F(RoundTripTest, TheFileIsTheImage) {
  const std::string name = ::testing::TempDir() + "roundtrip.ydf";
  ASSERT_TRUE(SaveDocumentFile(doc.model.Context, doc.objects, name));
  Doc again;
  ASSERT_EQ(LoadDocumentFile(again.model.Context, again.objects, name), TLoadResult::Loaded);
  // Both documents are saved again and their images compared, which covers text, formats, objects
  // and links in one step.
  EXPECT_EQ(again.Save(), doc.Save());

  // Another tag is offered as text; a missing file fails.
  std::ofstream(name, std::ios::binary) << "BM this is a bitmap, not a document";
  // The 35 bytes are more than a header, so the tag is looked at and 0x4D42 is not in the table. A
  // text of 23 bytes or fewer would give Failed instead.
  EXPECT_EQ(LoadDocumentFile(again.model.Context, again.objects, name), TLoadResult::NotDocument);
  std::remove(name.c_str());
  EXPECT_EQ(LoadDocumentFile(again.model.Context, again.objects, name), TLoadResult::Failed);
}

// A save that fails at any step leaves the document as it was on disk.
TEST_F(RoundTripTest, AFailedSaveKeepsTheOldDocument) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "failed-saves";
  std::filesystem::create_directories(folder);
  const std::string name = (folder / "Worksheet.ydf").string();
  Doc old;
  // An empty document is put on disk first, so that each failing save of the fixture's document
  // has something to lose.
  ASSERT_TRUE(SaveDocumentFile(old.model.Context, old.objects, name));
  ExpectEachFaultKeepsTheFile(name, [&] { return SaveDocumentFile(doc.model.Context, doc.objects, name); });
  std::filesystem::remove_all(folder);
}

// A saving process killed at any moment leaves the old or the new
// document, whole: the kill lands at random points of a save of about 2 MB.
// The temporaries the killed saves leave go at the next save.
TEST_F(RoundTripTest, AKilledSaveLeavesTheOldOrTheNewDocument) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "killed-saves";
  std::filesystem::create_directories(folder);
  const std::string name = (folder / "Worksheet.ydf").string();
  PlaceALargePicture();
  Doc old;
  // Both images are taken before any process is started; each run compares the file with these
  // two.
  const std::vector<BYTE> oldImage = old.Save(), newImage = doc.Save();
  ASSERT_TRUE(SaveDocumentFile(old.model.Context, old.objects, name));

  // One save is timed so that the delays below fit the speed of the machine.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(SaveDocumentFile(doc.model.Context, doc.objects, name));
  const auto oneSave = std::chrono::steady_clock::now() - started;
  // The fixed seed gives the same delay factors on each run of the test.
  std::mt19937 random(67);
  for (int run = 0; run < 20; ++run) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves the two versions in turn without end and leaves this loop only when it is
      // killed. Even runs start with the new document and odd runs with the old one.
      for (bool newer = run % 2 == 0;; newer = !newer) {
        Doc& version = newer ? doc : old;
        SaveDocumentFile(version.model.Context, version.objects, name);
      }
    }
    // From a tenth of a save to three saves, so the kill can land in the first write or in one
    // that replaces the other version.
    std::this_thread::sleep_for(oneSave * std::uniform_real_distribution<double>(0.1, 3.0)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::optional<std::vector<BYTE>> left = ReadFileBytes(name, kMaxFileBytes);
    ASSERT_TRUE(left.has_value()) << "run " << run;
    // Whole images are the only accepted outcomes: a mixture, a shortened file or an empty one
    // fails here.
    EXPECT_TRUE(*left == oldImage || *left == newImage) << "run " << run << ": " << left->size() << " bytes";
  }
  // An undisturbed save must succeed among whatever the killed ones left, and clear it away.
  ASSERT_TRUE(SaveDocumentFile(doc.model.Context, doc.objects, name));
  EXPECT_EQ(ReadFileBytes(name, kMaxFileBytes), newImage);
  EXPECT_EQ(LeftTemporaries(folder.string()), std::vector<std::string>{});
  std::filesystem::remove_all(folder);
}

// A document written in place (it has a second name) whose saver was killed
// between two chunks of the write opens as it was before that save, never
// torn, and saving what opened keeps it whole; one whose kept copy cannot be
// put back (no write permission) does not open, and the copy is named.
TEST_F(RoundTripTest, AnInPlaceSaveKilledHalfWayOpensAsBefore) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "in-place-saves";
  // Files from an earlier, broken-off run would otherwise be counted among the leftovers at the
  // end.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string name = (folder / "Worksheet.ydf").string();
  PlaceALargePicture();
  Doc old;
  const std::vector<BYTE> oldImage = old.Save(), newImage = doc.Save();
  // With an image of a single chunk there would be no moment between two chunks at which to stop
  // the save.
  ASSERT_GT(newImage.size(), std::size_t(1) << 20) << "one chunk of the write";
  struct TCase {
    const char* name;
    bool writable;
  };
  for (const TCase c : {TCase{"a writer", true}, TCase{"a reader who may not write it", false}}) {
    // Permission bits do not stop the superuser, so the copy would be put back and the second case
    // would prove nothing.
    if (!c.writable && ::geteuid() == 0) continue;  // the superuser writes read-only files
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SaveDocumentFile(old.model.Context, old.objects, name));
    // The link is made anew for each case, and making it fails when the name exists. While two
    // names share the file, a save has to write into it: replacing it would part the two.
    std::filesystem::remove(folder / "Linked.ydf");
    std::filesystem::create_hard_link(name, folder / "Linked.ydf");
    // The new bytes' temporary, the copy and its mark, the first chunk.
    ASSERT_TRUE(SaveEndedAt({vxfile::TFileStep::Write, "Worksheet.ydf", 5},
                            [&] { SaveDocumentFile(doc.model.Context, doc.objects, name); }));
    const std::optional<std::vector<BYTE>> torn = ReadFileBytes(name, kMaxFileBytes);
    // Makes sure of the starting point: if the file held either whole image, the checks below
    // would pass without anything having been repaired.
    ASSERT_TRUE(torn && *torn != oldImage && *torn != newImage) << "the save was not cut half-way";
    // Set after the torn save, so that it is the putting back that fails and not the save.
    if (!c.writable) ::chmod(name.c_str(), 0444);
    Doc opened;
    TKeptCopyCheck left;
    const TLoadResult result = LoadDocumentFile(opened.model.Context, opened.objects, name, &left);
    if (!c.writable) {
      // Nothing is opened, the error and the copy's name are handed out, and the torn file stays
      // as it is. Write permission is then given back for the clean-up.
      EXPECT_EQ(result, TLoadResult::HalfSaved);
      EXPECT_EQ(left.Error, EACCES);
      EXPECT_EQ(left.Copy, KeptCopyBeside(name));
      EXPECT_EQ(ReadFileBytes(name, kMaxFileBytes), torn);
      ::chmod(name.c_str(), 0644);
      continue;
    }
    ASSERT_EQ(result, TLoadResult::Loaded);
    EXPECT_EQ(opened.Save(), oldImage);
    // The other name shows the old image too, so the copy was put back into the same file and not
    // beside it.
    EXPECT_EQ(ReadFileBytes((folder / "Linked.ydf").string(), kMaxFileBytes), oldImage);
    // What opened is saved over the same name, which must neither change its bytes nor leave a
    // temporary or a copy behind.
    ASSERT_TRUE(SaveDocumentFile(opened.model.Context, opened.objects, name));
    EXPECT_EQ(ReadFileBytes(name, kMaxFileBytes), oldImage);
    EXPECT_EQ(LeftTemporaries(folder.string()), std::vector<std::string>{});
  }
  std::filesystem::remove_all(folder);
}

// Host paths as content writes them, '\' and another letter case, name the
// file that is there, as they do for scenes.
TEST_F(RoundTripTest, HostPathsFindTheFileInAnyLetterCase) {
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "hostpaths";
  std::filesystem::create_directories(root / "Data");
  ASSERT_TRUE(SaveDocumentFile(doc.model.Context, doc.objects, (root / "Data" / "Unit1.ydf").string()));
  // Names Data/Unit1.ydf with backslashes, with the folder in small letters and the file in
  // capitals.
  const std::string hostPath = root.string() + "\\data\\UNIT1.YDF";
  Doc again;
  ASSERT_EQ(LoadDocumentFile(again.model.Context, again.objects, hostPath), TLoadResult::Loaded);
  EXPECT_EQ(again.Save(), doc.Save());
  EXPECT_TRUE(LoadStyles(again.model.Context, hostPath));

  // Saving through such a path writes over that file, not a new one.
  again.model.Buffer.InsertText(u"more", 0, 0, 4);
  ASSERT_TRUE(SaveDocumentFile(again.model.Context, again.objects, hostPath));
  // A save that took the path literally would have made a second file, and the folder would hold 2
  // entries.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "Data"),
                          std::filesystem::directory_iterator()),
            1);
  Doc reread;
  ASSERT_EQ(LoadDocumentFile(reread.model.Context, reread.objects, (root / "Data" / "Unit1.ydf").string()),
            TLoadResult::Loaded);
  // Read through the real name: the added text must have reached that very file.
  EXPECT_EQ(reread.Text(), again.Text());
  std::filesystem::remove_all(root);
}

TEST_F(RoundTripTest, TheClipboardBlockCarriesTheObjects) {
  const DWORD end = doc.model.Buffer.TextLength();
  const HGLOBAL block = BuildClipboardBlock(doc.model.Context, 0, end);
  const std::vector<BYTE> bytes = BytesOf(block);
  Doc target;
  // With id 1 taken in the target, the pasted objects cannot all keep the ids they had.
  target.Place(new TSoundObject(target.objects.Settings));  // takes id 1
  // The result is the number of characters pasted. They go in ahead of the target's own
  // placeholder, so in the loop below `p` means the same character in both documents.
  ASSERT_EQ(PasteClipboardBlock(target.model.Context, bytes.data(), bytes.size()), end);
  ASSERT_EQ(target.objects.Count, kObjects + 1);
  // Each pasted object has a new id that its U+0001 names, and its record.
  for (DWORD p = 0; p < end; ++p) {
    if (doc.model.Buffer.Text[p] != kObjectChar) continue;
    const BYTE newId = target.model.Buffer.Attr[p];
    const TObjectItem* copy = target.objects.FindById(newId);
    const TObjectItem* original = doc.objects.FindById(doc.model.Buffer.Attr[p]);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetStoredSize(), original->GetStoredSize());
    std::vector<BYTE> a(copy->GetStoredSize());
    std::vector<BYTE> b(a.size());
    copy->WriteTo(a.data());
    original->WriteTo(b.data());
    // Byte 2 of a stored record is the object's id, the one byte that may differ. It is made equal
    // before the rest is compared.
    EXPECT_EQ(a[2], newId);
    a[2] = b[2];
    EXPECT_EQ(a, b) << "object at " << p;
  }
}

TEST_F(RoundTripTest, ABlockIsReadWithinItsSize) {
  // The test keeps this block through all the loads and frees it itself: LoadImageBlock does not
  // take it over.
  const HGLOBAL block = SaveImage(doc.model.Context, doc.objects);
  Doc again;
  ASSERT_TRUE(LoadImageBlock(again.model.Context, again.objects, block));
  EXPECT_EQ(again.objects.Count, kObjects);
  // Grown by a byte the block still loads; cut short by its spare byte and
  // the links it does not.
  ASSERT_EQ(GlobalReAlloc(block, GlobalSize(block) + 1, GMEM_MOVEABLE), block);
  EXPECT_TRUE(LoadImageBlock(again.model.Context, again.objects, block));
  // The block is one byte longer than the image by now. The 2 takes off that byte and the spare
  // one, and the table size takes off all the links, while the header still says that links
  // follow.
  ASSERT_EQ(GlobalReAlloc(block, GlobalSize(block) - 2 - doc.model.Links.TableSize(), GMEM_MOVEABLE), block);
  EXPECT_FALSE(LoadImageBlock(again.model.Context, again.objects, block));
  GlobalFree(block);
  EXPECT_FALSE(LoadImageBlock(again.model.Context, again.objects, block)) << "a freed block";
}

TEST_F(RoundTripTest, TruncatedAndGarbageImagesChangeNothing) {
  const std::vector<BYTE> image = doc.Save();
  Doc target;
  // A text of its own lets the final comparison notice a load that was refused only after it had
  // begun to replace things.
  target.model.Buffer.InsertText(u"kept", 0, 0, 4);
  const std::vector<BYTE> before = target.Save();
  // Every cut before the spare byte fails, at the section it falls in.
  const std::size_t linksEnd = image.size() - 1;
  // The ends of the runs and links are found from the back of the image, those of the tables, text
  // and objects from the front. The runs lie between the two.
  const std::size_t runsEnd = linksEnd - doc.model.Links.TableSize();
  const std::size_t tablesEnd =
      kDocHeaderSize + doc.model.Fonts.TableSize() + doc.model.Paragraphs.TableSize();
  const std::size_t textEnd = tablesEnd + ReadDocHeader(image.data()).TextBytes;
  const std::size_t objectsEnd = textEnd + doc.objects.StoredSize();
  // Where each section ends, and the check that a cut inside it meets.
  const std::pair<std::size_t, TDocumentGuard> sections[] = {
      {kDocHeaderSize, TDocumentGuard::Header}, {tablesEnd, TDocumentGuard::Tables},
      {textEnd, TDocumentGuard::Text},          {objectsEnd, TDocumentGuard::Objects},
      {runsEnd, TDocumentGuard::Attributes},    {linksEnd, TDocumentGuard::Links}};
  ASSERT_GT(linksEnd, runsEnd);
  // Stops before linksEnd itself: a cut there loses only the spare byte, and that image loads.
  for (std::size_t size = 0; size < linksEnd; ++size) {
    const std::vector<BYTE> cut(image.begin(), image.begin() + std::ptrdiff_t(size));
    ASSERT_FALSE(target.Load(cut)) << size;
    // The first section that ends behind the cut. A cut exactly at a border belongs to the next
    // one: 23 bytes hold a whole header and are refused at the tables.
    const auto section = std::find_if(std::begin(sections), std::end(sections),
                                      [size](const auto& s) { return size < s.first; });
    EXPECT_EQ(LastRefusal<TDocumentGuard>(), section->second) << size;
  }
  std::vector<BYTE> garbage = image;
  // Far more text than the image holds, though the header itself is whole.
  le::Put32(&garbage[2], 0xFFFFFFF0);  // text bytes
  EXPECT_FALSE(target.Load(garbage));
  EXPECT_EQ(LastRefusal<TDocumentGuard>(), TDocumentGuard::Text);
  garbage = image;
  // 65,535 fonts of 84 bytes would take about 5.5 MB, so the table cannot fit.
  le::Put16(&garbage[10], 0xFFFF);  // fonts
  EXPECT_FALSE(target.Load(garbage));
  EXPECT_EQ(LastRefusal<TDocumentGuard>(), TDocumentGuard::Tables);
  // A null image is refused like one that is too short, whatever size is stated with it.
  EXPECT_FALSE(LoadImage(target.model.Context, target.objects, nullptr, 100));
  EXPECT_EQ(LastRefusal<TDocumentGuard>(), TDocumentGuard::Header);
  // After all the refusals the target still saves to the same bytes.
  EXPECT_EQ(target.Save(), before);
}

// A file cut anywhere is refused, or opens with what it holds and says it
// was cut: a generation-5 file that lost no more than its spare byte still
// holds every section. An older generation ends with its last section.
TEST_F(RoundTripTest, AFileCutAtItsEndOpensAndSaysSo) {
  Doc templ;
  templ.model.Context.DocType = DOC_TEMPLATE;
  Doc uses;
  uses.model.Context.DocType = DOC_USETEMPLATE;
  uses.model.Buffer.InsertText(u"body", 0, 0, 4);
  // Header, 4 bytes of text and 2 of runs make 29 bytes, with no spare byte behind them. Losing
  // the last one therefore cuts into the runs: the result is Failed, not Cut.
  OldImage old(0x0402);  // generation 4, using a template: no tables
  old.Text({'o', 'l', 'd', 0});
  old.Runs({3, 0});
  const struct {
    const char* what;
    std::vector<BYTE> image;
    std::size_t cut;
    TLoadResult result;
  } cases[] = {{"whole", doc.Save(), 0, TLoadResult::Loaded},
               {"without its spare byte", doc.Save(), 1, TLoadResult::Cut},
               {"inside its links", doc.Save(), 2, TLoadResult::Failed},
               {"a template without its spare byte", templ.Save(), 1, TLoadResult::Cut},
               {"a template inside its tables", templ.Save(), 2, TLoadResult::Failed},
               {"using a template, without its spare byte", uses.Save(), 1, TLoadResult::Cut},
               {"an old generation, whole", old.bytes, 0, TLoadResult::Loaded},
               {"an old generation inside its runs", old.bytes, 1, TLoadResult::Failed}};
  const std::string name = ::testing::TempDir() + "cut.ydf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // `cut` is the number of bytes left off the end. In a generation-5 image 1 takes the spare
    // byte, and 2 reaches into the section before it.
    std::ofstream(name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(c.image.data()), std::streamsize(c.image.size() - c.cut));
    Doc target;
    EXPECT_EQ(LoadDocumentFile(target.model.Context, target.objects, name), c.result);
  }
  std::remove(name.c_str());
}

TEST(DocumentImageTest, AStoredDocumentHoldsAtMost254Objects) {
  Doc doc;
  // Ids come from a single byte, so the insertions after the 254th add nothing to the list.
  for (int i = 0; i < 300; ++i) doc.objects.InsertDrawing(RECT{0, 0, 10, 10}, TDrawingData{});
  EXPECT_EQ(doc.objects.Count, 254) << "ids stop at 254";
  const std::vector<BYTE> image = doc.Save();
  EXPECT_EQ(le::Get32(&image[18]), 254u);
  Doc again;
  ASSERT_TRUE(again.Load(image));
  EXPECT_EQ(again.objects.Count, 254);
}

TEST(DocumentImageTest, ACountOf255OrMoreLoadsWithoutObjects) {
  // Such a count stands for no objects: no record is read, the runs and
  // links follow the text, and the placeholders draw nothing.
  Doc doc;
  // The placeholder is put in as plain text with attribute 2. No object exists, so the image has
  // no record between the text and the runs.
  doc.model.Buffer.InsertText(u"a\u0001c", 2, 0, 3);
  doc.model.Links.AddLink(0, 1, 0, "x");
  std::vector<BYTE> image = doc.Save();
  // 255 is the first count past the limit; the largest DWORD shows that the count is not used as
  // an amount to read.
  for (const DWORD count : {255u, 256u, 0xFFFFFFFFu}) {
    le::Put32(&image[18], count);
    Doc again;
    ASSERT_TRUE(again.Load(image)) << count;
    EXPECT_EQ(again.objects.Count, 0) << count;
    EXPECT_EQ(again.Text(), u"a\u0001c") << count;
    // The runs were found right behind the text: had bytes been taken for a record, this 2 and the
    // link below would not come out right.
    EXPECT_EQ(again.model.Buffer.Attr[1], 2) << count;
    EXPECT_EQ(again.model.Links.Count, 1) << count;
  }
}

TEST(DocumentImageTest, OldTextIsAtMostItsBytesLessOne) {
  // The last stated byte is the terminator's, whatever it holds.
  const struct {
    std::vector<BYTE> text;
    const char16_t* loaded;
  } cases[] = {{{'a', 'b', 'c', 'd', 'e'}, u"abcd"},
               {{'a', 'b', 0, 'd', 'e'}, u"ab"},
               {{'a', 0}, u"a"},
               {{'a'}, u""},
               {{}, u""}};
  // One tag for each generation with ANSI text; generation 5 stores UTF-16 and is not concerned.
  for (const WORD tag : {WORD(0xFE00), WORD(0xFF00), WORD(0xFF01), WORD(0x0401)}) {
    const std::size_t fontSize = tag == 0x0401 ? 84 : tag == 0xFF01 ? 72 : 58;
    const std::size_t paragraphSize = tag == 0x0401 ? 722 : tag == 0xFF01 ? 580 : 568;
    for (const auto& c : cases) {
      OldImage image(tag);
      // One font and one paragraph format are the least that loads, as empty tables are refused.
      // The paragraph record may be all zeros.
      image.Counts(1, 1, 0);
      image.Append(OldFont(fontSize));
      image.Append(std::vector<BYTE>(paragraphSize));
      image.Text(c.text);
      image.Runs({});
      Doc doc;
      ASSERT_TRUE(doc.Load(image.bytes)) << std::hex << tag;
      EXPECT_EQ(doc.Text(), c.loaded) << std::hex << tag << " " << c.text.size() << " bytes";
    }
  }
}

TEST(DocumentImageTest, FormatTablesWithoutEntriesAreRefused) {
  // Layout falls back on a document's first formats: an image whose tables
  // are empty leaves the document as it was, through every path.
  Doc source;
  source.model.Buffer.InsertText(u"new", 0, 0, 3);
  const std::vector<BYTE> image = source.Save();
  // Each pair leaves at least one table empty; the last leaves out both.
  for (const auto& [fonts, paragraphs] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 0}}) {
    std::vector<BYTE> empty(image.begin(), image.begin() + kDocHeaderSize);
    le::Put16(&empty[10], WORD(fonts));
    le::Put16(&empty[12], WORD(paragraphs));
    // The parts are cut from the whole image: the font record is at 23, the paragraph record at
    // 107 and the text at 829. A part that is left out has its count set to 0, so the image agrees
    // with its header.
    if (fonts) empty.insert(empty.end(), image.begin() + kDocHeaderSize, image.begin() + kDocHeaderSize + 84);
    if (paragraphs)
      empty.insert(empty.end(), image.begin() + kDocHeaderSize + 84,
                   image.begin() + kDocHeaderSize + 84 + 722);
    empty.insert(empty.end(), image.begin() + kDocHeaderSize + 84 + 722, image.end());
    // The same bytes serve as a document and as a template. Both read the tables before anything
    // else, so both must be refused there.
    for (const WORD tag : {DOC_NORMAL, DOC_TEMPLATE}) {
      le::Put16(empty.data(), tag);
      Doc doc;
      doc.model.Buffer.InsertText(u"old", 0, 0, 3);
      EXPECT_FALSE(doc.Load(empty)) << fonts << paragraphs << " tag " << std::hex << tag;
      EXPECT_EQ(doc.Text(), u"old");
      EXPECT_EQ(doc.model.Fonts.Count, 1);
      EXPECT_EQ(doc.model.Paragraphs.Count, 1);
      const std::string name = ::testing::TempDir() + "empty-tables.ytf";
      std::ofstream(name, std::ios::binary | std::ios::trunc)
          .write(reinterpret_cast<const char*>(empty.data()), std::streamsize(empty.size()));
      // LoadStyles reads the tables by its own route, so it is tried on the same bytes from a
      // file.
      EXPECT_FALSE(LoadStyles(doc.model.Context, name));
      EXPECT_EQ(doc.model.Fonts.Count, 1);
      EXPECT_EQ(doc.model.Paragraphs.Count, 1);
      std::remove(name.c_str());
    }
  }
}

TEST(DocumentImageTest, TemplatesAndDocumentsUsingThem) {
  Doc templ;
  templ.model.Context.DocType = DOC_TEMPLATE;
  TCharFormat big;
  big.SetFace("Arial");
  big.Size = 30;
  templ.model.Fonts.Add(big);
  // Stays in the document that is saved but does not reach the image, as the size below shows: 23
  // + 168 + 722 + 1 = 914.
  templ.model.Buffer.InsertText(u"dropped", 0, 0, 7);
  const std::vector<BYTE> templateImage = templ.Save();
  EXPECT_EQ(templateImage.size(), 23u + 2 * 84 + 722 + 1);

  Doc user;
  user.model.Buffer.InsertText(u"old", 0, 0, 3);
  ASSERT_TRUE(user.Load(templateImage));
  EXPECT_EQ(user.Text(), u"") << "a template holds no text";
  // The default font and the 30-point Arial, taken over from the template.
  EXPECT_EQ(user.model.Fonts.Count, 2);

  Doc uses;
  uses.model.Context.DocType = DOC_USETEMPLATE;
  // Attribute 1 names the second font, which this document does not have itself; it comes from the
  // template that was loaded before.
  uses.model.Buffer.InsertText(u"body", 1, 0, 4);
  const std::vector<BYTE> usesImage = uses.Save();
  // 10 bytes hold four characters and the terminator, 4 bytes hold two runs, and the last is the
  // spare byte.
  EXPECT_EQ(usesImage.size(), 23u + 10 + 4 + 1) << "no tables";
  ASSERT_TRUE(user.Load(usesImage));
  EXPECT_EQ(user.Text(), u"body");
  EXPECT_EQ(user.model.Fonts.Count, 2) << "the template's tables stay";
  // The attribute is kept as stored, and now points at the template's second font. This works only
  // because the template was loaded first and its tables stayed.
  EXPECT_EQ(user.model.Buffer.Attr[0], 1);
}

TEST(DocumentImageTest, OlderGenerationsRead) {
  const struct {
    WORD tag;
    std::size_t font;
    std::size_t paragraph;
  } generations[] = {{0xFE00, 58, 568}, {0xFF00, 58, 568}, {0xFF01, 72, 580}, {0x0401, 84, 722}};
  for (const auto& g : generations) {
    OldImage image(g.tag);
    image.Counts(1, 1, 0);
    std::vector<BYTE> font = OldFont(g.font);
    // Generation 4 stores the size as a plain 12, so the -12 of OldFont is overwritten.
    if (g.font == 84) le::Put16(&font[51], 12);
    image.Append(font);
    image.Append(std::vector<BYTE>(g.paragraph));
    image.Text({'c', 0xE0, 'f', 0xE9, 0});  // "càfé" in the ANSI code page
    // One run of six zeros, enough for the four characters and what follows them.
    image.Runs({6, 0});
    Doc doc;
    ASSERT_TRUE(doc.Load(image.bytes)) << std::hex << g.tag;
    EXPECT_EQ(doc.Text(), u"càfé");
    ASSERT_EQ(doc.model.Fonts.Count, 1);
    const TCharFormat& f = doc.model.Fonts.GetItem(0)->Format;
    EXPECT_STREQ(f.FaceName, "Arial");
    EXPECT_EQ(f.Size, 12) << "|size|";
    // The records were zero here, so the shadow colour and the distance of 2.0 are filled in by
    // the reader of the older formats. The 722-byte record is left out of this check.
    if (g.paragraph != 722) {
      EXPECT_EQ(f.ShadowColor, kDefaultShadowColor);
      EXPECT_EQ(doc.model.Paragraphs.GetItem(0)->Format.Borders[0].Distance, 2.0);
    }
    // Saved again, it is generation 5.
    const std::vector<BYTE> saved = doc.Save();
    EXPECT_EQ(le::Get16(saved.data()), DOC_NORMAL);
    // One font and one paragraph in the sizes of generation 5, 829 in all, whatever sizes they
    // were read in.
    EXPECT_EQ(le::Get32(&saved[14]), 23u + 84 + 722);
  }
}

TEST(DocumentImageTest, OldObjectHeaders) {
  const std::vector<BYTE> dib = BuildPackedDib({.Width = 3, .Height = 2, .BitCount = 24});
  // Generation 2: 9-byte headers, always pictures.
  OldImage second(0xFF00);
  second.Counts(1, 1, 1);
  second.Append(OldFont(58));
  second.Append(std::vector<BYTE>(568));
  second.Text({1, 0});
  std::vector<BYTE> header(9);
  // The nine bytes are the id, the width and height as words, and the size of the data as a double
  // word. There is no kind among them.
  header[0] = 1;
  le::Put16(&header[1], 3);
  le::Put16(&header[3], 2);
  le::Put32(&header[5], DWORD(dib.size()));
  second.Append(header);
  second.Append(dib);
  // The placeholder carries attribute 1, the id of the object; the second run covers what follows
  // it.
  second.Runs({1, 1, 2, 0});
  Doc doc;
  ASSERT_TRUE(doc.Load(second.bytes));
  ASSERT_EQ(doc.objects.Count, 1);
  auto* picture = dynamic_cast<TPictureObj*>(doc.objects.FindById(1));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(GlobalSize(picture->Block()), dib.size());
  // The short header has no field for this distance, so the value comes from the reader.
  EXPECT_EQ(picture->Info.LeftDistance, 2.0);

  // Generation 3: 147-byte headers; a sound becomes linked, an animation
  // without a frame count shows one frame, another kind is kept for the
  // host with its data behind the 147 bytes.
  OldImage third(0xFF01);
  third.Counts(1, 1, 3);
  third.Append(OldFont(72));
  third.Append(std::vector<BYTE>(580));
  third.Text({1, 1, 1, 0});
  // Sets the kind at 0, the id at 2, the size 20 by 4 at 132 and 134 and the data size at 136. All
  // else is zero, the frame count among it.
  const auto header147 = [](WORD kind, BYTE id, DWORD dataSize) {
    std::vector<BYTE> h(147);
    le::Put16(h.data(), kind);
    h[2] = id;
    le::Put16(&h[132], 20);
    le::Put16(&h[134], 4);
    le::Put32(&h[136], dataSize);
    return h;
  };
  const std::vector<BYTE> wave = wavesamples::ConstantWave(10, 1, 8000, 1);
  third.Append(header147(OBJ_SOUND, 1, DWORD(wave.size())));
  third.Append(wave);
  const std::vector<BYTE> strip = BuildPackedDib({.Width = 20, .Height = 4, .BitCount = 24});
  third.Append(header147(OBJ_ANIMATION, 2, DWORD(strip.size())));
  third.Append(strip);
  third.Append(header147(EXOBJ_KIND_EQUATION, 3, 3));
  third.Append({7, 8, 9});
  // Three runs of one byte give the placeholders the ids 1, 2 and 3, in the order of the records.
  third.Runs({1, 1, 1, 2, 1, 3, 2, 0});
  Doc old;
  ASSERT_TRUE(old.Load(third.bytes));
  ASSERT_EQ(old.objects.Count, 3);
  EXPECT_EQ(old.objects.FindById(1)->Info.Linked, 1);
  // Just the 200-byte record: a linked sound stores none of the wave data that came with it.
  EXPECT_EQ(old.objects.FindById(1)->GetStoredSize(), 200u);
  auto* animation = dynamic_cast<TAnimateObj*>(old.objects.FindById(2));
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->FrameCount(), 1);
  // With a single frame, the frame is as wide as the whole strip.
  EXPECT_EQ(animation->FrameWidth(), 20);
  const TObjectItem* host = old.objects.FindById(3);
  ASSERT_NE(dynamic_cast<const TExternalObj*>(host), nullptr);
  std::vector<BYTE> record(host->GetStoredSize());
  // The record grew from 147 to 200 bytes, and the 3 bytes of data follow it. The comparison below
  // starts at 200 for that reason.
  ASSERT_EQ(record.size(), 203u);
  host->WriteTo(record.data());
  EXPECT_EQ(std::vector<BYTE>(record.begin() + 200, record.end()), (std::vector<BYTE>{7, 8, 9}));
  EXPECT_EQ(old.Text(), u"\x01\x01\x01");

  // Cut anywhere, neither image loads.
  for (const std::vector<BYTE>* image : {&second.bytes, &third.bytes}) {
    // Even the cut by one byte fails, since these generations end with their runs and have no
    // spare byte to lose.
    for (std::size_t size = 0; size < image->size(); ++size) {
      ASSERT_FALSE(old.Load(std::vector<BYTE>(image->begin(), image->begin() + std::ptrdiff_t(size))))
          << size;
    }
  }
  // The loads that failed after the objects had been set aside put all three back.
  EXPECT_EQ(old.objects.Count, 3);
}

TEST(DocumentImageTest, EditsMoveTheAnchorsOfFloatingObjects) {
  Doc doc;
  doc.model.Buffer.InsertText(u"0123456789", 0, 0, 10);
  TObjectItem* box = doc.objects.InsertDrawing(RECT{0, 0, 10, 10}, TDrawingData{});
  box->Info.Anchor = 6;
  doc.model.Buffer.InsertText(u"ab", 0, 2, 2);
  // Two characters went in at 2, before the anchor: 6 + 2 = 8.
  EXPECT_EQ(box->Info.Anchor, 8);
  doc.model.Buffer.Delete(0, 3);
  // Three characters went from the front: 8 - 3 = 5.
  EXPECT_EQ(box->Info.Anchor, 5);
  // Takes the characters 4, 5 and 6. The anchor at 5 is among them and falls back to the start of
  // the gap.
  doc.model.Buffer.Delete(4, 3);  // the anchored character goes
  EXPECT_EQ(box->Info.Anchor, 4);
  // Position 5 is past the anchor at 4, so nothing moves.
  doc.model.Buffer.InsertText(u"z", 0, 5, 1);  // behind the anchor
  EXPECT_EQ(box->Info.Anchor, 4);
}

TEST(DocumentImageTest, LoadStylesTakesOnlyTheTables) {
  Doc source;
  TCharFormat big;
  big.SetFace("Arial");
  big.Size = 30;
  source.model.Fonts.Add(big);
  const std::string name = ::testing::TempDir() + "styles.ytf";
  source.model.Context.DocType = DOC_TEMPLATE;
  ASSERT_TRUE(SaveDocumentFile(source.model.Context, source.objects, name));

  Doc doc;
  doc.model.Buffer.InsertText(u"text", 0, 0, 4);
  EXPECT_TRUE(LoadStyles(doc.model.Context, name));
  EXPECT_EQ(doc.model.Fonts.Count, 2);
  // The tables were replaced under the text, which keeps its characters.
  EXPECT_EQ(doc.Text(), u"text");

  // A document using a template carries no tables; a short file and a
  // missing one change nothing.
  source.model.Context.DocType = DOC_USETEMPLATE;
  ASSERT_TRUE(SaveDocumentFile(source.model.Context, source.objects, name));
  EXPECT_FALSE(LoadStyles(doc.model.Context, name));
  // The two bytes are the tag 0x0501, valid in itself, but a file no longer than a header is
  // refused before its tag counts.
  std::ofstream(name, std::ios::binary | std::ios::trunc).write("\x01\x05", 2);
  EXPECT_FALSE(LoadStyles(doc.model.Context, name));
  // A template cut inside its tables.
  source.model.Context.DocType = DOC_TEMPLATE;
  const std::vector<BYTE> image = source.Save();
  // The header states two fonts. The first is whole and the second stops after 10 of its 84 bytes,
  // so the table is refused although part of it could be read.
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(image.data()), 23 + 84 + 10);
  EXPECT_FALSE(LoadStyles(doc.model.Context, name));
  std::remove(name.c_str());
  EXPECT_FALSE(LoadStyles(doc.model.Context, name));
  // Still the two fonts of the one load that succeeded: none of the four refusals touched the
  // table.
  EXPECT_EQ(doc.model.Fonts.Count, 2);
}

}  // namespace
}  // namespace vxedit
