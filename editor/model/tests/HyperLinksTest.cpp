/*
 * Pins down the list of hyperlinks over ranges of the text. Link ends are inclusive, so a link
 * with equal start and end covers one character. The buffer passes its edits on to the list, which
 * shifts, stretches, shrinks or removes links; a positive delta is an insertion and a negative one
 * a deletion. The table tests write the list to bytes and read it back, also from cut and
 * unterminated images.
 */
#include "editor/model/HyperLinks.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/model/DocumentModel.h"
#include "platform/base/ByteOrder.h"

namespace vxedit {
namespace {

struct Span {
  LONG start;
  LONG end;
  bool operator==(const Span&) const = default;
};

std::vector<Span> Spans(const THyperLinks& links) {
  std::vector<Span> out;
  for (TItemNode* n = links.First; n != nullptr; n = n->Next) {
    const TLinkRecord& r = static_cast<TLinkItem*>(n)->Record;
    out.push_back({r.Start, r.End});
  }
  return out;
}

TEST(HyperLinks, LinksFollowEdits) {
  // Deleting 4 from 8 removes 8 to 11; of the link 10 to 15 the characters 12 to 15 remain and
  // move to 8 to 11. Deleting 8 from 9 removes 9 to 16 and with it the whole link, while the one
  // at 20 moves to 12.
  const struct {
    const char* what;
    LONG position;
    LONG delta;
    std::vector<Span> after;
  } cases[] = {
      {"insert at the start grows the end only", 10, 3, {{10, 18}, {23, 23}}},
      {"insert just behind the end", 16, 3, {{10, 15}, {23, 23}}},
      {"insert before", 2, 1, {{11, 16}, {21, 21}}},
      {"a one-character link survives edits elsewhere", 16, -2, {{10, 15}, {18, 18}}},
      {"a one-character link grows at its start", 20, 2, {{10, 15}, {20, 22}}},
      {"delete the link's tail", 14, -4, {{10, 13}, {16, 16}}},
      {"delete across the start clamps to the deletion point", 8, -4, {{8, 11}, {16, 16}}},
      {"a deletion that swallows a link removes it", 9, -8, {{12, 12}}},
      {"delete the one character", 20, -1, {{10, 15}}},
  };
  for (const auto& c : cases) {
    THyperLinks links;
    links.AddLink(10, 15, 0, "a");
    links.AddLink(20, 20, 0, "b");
    links.AdjustForEdit(c.position, c.delta);
    EXPECT_EQ(Spans(links), c.after) << c.what;
  }
}

TEST(HyperLinks, BufferEditsMoveLinks) {
  TDocumentModel doc;
  doc.Buffer.InsertText(u"0123456789", 0, 0, 10);
  doc.Links.AddLink(2, 4, 7, "x");
  // Inserting 2 at the link's start gives 2 to 6; deleting the first character then gives 1 to 5.
  doc.Buffer.InsertText(u"ab", 0, 2, 2);
  doc.Buffer.Delete(0, 1);
  EXPECT_EQ(Spans(doc.Links), (std::vector<Span>{{1, 5}}));
}

TEST(HyperLinks, AddRemovesOverlappingLinks) {
  THyperLinks links;
  links.AddLink(0, 100, 0, "outer");
  links.AddLink(10, 20, 0, "a");
  links.AddLink(25, 30, 0, "b");
  // The range 15 to 27 cuts into a and b, which go, while outer encloses it and stays. The target
  // of 300 characters is cut to 255.
  links.AddLink(15, 27, 1, std::string(300, 't'));
  EXPECT_EQ(Spans(links), (std::vector<Span>{{0, 100}, {15, 27}}));
  EXPECT_EQ(links.LinkAt(16)->Record.Target, "outer") << "the first in the list";
  EXPECT_EQ(static_cast<TLinkItem*>(links.Last)->Record.Target.size(), 255u);
  EXPECT_EQ(links.LinkAt(101), nullptr);
}

TEST(HyperLinks, TableWritesAndReadsBack) {
  THyperLinks links;
  EXPECT_EQ(links.TableSize(), 0u);
  links.AddLink(3, 9, -5, "page 2");
  links.AddLink(12, 14, 6, std::string(255, 'z'));
  std::vector<BYTE> image(links.TableSize() + 1);
  // A 2-byte count comes before the fixed-size records. An empty list takes no bytes at all, not
  // even the count.
  ASSERT_EQ(image.size(), 2 + 2 * kLinkRecordSize + 1);
  EXPECT_EQ(links.WriteTable(image.data(), 1), image.size());
  EXPECT_EQ(le::Get16(&image[1]), 2);
  EXPECT_EQ(le::GetI32(&image[3 + 8]), -5);
  THyperLinks read;
  std::size_t offset = 1;
  ASSERT_TRUE(read.ReadTable(image.data(), image.size(), offset));
  EXPECT_EQ(offset, image.size());
  EXPECT_EQ(Spans(read), Spans(links));
  EXPECT_EQ(static_cast<TLinkItem*>(read.Last)->Record.Target, std::string(255, 'z'));

  // The records must not be taken one by one as they fit: a cut inside the second still leaves the
  // list empty.
  for (std::size_t cut = 0; cut < image.size(); ++cut) {
    THyperLinks truncated;
    offset = 1;
    EXPECT_FALSE(truncated.ReadTable(image.data(), cut, offset)) << cut;
    EXPECT_EQ(truncated.Count, 0);
  }
  // With no NUL in the target field, reading has to stop at 255 characters by itself.
  std::vector<BYTE> unterminated(2 + kLinkRecordSize, 'q');
  le::Put16(unterminated.data(), 1);
  offset = 0;
  ASSERT_TRUE(read.ReadTable(unterminated.data(), unterminated.size(), offset));
  EXPECT_EQ(static_cast<TLinkItem*>(read.Last)->Record.Target.size(), 255u);
}

}  // namespace
}  // namespace vxedit
