#include "platform/media/capture/Recording.h"

namespace AV {

Recording::Recording(const std::string& path, PixelSize size, MediaTime start, std::optional<SoundFormat> soundFormat)
    : _start(start)
    , _file(path, FileType::QuickTime)
    , _pictures(_file, size, {1, 30}, PictureEncoder::Purpose::Editing)
{
    if (soundFormat) {
        _sound.emplace(_file, *soundFormat);
        _blockSize = size_t(SoundEncoder::kBlockLength) * soundFormat->channels;
    }
    _file.Begin();
}

bool Recording::Append(const YuvPicture& picture, MediaTime time, std::span<const float> sound)
{
    // Of pictures that the camera stamps alike or out of order, the first counts.
    const MediaTime position = (time - _start).Rescaled(MovieFile::kTimescale);
    if (position >= _length) {
        _pictures.Append(picture, position);
        _length = position + MediaTime{1, MovieFile::kTimescale};
    }

    if (_sound) {
        _waitingSound.insert(_waitingSound.end(), sound.begin(), sound.end());
        std::span<const float> rest = _waitingSound;
        for (; rest.size() >= _blockSize; rest = rest.subspan(_blockSize))
            _sound->Append(rest.first(_blockSize));
        _waitingSound.erase(_waitingSound.begin(), _waitingSound.end() - std::ssize(rest));
    }
    return _file.IsGood();
}

bool Recording::Finish()
{
    if (!_waitingSound.empty())
        _sound->Append(_waitingSound);
    return _pictures.Finish() && (!_sound || _sound->Finish()) && _file.Finish();
}

} // namespace AV
