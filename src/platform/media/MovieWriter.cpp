#include "platform/media/MovieWriter.h"

#include "base/Assert.h"
#include "platform/media/Errors.h"
#include "platform/media/encoding/PictureEncoder.h"
#include "platform/media/pictures/PictureConverter.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace AV {

/// Frames are converted and encoded on a thread of the writer's own, so that the caller can draw the next one
/// meanwhile.
struct MovieWriter::State {
    /// Enough to even out frames that take longer to draw or to encode than the others.
    static constexpr size_t kWaitingFrames = 2;

    State(const std::string& url, PixelSize frameSize, MediaTime frameDuration)
        : size(frameSize)
        , encodedSize(YuvPicture::EvenSize(size.width, size.height))
        , file(url, FileType::QuickTime)
        , encoder(file, encodedSize, frameDuration, PictureEncoder::Purpose::Rendering)
    {
    }

    ~State() { Stop(/*encodeWaitingFrames=*/false); }

    void Encode();
    void Stop(bool encodeWaitingFrames);
    /// Memory for the next frame, with `mutex` held.
    Bitmap TakeSpare();

    const PixelSize size;
    const PixelSize encodedSize;
    MovieFile file;
    PictureEncoder encoder;
    PictureConverter converter;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<Bitmap, MediaTime>> waiting;
    /// Frames that were encoded, whose memory takes the next ones: memory that is new to the process costs more to
    /// fill than the copy itself.
    std::vector<Bitmap> spare;
    bool isStopping = false;
    /// Set after the file has noted why.
    std::atomic<bool> hasFailed = false;
    std::thread thread;
    /// Of the last frame that was handed in.
    std::optional<MediaTime> lastTime;
};

void MovieWriter::State::Encode()
{
    for (;;) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return isStopping || !waiting.empty(); });
        if (waiting.empty())
            return;
        auto [frame, time] = std::move(waiting.front());
        waiting.pop_front();
        lock.unlock();
        changed.notify_all();

        const YuvPicture picture = converter.FromBgra(frame.Pixels(), size_t(frame.Stride()), size, encodedSize);
        lock.lock();
        spare.push_back(std::move(frame));
        lock.unlock();
        if (!encoder.Append(picture, time)) {
            lock.lock();
            hasFailed = true;
            waiting.clear();
            changed.notify_all();
            return;
        }
    }
}

Bitmap MovieWriter::State::TakeSpare()
{
    if (spare.empty())
        return Bitmap(size);
    Bitmap frame = std::move(spare.back());
    spare.pop_back();
    return frame;
}

void MovieWriter::State::Stop(bool encodeWaitingFrames)
{
    {
        const std::scoped_lock lock(mutex);
        isStopping = true;
        if (!encodeWaitingFrames)
            waiting.clear();
    }
    changed.notify_all();
    if (thread.joinable())
        thread.join();
}

std::unique_ptr<MovieWriter> MovieWriter::Create(const std::string& url, PixelSize size, MediaTime frameDuration,
                                                 Error* error)
{
    KIV_ASSERT(!size.IsEmpty());
    auto state = std::make_unique<State>(url, size, frameDuration);
    if (!state->file.Begin()) {
        Errors::Report(error, state->file.GetError());
        return nullptr;
    }
    state->thread = std::thread(&State::Encode, state.get());
    return std::unique_ptr<MovieWriter>(new MovieWriter(std::move(state)));
}

MovieWriter::MovieWriter(std::unique_ptr<State> state)
    : _state(std::move(state))
{
}

MovieWriter::~MovieWriter() = default;

bool MovieWriter::Append(const uint8_t* pixels, size_t stride, MediaTime time)
{
    State& state = *_state;
    if (state.hasFailed)
        return false;
    if (time <= state.lastTime) {
        // A frame out of order is the caller's mistake, and is refused at once.
        state.Stop(/*encodeWaitingFrames=*/false);
        state.file.Check(AVERROR(EINVAL));
        state.hasFailed = true;
        return false;
    }
    state.lastTime = time;

    std::unique_lock lock(state.mutex);
    state.changed.wait(lock, [&] { return state.waiting.size() < State::kWaitingFrames || state.hasFailed; });
    if (state.hasFailed || state.isStopping)
        return false;
    Bitmap frame = state.TakeSpare();
    lock.unlock();
    frame.CopyFrom(pixels, stride);

    lock.lock();
    state.waiting.emplace_back(std::move(frame), time);
    lock.unlock();
    state.changed.notify_all();
    return true;
}

bool MovieWriter::Append(const Bitmap& frame, MediaTime time)
{
    KIV_ASSERT(frame.GetSize() == _state->size);
    return Append(frame.Pixels(), size_t(frame.Stride()), time);
}

bool MovieWriter::Finish()
{
    _state->Stop(/*encodeWaitingFrames=*/true);
    return !_state->hasFailed && _state->encoder.Finish() && _state->file.Finish();
}

Error MovieWriter::GetError() const
{
    // Until it fails or stops, the file belongs to the writer's thread.
    return _state->hasFailed || !_state->thread.joinable() ? _state->file.GetError() : Error{};
}

} // namespace AV
