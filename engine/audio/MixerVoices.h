#pragma once
// The mixer's channels, lent out as voices to the audio channels: one held voice
// for a channel's own clip, one short-lived voice per one-shot sound. Every voice
// loops in the mixer and a per-voice effect ends the sound at the clip's end
// unless the voice loops, so the loop flag may change while a sound plays; a
// hook at the start of every mixed buffer starts delayed sounds and halts ended
// ones. Owned by the AudioDevice; used on the main thread only (or in a step,
// which runs for the main thread while it waits).
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>

struct Mix_Chunk;

namespace Engine {

// Names one borrowing of one voice. A handle outlives its borrowing harmlessly:
// once the voice was given back (or its device closed) every call with it is a
// no-op and IsValid() says false.
struct VoiceHandle {
    int index = -1;
    uint32_t use = 0;
    uint32_t device = 0;
    bool IsSet() const { return index >= 0; }
};

// Held voices stay with their borrower until released; one-shot voices return to
// the pool by themselves when their sound has ended.
enum class VoiceKind { Held, OneShot };

class MixerVoices {
public:
    static constexpr int MAX_VOICES = 256;
    static constexpr int INITIAL_VOICES = 16;

    // Installs the mix hook; the mixer must be open with this output format.
    MixerVoices(uint32_t deviceGeneration, int frequency, int bytesPerFrame);
    ~MixerVoices();
    MixerVoices(const MixerVoices&) = delete;
    MixerVoices& operator=(const MixerVoices&) = delete;

    // An unset handle (and a warning) when all MAX_VOICES voices are sounding.
    VoiceHandle Acquire(VoiceKind kind);
    // Stops the voice's sound and gives it back.
    void Release(VoiceHandle handle);
    bool IsValid(VoiceHandle handle) const;

    // Plays `chunk` from its start after `delaySeconds` (at once when 0), at
    // `volume` (0..1). Replaces whatever the voice was playing or waiting for.
    void Play(VoiceHandle handle, Mix_Chunk* chunk, bool loop, float volume, double delaySeconds);
    void Halt(VoiceHandle handle);
    void SetVolume(VoiceHandle handle, float volume);
    void SetLoop(VoiceHandle handle, bool loop);
    // Waiting for a delayed start.
    bool IsWaiting(VoiceHandle handle) const;
    // Producing sound (started and not past its end).
    bool IsSounding(VoiceHandle handle) const;

    // Drops every delayed start of `chunk`, before the chunk is freed.
    void ForgetChunk(const Mix_Chunk* chunk);

    // Sample frames the mixer has produced since the hook was installed.
    uint64_t MixedFrames() const { return _mixedFrames.load(std::memory_order_acquire); }
    int AllocatedCount() const { return _allocated.load(std::memory_order_acquire); }
    // Voices currently lent out (held, waiting or sounding one-shots).
    int BusyCount() const;

    // Runs `step` on the audio thread at the start of the next buffer, with the
    // mixer locked, and returns once it has run (rethrowing what it threw): no
    // sound is mixed while it runs, and what it changes is heard from that
    // buffer on, so MixedFrames() inside it is exactly where its changes start.
    // False when no buffer started within `timeoutSeconds`; the step is dropped.
    bool RunStep(const std::function<void()>& step, double timeoutSeconds = 10);
    // While on, every buffer waits at its start for the next RunStep, so the
    // mixer advances one buffer a step whatever the load on the machine. Until
    // it is switched off again, reach the mixer only inside steps: outside, the
    // waiting buffer holds the mixer's lock.
    void SetLockStep(bool on);

private:
    struct Voice {
        // Shared with the audio thread.
        std::atomic<bool> loop{false};
        std::atomic<bool> ended{false};
        std::atomic<int64_t> startAtFrame{-1};          // -1: no delayed start pending
        std::atomic<Mix_Chunk*> pendingChunk{nullptr};  // published by startAtFrame
        // Written by the main thread while no effect is registered, then by the
        // effect only.
        uint32_t lengthBytes = 0;
        uint32_t positionBytes = 0;
        // Main thread only.
        bool inUse = false;
        VoiceKind kind = VoiceKind::Held;
        uint32_t use = 0;
    };

    Voice* Find(VoiceHandle handle);
    const Voice* Find(VoiceHandle handle) const;
    bool IsIdle(int index) const;
    bool Grow();
    void Stop(int index);

    void TakeStep();

    static void MixHook(void* pool, uint8_t* stream, int length);
    static void EndEffect(int channel, void* stream, int length, void* voice);

    std::array<Voice, MAX_VOICES> _voices;
    uint32_t _deviceGeneration;
    int _frequency;
    int _bytesPerFrame;
    std::atomic<int> _allocated{0};
    std::atomic<uint64_t> _mixedFrames{0};
    bool _warnedFull = false;

    // The step hand-over between RunStep and the audio thread.
    std::mutex _stepMutex;
    std::condition_variable _stepChanged;
    const std::function<void()>* _step = nullptr;
    std::exception_ptr _stepFailure;
    bool _lockStep = false;
    std::atomic<bool> _stepsWanted{false};  // a step pending or lock-step on
};

}  // namespace Engine
