#include "platform/media/encoding/Exporter.h"

#include "base/Cores.h"
#include "platform/media/Errors.h"

#include <algorithm>

namespace AV {

Exporter::Exporter(const Composition& composition, std::optional<PixelSize> pictureBox, const std::string& url,
                   FileType type, int parts)
    : _composition(composition)
    , _soundLength(SoundMixer::PositionOf(composition.Duration()))
    , _size(PictureRenderer::OutputSize(composition, pictureBox))
    , _file(url, type)
    , _mixer(composition)
{
    if (pictureBox && composition.HasTrack(TrackKind::Video)) {
        const int cores = Base::UsableCores();
        MakeParts(PlanParts(composition, _size, parts), cores);
        _pictureStream = _file.AddStream(_parts.front()->Encoder().Codec());
    }
    if (composition.HasTrack(TrackKind::Audio))
        _sound.emplace(_file, _mixer, _soundLength);
}

// The parts are joined in one stream, which has one set of headers. Encoders with the same settings write the same
// ones; should they not, the film is encoded in one part.
void Exporter::MakeParts(const std::vector<FrameRun>& runs, int cores)
{
    const int threads = EncoderThreads(int(runs.size()), cores);
    for (const FrameRun& run : runs)
        _parts.push_back(std::make_unique<PicturePart>(_composition, _size, run, int(runs.size()), _file, threads));
    const auto isLikeFirst = [&](const auto& part) { return part->Encoder().IsLike(_parts.front()->Encoder()); };
    if (runs.size() > 1 && !std::ranges::all_of(_parts, isLikeFirst)) {
        _parts.clear();
        MakeParts({{0, _composition.FrameCount()}}, cores);
    }
}

bool Exporter::Run(const std::stop_token& stop, const std::function<void(float)>& progress)
{
    if (!CheckSources() || !_file.Begin())
        return false;

    for (const auto& part : _parts)
        part->Start(stop);
    if (_sound)
        _sound->Start(stop);

    const bool isWritten = _parts.empty() ? WriteSoundAlone(stop, progress) : WritePictures(stop, progress);
    if (!isWritten || (_sound && !FinishSound()))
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
    if (_composition.FrameCount() == 0 || (_parts.empty() && !_sound))
        return Accept(Errors::NothingToExport());
    return true;
}

// The parts are encoded at once, so the progress counts the frames of all of them, while their packets are written
// in turn: those of a later part wait for the parts before it.
bool Exporter::WritePictures(const std::stop_token& stop, const std::function<void(float)>& progress)
{
    const auto count = float(_composition.FrameCount());
    int64_t written = 0;
    for (const auto& part : _parts) {
        while (PacketPtr packet = part->Take(stop)) {
            if (!_file.Write(_pictureStream, *packet, part->Encoder().Codec().time_base))
                return false;
            ++written;
            if (_sound && !WriteSoundUpTo(_composition.TimeOfFrame(written)))
                return false;
            int64_t done = 0;
            for (const auto& each : _parts)
                done += each->FramesDone();
            progress(float(done) / count);
        }
        if (!part->IsComplete()) {
            Accept(part->GetSourceError());
            return false;
        }
    }
    return true;
}

bool Exporter::WriteSoundAlone(const std::stop_token& stop, const std::function<void(float)>& progress)
{
    const int64_t count = _composition.FrameCount();
    for (int64_t frame = 0; frame < count; ++frame) {
        if (stop.stop_requested() || !WriteSoundUpTo(_composition.TimeOfFrame(frame + 1)))
            return false;
        progress(float(frame) / float(count));
    }
    return true;
}

// The sound is written just ahead of the pictures, so that the file stays interleaved. Alone, it sets the pace.
bool Exporter::WriteSoundUpTo(MediaTime time)
{
    const bool isGood = _sound->WriteUpTo(time);
    if (!isGood)
        Accept(_sound->GetSourceError());
    return isGood;
}

bool Exporter::FinishSound()
{
    if (_sound->Finish())
        return true;
    Accept(_sound->GetSourceError());
    return false;
}

bool Exporter::Accept(const std::optional<Error>& sourceError)
{
    _sourceError = sourceError;
    return !sourceError;
}

} // namespace AV
