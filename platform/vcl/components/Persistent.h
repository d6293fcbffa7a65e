// The root of the class library's assignable objects.
#pragma once

#include <functional>
#include <string>

class TPersistent {
 public:
  TPersistent() = default;
  virtual ~TPersistent() = default;
  TPersistent(const TPersistent&) = delete;
  TPersistent& operator=(const TPersistent&) = delete;

  // Copies what source holds; a class that cannot take it raises
  // EConvertError "Cannot assign a <source class> to a <this class>".
  virtual void Assign(const TPersistent* source);
  std::string ClassName() const;

 protected:
  // Asked by Assign when this class does not know the source.
  virtual void AssignTo(TPersistent* dest) const;
  [[noreturn]] void AssignError(const TPersistent* source) const;
};

// Event handlers get the object that raised the event.
using TNotifyEvent = std::function<void(TPersistent* sender)>;
