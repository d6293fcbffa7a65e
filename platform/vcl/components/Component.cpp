/*
 * Runs the tree of owned components and the messages about joining and leaving it. An owner lists
 * its components in components_ and each points back through owner_; components outside a common
 * owner list each other in freeNotifies_. Destruction marks the whole subtree, tells the listed
 * components, frees the owned ones and then leaves the owner. Handlers may change these lists
 * while they are being walked, so the notification loops run backwards and check their index again
 * after each call.
 */
#include "platform/vcl/components/Component.h"

#include <algorithm>

#include "platform/vcl/core/List.h"

namespace {

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool IsValidIdent(std::string_view name) {
  if (name.empty() || !IsIdentStart(name[0])) return false;
  return std::all_of(name.begin() + 1, name.end(),
                     [](char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); });
}

void Erase(std::vector<TComponent*>& list, TComponent* component) {
  auto found = std::find(list.begin(), list.end(), component);
  if (found != list.end()) list.erase(found);
}

}  // namespace

TComponent::TComponent(TComponent* owner) {
  if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Marks the subtree first, so that handlers called from here on can see csDestroying.
  Destroying();
  NotifyFreeNotifies();
  DestroyComponents();
  // Skipped when the owner is freeing this component, since DestroyComponents has cleared owner_
  // by then.
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

void TComponent::NotifyFreeNotifies() {
  std::size_t i = freeNotifies_.size();
  while (i > 0) {
    TComponent* other = freeNotifies_[--i];
    other->Notification(this, opRemove);
    // Also when an override did not pass the notification on: no list may
    // keep a freed component.
    other->RemoveNotification(this);
    // The calls above may have shortened the list. If five entries shrink to two while index 4 is
    // handled, i drops from 4 to 2 and the walk goes on at index 1.
    i = std::min(i, freeNotifies_.size());
  }
  freeNotifies_.clear();
}

void TComponent::SetName(const std::string& name) {
  if (name_ == name) return;
  if (!name.empty() && !IsValidIdent(name))
    throw EComponentError("'" + name + "' is not a valid component name");
  if (owner_ != nullptr) {
    // The owner does the check because names have to be unique among its components, not this
    // one's.
    owner_->ValidateRename(this, name_, name);
  } else {
    ValidateRename(nullptr, name_, name);
  }
  name_ = name;
}

void TComponent::ValidateRename(TComponent* component, const std::string& currentName,
                                const std::string& newName) {
  // A change of letter case alone passes; without that test, renaming "edit" to "Edit" would find
  // the component itself and throw.
  if (component != nullptr && !SameText(currentName, newName) && component->owner_ == this &&
      FindComponent(newName) != nullptr)
    throw EComponentError("A component named " + newName + " already exists");
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) RaiseListIndexError(index);
  return components_[index];
}

int TComponent::ComponentIndex() const {
  if (owner_ == nullptr) return -1;
  auto& siblings = owner_->components_;
  return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  // Unnamed components hold an empty name, so they are never found by it and any number of them
  // can share an owner.
  if (name.empty()) return nullptr;
  for (TComponent* component : components_) {
    if (SameText(component->name_, name)) return component;
  }
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  // The former owner announces opRemove and lets go before the new one lists the component, so it
  // is never in two lists.
  if (component->owner_ != nullptr) component->owner_->RemoveComponent(component);
  ValidateRename(component, "", component->name_);
  components_.push_back(component);
  component->owner_ = this;
  if (state_.Contains(csDesigning)) component->SetDesigning(true);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  ValidateRename(component, component->name_, "");
  // Sent before the component is taken off the list, so it hears of its own removal along with its
  // siblings.
  Notification(component, opRemove);
  Erase(components_, component);
  if (component->owner_ == this) component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* component = components_.back();
    components_.pop_back();
    // With the owner cleared, the destructor does not call RemoveComponent on a list that no
    // longer holds the component.
    component->owner_ = nullptr;
    delete component;
  }
}

void TComponent::Destroying() {
  // A derived destructor may have called this already; the walk down the tree is then not
  // repeated.
  if (state_.Contains(csDestroying)) return;
  state_.Include(csDestroying);
  for (TComponent* component : components_) component->Destroying();
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  // Drops the link on both sides, so neither component keeps a pointer to the other. An override
  // that does not call this leaves that undone.
  if (operation == opRemove && component != nullptr) RemoveFreeNotification(component);
  std::size_t i = components_.size();
  while (i > 0) {
    components_[--i]->Notification(component, operation);
    i = std::min(i, components_.size());
  }
}

void TComponent::FreeNotification(TComponent* component) {
  if (owner_ == nullptr || component->owner_ != owner_) {
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
      freeNotifies_.push_back(component);
      // Makes the link mutual. For A and B: A lists B, B lists A, and the call back to A finds B
      // already listed and stops.
      component->FreeNotification(this);
    }
  }
  state_.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  RemoveNotification(component);
  component->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* component) { Erase(freeNotifies_, component); }

void TComponent::BeginLoading() {
  state_.Include(csLoading);
  for (TComponent* component : components_) component->BeginLoading();
}

void TComponent::EndLoading() {
  Loaded();
  // Reads the size again on each pass, so components that a Loaded override adds at the end are
  // reached too.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->EndLoading();
}

// Overrides have to call this, or the component stays in csLoading.
void TComponent::Loaded() { state_.Exclude(csLoading); }

void TComponent::SetDesigning(bool designing, bool setChildren) {
  if (designing) {
    state_.Include(csDesigning);
  } else {
    state_.Exclude(csDesigning);
  }
  if (!setChildren) return;
  for (TComponent* component : components_) component->SetDesigning(designing);
}

LRESULT TComponent::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The result starts at 0 and stays so unless a Dispatch override or DefaultHandler sets it.
  TMessage message{msg, wParam, lParam, 0};
  Dispatch(message);
  return message.Result;
}
