#include "LessonScreen.h"

#include "DexPicture.h"
#include "MainForm.h"

namespace lessons {

TPFuncsFrm::TPFuncsFrm(TComponent* owner) : TPChildFrm(owner) {
  OnPaint = [this](TPersistent*) {
    if (MainFrm != nullptr) DrawDexBitmap(*MainFrm->DEXImageBkg->DEXBitmap(), *Canvas(), 0, 0);
  };
}

void TPFuncsFrm::Back() {
  Close();
  MainFrm->ShowLessonChooser();
}

}  // namespace lessons
