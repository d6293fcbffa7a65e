/*
 * Puts a host window procedure in front of the player's own, which logs the notifications and lets
 * a test react to them or answer them. SetUp creates the window under virtual time with the test
 * engine, and TearDown destroys it. Load passes a scene to the player through a file, and two
 * helpers build pictures and object records.
 */
#include "scenes/player/tests/PlayerTesting.h"

#include "scenes/core/DibAnimator.h"

namespace vxscene::testing {

// A window procedure gets no fixture pointer, so its state is static. It outlives a single test,
// which is why SetUp resets it.
std::vector<TNotification> PlayerTest::log_;
std::map<UINT, std::function<LRESULT(const TNotification&)>> PlayerTest::answers_;
std::function<void(const TNotification&)> PlayerTest::onNotification_;
WNDPROC PlayerTest::original_ = nullptr;

namespace {

// Zero means that lParam does not point to a record; for DAN_DROP, say, it is a handle and must
// not be read through.
std::size_t RecordSize(UINT message) {
  switch (message) {
    case DAN_TASK:
    case DAN_MOUSEEVENT:
      return kHostObjectRecordSize;
    case DAN_USEREVENT:
      return kUserEventRecordSize;
    case DAN_HOTTRACK:
    case DAN_TRACK:
      return kTrackRecordSize;
    default:
      return 0;
  }
}

}  // namespace

LRESULT PlayerTest::HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= DAN_BUTTONEVENT && message <= DAN_TRACK) {
    TNotification note{message, wParam, lParam, {}};
    // The bytes are copied during the send, so a test can still read them after the sender's
    // record is gone.
    if (const std::size_t size = RecordSize(message); size && lParam) {
      const auto* bytes = reinterpret_cast<const BYTE*>(lParam);
      note.Record.assign(bytes, bytes + size);
    }
    log_.push_back(note);
    if (onNotification_) onNotification_(note);
    // An answer replaces the player's default handling; without one the message goes on to the
    // original procedure.
    if (auto answer = answers_.find(message); answer != answers_.end()) return answer->second(note);
  }
  return CallWindowProcW(original_, window, message, wParam, lParam);
}

void PlayerTest::SetUp() {
  vxheadless::Install();
  vxclock::UseVirtualTime(true);
  ASSERT_TRUE(RegisterPlayerWindowClass());
  log_.clear();
  answers_.clear();
  onNotification_ = nullptr;
  SetPlayerScriptEngine(Engine());
  window_ =
      CreateWindowExW(0, kPlayerClassName, u"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, 0, 0, 0, nullptr);
  SetPlayerScriptEngine(nullptr);
  player_ = FindPlayer(window_);
  ASSERT_NE(player_, nullptr);
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PlayerTest::HostProc)));
  // Fixed random numbers and released keys make the scenes behave the same in each run.
  for (TDibAnimator* scene : {&player_->MainScene, &player_->SubScene}) {
    scene->UseRandom([] { return 0.5; });
    scene->UseKeyState([](int) -> SHORT { return 0; });
  }
}

void PlayerTest::TearDown() {
  DestroyWindow(window_);
  vxheadless::PumpMessages();
  onNotification_ = nullptr;
  answers_.clear();
  vxclock::UseVirtualTime(false);
}

void PlayerTest::Load(const writer::TSceneDescription& scene, bool run) {
  const std::string path = folder_.Path("scene" + std::to_string(log_.size()) + ".dad");
  ASSERT_TRUE(writer::WriteSceneFile(scene, path));
  // An answer of 1 needs a stopped player, since a running one queues the load.
  ASSERT_EQ(Send(DAM_LOADSCENE, 0, LPARAM(path.c_str())), 1);
  if (run) Send(DAM_RUN, 1);
}

std::vector<UINT> PlayerTest::Messages() const {
  std::vector<UINT> messages;
  for (const TNotification& note : log_) messages.push_back(note.Message);
  return messages;
}

std::vector<TNotification> PlayerTest::Of(UINT message) const {
  std::vector<TNotification> found;
  for (const TNotification& note : log_)
    if (note.Message == message) found.push_back(note);
  return found;
}

// Cell n, counted from 0, is filled with n + 1 below its top row: with width 10, x = 25 gives 25 /
// 10 + 1 = 3.
std::unique_ptr<TDib8Bits> Strip(int frames, int width, int height) {
  // The top row is the transparent key (the colour of pixel (0, 0)).
  return MakePicture8(frames * width, height,
                      [width](int x, int y) { return BYTE(y == 0 ? 0 : x / width + 1); });
}

writer::TObjectRecord Record(std::uint8_t type, std::uint16_t picture, const std::string& name,
                             writer::TBytes data) {
  writer::TObjectRecord record;
  record.TypeCode = type;
  record.DibIndex = picture;
  record.Common.Name = name;
  record.Common.Width = record.Common.Height = 10;
  record.ClassData = std::move(data);
  return record;
}

}  // namespace vxscene::testing
