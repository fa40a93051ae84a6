#pragma once

#include "nemo/device/ResourceSettings.h"

#include <array>

// The records of the five render states. Each compares equal when its own values are, whatever the head says.
namespace NemoRender {

/// The device applies boMin and boMax as boAdd: OpenGL ES 2 has neither.
enum BlendOperation : int32_t { boAdd, boSubtract, boReverseSubtract, boMin, boMax };

enum BlendFactor : int32_t {
    bfZero,
    bfOne,
    bfSrcColor,
    bfOneMinusSrcColor,
    bfDstColor,
    bfOneMinusDstColor,
    bfSrcAlpha,
    bfOneMinusSrcAlpha,
    bfDstAlpha,
    bfOneMinusDstAlpha,
    bfConstantColor,
    bfOneMinusConstantColor,
    bfConstantAlpha,
    bfOneMinusConstantAlpha,
    bfSrcAlphaSaturate,
};

/// result = op(source * src, destination * dst). The default is premultiplied "over".
struct BlendEquation {
    BlendOperation op = boAdd;
    BlendFactor src = bfOne;
    BlendFactor dst = bfOneMinusSrcAlpha;

    bool operator==(const BlendEquation&) const = default;
};

struct BlendSettings : ResourceSettings {
    explicit BlendSettings(bool enabled_ = false, BlendEquation color_ = {}, BlendEquation alpha_ = {})
        : ResourceSettings(rtStateBlend)
        , enabled(enabled_)
        , color(color_)
        , alpha(alpha_)
    {
    }

    bool enabled;
    BlendEquation color;
    BlendEquation alpha;
    std::array<double, 4> constantColor = {1, 1, 1, 1}; ///< Red, blue, green, alpha.

    bool operator==(const BlendSettings& other) const;
};

enum DepthCompare : int32_t { dcNever, dcLess, dcEqual, dcLessEqual, dcGreater, dcGreaterEqual, dcNotEqual, dcAlways };

struct DepthSettings : ResourceSettings {
    explicit DepthSettings(bool testAndWrite = false)
        : ResourceSettings(rtStateDepth)
        , testEnabled(testAndWrite)
        , writeEnabled(testAndWrite)
    {
    }

    bool testEnabled;
    bool writeEnabled;
    double polygonOffset = 0;
    DepthCompare compare = dcLessEqual;
    double rangeNear = 0; ///< The range is not applied by this device.
    double rangeFar = 1;

    bool operator==(const DepthSettings& other) const;
};

enum CullMode : int32_t { cmNone, cmFront, cmBack };
enum FillMode : int32_t { fmWireframe = 1, fmSolid = 2 };
enum FrontFace : int32_t { ffClockwise, ffCounterClockwise };

struct RasterSettings : ResourceSettings {
    explicit RasterSettings(CullMode cullMode_ = cmNone, FillMode fillMode_ = fmSolid)
        : ResourceSettings(rtStateRaster)
        , cullMode(cullMode_)
        , fillMode(fillMode_)
    {
    }

    CullMode cullMode;
    FillMode fillMode; ///< Not applied by this device.
    FrontFace frontFace = ffCounterClockwise;
    bool flag = false; ///< Not applied by this device.

    bool operator==(const RasterSettings& other) const;
};

enum StencilFunction : int32_t {
    sfAlways,
    sfNever,
    sfLess,
    sfLessEqual,
    sfEqual,
    sfGreaterEqual,
    sfGreater,
    sfNotEqual
};
enum StencilOperation : int32_t {
    soKeep,
    soZero,
    soReplace,
    soIncrement,
    soDecrement,
    soInvert,
    soIncrementWrap,
    soDecrementWrap
};

struct StencilSettings : ResourceSettings {
    StencilSettings()
        : ResourceSettings(rtStateStencil)
    {
    }

    bool enabled = false;
    StencilFunction function = sfEqual;
    StencilOperation failOp = soKeep;
    StencilOperation depthFailOp = soKeep;
    StencilOperation passOp = soReplace;
    int32_t reference = 0x7fff;
    uint32_t readMask = 0xffff;
    uint32_t writeMask = 0xffff;

    bool operator==(const StencilSettings& other) const;
};

enum TextureFilter : int32_t {
    tfNearest,
    tfLinear,
    tfNearestMipmapNearest,
    tfLinearMipmapNearest,
    tfNearestMipmapLinear,
    tfLinearMipmapLinear,
};

enum TextureWrap : int32_t { twClampToEdge = 2, twRepeat = 3, twMirroredRepeat = 4 };

/// How a texture unit samples.
struct TextureStateSettings : ResourceSettings {
    explicit TextureStateSettings(TextureFilter filter = tfNearest, int32_t maxAnisotropy_ = 1)
        : ResourceSettings(rtStateTexture)
        , minFilter(filter)
        , magFilter(filter)
        , maxAnisotropy(maxAnisotropy_)
    {
    }

    bool flag = true; ///< Neither applied nor compared.
    TextureFilter minFilter;
    TextureFilter magFilter;
    TextureWrap wrapS = twClampToEdge;
    TextureWrap wrapT = twClampToEdge;
    std::array<double, 4> borderColor = {1, 1, 1, 1}; ///< Not applied by this device.
    int32_t maxAnisotropy;                            ///< 0 counts as 1.

    bool operator==(const TextureStateSettings& other) const;
};

} // namespace NemoRender
