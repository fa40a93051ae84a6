#pragma once

#include "nemo/core/ImageSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace NemoRender {

enum ResourceType : int32_t {
    rtTextureGPU,
    rtTextureCPU,
    rtBufferGPU,
    rtShaderGPU,
    rtStateRaster,
    rtStateDepth,
    rtStateStencil,
    rtStateBlend,
    rtStateTexture,
};

/// How often a GPU buffer is refilled. Textures only carry the value; the pools tag theirs with it.
enum ResourceUsage : int32_t {
    ruStatic = 0,
    ruStream = 1,
    ruDynamic = 2,
    ruOutput = 5,
    ruDisplay = 7,
    ruIntermediate = 8
};

enum ResourceState : int32_t { rsCreated, rsReady, rsLocked, rsTransferring, rsSelected, rsTarget, rsDestroyed };

/// The head of every settings record.
struct ResourceSettings {
    ResourceType resourceType;
    ResourceUsage usage;
    ResourceState state = rsCreated; ///< The state in which the resource starts.
    bool preAllocated = false;

protected:
    explicit ResourceSettings(ResourceType type, ResourceUsage usage_ = ruStatic)
        : resourceType(type)
        , usage(usage_)
    {
    }
};

/// What a GPU buffer feeds: the index list, or the attribute Position, Normal, Color or TexCoord<unit>.
enum BufferKind : int32_t { bkIndices, bkPositions, bkNormals, bkColors, bkTexCoords };

enum ElementFormat : int32_t { efInt32, efFloat1, efFloat2, efFloat3, efFloat4, efUInt8, efUInt16 };

constexpr uint32_t ComponentCount(ElementFormat format)
{
    return format >= efFloat1 && format <= efFloat4 ? uint32_t(format) : 1;
}

/// In bytes.
constexpr uint32_t ElementSize(ElementFormat format)
{
    return format == efUInt8 ? 1 : format == efUInt16 ? 2 : 4 * ComponentCount(format);
}

/// Describes a GPU buffer of tightly packed elements.
struct BufferSettings : ResourceSettings {
    BufferSettings(BufferKind kind_, ElementFormat format_, size_t count_, const void* data_,
                   ResourceUsage usage_ = ruStatic)
        : ResourceSettings(rtBufferGPU, usage_)
        , kind(kind_)
        , format(format_)
        , count(uint32_t(count_))
        , data(data_)
    {
    }

    BufferKind kind;
    std::string name; ///< A label only.
    ElementFormat format;
    uint32_t count;
    uint32_t stride = 0; ///< A live buffer reports its element size in place of 0.
    const void* data;    ///< The initial elements, or null. Copied at creation.
};

/// Describes a GPU or CPU texture.
struct TextureSettings : ResourceSettings {
    explicit TextureSettings(const Nemo::ImageSettings& image_, const void* pixels_ = nullptr,
                             ResourceUsage usage_ = ruStatic)
        : ResourceSettings(rtTextureGPU, usage_)
        , image(image_)
        , pixels(pixels_)
    {
    }

    Nemo::ImageSettings image;
    const void* pixels; ///< The initial pixels, or null. Copied at creation.
};

/// The two GLSL ES 1.00 sources of a shader.
struct ShaderSettings : ResourceSettings {
    ShaderSettings()
        : ResourceSettings(rtShaderGPU)
    {
    }
    ShaderSettings(ResourceUsage usage_, std::string vertexSource_, std::string pixelSource_)
        : ResourceSettings(rtShaderGPU, usage_)
        , vertexSource(std::move(vertexSource_))
        , pixelSource(std::move(pixelSource_))
    {
    }

    std::string vertexSource;
    std::string pixelSource;
};

} // namespace NemoRender
