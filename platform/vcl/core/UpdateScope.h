// Brackets a change in BeginUpdate / EndUpdate, also when the change throws.
#pragma once

template <class T>
class UpdateScope final {
 public:
  explicit UpdateScope(T& target) : target_(target) { target_.BeginUpdate(); }
  ~UpdateScope() { target_.EndUpdate(); }
  UpdateScope(const UpdateScope&) = delete;
  UpdateScope& operator=(const UpdateScope&) = delete;

 private:
  T& target_;
};
