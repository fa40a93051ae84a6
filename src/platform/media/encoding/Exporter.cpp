#include "platform/media/encoding/Exporter.h"

#include "platform/media/Errors.h"

#include <algorithm>

namespace AV {

Exporter::Exporter(const Composition& composition, std::optional<PixelSize> pictureBox, const std::string& url,
                   FileType type)
    : _composition(composition)
    , _soundLength(SoundMixer::PositionOf(composition.Duration()))
    , _size(PictureRenderer::OutputSize(composition, pictureBox))
    , _file(url, type)
    , _mixer(composition)
{
    if (pictureBox && composition.HasTrack(TrackKind::Video))
        _pictures.emplace(_file, _size, composition.frameDuration, PictureEncoder::Purpose::Delivery);
    if (composition.HasTrack(TrackKind::Audio))
        _sound.emplace(_file, SoundMixer::kFormat);
}

bool Exporter::Run(const std::stop_token& stop, const std::function<void(float)>& progress)
{
    if (!CheckSources() || !_file.Begin())
        return false;

    std::optional<PicturePipeline> pipeline;
    if (_pictures)
        pipeline.emplace(_composition, _size);
    std::optional<SoundWriter> sound;
    if (_sound)
        sound.emplace(*_sound, _mixer, _soundLength, stop);

    const int64_t count = _composition.FrameCount();
    for (int64_t frame = 0; frame < count; ++frame) {
        if (stop.stop_requested())
            return false;
        if (pipeline && !WritePicture(*pipeline, frame, stop))
            return false;
        if (sound && !WriteSoundUpTo(*sound, _composition.TimeOfFrame(frame + 1), !pipeline))
            return false;
        progress(float(frame) / float(count));
    }
    if (_pictures && !_pictures->Finish())
        return false;
    if (sound && !FinishSound(*sound))
        return false;
    return !stop.stop_requested() && _file.Finish();
}

// Failing now is kinder than failing after minutes of work.
bool Exporter::CheckSources()
{
    for (const CompositionTrack& track : _composition.tracks) {
        for (const Segment& segment : track.segments) {
            if (const auto info = segment.IsEmpty() ? nullptr : Probe(segment.url); info && !info->readable)
                return Accept(info->error);
        }
    }
    if (_composition.FrameCount() == 0 || (!_pictures && !_sound))
        return Accept(Errors::NothingToExport());
    return true;
}

bool Exporter::WritePicture(PicturePipeline& pipeline, int64_t frame, const std::stop_token& stop)
{
    const auto [picture, error] = pipeline.Take(stop);
    if (!Accept(error) || picture.IsEmpty())
        return false;
    return _pictures->Append(picture, _composition.TimeOfFrame(frame));
}

// The sound is cheap beside the pictures and keeps just ahead of them. Alone, it sets the pace.
bool Exporter::WriteSoundUpTo(SoundWriter& sound, MediaTime time, bool isAlone)
{
    bool isGood = sound.AllowUpTo(time);
    if (isGood && isAlone)
        isGood = sound.WaitUntil(time);
    if (!isGood)
        Accept(sound.GetSourceError());
    return isGood;
}

bool Exporter::FinishSound(SoundWriter& sound)
{
    if (sound.Finish())
        return true;
    Accept(sound.GetSourceError());
    return false;
}

bool Exporter::Accept(const std::optional<Error>& sourceError)
{
    _sourceError = sourceError;
    return !sourceError;
}

} // namespace AV
