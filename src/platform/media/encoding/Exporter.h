#pragma once

#include "platform/media/encoding/PicturePart.h"
#include "platform/media/encoding/SoundWriter.h"
#include "platform/media/rendering/PictureRenderer.h"
#include "platform/media/rendering/SoundMixer.h"

#include <functional>

namespace AV {

/// Writes one composition to one file. The picture is composed and encoded in parts at once, on threads of their own,
/// and the sound mixed and encoded on one more; the calling thread writes the parts one after the other, and the sound
/// beside them. The composition must outlive it.
class Exporter {
public:
    /// Without a `pictureBox` only the sound is written. The picture is encoded in at most `parts` at once (as for
    /// `PlanParts`).
    Exporter(const Composition& composition, std::optional<PixelSize> pictureBox, const std::string& url, FileType type,
             int parts);

    /// False when it failed or was stopped, and then there is no file.
    bool Run(const std::stop_token& stop, const std::function<void(float)>& progress);
    Error GetError() const { return _sourceError.value_or(_file.GetError()); }

private:
    void MakeParts(const std::vector<FrameRun>& runs, int cores);
    bool CheckSources();
    bool WritePictures(const std::stop_token& stop, const std::function<void(float)>& progress);
    bool WriteSoundAlone(const std::stop_token& stop, const std::function<void(float)>& progress);
    bool WriteSoundUpTo(MediaTime time);
    bool FinishSound();
    bool Accept(const std::optional<Error>& sourceError);

    const Composition& _composition;
    const int64_t _soundLength;
    const PixelSize _size;
    MovieFile _file;
    SoundMixer _mixer;
    std::vector<std::unique_ptr<PicturePart>> _parts; ///< In the film's order.
    int _pictureStream = -1;
    std::optional<SoundWriter> _sound;
    std::optional<Error> _sourceError;
};

} // namespace AV
