/*
 * Checks ownership, notifications, naming and loading of TComponent with a probe that logs what
 * reaches its virtual methods. Probes are built with an owner, which frees them, or with none, in
 * which case the test does. A removal reaches the owner, the components it owns, and those that
 * asked through FreeNotification, and the probe answers by dropping its watched pointer.
 * Destructions are counted by name in a map that must outlive the probes.
 */
#include "platform/vcl/components/Component.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/vcl/core/List.h"

namespace {

// Counts destructions and records what it is told.
class Probe : public TComponent {
 public:
  Probe(TComponent* owner, const std::string& name, std::map<std::string, int>* freed = nullptr)
      : TComponent(owner), freed_(freed) {
    // The base constructor has already put the component in its owner's list, so the owner hears
    // of the insertion while the name is still empty. If the name is refused, the exception leaves
    // this constructor and the finished base part is destroyed, which takes it off the list.
    SetName(name);
  }
  ~Probe() override {
    // The base part is destroyed after this body, so Name can still be read here.
    if (freed_ != nullptr) ++(*freed_)[Name()];
  }

  std::vector<std::string> told;
  TComponent* watched = nullptr;
  std::vector<std::string> loadedLog;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    // The base call hands the notification on to owned components, which is how siblings hear of
    // each other through their owner.
    TComponent::Notification(component, operation);
    told.push_back((operation == opInsert ? "insert " : "remove ") + component->Name());
    // Drops the pointer while the component is still being freed, so it does not outlive its
    // target.
    if (operation == opRemove && component == watched) watched = nullptr;
  }
  void Loaded() override {
    // The state is logged before the base call, which is what ends csLoading. Logged afterwards,
    // the entry would read done.
    loadedLog.push_back(Name() + (ComponentState().Contains(csLoading) ? " loading" : " done"));
    TComponent::Loaded();
  }

 private:
  std::map<std::string, int>* freed_;
};

TEST(ComponentTest, OwnerFreesEachOwnedComponentOnce) {
  std::map<std::string, int> freed;
  auto form = new Probe(nullptr, "Form", &freed);
  new Probe(form, "A", &freed);
  auto b = new Probe(form, "B", &freed);
  // Owned by b and not by the form, so the form counts 3 components and Inner is freed through b.
  new Probe(b, "Inner", &freed);
  auto c = new Probe(form, "C", &freed);
  EXPECT_EQ(form->ComponentCount(), 3);
  delete c;  // freed first: leaves the list
  EXPECT_EQ(form->ComponentCount(), 2);
  delete form;
  EXPECT_EQ(freed, (std::map<std::string, int>{{"Form", 1}, {"A", 1}, {"B", 1}, {"Inner", 1}, {"C", 1}}));
}

TEST(ComponentTest, OwnerAndSiblingsAreToldOfInsertAndRemove) {
  Probe form(nullptr, "Form");
  auto a = new Probe(&form, "A");
  auto b = new Probe(&form, "B");
  EXPECT_EQ(form.told, (std::vector<std::string>{"insert ", "insert "}));  // named after insertion
  a->watched = b;
  form.told.clear();
  delete b;
  EXPECT_EQ(form.told, (std::vector<std::string>{"remove B"}));
  EXPECT_EQ(a->told.back(), "remove B");
  EXPECT_EQ(a->watched, nullptr);
}

TEST(ComponentTest, FreeNotificationAcrossOwners) {
  Probe formA(nullptr, "FormA");
  Probe formB(nullptr, "FormB");
  auto palette = new Probe(&formA, "Palette");
  auto control = new Probe(&formB, "Control");
  control->watched = palette;
  // The two have different owners, so without this request control would not hear that palette is
  // freed.
  control->FreeNotification(palette);
  EXPECT_TRUE(palette->ComponentState().Contains(csFreeNotification));
  delete palette;
  EXPECT_EQ(control->watched, nullptr);

  auto other = new Probe(&formA, "Other");
  control->watched = other;
  control->FreeNotification(other);
  control->RemoveFreeNotification(other);
  delete other;
  // With the request withdrawn, watched keeps the old address. It is only compared here, not
  // followed.
  EXPECT_EQ(control->watched, other);  // no longer told
}

// Two components that watch each other: the one freed first is told of and
// leaves the other's list, also when the other's override does not pass the
// notification on, so freeing the other tells only who still watches it.
TEST(ComponentTest, PeerFreedFirstLeavesNoStaleEntry) {
  // Overrides Notification without calling the base, to show that the bookkeeping between two
  // watchers does not rest on the override passing it on.
  struct Deaf : Probe {
    using Probe::Probe;
    void Notification(TComponent* component, TOperation operation) override {
      told.push_back((operation == opInsert ? "insert " : "remove ") + component->Name());
    }
  };
  for (bool passesOn : {true, false}) {
    Probe watcher(nullptr, "Watcher");
    auto a = passesOn ? new Probe(nullptr, "A") : new Deaf(nullptr, "A");
    auto b = new Probe(nullptr, "B");
    a->FreeNotification(b);
    watcher.FreeNotification(a);
    delete b;
    EXPECT_EQ(a->told, (std::vector<std::string>{"remove B"})) << passesOn;
    delete a;  // a stale entry would tell the freed b
    EXPECT_EQ(watcher.told, (std::vector<std::string>{"remove A"})) << passesOn;
  }
}

TEST(ComponentTest, NamesAreUniqueIdentifiersWithinTheOwner) {
  Probe form(nullptr, "Form");
  auto button = new Probe(&form, "btnClose");
  // Lookup ignores letter case, and the same rule makes BtnClose below a duplicate of btnClose.
  EXPECT_EQ(form.FindComponent("BTNCLOSE"), button);
  EXPECT_EQ(form.FindComponent("none"), nullptr);
  EXPECT_EQ(form.FindComponent(""), nullptr);
  try {
    new Probe(&form, "BtnClose");
    FAIL();
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message(), "A component named BtnClose already exists");
  }
  EXPECT_EQ(form.ComponentCount(), 1);  // the refused one freed itself out of the list
  // A name must be an identifier: neither a leading digit nor a space is accepted.
  EXPECT_THROW(button->SetName("1st"), EComponentError);
  EXPECT_THROW(button->SetName("a b"), EComponentError);
  button->SetName("BTNCLOSE");  // its own name in other letters
  button->SetName("");
  EXPECT_EQ(form.Components(0), button);
  EXPECT_EQ(button->ComponentIndex(), 0);
  EXPECT_THROW(form.Components(1), EListError);
}

TEST(ComponentTest, MovingToAnotherOwner) {
  std::map<std::string, int> freed;
  {
    Probe first(nullptr, "First");
    Probe second(nullptr, "Second");
    auto moved = new Probe(&first, "Moved", &freed);
    // Inserting into a second owner takes the component out of the first one's list. If both kept
    // it, it would be freed twice when the block ends, and the count below would be 2.
    second.InsertComponent(moved);
    EXPECT_EQ(first.ComponentCount(), 0);
    EXPECT_EQ(moved->Owner(), &second);
  }
  EXPECT_EQ(freed["Moved"], 1);
}

TEST(ComponentTest, LoadingBracketCallsLoadedInOrder) {
  Probe form(nullptr, "Form");
  auto a = new Probe(&form, "A");
  auto b = new Probe(&form, "B");
  // The bracket on the form covers the components it owns: BeginLoading marks them, and EndLoading
  // calls Loaded on them and clears the mark.
  form.BeginLoading();
  EXPECT_TRUE(a->ComponentState().Contains(csLoading));
  form.EndLoading();
  EXPECT_EQ(form.loadedLog, (std::vector<std::string>{"Form loading"}));
  EXPECT_EQ(a->loadedLog, (std::vector<std::string>{"A loading"}));
  EXPECT_FALSE(b->ComponentState().Contains(csLoading));
}

TEST(ComponentTest, DestroyingMarksTheOwnedComponents) {
  Probe form(nullptr, "Form");
  auto a = new Probe(&form, "A");
  bool sawDestroying = false;
  struct Watcher : Probe {
    using Probe::Probe;
    bool* saw = nullptr;
    void Notification(TComponent* c, TOperation op) override {
      // Reads the flag while the component still exists. The saw pointer must be set before the
      // first removal arrives.
      if (op == opRemove) *saw = c->ComponentState().Contains(csDestroying);
      Probe::Notification(c, op);
    }
  };
  Watcher watcher(nullptr, "Watcher");
  watcher.saw = &sawDestroying;
  // The watcher has no owner in common with a, so it has to ask for the notification.
  watcher.FreeNotification(a);
  // Destroying only marks the form and what it owns. The freeing happens in DestroyComponents, by
  // which time the watcher can see the mark.
  form.Destroying();
  EXPECT_TRUE(a->ComponentState().Contains(csDestroying));
  form.DestroyComponents();
  EXPECT_TRUE(sawDestroying);
  EXPECT_EQ(form.ComponentCount(), 0);
}

}  // namespace
