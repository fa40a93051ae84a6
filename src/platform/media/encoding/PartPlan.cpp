#include "platform/media/encoding/PartPlan.h"

#include "base/Assert.h"
#include "platform/media/decoding/VideoSource.h"
#include "platform/media/rendering/ShotList.h"

#include <algorithm>
#include <map>

namespace AV {
namespace {

constexpr int kFewestCoresForTwo = 6;
/// A part shorter than this spends much of its time filling and emptying its encoder.
constexpr MediaTime kShortestPart{3, 1};
/// What decoding and placing a picture costs, per pixel of the source, against encoding a pixel of the film: measured
/// on camera pictures of 1920 × 1080 shrunk to 1280 × 720, 10 ms against 17 ms a frame.
constexpr double kPictureCost = 0.26;

const Instruction* InstructionAt(const Composition& composition, MediaTime time)
{
    const auto instruction = std::ranges::find_if(composition.instructions,
                                                  [&](const Instruction& each) { return each.range.Contains(time); });
    return instruction == composition.instructions.end() ? nullptr : &*instruction;
}

/// What each frame costs to make, in frames of plain encoding.
class FrameCosts {
public:
    FrameCosts(const Composition& composition, PixelSize size)
        : _composition(composition)
        , _shots(composition)
        , _filmPixels(double(size.width) * size.height)
    {
    }

    double Of(int64_t frame)
    {
        double cost = 1;
        ForEachPicture(frame, [&](const std::string& url, double) { cost += PictureCost(url); });
        return cost;
    }

    /// What a part that starts at `frame` costs before its first picture: its decoders begin at the key frames before
    /// their pictures, and decode their way up to them.
    double StartOf(int64_t frame)
    {
        double cost = 0;
        ForEachPicture(frame, [&](const std::string& url, double sourceTime) {
            cost += PictureCost(url) * double(IndexOf(url).PicturesBefore(sourceTime));
        });
        return cost;
    }

private:
    /// Calls `each` with the source and its time of every picture on show in the frame.
    template <typename Each>
    void ForEachPicture(int64_t frame, const Each& each)
    {
        const MediaTime time = _composition.TimeOfFrame(frame);
        const Instruction* instruction = InstructionAt(_composition, time);
        if (!instruction)
            return;
        for (const Layer& layer : instruction->layers) {
            const ShotList::Position position = _shots.Locate(layer.trackId, time);
            if (position.shot && layer.opacity.ValueAt(time.Seconds()) > 0)
                each(position.shot->first->url, position.sourceTime);
        }
    }

    double PictureCost(const std::string& url) { return kPictureCost * PixelsOf(url) / _filmPixels; }

    double PixelsOf(const std::string& url)
    {
        const auto [entry, isNew] = _pixels.try_emplace(url, 0);
        const TrackInfo* track = isNew ? Probe(url)->Track(TrackKind::Video) : nullptr;
        if (track)
            entry->second = double(track->naturalSize.width) * track->naturalSize.height;
        return entry->second;
    }

    /// Read once for each source, as the cuts sought come near each other.
    const PictureIndex& IndexOf(const std::string& url)
    {
        const auto [entry, isNew] = _indexes.try_emplace(url);
        if (isNew)
            entry->second = VideoSource::IndexOf(url);
        return entry->second;
    }

    const Composition& _composition;
    const ShotList _shots;
    const double _filmPixels;
    std::map<std::string, double> _pixels; ///< Of each source's picture.
    std::map<std::string, PictureIndex> _indexes;
};

} // namespace

int PartsFor(int cores)
{
    return cores < kFewestCoresForTwo ? 1 : 2;
}

std::vector<FrameRun> PlanParts(const Composition& composition, PixelSize size, int parts)
{
    KIV_ASSERT(parts == 1 || parts == 2);
    const int64_t count = composition.FrameCount();
    const auto shortest = int64_t(kShortestPart.Seconds() / composition.frameDuration.Seconds());
    if (parts == 1 || count < 2 * shortest)
        return {{0, count}};

    // The cost of all frames before each one. The parts end together at the frame before which the first part's
    // start and frames cost as much as the second's.
    FrameCosts costs(composition, size);
    std::vector<double> before(size_t(count) + 1, 0);
    for (int64_t frame = 0; frame < count; ++frame)
        before[size_t(frame) + 1] = before[size_t(frame)] + costs.Of(frame);
    // How much more the first part costs than the second when it ends before `cut`. It grows with every frame but
    // where the second part's start comes nearer a key frame, and so is sought from the middle on.
    const double firstStart = costs.StartOf(0);
    const auto excess = [&](int64_t cut) {
        return firstStart + 2 * before[size_t(cut)] - before.back() - costs.StartOf(cut);
    };
    const int64_t latest = count - shortest;
    auto cut =
        std::clamp<int64_t>(std::ranges::lower_bound(before, before.back() / 2) - before.begin(), shortest, latest);
    while (cut < latest && excess(cut) < 0)
        ++cut;
    while (cut > shortest && excess(cut - 1) >= 0)
        --cut;
    if (cut > shortest && -excess(cut - 1) < excess(cut))
        --cut;
    return {{0, cut}, {cut, count}};
}

int EncoderThreads(int parts, int cores)
{
    if (parts == 1)
        return 0;
    return 2 * cores / (3 * parts) + 1;
}

} // namespace AV
