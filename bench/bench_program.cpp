// The program on the sample content: from process start to the first
// presented frame of the lesson chooser, the resident memory with a lesson
// screen open, and one frame of the chooser's scene (step and draw). Ends
// with one line for each and its limit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/vcl/forms/Application.h"
#include "platform/headless/Headless.h"
#include "lessons/app/chooser/LessonChooser.h"
#include "lessons/data/MainData.h"
#include "lessons/app/shell/MainForm.h"
#include "scenes/protocol/PlayerProtocol.h"

namespace {

// Seconds since the process started, from the kernel's own records.
double SecondsSinceStart() {
  std::ifstream statFile("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int i = 3; i < 22; ++i) fields >> field;  // field 22 is the start time in clock ticks
  double startTicks = 0;
  fields >> startTicks;
  double uptime = 0;
  std::ifstream("/proc/uptime") >> uptime;
  return uptime - startTicks / double(sysconf(_SC_CLK_TCK));
}

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A program folder in the temporary folder with a link to the sample Data.
class TProgramFolder {
 public:
  TProgramFolder() : folder_(std::filesystem::temp_directory_path() / ("vx-bench-program-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
    std::filesystem::create_directory_symlink(VX_DATA_DIR, folder_ / "Data");
  }
  ~TProgramFolder() { std::filesystem::remove_all(folder_); }
  std::string Path() const { return folder_.string() + "/"; }

 private:
  std::filesystem::path folder_;
};

void StartProgram(const TProgramFolder& folder) {
  lessons::MainData = new lessons::TMainData(nullptr);
  lessons::SetDataFolders(folder.Path());
  lessons::MainData->MainPath->SetPath(lessons::DataFolder);
  new lessons::TMainFrm(nullptr);
  lessons::MainFrm->AfterConstruction();
  lessons::MainFrm->Show();
}

void StopProgram() {
  delete lessons::MainFrm;
  delete lessons::MainData;
}

lessons::TPLessFrm* Chooser() { return dynamic_cast<lessons::TPLessFrm*>(lessons::MainFrm->CurrentChild); }

// The chooser's scene is on the presented surface once the middle of the
// child area is no longer black.
bool ChooserShown() {
  const Surface* pixels = vxheadless::WindowPixels(lessons::MainFrm->Handle());
  return pixels != nullptr && (pixels->pixels[std::size_t(150 * pixels->width + 400)] & 0xFFFFFF) != 0;
}

void BM_StartToFirstChooserFrame(benchmark::State& state) {
  const TProgramFolder folder;
  vxheadless::Install();
  double startToFrame = 0;
  double resident = 0;
  for (auto _ : state) {
    StartProgram(folder);
    // The loop presents the painted window once nothing else is waiting.
    do Application->ProcessMessages();
    while (!ChooserShown() && SecondsSinceStart() < 5);
    startToFrame = SecondsSinceStart();
    SendMessageW(Chooser()->Background->Handle(), vxscene::DAN_BUTTONEVENT, 1, 0);
    Application->ProcessMessages();
    resident = ResidentMegabytes();
    StopProgram();
  }
  state.counters["start_to_frame_ms"] = startToFrame * 1000;
  state.counters["resident_MB"] = resident;
  std::printf("start to first chooser frame: %.0f ms (at most 300)\n"
              "resident memory with a lesson screen open: %.1f MB (at most 64)\n",
              startToFrame * 1000, resident);
}
BENCHMARK(BM_StartToFirstChooserFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame of the chooser's scene: stepped, drawn and shown.
void BM_ChooserFrame(benchmark::State& state) {
  const TProgramFolder folder;
  vxheadless::Install();
  StartProgram(folder);
  Application->ProcessMessages();
  const HWND player = Chooser()->Background->Handle();
  for (auto _ : state) SendMessageW(player, vxscene::DAM_TICK, 0, 0);
  StopProgram();
}
BENCHMARK(BM_ChooserFrame)->Unit(benchmark::kMillisecond);

}  // namespace
