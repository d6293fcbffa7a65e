// The program on the sample content: from process start to the first
// presented frame of the lesson chooser (wall time, processor time and page
// faults), the peak resident memory with
// unit 1 open and after three rounds through every unit (each unit's
// sections, the tables and help), and one frame of the chooser's scene
// (step and draw). Ends with one line for each and its limit.
//
// Headless by default; with VX_BENCH_BACKEND=sdl the program's windows are
// SDL windows (under the display SDL finds: an X server, or
// SDL_VIDEODRIVER=dummy). Each back end wants a process of its own, as the
// peak is the process's.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "lessons/app/chooser/LessonChooser.h"
#include "lessons/app/lesson/LessonScreen.h"
#include "lessons/app/shell/MainForm.h"
#include "lessons/app/shell/Program.h"
#include "lessons/data/MainData.h"
#include "platform/files/Streams.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackEnd.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/backend/BackEnd.h"
#include "scenes/protocol/PlayerProtocol.h"

namespace {

// A file the kernel makes as it is read, so that its size is not known
// before; empty when it cannot be read.
std::string KernelText(const char* path) {
  std::string text;
  try {
    TFileStream file(path, fmOpenRead);
    char chunk[4096];
    for (std::int32_t n; (n = file.Read(chunk, sizeof chunk)) > 0;) text.append(chunk, std::size_t(n));
  } catch (const EStreamError&) {
  }
  return text;
}

// Seconds since the process started, from the kernel's own records.
double SecondsSinceStart() {
  const std::string stat = KernelText("/proc/self/stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int i = 3; i < 22; ++i) fields >> field;  // field 22 is the start time in clock ticks
  double startTicks = 0;
  fields >> startTicks;
  double uptime = 0;
  std::istringstream(KernelText("/proc/uptime")) >> uptime;
  return uptime - startTicks / double(sysconf(_SC_CLK_TCK));
}

rusage ProcessUsage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage;
}

// Processor seconds the process has used so far, all its threads: on a busy
// machine the time to the first frame waits for the processor, this does not.
double ProcessorSeconds() {
  const rusage usage = ProcessUsage();
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Page faults so far, those served from memory and those that read a file.
long PageFaults() {
  const rusage usage = ProcessUsage();
  return usage.ru_minflt + usage.ru_majflt;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"), as megabytes.
double StatusMegabytes(const std::string& key) {
  std::istringstream status(KernelText("/proc/self/status"));
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  return 0;
}

double ResidentMegabytes() { return StatusMegabytes("VmRSS"); }
double HeapMegabytes() {
  const struct mallinfo2 heap = mallinfo2();
  return double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}
double PeakResidentMegabytes() { return StatusMegabytes("VmHWM"); }

bool OnSdl() {
  const char* backEnd = std::getenv("VX_BENCH_BACKEND");
  return backEnd != nullptr && std::string(backEnd) == "sdl";
}

// The back end the benchmarks draw on; false when SDL finds no display.
bool InstallBackEnd() {
  if (OnSdl()) return vxsdl::Install();
  vxheadless::Install();
  return true;
}

// A program folder in the temporary folder with a link to the sample Data.
class TProgramFolder final {
 public:
  TProgramFolder()
      : folder_(std::filesystem::temp_directory_path() / ("vx-bench-program-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
    std::filesystem::create_directory_symlink(VX_DATA_DIR, folder_ / "Data");
  }
  ~TProgramFolder() { std::filesystem::remove_all(folder_); }
  std::string Path() const { return folder_.string() + "/"; }

 private:
  std::filesystem::path folder_;
};

void StartProgram(const TProgramFolder& folder) {
  lessons::ReturnLargeBlocksWhenFreed();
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

// The chooser's scene is painted once the middle of the child area is no
// longer black (the loop presents what was painted before it waits).
bool ChooserShown() {
  const Surface* pixels = vxwin::WindowSurface(lessons::MainFrm->Handle());
  return pixels != nullptr && (pixels->pixels[std::size_t(150 * pixels->width + 400)] & 0xFFFFFF) != 0;
}

void BM_StartToFirstChooserFrame(benchmark::State& state) {
  const TProgramFolder folder;
  if (!InstallBackEnd()) return state.SkipWithError("no display");
  double startToFrame = 0;
  double processorToFrame = 0;
  long faultsToFrame = 0;
  double resident = 0;
  for (auto _ : state) {
    StartProgram(folder);
    // The loop presents the painted window once nothing else is waiting.
    do Application->ProcessMessages();
    while (!ChooserShown() && SecondsSinceStart() < 5);
    startToFrame = SecondsSinceStart();
    processorToFrame = ProcessorSeconds();
    faultsToFrame = PageFaults();
    SendMessageW(Chooser()->Background->Handle(), vxscene::DAN_BUTTONEVENT, 1, 0);
    Application->ProcessMessages();
    resident = ResidentMegabytes();
    StopProgram();
  }
  state.counters["start_to_frame_ms"] = startToFrame * 1000;
  state.counters["processor_to_frame_ms"] = processorToFrame * 1000;
  state.counters["page_faults_to_frame"] = double(faultsToFrame);
  state.counters["resident_MB"] = resident;
  std::printf(
      "start to first chooser frame: %.0f ms (at most 300), of which the processor %.0f ms, "
      "with %ld page faults\n"
      "resident memory with a lesson screen open: %.1f MB\n",
      startToFrame * 1000, processorToFrame * 1000, faultsToFrame, resident);
}
BENCHMARK(BM_StartToFirstChooserFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame of the chooser's scene: stepped, drawn and shown.
void BM_ChooserFrame(benchmark::State& state) {
  const TProgramFolder folder;
  if (!InstallBackEnd()) return state.SkipWithError("no display");
  StartProgram(folder);
  Application->ProcessMessages();
  const HWND player = Chooser()->Background->Handle();
  for (auto _ : state) SendMessageW(player, vxscene::DAM_TICK, 0, 0);
  StopProgram();
}
BENCHMARK(BM_ChooserFrame)->Unit(benchmark::kMillisecond);

constexpr int kUnits = 10;

void Press(TControl* button) {
  if (button->OnClick) button->OnClick(button);
  Application->ProcessMessages();
}

// Every modal dialog is closed as soon as it waits for the pupil.
void CloseDialogsWhenShown() {
  Application->OnIdle = [](TPersistent*) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TForm* form = Screen->Forms(i);
      if (form != lessons::MainFrm && form->Visible() && form->Parent() == nullptr) form->Close();
    }
  };
}

void OpenUnit(int unit) {
  SendMessageW(Chooser()->Background->Handle(), vxscene::DAN_BUTTONEVENT, WPARAM(unit), 0);
  Application->ProcessMessages();
}

// One unit: opened from the chooser, each of its sections, back.
void WalkUnit(int unit) {
  OpenUnit(unit);
  auto* screen = dynamic_cast<lessons::TPFuncsFrm*>(lessons::MainFrm->CurrentChild);
  if (screen == nullptr) return;
  const auto& s = *screen->Sections;
  for (TControl* section : {static_cast<TControl*>(s.btnVocabulary), static_cast<TControl*>(s.btnGrammar),
                            static_cast<TControl*>(s.btnTesting), static_cast<TControl*>(s.btnTestingListen),
                            static_cast<TControl*>(s.btnRelax), static_cast<TControl*>(s.btnLesson)})
    Press(section);
  Press(lessons::MainFrm->btnBack);
}

void WalkRound() {
  for (int unit = 1; unit <= kUnits; ++unit) WalkUnit(unit);
  for (TControl* dialog : {static_cast<TControl*>(lessons::MainFrm->btnIrreglar),
                           static_cast<TControl*>(lessons::MainFrm->btnWordFamily),
                           static_cast<TControl*>(lessons::MainFrm->btnAbout)})
    Press(dialog);
}

void BM_UnitRounds(benchmark::State& state) {
  const TProgramFolder folder;
  if (!InstallBackEnd()) return state.SkipWithError("no display");
  double unitOne = 0, afterRounds[3] = {};
  double residentAfterRounds[3] = {}, heapAfterRounds[3] = {}, anonymousAfterRounds[3] = {};
  for (auto _ : state) {
    StartProgram(folder);
    CloseDialogsWhenShown();
    Application->ProcessMessages();
    OpenUnit(1);
    unitOne = PeakResidentMegabytes();
    Press(lessons::MainFrm->btnBack);
    for (int round = 0; round < 3; ++round) {
      WalkRound();
      afterRounds[round] = PeakResidentMegabytes();
      residentAfterRounds[round] = ResidentMegabytes();
      heapAfterRounds[round] = HeapMegabytes();
      anonymousAfterRounds[round] = StatusMegabytes("RssAnon");
    }
    Application->OnIdle = nullptr;
    StopProgram();
  }
  const char* backEnd = OnSdl() ? "SDL" : "headless";
  const int limit = OnSdl() ? 64 : 48;
  state.counters["peak_unit1_MB"] = unitOne;
  state.counters["peak_rounds_MB"] = afterRounds[2];
  std::printf("%s: peak resident memory with unit 1 open: %.1f MB (at most %d)\n", backEnd, unitOne, limit);
  std::printf(
      "%s: peak resident memory after rounds 1, 2, 3 through every unit: %.1f, %.1f, %.1f MB "
      "(at most %d, not growing)\n",
      backEnd, afterRounds[0], afterRounds[1], afterRounds[2], limit);
  std::printf(
      "%s: resident memory after rounds 1, 2, 3: %.1f, %.1f, %.1f MB, of which anonymous %.1f, %.1f, %.1f "
      "MB; "
      "heap in use %.1f, %.1f, %.1f MB\n",
      backEnd, residentAfterRounds[0], residentAfterRounds[1], residentAfterRounds[2],
      anonymousAfterRounds[0], anonymousAfterRounds[1], anonymousAfterRounds[2], heapAfterRounds[0],
      heapAfterRounds[1], heapAfterRounds[2]);
}
BENCHMARK(BM_UnitRounds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
