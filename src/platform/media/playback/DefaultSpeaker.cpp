#include "platform/media/Speaker.h"

#include "platform/media/rendering/SoundMixer.h"

#include "base/Log.h"
#include "base/Text.h"

#include <SDL2/SDL.h>
#include <alsa/asoundlib.h>

#include <chrono>
#include <cstdarg>
#include <mutex>
#include <thread>

namespace AV {
namespace {

constexpr SoundFormat kFormat = SoundMixer::kFormat;
/// About 11 ms, which is also how finely pictures are timed.
constexpr int kBufferLength = 512;

/// Held around opening and closing, which SDL cannot do side by side. It also frees what SDL notes for
/// the calling thread, as SDL does that only for threads of its own.
class SdlAccess {
public:
    ~SdlAccess() { SDL_TLSCleanup(); }

private:
    static inline std::mutex _mutex;
    const std::lock_guard<std::mutex> _lock{_mutex};
};

/// SDL reaches the sound card through ALSA, which would print each step of a failed search for a device on the error
/// stream: some twenty lines on a machine without a card. They go to the detailed log instead.
void logSoundLibraryError(const char* file, int line, const char* function, int, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string message = Base::FormatArguments(format, arguments);
    va_end(arguments);
    PI_LOG(AREA_PI, LOG_DETAIL, "ALSA %s:%d (%s) %s", file, line, function, message.c_str());
}

/// The one line that a machine without a sound device gets, however often playback starts.
void tellOnceThatThereIsNoDevice(const char* reason)
{
    static std::once_flag told;
    std::call_once(told, [reason] { PI_LOG(AREA_PI, LOG_ERROR, "No sound device (%s): playing silently", reason); });
}

/// The default sound device, held only while it plays; or a thread that pulls at the same pace.
class DefaultSpeaker : public Speaker {
public:
    ~DefaultSpeaker() override { DefaultSpeaker::Stop(); }

    void Start(Pull pull) override
    {
        _pull = std::move(pull);
        if (!OpenDevice())
            _silence = std::jthread([this](std::stop_token stop) { PlaySilently(stop); });
    }

    void Stop() override
    {
        _silence = {};
        if (_device != 0) {
            const SdlAccess access;
            SDL_CloseAudioDevice(std::exchange(_device, 0));
        }
    }

private:
    bool OpenDevice()
    {
        const SdlAccess access;
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Kiv");
        snd_lib_error_set_handler(logSoundLibraryError);
        const bool isReady = SDL_WasInit(SDL_INIT_AUDIO) != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (isReady)
            _device = OpenDefaultDevice();
        if (_device == 0) {
            // Read here: leaving `access` forgets the thread's error.
            tellOnceThatThereIsNoDevice(SDL_GetError());
            return false;
        }
        SDL_PauseAudioDevice(_device, false);
        return true;
    }

    SDL_AudioDeviceID OpenDefaultDevice()
    {
        SDL_AudioSpec wanted{};
        wanted.freq = kFormat.sampleRate;
        wanted.channels = kFormat.channels;
        wanted.format = AUDIO_F32SYS;
        wanted.samples = kBufferLength;
        wanted.userdata = this;
        wanted.callback = [](void* self, Uint8* bytes, int length) {
            static_cast<DefaultSpeaker*>(self)->_pull(
                {reinterpret_cast<float*>(bytes), size_t(length) / sizeof(float)});
        };
        return SDL_OpenAudioDevice(nullptr, false, &wanted, nullptr, 0);
    }

    void PlaySilently(const std::stop_token& stop)
    {
        constexpr std::chrono::nanoseconds kPeriod(1'000'000'000LL * kBufferLength / kFormat.sampleRate);
        std::vector<float> unheard(kBufferLength * kFormat.channels);
        for (auto due = std::chrono::steady_clock::now(); !stop.stop_requested(); due += kPeriod) {
            std::this_thread::sleep_until(due);
            _pull(unheard);
        }
    }

    Pull _pull;
    SDL_AudioDeviceID _device = 0;
    std::jthread _silence;
};

} // namespace

std::unique_ptr<Speaker> Speaker::CreateDefault()
{
    return std::make_unique<DefaultSpeaker>();
}

} // namespace AV
