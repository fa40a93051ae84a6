#pragma once

#include "platform/media/Composition.h"
#include "platform/media/decoding/SoundSource.h"

#include <list>

namespace AV {

/// Makes the sound of a composition, for the player and the export alike. Positions count sample frames
/// of `kFormat`. One thread at a time; the composition must outlive it.
class SoundMixer {
public:
    static constexpr SoundFormat kFormat{48000, 2};

    static int64_t PositionOf(MediaTime time) { return time.Rescaled(kFormat.sampleRate).value; }

    explicit SoundMixer(const Composition& composition);

    /// Fills `samples`, interleaved and within -1 to 1. A source that cannot be opened is silent.
    void Mix(int64_t position, std::span<float> samples);

    /// The first source that could not be opened.
    const std::optional<Error>& GetError() const { return _error; }

private:
    /// An open file and where it stands. It belongs to no track, so sound that passes from one track to
    /// another, as into a transition, stays with its decoder and has no seam.
    struct Voice {
        std::string url;
        std::unique_ptr<SoundSource> source; ///< Null when the file has no sound or cannot be opened.
        int64_t position = 0;
        bool isInUse = true;
    };

    void MixTrack(const CompositionTrack& track, int64_t position, std::span<float> samples);
    void ReadSegment(const Segment& segment, int64_t offset, std::span<float> samples);
    void ReadFile(const std::string& url, int64_t position, std::span<float> samples);
    void Limit(std::span<float> samples);

    const Composition& _composition;
    std::list<Voice> _voices;
    float _limiterGain = 1;
    std::optional<Error> _error;
};

} // namespace AV
