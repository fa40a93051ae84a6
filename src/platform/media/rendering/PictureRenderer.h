#pragma once

#include "platform/media/rendering/ShotList.h"
#include "platform/media/rendering/ShotReader.h"

namespace AV {

/// Makes the frames of a composition, for the player and the export alike. Frames may be asked for in
/// any order and come fastest in their own. Only the shots on show and the next few hold a decoder.
/// One thread at a time; the composition must outlive it.
class PictureRenderer {
public:
    /// The composition's size at its render scale, shrunk into `box`, and even.
    static PixelSize OutputSize(const Composition& composition, std::optional<PixelSize> box = {});

    static constexpr size_t kShotsAhead = 2;

    /// Once `stop` is requested, pictures are incomplete. Of the shots that follow those on show, the next
    /// `shotsAhead` are prepared.
    PictureRenderer(const Composition& composition, PixelSize size, CoreUse cores, std::stop_token stop,
                    size_t shotsAhead = kShotsAhead);

    /// A source that cannot be opened is left out; see `GetError`.
    YuvPicture Render(int64_t frame, Accuracy accuracy = Accuracy::Exact);
    /// Starts opening and seeking the shots that soon follow `frame` and start before frame `end`, so that their cuts
    /// cost no time, and making the pictures of their first `pictures` frames.
    void PrepareAfter(int64_t frame, int64_t pictures = 0, int64_t end = INT64_MAX);
    /// Starts decoding and placing the pictures of `frame` on threads of their own, for a `Render` of it that
    /// comes next and exactly.
    void ReadAhead(int64_t frame);

    /// The first source that could not be opened.
    const std::optional<Error>& GetError() const { return _error; }

private:
    const Instruction* InstructionAt(MediaTime time) const;
    AffineTransform ToCanvas(const Layer& layer) const;
    std::span<const Shot> Upcoming(MediaTime time) const;
    /// What the first `count` frames of `shot` will ask of its reader.
    std::vector<ShotReader::Request> FirstRequests(const Shot& shot, int64_t count) const;
    bool IsNeeded(const Shot& shot, MediaTime time) const;
    ShotReader& ReaderFor(const Shot& shot, MediaTime time);
    const PlacedPicture* PictureOf(const Layer& layer, MediaTime time, Accuracy accuracy);
    YuvPicture Compose(const Instruction& instruction, MediaTime time, Accuracy accuracy);

    const Composition& _composition;
    const PixelSize _size;
    const CoreUse _cores;
    const std::stop_token _stop;
    const size_t _shotsAhead;
    const ShotList _shots;
    std::map<const Shot*, std::unique_ptr<ShotReader>> _readers;
    std::optional<Error> _error;
};

} // namespace AV
