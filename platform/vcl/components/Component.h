// Components: named objects owned by another component, freed with their
// owner, and told of each other's removal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/components/Messages.h"
#include "platform/vcl/components/Persistent.h"
#include "platform/vcl/core/Set.h"
#include "platform/vcl/core/SysUtils.h"

enum TOperation { opInsert, opRemove };

enum TComponentStateItem {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance
};
using TComponentState = TSet<TComponentStateItem>;

class EComponentError final : public Exception {
 public:
  using Exception::Exception;
};

class TComponent : public TPersistent {
 public:
  // The owner takes the component into its list and frees it with itself.
  // Its Notification(opInsert) runs before a derived constructor has run.
  explicit TComponent(TComponent* owner);
  // Frees the owned components (last first); each one freed before is
  // already out of the list. Derived destructors that may call back into
  // the component call Destroying first.
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  // An identifier, unique (letter case ignored) among the owner's components;
  // EComponentError otherwise.
  virtual void SetName(const std::string& name);
  std::int32_t Tag() const { return tag_; }
  void SetTag(std::int32_t tag) { tag_ = tag; }
  TComponentState ComponentState() const { return state_; }

  int ComponentCount() const { return int(components_.size()); }
  // EListError for an index outside the list.
  TComponent* Components(int index) const;
  int ComponentIndex() const;
  // By name, letter case ignored; nil when none.
  TComponent* FindComponent(std::string_view name) const;
  // A component moved here leaves its former owner first.
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  void DestroyComponents();
  // Marks this component and its owned ones as being destroyed.
  void Destroying();

  // Asks for Notification(component, opRemove) when component is freed, and
  // the other way round; needless between components of one owner, whose
  // owner tells all its components.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // Forms are built in code: their builder brackets the building with these
  // so that the components see csLoading and then Loaded, as after reading
  // a form file (this component first, then the owned ones in order).
  void BeginLoading();
  void EndLoading();

  // Messages reach every component: a control takes them through its
  // window method, any other component through Dispatch.
  virtual LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  // A switch over the messages the class handles; the rest goes to the base
  // class's Dispatch and finally to DefaultHandler.
  virtual void Dispatch(TMessage& message) { DefaultHandler(message); }
  virtual void DefaultHandler(TMessage&) {}

 protected:
  // Told of components inserted into or removed from the owner, and of
  // freed components that asked for it; passes it on to the owned ones.
  virtual void Notification(TComponent* component, TOperation operation);
  virtual void Loaded();
  virtual void ValidateRename(TComponent* component, const std::string& currentName,
                              const std::string& newName);
  void SetDesigning(bool designing, bool setChildren = true);

 private:
  void RemoveNotification(TComponent* component);
  void NotifyFreeNotifies();

  TComponent* owner_ = nullptr;
  std::string name_;
  std::int32_t tag_ = 0;
  TComponentState state_;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
};
