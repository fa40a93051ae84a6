#pragma once

#include "nemo/core/RenderContext.h"
#include "nemo/core/ShaderTemplates.h"
#include "nemo/core/Value.h"
#include "nemo/device/Selection.h"

namespace NemoNodesStandard {

/// A part of the frame, in texture coordinates. The default is all of it.
struct FrameRegion {
    float left = 0;
    float bottom = 0;
    float right = 1;
    float top = 1;

    bool operator==(const FrameRegion&) const = default;
};

/// The mesh that a layer's caller hands over as blocks of bytes, and the GPU buffers made from them.
/// The shared unit quad stands in for missing positions, normals, indices and coordinates of set 0.
class LayerMesh {
public:
    enum StreamIndex : size_t { siPositions, siNormals, siIndices, siFirstSet };
    static constexpr size_t kStreamCount = siFirstSet + Nemo::kTexCoordSetCount;
    static constexpr std::string_view kDataNames[kStreamCount] = {"CustomVB",  "CustomNB",  "CustomIB",  "CustomTB0",
                                                                  "CustomTB1", "CustomTB2", "CustomTB3", "CustomTB4"};
    static constexpr std::string_view kUsageNames[Nemo::kTexCoordSetCount] = {"UsageTB0", "UsageTB1", "UsageTB2",
                                                                              "UsageTB3", "UsageTB4"};

    Nemo::Value& GetData(size_t stream) { return _streams[stream].data; }
    Nemo::Value& GetUsageText(size_t set) { return _usageTexts[set]; }
    /// If the parameter is a stream's data, the next Prepare uploads it.
    void NoteAssignment(std::string_view parameterName);

    /// Brings the buffers up to date and answers the usage word. Throws for a usage that is not a text.
    Nemo::TexUsage Prepare(const Nemo::RenderContext& context, bool hasFill, bool hasShape);

    // After Prepare

    bool HasSet(size_t set) const { return _streams[siFirstSet + set].buffer != nullptr; }
    /// False if an index lies beyond the positions.
    bool IsDrawable() const { return Covers(_streams[siPositions]); }
    /// Leaves out the streams that are too short for the indices. With a shape, set 0 stands in for a missing set 1.
    void Select(NemoRender::Selection& selection, bool hasShape) const;
    /// A region outside which the mesh draws nothing. It may reach beyond the frame.
    FrameRegion GetBounds(const Nemo::Matrix& modelViewProjection) const;

private:
    struct Stream {
        Nemo::Value data = Nemo::Value::FromData();
        NemoRender::BufferPtr buffer;
        bool shared = false; ///< The buffer is the instance's and must not be written.
        bool dirty = false;
    };

    /// True if the stream's content may have changed.
    static bool PrepareBuffer(const Nemo::RenderContext& context, Stream& stream, NemoRender::BufferKind kind,
                              NemoRender::ElementFormat format, std::string_view fallbackName);
    Nemo::TexCoordUsage PrepareSet(const Nemo::RenderContext& context, size_t set, bool hasFill, bool hasShape);
    void MeasurePositions();
    void MeasureIndices();
    bool Covers(const Stream& stream) const;

    std::array<Stream, kStreamCount> _streams;
    std::array<Nemo::Value, Nemo::kTexCoordSetCount> _usageTexts = {"txuAuto", "txuAuto", "txuNone", "txuNone",
                                                                    "txuNone"};
    uint16_t _highestIndex = 0;
    std::array<Nemo::Float3, 2> _box = {}; ///< The lowest and the highest corner around the positions.
};

} // namespace NemoNodesStandard
