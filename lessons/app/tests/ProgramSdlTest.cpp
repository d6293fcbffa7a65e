// The program's main window on the SDL back end (under a virtual X server
// in the test command): it shows the chooser's scene and a click on a
// unit's button, arriving as an SDL event, opens that unit.
#include <gtest/gtest.h>

#include <SDL.h>

#include "lessons/app/lesson/LessonScreen.h"
#include "lessons/app/shell/MainForm.h"
#include "lessons/data/MainData.h"
#include "platform/sdl/SdlBackEnd.h"
#include "platform/vcl/forms/Application.h"

namespace lessons {
namespace {

void PumpFor(Uint32 milliseconds) {
  const Uint32 end = SDL_GetTicks() + milliseconds;
  while (SDL_GetTicks() < end) {
    Application->ProcessMessages();
    SDL_Delay(5);
  }
}

void PushButton(Uint32 window, Uint32 type, POINT at) {
  SDL_Event event{};
  event.type = type;
  event.button.windowID = window;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = at.x;
  event.button.y = at.y;
  SDL_PushEvent(&event);
}

void PushMotion(Uint32 window, POINT at) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = window;
  event.motion.x = at.x;
  event.motion.y = at.y;
  SDL_PushEvent(&event);
}

TEST(ProgramSdl, ShowsTheChooserAndTakesAClickOnAUnit) {
  if (!vxsdl::Install()) GTEST_SKIP() << "no display: " << SDL_GetError();
  MainData = new TMainData(nullptr);
  SetDataFolders(VX_PROGRAM_FOLDER "/");
  MainData->MainPath->SetPath(DataFolder);
  MainData->DataPath->SetPath(DataFolder);
  new TMainFrm(nullptr);
  MainFrm->AfterConstruction();
  MainFrm->Show();
  PumpFor(300);
  // The main window is the only SDL window.
  SDL_Window* native = nullptr;
  for (Uint32 id = 1; native == nullptr && id < 64; ++id) native = SDL_GetWindowFromID(id);
  ASSERT_NE(native, nullptr);
  ASSERT_NE(MainFrm->CurrentChild, nullptr);
  EXPECT_TRUE(MainFrm->CurrentChild->Visible());

  // The second unit's button, in the SDL window's own coordinates.
  const POINT client = MainFrm->ClientToScreen({400, 48 + 162});
  const POINT at{client.x - MainFrm->Left(), client.y - MainFrm->Top()};
  PushMotion(SDL_GetWindowID(native), at);
  PumpFor(100);
  PushButton(SDL_GetWindowID(native), SDL_MOUSEBUTTONDOWN, at);
  PumpFor(100);
  PushButton(SDL_GetWindowID(native), SDL_MOUSEBUTTONUP, at);
  PumpFor(300);
  auto* screen = dynamic_cast<TPFuncsFrm*>(MainFrm->CurrentChild);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Lesson(), 2);
  EXPECT_EQ(MainFrm->lblUnitName->Caption(), "UNIT 2:  Clothing");

  delete MainFrm;
  delete MainData;
  MainData = nullptr;
  Application->ProcessMessages();
  vxsdl::Shutdown();
}

}  // namespace
}  // namespace lessons
