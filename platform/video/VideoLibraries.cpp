/*
 * Opens the four FFmpeg libraries at run time and fills a table of function pointers from them,
 * all or nothing. LoadVideoLibraries returns the current table, building one from the stored file
 * list when there is none; UseVideoLibraryFiles replaces that list and clears the current table.
 * Both work on one shared Loader under its mutex.
 */
#include "platform/video/VideoLibraries.h"

#include <dlfcn.h>

#include <memory>
#include <mutex>

namespace vxvideo {
namespace {

std::vector<std::string> InstalledFiles() {
  return {"libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR),
          "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR),
          "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR),
          "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR)};
}

struct Loader {
  std::mutex mutex;
  std::vector<std::string> files = InstalledFiles();
  const VideoLibraries* current = nullptr;
  // Every table handed out; a reader made with one keeps using it.
  std::vector<std::unique_ptr<VideoLibraries>> made;
};

Loader& TheLoader() {
  static Loader loader;
  return loader;
}

template <typename Function>
bool Bind(void* library, const char* name, Function& slot) {
  slot = reinterpret_cast<Function>(dlsym(library, name));
  return slot != nullptr;
}

void Unload(void* const (&libraries)[4]) {
  for (void* library : libraries)
    if (library != nullptr) dlclose(library);
}

// Once bound, the libraries stay loaded for the life of the process.
std::unique_ptr<VideoLibraries> Load(const std::vector<std::string>& files) {
  // The library numbers in VX_VIDEO_FUNCTIONS, 0 to 3, index this list, so a list of two files is
  // refused before anything is opened.
  if (files.size() != 4) return nullptr;
  void* libraries[4] = {};
  bool bound = true;
  for (std::size_t i = 0; i < 4 && bound; ++i)
    bound = (libraries[i] = dlopen(files[i].c_str(), RTLD_NOW | RTLD_LOCAL));
  auto table = std::make_unique<VideoLibraries>();
// After a failed dlopen or a missing function, && skips the remaining Bind calls, so dlsym never
// gets the null handle of an unopened library.
#define VX_VIDEO_BIND(library, name) bound = bound && Bind(libraries[library], #name, table->name);
  VX_VIDEO_FUNCTIONS(VX_VIDEO_BIND)
#undef VX_VIDEO_BIND
  if (!bound) {
    Unload(libraries);
    return nullptr;
  }
  table->av_log_set_level(AV_LOG_QUIET);
  return table;
}

}  // namespace

const VideoLibraries* LoadVideoLibraries() {
  Loader& loader = TheLoader();
  std::lock_guard<std::mutex> guard(loader.mutex);
  if (loader.current == nullptr) {
    if (auto table = Load(loader.files)) {
      loader.current = table.get();
      loader.made.push_back(std::move(table));
    }
  }
  return loader.current;
}

void UseVideoLibraryFiles(std::vector<std::string> files) {
  Loader& loader = TheLoader();
  std::lock_guard<std::mutex> guard(loader.mutex);
  loader.files = files.empty() ? InstalledFiles() : std::move(files);
  // Only the pointer is dropped: the old table stays in made, so pointers to it remain valid.
  loader.current = nullptr;
}

}  // namespace vxvideo
