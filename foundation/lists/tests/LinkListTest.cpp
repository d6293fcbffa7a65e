/*
 * Exercises the list with nodes that carry a number and report it when freed. Values reads the
 * order forwards, ExpectConsistent checks the links against Count and Last, and the freed numbers
 * show which nodes were deleted and in what order. The fixture owns both the list and that record.
 */
#include "foundation/lists/LinkList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Where node destructors report; while it is null they write nothing.
std::vector<int>* g_freed = nullptr;

struct Node : TItemNode {
  explicit Node(int v) : value(v) {}
  ~Node() override {
    if (g_freed) g_freed->push_back(value);
  }
  int value;
};

std::vector<int> Values(const TLinkList& list) {
  std::vector<int> out;
  for (TItemNode* n = list.First; n; n = n->Next) out.push_back(static_cast<Node*>(n)->value);
  return out;
}

// Count, First, Last and both directions of links agree.
void ExpectConsistent(const TLinkList& list) {
  int forward = 0;
  const TItemNode* last = nullptr;
  for (const TItemNode* n = list.First; n; n = n->Next) {
    // last is the node visited before, null at the first, so the forward walk checks the backward
    // links as well.
    EXPECT_EQ(n->Prev, last);
    last = n;
    ++forward;
  }
  EXPECT_EQ(forward, list.Count);
  EXPECT_EQ(last, list.Last);
  EXPECT_EQ(list.Count == 0, list.First == nullptr && list.Last == nullptr);
}

class LinkListTest : public ::testing::Test {
 protected:
  void SetUp() override { g_freed = &freed_; }
  // Runs before list_ is destroyed, so nodes left in it are freed without being recorded.
  void TearDown() override { g_freed = nullptr; }
  void Fill(int n) {
    for (int i = 1; i <= n; ++i) list_.Add(new Node(i));
  }
  std::vector<int> freed_;
  TLinkList list_;
};

}  // namespace

TEST_F(LinkListTest, AddAndAddFirstKeepOrder) {
  list_.Add(new Node(2));
  list_.AddFirst(new Node(1));
  list_.Add(new Node(3));
  EXPECT_EQ(Values(list_), (std::vector<int>{1, 2, 3}));
  ExpectConsistent(list_);
}

TEST_F(LinkListTest, RemovingFromEmptyListGivesNull) {
  EXPECT_EQ(list_.RemoveFirst(), nullptr);
  EXPECT_EQ(list_.RemoveLast(), nullptr);
  EXPECT_EQ(list_.Count, 0);
}

TEST_F(LinkListTest, RemovingOnlyNodeEmptiesList) {
  Fill(1);
  // Remove hands ownership over, so the pointer must free the node.
  std::unique_ptr<TItemNode> node(list_.Remove(list_.First));
  ASSERT_NE(node, nullptr);
  ExpectConsistent(list_);
  EXPECT_EQ(list_.Count, 0);
}

TEST_F(LinkListTest, InsertBefore) {
  Fill(2);
  Node* x = new Node(9);
  EXPECT_TRUE(list_.InsertBefore(list_.First, x));
  EXPECT_EQ(list_.First, x);
  Node* y = new Node(8);
  EXPECT_TRUE(list_.InsertBefore(list_.Last, y));
  EXPECT_EQ(Values(list_), (std::vector<int>{9, 1, 8, 2}));
  // Can live on the stack because the refused insert leaves it out of the list, which would
  // otherwise delete it.
  Node z(7);
  EXPECT_FALSE(list_.InsertBefore(nullptr, &z));
  ExpectConsistent(list_);
}

TEST_F(LinkListTest, MoveUpAndDown) {
  Fill(4);
  EXPECT_TRUE(list_.MoveUp(list_.GetItem(1)));
  EXPECT_EQ(Values(list_), (std::vector<int>{2, 1, 3, 4}));
  EXPECT_TRUE(list_.MoveDown(list_.GetItem(2)));
  EXPECT_EQ(Values(list_), (std::vector<int>{2, 1, 4, 3}));
  EXPECT_FALSE(list_.MoveUp(list_.First));
  EXPECT_FALSE(list_.MoveDown(list_.Last));
  EXPECT_FALSE(list_.MoveUp(nullptr));
  // 3 goes to the front, giving 3 2 1 4; index 1 is then 2, which goes to the end.
  list_.MoveToFirst(list_.Last);
  list_.MoveToLast(list_.GetItem(1));
  EXPECT_EQ(Values(list_), (std::vector<int>{3, 1, 4, 2}));
  ExpectConsistent(list_);
}

TEST_F(LinkListTest, IndexingOutOfRange) {
  Fill(3);
  EXPECT_EQ(list_.GetItem(-1), nullptr);
  EXPECT_EQ(list_.GetItem(3), nullptr);
  list_.DeleteAt(3);
  EXPECT_EQ(list_.Count, 3);
  EXPECT_EQ(list_.IndexOf(list_.Last), 2);
  EXPECT_EQ(list_.IndexOf(nullptr), -1);
  TLinkList other;
  other.Add(new Node(0));
  EXPECT_EQ(list_.IndexOf(other.First), -1);
  other.Clear();
  // Clearing other recorded its node 0, which must not count below.
  freed_.clear();
  list_.DeleteAt(1);
  EXPECT_EQ(freed_, (std::vector<int>{2}));
  ExpectConsistent(list_);
}

TEST_F(LinkListTest, ClearFreesEveryNodeOnceLastFirst) {
  Fill(3);
  list_.Clear();
  EXPECT_EQ(freed_, (std::vector<int>{3, 2, 1}));
  ExpectConsistent(list_);
}
