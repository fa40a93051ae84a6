#include "nemo/device/StateSettings.h"

namespace NemoRender {

bool BlendSettings::operator==(const BlendSettings& other) const
{
    return enabled == other.enabled && color == other.color && alpha == other.alpha
           && constantColor == other.constantColor;
}

bool DepthSettings::operator==(const DepthSettings& other) const
{
    return testEnabled == other.testEnabled && writeEnabled == other.writeEnabled
           && polygonOffset == other.polygonOffset && compare == other.compare && rangeNear == other.rangeNear
           && rangeFar == other.rangeFar;
}

bool RasterSettings::operator==(const RasterSettings& other) const
{
    return cullMode == other.cullMode && fillMode == other.fillMode && frontFace == other.frontFace
           && flag == other.flag;
}

bool StencilSettings::operator==(const StencilSettings& other) const
{
    return enabled == other.enabled && function == other.function && failOp == other.failOp
           && depthFailOp == other.depthFailOp && passOp == other.passOp && reference == other.reference
           && readMask == other.readMask && writeMask == other.writeMask;
}

bool TextureStateSettings::operator==(const TextureStateSettings& other) const
{
    return minFilter == other.minFilter && magFilter == other.magFilter && wrapS == other.wrapS && wrapT == other.wrapT
           && borderColor == other.borderColor && maxAnisotropy == other.maxAnisotropy;
}

} // namespace NemoRender
