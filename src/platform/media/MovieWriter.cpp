#include "platform/media/MovieWriter.h"

#include "base/Assert.h"
#include "platform/media/Errors.h"
#include "platform/media/encoding/PictureEncoder.h"
#include "platform/media/pictures/PictureConverter.h"

namespace AV {

struct MovieWriter::State {
    State(const std::string& url, PixelSize frameSize, MediaTime frameDuration)
        : size(frameSize)
        , encodedSize(YuvPicture::EvenSize(size.width, size.height))
        , file(url, FileType::QuickTime)
        , encoder(file, encodedSize, frameDuration, PictureEncoder::Purpose::Editing)
    {
    }

    const PixelSize size;
    const PixelSize encodedSize;
    MovieFile file;
    PictureEncoder encoder;
    PictureConverter converter;
};

std::unique_ptr<MovieWriter> MovieWriter::Create(const std::string& url, PixelSize size, MediaTime frameDuration,
                                                 Error* error)
{
    KIV_ASSERT(!size.IsEmpty());
    auto state = std::make_unique<State>(url, size, frameDuration);
    if (state->file.Begin())
        return std::unique_ptr<MovieWriter>(new MovieWriter(std::move(state)));
    Errors::Report(error, state->file.GetError());
    return nullptr;
}

MovieWriter::MovieWriter(std::unique_ptr<State> state)
    : _state(std::move(state))
{
}

MovieWriter::~MovieWriter() = default;

bool MovieWriter::Append(const uint8_t* pixels, size_t stride, MediaTime time)
{
    return _state->encoder.Append(_state->converter.FromBgra(pixels, stride, _state->size, _state->encodedSize), time);
}

bool MovieWriter::Append(const Bitmap& frame, MediaTime time)
{
    KIV_ASSERT(frame.GetSize() == _state->size);
    return Append(frame.Pixels(), size_t(frame.Stride()), time);
}

bool MovieWriter::Finish()
{
    return _state->encoder.Finish() && _state->file.Finish();
}

const Error& MovieWriter::GetError() const
{
    return _state->file.GetError();
}

} // namespace AV
