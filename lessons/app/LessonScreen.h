// The lesson screen of one unit, opened from the chooser; Back returns to
// a new chooser.
#pragma once

#include <cstdint>

#include "ChildForm.h"

namespace lessons {

class TPFuncsFrm : public TPChildFrm {
 public:
  explicit TPFuncsFrm(TComponent* owner);

  // The record of "Lesson.odf" shown.
  std::int32_t Lesson() const { return lesson_; }
  void LoadLesson(std::int32_t lesson) { lesson_ = lesson; }
  void Back() override;

 private:
  std::int32_t lesson_ = 0;
};

}  // namespace lessons
