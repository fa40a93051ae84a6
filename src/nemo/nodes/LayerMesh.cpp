#include "nemo/nodes/LayerMesh.h"

#include "nemo/core/NemoException.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

struct Usage {
    std::string_view text;
    TexCoordUsage code;
    ElementFormat format;
};

// "txuSampleFil" is how callers spell it.
constexpr Usage kUsages[] = {
    {"txuSampleFil", txuSampleFill, efFloat2}, {"txuSampleShape", txuSampleShape, efFloat2},
    {"txuSample", txuSample, efFloat2},        {"txuCoord", txuCoord, efFloat2},
    {"txuColor", txuColor, efFloat4},          {"txuFloat1", txuFloat1, efFloat1},
    {"txuFloat2", txuFloat2, efFloat2},        {"txuFloat3", txuFloat3, efFloat3},
    {"txuFloat4", txuFloat4, efFloat4},
};

constexpr uint16_t kHighestQuadIndex = 3;
constexpr std::array<Float3, 2> kQuadBox = {{{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}};
constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Null for "txuNone" and for an unknown text.
const Usage* FindUsage(std::string_view text, size_t set, bool hasFill, bool hasShape)
{
    if (text == "txuAuto" && set == 0)
        text = hasFill ? "txuSampleFil" : "txuCoord";
    else if (text == "txuAuto" && set == 1)
        text = hasShape ? "txuSampleShape" : "txuCoord";

    const Usage* usage = std::ranges::find(kUsages, text, &Usage::text);
    return usage == std::end(kUsages) ? nullptr : usage;
}

template <class Element, class Visit>
void ForEachElement(std::span<const std::byte> bytes, Visit visit)
{
    for (size_t offset = 0; offset + sizeof(Element) <= bytes.size(); offset += sizeof(Element)) {
        Element element;
        std::memcpy(&element, bytes.data() + offset, sizeof(Element));
        visit(element);
    }
}

} // namespace

void LayerMesh::NoteAssignment(std::string_view parameterName)
{
    if (const auto* name = std::ranges::find(kDataNames, parameterName); name != std::end(kDataNames))
        _streams[size_t(name - kDataNames)].dirty = true;
}

TexUsage LayerMesh::Prepare(const RenderContext& context, bool hasFill, bool hasShape)
{
    if (PrepareBuffer(context, _streams[siPositions], bkPositions, efFloat3, nrFullScreenVB))
        MeasurePositions();
    PrepareBuffer(context, _streams[siNormals], bkNormals, efFloat3, nrFullScreenNB);
    if (PrepareBuffer(context, _streams[siIndices], bkIndices, efUInt16, nrFullScreenIB))
        MeasureIndices();

    TexUsage texUsage = txuNone;
    for (size_t set = 0; set < kTexCoordSetCount; ++set)
        texUsage |= UseSet(set, PrepareSet(context, set, hasFill, hasShape));
    return texUsage;
}

TexCoordUsage LayerMesh::PrepareSet(const RenderContext& context, size_t set, bool hasFill, bool hasShape)
{
    if (_usageTexts[set].GetType() != vtString)
        throw NemoException(ecInvalidParameter);

    Stream& stream = _streams[siFirstSet + set];
    if (stream.data.GetData().empty()) {
        if (set > 0)
            return txuNone;
        PrepareBuffer(context, stream, bkTexCoords, efFloat2, nrFullScreenTB);
        return hasFill ? txuSampleFill : txuNone;
    }

    const Usage* usage = FindUsage(_usageTexts[set].GetString(), set, hasFill, hasShape);
    if (!usage)
        return txuNone;
    PrepareBuffer(context, stream, bkTexCoords, usage->format, {});
    return usage->code;
}

bool LayerMesh::PrepareBuffer(const RenderContext& context, Stream& stream, BufferKind kind, ElementFormat format,
                              std::string_view fallbackName)
{
    const auto bytes = stream.data.GetData();
    if (bytes.empty()) {
        stream.buffer = context.GetBuffer(fallbackName);
        stream.shared = true;
        return true;
    }

    const BufferSettings wanted(kind, format, bytes.size() / ElementSize(format), bytes.data(), ruStream);
    const bool fits = stream.buffer && !stream.shared && stream.buffer->GetState() != rsDestroyed
                      && stream.buffer->GetSettings().format == format
                      && stream.buffer->GetSettings().count == wanted.count;
    if (fits && !stream.dirty)
        return false;

    if (fits)
        context.render.UpdateResourceBuffer(bytes.data(), *stream.buffer);
    else
        stream.buffer = context.render.CreateResourceGPU(wanted);
    stream.shared = stream.dirty = false;
    return true;
}

void LayerMesh::MeasurePositions()
{
    const Stream& positions = _streams[siPositions];
    if (positions.shared) {
        _box = kQuadBox;
        return;
    }

    _box[0].fill(kInfinity);
    _box[1].fill(-kInfinity);
    ForEachElement<Float3>(positions.data.GetData(), [this](const Float3& position) {
        for (size_t axis = 0; axis < position.size(); ++axis) {
            _box[0][axis] = std::min(_box[0][axis], position[axis]);
            _box[1][axis] = std::max(_box[1][axis], position[axis]);
        }
    });
}

void LayerMesh::MeasureIndices()
{
    const Stream& indices = _streams[siIndices];
    _highestIndex = indices.shared ? kHighestQuadIndex : 0;
    ForEachElement<uint16_t>(indices.data.GetData(),
                             [this](uint16_t index) { _highestIndex = std::max(_highestIndex, index); });
}

bool LayerMesh::Covers(const Stream& stream) const
{
    return stream.buffer && stream.buffer->GetState() != rsDestroyed
           && stream.buffer->GetSettings().count > _highestIndex;
}

void LayerMesh::Select(Selection& selection, bool hasShape) const
{
    const auto select = [&](size_t stream, size_t unit) {
        if (Covers(_streams[stream]))
            selection.Select(_streams[stream].buffer, int(unit));
    };

    select(siPositions, 0);
    select(siNormals, 0);
    for (size_t set = 0; set < kTexCoordSetCount; ++set)
        select(siFirstSet + set, set);
    if (hasShape && !HasSet(1))
        select(siFirstSet, 1);
    selection.Select(_streams[siIndices].buffer);
}

FrameRegion LayerMesh::GetBounds(const Matrix& modelViewProjection) const
{
    FrameRegion bounds = {kInfinity, kInfinity, -kInfinity, -kInfinity};
    for (size_t corner = 0; corner < 8; ++corner) {
        const auto project = [&](size_t row) {
            const float* m = &modelViewProjection.m[4 * row];
            return m[0] * _box[corner & 1][0] + m[1] * _box[corner >> 1 & 1][1] + m[2] * _box[corner >> 2][2] + m[3];
        };

        // A box that reaches behind the camera can show anywhere.
        const float w = project(3);
        if (!(w > 0))
            return {};
        const float s = (project(0) / w + 1) / 2;
        const float t = (project(1) / w + 1) / 2;
        if (!std::isfinite(s) || !std::isfinite(t))
            return {};
        bounds = {std::min(bounds.left, s), std::min(bounds.bottom, t), std::max(bounds.right, s),
                  std::max(bounds.top, t)};
    }
    return bounds;
}

} // namespace NemoNodesStandard
