#include "platform/media/rendering/PictureRenderer.h"

#include <algorithm>
#include <ranges>

namespace AV {
namespace {

constexpr MediaTime kLookAhead{2, 1};

} // namespace

PixelSize PictureRenderer::OutputSize(const Composition& composition, std::optional<PixelSize> box)
{
    const PixelSize full = YuvPicture::EvenSize(composition.renderSize.width * composition.renderScale,
                                                composition.renderSize.height * composition.renderScale);
    const PixelSize size = full.ShrunkInto(box.value_or(full));
    return YuvPicture::EvenSize(size.width, size.height);
}

PictureRenderer::PictureRenderer(const Composition& composition, PixelSize size, CoreUse cores, std::stop_token stop,
                                 size_t shotsAhead)
    : _composition(composition)
    , _size(size)
    , _cores(cores)
    , _stop(std::move(stop))
    , _shotsAhead(shotsAhead)
    , _shots(composition)
{
}

YuvPicture PictureRenderer::Render(int64_t frame, Accuracy accuracy)
{
    const MediaTime time = _composition.TimeOfFrame(frame);
    const Instruction* instruction = InstructionAt(time);
    const YuvPicture picture = instruction ? Compose(*instruction, time, accuracy) : YuvPicture::Black(_size);
    std::erase_if(_readers, [&](const auto& entry) { return !IsNeeded(*entry.first, time); });
    return picture;
}

void PictureRenderer::ReadAhead(int64_t frame)
{
    const MediaTime time = _composition.TimeOfFrame(frame);
    const Instruction* instruction = InstructionAt(time);
    if (!instruction)
        return;
    for (const Layer& layer : instruction->layers) {
        const float opacity = layer.opacity.ValueAt(time.Seconds());
        const ShotList::Position position = opacity > 0 ? _shots.Locate(layer.trackId, time) : ShotList::Position{};
        if (!position.shot || _composition.renderSize.IsEmpty())
            continue;
        ShotReader& reader = ReaderFor(*position.shot, time);
        reader.ReadAhead(position.sourceTime, Accuracy::Exact, ToCanvas(layer), _size, _stop);
        // What lies under a picture that hid it is likely hidden still.
        if (opacity >= 1 && reader.Latest().Covers(_size))
            break;
    }
}

const Instruction* PictureRenderer::InstructionAt(MediaTime time) const
{
    const auto instruction = std::ranges::find_if(_composition.instructions,
                                                  [&](const Instruction& each) { return each.range.Contains(time); });
    return instruction == _composition.instructions.end() ? nullptr : &*instruction;
}

AffineTransform PictureRenderer::ToCanvas(const Layer& layer) const
{
    return layer.transform.Then(AffineTransform::Scale(double(_size.width) / _composition.renderSize.width,
                                                       double(_size.height) / _composition.renderSize.height));
}

YuvPicture PictureRenderer::Compose(const Instruction& instruction, MediaTime time, Accuracy accuracy)
{
    std::vector<std::pair<const PlacedPicture*, float>> visible;
    for (const Layer& layer : instruction.layers) {
        const float opacity = layer.opacity.ValueAt(time.Seconds());
        const PlacedPicture* picture = opacity > 0 ? PictureOf(layer, time, accuracy) : nullptr;
        if (!picture)
            continue;
        visible.emplace_back(picture, opacity);
        if (opacity >= 1 && picture->Covers(_size))
            break;
    }
    if (visible.size() == 1 && visible.front().second >= 1)
        return visible.front().first->Alone(_size);

    const YuvPicture canvas = YuvPicture::Black(_size);
    for (const auto& [picture, opacity] : visible | std::views::reverse)
        picture->DrawOn(canvas, opacity);
    return canvas;
}

const PlacedPicture* PictureRenderer::PictureOf(const Layer& layer, MediaTime time, Accuracy accuracy)
{
    const ShotList::Position position = _shots.Locate(layer.trackId, time);
    if (!position.shot || _composition.renderSize.IsEmpty())
        return nullptr;

    ShotReader& reader = ReaderFor(*position.shot, time);
    const PlacedPicture& picture = reader.Read(position.sourceTime, accuracy, ToCanvas(layer), _size, _stop);
    if (!_error)
        _error = reader.GetError();
    return &picture;
}

// After a jump, a decoder that is left over may already have the right file open.
ShotReader& PictureRenderer::ReaderFor(const Shot& shot, MediaTime time)
{
    if (const auto own = _readers.find(&shot); own != _readers.end())
        return *own->second;

    const auto spare = std::ranges::find_if(_readers, [&](const auto& entry) {
        return entry.second->Url() == shot.first->url && !IsNeeded(*entry.first, time);
    });
    auto reader = spare == _readers.end() ? std::make_unique<ShotReader>(shot.first->url, _cores)
                                          : std::move(_readers.extract(spare).mapped());
    return *(_readers[&shot] = std::move(reader));
}

void PictureRenderer::PrepareAfter(int64_t frame, int64_t pictures, int64_t end)
{
    for (const Shot& shot : Upcoming(_composition.TimeOfFrame(frame))) {
        if (_composition.FrameAt(shot.Start()) >= end)
            break;
        if (std::unique_ptr<ShotReader>& reader = _readers[&shot]; !reader) {
            reader = std::make_unique<ShotReader>(shot.first->url, _cores);
            reader->Prepare(shot.first->source.start.Seconds(), FirstRequests(shot, pictures), _size);
        }
    }
}

std::vector<ShotReader::Request> PictureRenderer::FirstRequests(const Shot& shot, int64_t count) const
{
    std::vector<ShotReader::Request> requests;
    if (_composition.renderSize.IsEmpty())
        return requests;
    const int64_t first = _composition.FrameAt(shot.Start());
    const int64_t end = std::min(first + count, _composition.FrameCount());
    for (int64_t frame = first; frame < end; ++frame) {
        const MediaTime time = _composition.TimeOfFrame(frame);
        const Instruction* instruction = InstructionAt(time);
        if (!instruction)
            continue;
        for (const Layer& layer : instruction->layers) {
            const ShotList::Position position = _shots.Locate(layer.trackId, time);
            if (position.shot == &shot && layer.opacity.ValueAt(time.Seconds()) > 0)
                requests.push_back({position.sourceTime, Accuracy::Exact, ToCanvas(layer)});
        }
    }
    return requests;
}

std::span<const Shot> PictureRenderer::Upcoming(MediaTime time) const
{
    std::span<const Shot> shots = _shots.After(time);
    shots = shots.first(std::min(shots.size(), _shotsAhead));
    while (!shots.empty() && shots.back().Start() > time + kLookAhead)
        shots = shots.first(shots.size() - 1);
    return shots;
}

bool PictureRenderer::IsNeeded(const Shot& shot, MediaTime time) const
{
    return (shot.Start() <= time && time < shot.End())
           || std::ranges::any_of(Upcoming(time), [&](const Shot& upcoming) { return &upcoming == &shot; });
}

} // namespace AV
