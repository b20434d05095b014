#include "engine/audio/MixerVoices.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {
namespace {

int MixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

MixerVoices::MixerVoices(uint32_t deviceGeneration, int frequency, int bytesPerFrame)
    : _deviceGeneration(deviceGeneration), _frequency(frequency), _bytesPerFrame(bytesPerFrame) {
    _allocated.store(Mix_AllocateChannels(INITIAL_VOICES), std::memory_order_release);
    Mix_HookMusic(&MixerVoices::MixHook, this);
}

MixerVoices::~MixerVoices() {
    // A buffer waiting for a step holds the lock the halts below need.
    SetLockStep(false);
    Mix_HookMusic(nullptr, nullptr);
    for (int index = 0; index < AllocatedCount(); ++index) {
        _voices[index].startAtFrame.store(-1);
        Mix_HaltChannel(index);
        Mix_UnregisterAllEffects(index);
    }
}

MixerVoices::Voice* MixerVoices::Find(VoiceHandle handle) {
    return const_cast<Voice*>(static_cast<const MixerVoices*>(this)->Find(handle));
}

const MixerVoices::Voice* MixerVoices::Find(VoiceHandle handle) const {
    if (handle.device != _deviceGeneration || handle.index < 0 || handle.index >= AllocatedCount())
        return nullptr;
    const Voice& voice = _voices[handle.index];
    return voice.inUse && voice.use == handle.use ? &voice : nullptr;
}

bool MixerVoices::IsValid(VoiceHandle handle) const {
    return Find(handle) != nullptr;
}

bool MixerVoices::IsIdle(int index) const {
    const Voice& voice = _voices[index];
    if (!voice.inUse) return true;
    if (voice.kind == VoiceKind::Held) return false;
    return voice.startAtFrame.load(std::memory_order_acquire) < 0 &&
           (voice.ended.load(std::memory_order_acquire) || !Mix_Playing(index));
}

bool MixerVoices::Grow() {
    int current = AllocatedCount();
    if (current >= MAX_VOICES) return false;
    int wanted = std::min(MAX_VOICES, std::max(INITIAL_VOICES, current * 2));
    int granted = Mix_AllocateChannels(wanted);
    if (granted <= current) return false;
    _allocated.store(std::min(granted, MAX_VOICES), std::memory_order_release);
    return true;
}

VoiceHandle MixerVoices::Acquire(VoiceKind kind) {
    for (;;) {
        int count = AllocatedCount();
        for (int index = 0; index < count; ++index) {
            if (!IsIdle(index)) continue;
            Voice& voice = _voices[index];
            Stop(index);
            voice.inUse = true;
            voice.kind = kind;
            ++voice.use;
            return VoiceHandle{index, voice.use, _deviceGeneration};
        }
        if (!Grow()) break;
    }
    if (!_warnedFull) {
        Log::Warning("[Audio] All {} mixer channels are in use; a sound was dropped", AllocatedCount());
        _warnedFull = true;
    }
    return {};
}

void MixerVoices::Release(VoiceHandle handle) {
    Voice* voice = Find(handle);
    if (!voice) return;
    Stop(handle.index);
    voice->inUse = false;
}

void MixerVoices::Stop(int index) {
    // Cancelling first means the hook cannot start the sound after the halt; a
    // start it already made is undone by the halt, which waits for the hook.
    _voices[index].startAtFrame.store(-1, std::memory_order_release);
    Mix_HaltChannel(index);
    // The mixer drops effects when a sound halts, but not when its chunk is
    // freed under it; clear them so the next play registers exactly one.
    Mix_UnregisterAllEffects(index);
    _voices[index].ended.store(true, std::memory_order_release);
}

void MixerVoices::Play(VoiceHandle handle, Mix_Chunk* chunk, bool loop, float volume, double delaySeconds) {
    Voice* voice = Find(handle);
    if (!voice || !chunk || chunk->alen == 0) return;
    int index = handle.index;
    Stop(index);

    // No effect is registered and the voice is halted: the audio thread does not
    // touch these fields until the effect below is.
    voice->lengthBytes = chunk->alen;
    voice->positionBytes = 0;
    voice->loop.store(loop, std::memory_order_release);
    voice->ended.store(false, std::memory_order_release);
    Mix_Volume(index, MixerVolume(volume));
    if (Mix_RegisterEffect(index, &MixerVoices::EndEffect, nullptr, voice) == 0) {
        Log::Warning("[Audio] Cannot watch mixer channel {}: {}", index, Mix_GetError());
        voice->ended.store(true, std::memory_order_release);
        return;
    }

    if (delaySeconds > 0) {
        auto delayFrames = static_cast<int64_t>(std::llround(delaySeconds * _frequency));
        voice->pendingChunk.store(chunk, std::memory_order_relaxed);
        voice->startAtFrame.store(static_cast<int64_t>(MixedFrames()) + delayFrames,
                                  std::memory_order_release);
        return;
    }
    if (Mix_PlayChannel(index, chunk, -1) < 0) {
        Log::Warning("[Audio] Cannot play on mixer channel {}: {}", index, Mix_GetError());
        Stop(index);
    }
}

void MixerVoices::Halt(VoiceHandle handle) {
    if (Find(handle)) Stop(handle.index);
}

void MixerVoices::SetVolume(VoiceHandle handle, float volume) {
    if (Find(handle)) Mix_Volume(handle.index, MixerVolume(volume));
}

void MixerVoices::SetLoop(VoiceHandle handle, bool loop) {
    if (Voice* voice = Find(handle)) voice->loop.store(loop, std::memory_order_release);
}

bool MixerVoices::IsWaiting(VoiceHandle handle) const {
    const Voice* voice = Find(handle);
    return voice && voice->startAtFrame.load(std::memory_order_acquire) >= 0;
}

bool MixerVoices::IsSounding(VoiceHandle handle) const {
    const Voice* voice = Find(handle);
    return voice && !voice->ended.load(std::memory_order_acquire) &&
           voice->startAtFrame.load(std::memory_order_acquire) < 0 && Mix_Playing(handle.index);
}

void MixerVoices::ForgetChunk(const Mix_Chunk* chunk) {
    for (int index = 0; index < AllocatedCount(); ++index) {
        Voice& voice = _voices[index];
        if (voice.pendingChunk.load(std::memory_order_relaxed) != chunk) continue;
        // A start the hook already took plays until the chunk is freed, which
        // halts it under the mixer's lock.
        voice.startAtFrame.store(-1, std::memory_order_release);
    }
}

int MixerVoices::BusyCount() const {
    int busy = 0;
    for (int index = 0; index < AllocatedCount(); ++index) {
        if (!IsIdle(index)) ++busy;
    }
    return busy;
}

bool MixerVoices::RunStep(const std::function<void()>& step, double timeoutSeconds) {
    std::unique_lock lock(_stepMutex);
    _step = &step;
    _stepFailure = nullptr;
    _stepsWanted.store(true, std::memory_order_release);
    _stepChanged.notify_all();
    // The audio thread runs the step holding _stepMutex, so a wait that ends has
    // either seen the step done or can still take it back.
    bool ran = _stepChanged.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                     [&] { return _step == nullptr; });
    _step = nullptr;
    _stepsWanted.store(_lockStep, std::memory_order_release);
    if (_stepFailure) std::rethrow_exception(std::exchange(_stepFailure, nullptr));
    return ran;
}

void MixerVoices::SetLockStep(bool on) {
    std::lock_guard lock(_stepMutex);
    _lockStep = on;
    _stepsWanted.store(on || _step, std::memory_order_release);
    _stepChanged.notify_all();
}

// On the audio thread, at a buffer's start: waits in lock-step for the next
// step, and runs a pending one.
void MixerVoices::TakeStep() {
    std::unique_lock lock(_stepMutex);
    _stepChanged.wait(lock, [&] { return _step || !_lockStep; });
    if (!_step) return;
    try {
        (*_step)();
    } catch (...) {
        _stepFailure = std::current_exception();
    }
    _step = nullptr;
    _stepsWanted.store(_lockStep, std::memory_order_release);
    _stepChanged.notify_all();
}

// Runs on the audio thread at the start of every buffer, with the mixer locked,
// before the channels are mixed: a sound started here is heard in this buffer.
void MixerVoices::MixHook(void* pool, uint8_t* /*stream*/, int length) {
    auto* self = static_cast<MixerVoices*>(pool);
    if (self->_stepsWanted.load(std::memory_order_acquire)) self->TakeStep();
    auto now = static_cast<int64_t>(self->_mixedFrames.load(std::memory_order_relaxed));
    int count = self->_allocated.load(std::memory_order_acquire);
    for (int index = 0; index < count; ++index) {
        Voice& voice = self->_voices[index];
        int64_t startAt = voice.startAtFrame.load(std::memory_order_acquire);
        if (startAt >= 0 && startAt <= now && voice.startAtFrame.compare_exchange_strong(startAt, -1)) {
            Mix_PlayChannel(index, voice.pendingChunk.load(std::memory_order_relaxed), -1);
        } else if (voice.ended.load(std::memory_order_acquire) && Mix_Playing(index)) {
            Mix_HaltChannel(index);
        }
    }
    self->_mixedFrames.store(static_cast<uint64_t>(now + length / self->_bytesPerFrame),
                             std::memory_order_release);
}

// Sees each voice's samples before they are mixed (a copy, never the clip
// itself) and silences what lies past the clip's end when the voice does not
// loop. The mixer hands the samples over in order, split at the clip's end.
void MixerVoices::EndEffect(int /*channel*/, void* stream, int length, void* data) {
    auto* voice = static_cast<Voice*>(data);
    auto bytes = static_cast<uint32_t>(length);
    if (voice->ended.load(std::memory_order_relaxed) || voice->lengthBytes == 0) {
        std::memset(stream, 0, bytes);
        return;
    }
    if (voice->loop.load(std::memory_order_acquire)) {
        voice->positionBytes =
            static_cast<uint32_t>((uint64_t{voice->positionBytes} + bytes) % voice->lengthBytes);
        return;
    }
    uint32_t remaining = voice->lengthBytes - voice->positionBytes;
    if (bytes < remaining) {
        voice->positionBytes += bytes;
        return;
    }
    std::memset(static_cast<uint8_t*>(stream) + remaining, 0, bytes - remaining);
    voice->positionBytes = voice->lengthBytes;
    voice->ended.store(true, std::memory_order_release);
}

}  // namespace Engine
