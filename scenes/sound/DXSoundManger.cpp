/*
 * Plays wave blocks through the shared DirectSound object and reports starts, stops and ends
 * through three events. The buffers live in that object's list and are tied to their manager only
 * by the Manager field. Ending or stopping sounds means selecting plain pointers first and then
 * walking them, and as an event handler may free buffers or the object itself, each pointer is
 * checked again before it is used.
 */
#include "scenes/sound/DXSoundManger.h"

#include <algorithm>

#include "platform/base/GlobalMemory.h"
#include "scenes/sound/SceneSound.h"
#include "scenes/sound/WaveTool.h"

namespace {

// An event may have freed the buffer, or the whole DirectSound object.
bool StillThere(TDXSound* sound, const TDirectSoundBuffer* buffer) {
  // The object is compared first, so one that is gone is never dereferenced, and Contains looks
  // only at the buffer's address.
  return SceneSound() == sound && sound->Contains(buffer);
}

}  // namespace

std::vector<TDirectSoundBuffer*> TDXSoundManger::Select(TDXSound& sound, Walk walk,
                                                        const Filter& filter) const {
  std::vector<TDirectSoundBuffer*> chosen;
  for (const auto& buffer : sound.Buffers)
    if (buffer->Manager == this && filter(*buffer)) chosen.push_back(buffer.get());
  if (walk == Walk::kDownward) std::reverse(chosen.begin(), chosen.end());
  return chosen;
}

void TDXSoundManger::Fire(const TSoundEvent& event, TAnimateObj* owner, std::int32_t tag) {
  if (event) event(owner, tag);
}

void TDXSoundManger::EndEach(const Filter& filter) {
  TDXSound* sound = SceneSound();
  if (sound == nullptr) return;
  for (TDirectSoundBuffer* buffer : Select(*sound, Walk::kDownward, filter)) {
    if (!StillThere(sound, buffer)) continue;
    // Copied out because FreeBuffer destroys the buffer before the event needs them.
    TAnimateObj* owner = buffer->Owner;
    const std::int32_t tag = buffer->Tag;
    sound->FreeBuffer(buffer);
    Fire(OnSoundEnd, owner, tag);
  }
}

void TDXSoundManger::StopEach(const Filter& filter) {
  TDXSound* sound = SceneSound();
  if (sound == nullptr) return;
  for (TDirectSoundBuffer* buffer : Select(*sound, Walk::kDownward, filter)) {
    if (!StillThere(sound, buffer)) continue;
    if (buffer->Owner != nullptr) Fire(OnSoundStop, buffer->Owner, 0);
    // Checked a second time, since the OnSoundStop handler may have freed this buffer already.
    if (StillThere(sound, buffer)) sound->FreeBuffer(buffer);
  }
}

void TDXSoundManger::Play(HGLOBAL wave, TAnimateObj* owner, bool loop, std::int32_t tag) {
  if (SceneSound() == nullptr) return;
  if (owner != nullptr) StopOwnerSounds(owner);
  // Fetched again because ending the owner's sounds fires OnSoundEnd, whose handler may have
  // removed the object.
  TDXSound* sound = SceneSound();
  if (sound == nullptr) return;
  const void* image = GlobalLock(wave);
  if (image == nullptr) return;
  const auto pcm = ConvertWaveToPcm(image, GlobalSize(wave));
  GlobalUnlock(wave);
  TDirectSoundBuffer* buffer = pcm ? sound->AddBuffer(*pcm) : nullptr;
  if (buffer == nullptr) return;
  buffer->Manager = this;
  buffer->Owner = owner;
  buffer->Tag = tag;
  buffer->Looping = loop ? 1 : 0;
  if (!buffer->Play(loop)) return;
  buffer->Started = 1;
  Fire(OnSoundStart, owner, tag);
}

void TDXSoundManger::StopOwnerSounds(TAnimateObj* owner) {
  EndEach([owner](const TDirectSoundBuffer& b) { return b.Owner == owner; });
}

void TDXSoundManger::StopOwner(TAnimateObj* owner) {
  TDXSound* sound = SceneSound();
  if (sound == nullptr) return;
  for (TDirectSoundBuffer* buffer :
       Select(*sound, Walk::kUpward, [owner](const TDirectSoundBuffer& b) { return b.Owner == owner; })) {
    if (!StillThere(sound, buffer)) continue;
    // Here the buffer goes before OnSoundStop fires, the reverse of StopEach, so the handler no
    // longer finds it in the list.
    sound->FreeBuffer(buffer);
    Fire(OnSoundStop, owner, 0);
  }
}

void TDXSoundManger::StopAll() {
  StopEach([](const TDirectSoundBuffer&) { return true; });
}

// Loose means not looping here, while FreeEndedLooseBuffers means buffers without a manager.
void TDXSoundManger::StopLoose() {
  StopEach([](const TDirectSoundBuffer& b) { return !b.Looping; });
}

void TDXSoundManger::EndLoose() {
  EndEach([](const TDirectSoundBuffer& b) { return !b.Looping; });
}

void TDXSoundManger::Poll() {
  // Ended buffers without a manager go silently, whereas this manager's own go through EndEach and
  // report their end.
  if (SceneSound() != nullptr) SceneSound()->FreeEndedLooseBuffers();
  EndEach([](const TDirectSoundBuffer& b) { return b.Started && !b.IsPlaying(); });
}

// The sounds play on. Later their end is reported with a null owner, and StopEach frees them
// without an event.
void TDXSoundManger::ForgetOwner(TAnimateObj* owner) {
  TDXSound* sound = SceneSound();
  if (sound == nullptr) return;
  for (const auto& buffer : sound->Buffers)
    if (buffer->Manager == this && buffer->Owner == owner) buffer->Owner = nullptr;
}

TDXSoundManger::~TDXSoundManger() {
  // Buffers must not outlive the manager they name.
  if (SceneSound() != nullptr)
    std::erase_if(SceneSound()->Buffers, [this](const auto& b) { return b->Manager == this; });
}
