// The texts scenes and their scripts hold, counted together.
#pragma once

#include <atomic>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace vxscene {

// A text that scripts can make grow: a variable's, an object's or a list
// item's. What all of them take from the heap counts towards one sum, so
// that runs can keep what they hold together within a bound.
class THeldText {
 public:
  THeldText() = default;
  THeldText(const std::string& text) { Assign(text); }  // NOLINT: made from a text freely
  THeldText(const char* text) { Assign(text); }         // NOLINT: made from a text freely
  THeldText(const THeldText& other) { Assign(other.text_); }
  THeldText(THeldText&& other) noexcept { text_.swap(other.text_); }
  THeldText& operator=(const THeldText& other) {
    Assign(other.text_);
    return *this;
  }
  THeldText& operator=(THeldText&& other) noexcept {
    if (this != &other) {
      Release();
      text_.swap(other.text_);
    }
    return *this;
  }
  THeldText& operator=(const char* text) {
    Assign(text);
    return *this;
  }
  THeldText& operator=(const std::string& text) {
    Assign(text);
    return *this;
  }
  THeldText& operator=(std::string&& text) noexcept {
    Release();
    text_ = std::move(text);
    Count(std::ptrdiff_t(Allocated()));
    return *this;
  }
  ~THeldText() { Count(-std::ptrdiff_t(Allocated())); }

  operator const std::string&() const { return text_; }
  const std::string& str() const { return text_; }
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  const char* c_str() const { return text_.c_str(); }
  const char* data() const { return text_.data(); }
  // Keeps what the text took from the heap, for the next.
  void clear() { text_.clear(); }
  friend bool operator==(const THeldText& text, std::string_view other) { return text.text_ == other; }
  friend std::ostream& operator<<(std::ostream& out, const THeldText& text) { return out << text.text_; }

  // The bytes all held texts take from the heap.
  static std::size_t Held() { return std::size_t(held_.load(std::memory_order_relaxed)); }

 private:
  // A short text is held in place, taking nothing from the heap.
  std::size_t Allocated() const { return text_.capacity() > std::string().capacity() ? text_.capacity() : 0; }
  void Assign(const std::string& text) {
    const std::size_t before = Allocated();
    text_ = text;
    Count(std::ptrdiff_t(Allocated()) - std::ptrdiff_t(before));
  }
  void Release() {
    Count(-std::ptrdiff_t(Allocated()));
    std::string().swap(text_);
  }
  // Held texts live on the interface thread: a plain sum, kept free of
  // data races, costs no locked instruction.
  static void Count(std::ptrdiff_t bytes) {
    held_.store(held_.load(std::memory_order_relaxed) + bytes, std::memory_order_relaxed);
  }

  static inline std::atomic<std::ptrdiff_t> held_{0};
  std::string text_;
};

}  // namespace vxscene
