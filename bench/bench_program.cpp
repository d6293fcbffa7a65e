// The program shell on the sample content: from process start to the first
// presented frame of the main window, and the resident memory with the
// window shown. Ends with one line for each and its limit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Application.h"
#include "Headless.h"
#include "MainData.h"
#include "MainForm.h"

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

void BM_StartToFirstFrame(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("vx-bench-program-" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::create_directory_symlink(VX_DATA_DIR, folder / "Data");
  vxheadless::Install();
  double startToFrame = 0;
  double resident = 0;
  for (auto _ : state) {
    lessons::MainData = new lessons::TMainData(nullptr);
    lessons::SetDataFolders(folder.string() + "/");
    lessons::MainData->MainPath->SetPath(lessons::DataFolder);
    new lessons::TMainFrm(nullptr);
    lessons::MainFrm->AfterConstruction();
    lessons::MainFrm->Show();
    // The loop presents the painted window once nothing else is waiting.
    Application->ProcessMessages();
    startToFrame = SecondsSinceStart();
    resident = ResidentMegabytes();
    delete lessons::MainFrm;
    delete lessons::MainData;
  }
  fs::remove_all(folder);
  state.counters["start_to_frame_ms"] = startToFrame * 1000;
  state.counters["resident_MB"] = resident;
  std::printf("start to first frame: %.0f ms (at most 300)\nresident memory: %.1f MB (at most 64)\n",
              startToFrame * 1000, resident);
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
