#pragma once

#include "platform/media/encoding/PictureEncoder.h"
#include "platform/media/encoding/SoundWriter.h"
#include "platform/media/rendering/PicturePipeline.h"
#include "platform/media/rendering/SoundMixer.h"

#include <functional>

namespace AV {

/// Writes one composition to one file. The calling thread feeds the picture encoder while pictures are
/// decoded and composed on other threads, and the sound is mixed and encoded on one more. The composition must
/// outlive it.
class Exporter {
public:
    /// Without a `pictureBox` only the sound is written.
    Exporter(const Composition& composition, std::optional<PixelSize> pictureBox, const std::string& url,
             FileType type);

    /// False when it failed or was stopped, and then there is no file.
    bool Run(const std::stop_token& stop, const std::function<void(float)>& progress);
    Error GetError() const { return _sourceError.value_or(_file.GetError()); }

private:
    bool CheckSources();
    bool WritePicture(PicturePipeline& pipeline, int64_t frame, const std::stop_token& stop);
    bool WriteSoundUpTo(SoundWriter& sound, MediaTime time, bool isAlone);
    bool FinishSound(SoundWriter& sound);
    bool Accept(const std::optional<Error>& sourceError);

    const Composition& _composition;
    const int64_t _soundLength;
    const PixelSize _size;
    MovieFile _file;
    std::optional<PictureEncoder> _pictures;
    std::optional<SoundEncoder> _sound;
    SoundMixer _mixer;
    std::optional<Error> _sourceError;
};

} // namespace AV
