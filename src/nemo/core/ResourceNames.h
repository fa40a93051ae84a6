#pragma once

#include <string_view>

namespace Nemo {

// Buffers that every instance holds (IInstanceInternal::GetNamedResource). The quad spans -0.5 to 0.5.
inline constexpr std::string_view nrFullScreenVB = "nrFullScreenVB";
inline constexpr std::string_view nrFullScreenNB = "nrFullScreenNB";
inline constexpr std::string_view nrFullScreenTB = "nrFullScreenTB";
inline constexpr std::string_view nrFullScreenInvertYTB = "nrFullScreenInvertYTB";
inline constexpr std::string_view nrFullScreenIB = "nrFullScreenIB";
inline constexpr std::string_view nrFullScreenTessPlaneVB = "nrFullScreenTessPlaneVB";
inline constexpr std::string_view nrFullScreenTessPlaneNB = "nrFullScreenTessPlaneNB";
inline constexpr std::string_view nrFullScreenTessPlaneTB = "nrFullScreenTessPlaneTB";
inline constexpr std::string_view nrFullScreenTessPlaneIB = "nrFullScreenTessPlaneIB";
/// One texel of transparent black, which stands in for a missing picture.
inline constexpr std::string_view nrTransparentTexture = "nrTransparentTexture";

// States that every instance holds (IInstanceInternal::GetNamedState).
inline constexpr std::string_view nsTextureDefault = "nsTextureDefault"; ///< Nearest.
inline constexpr std::string_view nsTextureLinear = "nsTextureLinear";
inline constexpr std::string_view nsBlendDefault = "nsBlendDefault";             ///< No blending.
inline constexpr std::string_view nsBlendGeometryMixup = "nsBlendGeometryMixup"; ///< Premultiplied "over".
inline constexpr std::string_view nsBlendStraightAlpha = "nsBlendStraightAlpha";
inline constexpr std::string_view nsDepthDefault = "nsDepthDefault"; ///< No test, no writes.
inline constexpr std::string_view nsDepthGeometryMixup = "nsDepthGeometryMixup";
inline constexpr std::string_view nsRasterDefault = "nsRasterDefault";
inline constexpr std::string_view nsStencilDefault = "nsStencilDefault";
/// Reserved: nothing is stored under it.
inline constexpr std::string_view nsMatrixProjection = "nsMatrixProjection";

// Images that a buffer may hold (IBufferInternal::GetNamedResource).
inline constexpr std::string_view rnCpuInput = "cpuInput";
inline constexpr std::string_view rnCpuInputAlpha = "cpuInputAlpha";
inline constexpr std::string_view rnGpuInput = "gpuInput";
inline constexpr std::string_view rnGpuInputAlpha = "gpuInputAlpha";
inline constexpr std::string_view rnGpuTexture = "gpuTexture";
inline constexpr std::string_view rnCpuTexture = "cpuTexture";
inline constexpr std::string_view rnGpuWPF = "gpuWPF";
inline constexpr std::string_view rnGpuOutput = "gpuOutput";
inline constexpr std::string_view rnCpuOutput = "cpuOutput";
inline constexpr std::string_view rnGpuIntermediate = "gpuIntermediate";
inline constexpr std::string_view rnGpuIntermediateF1 = "gpuIntermediateF1";
inline constexpr std::string_view rnGpuIntermediateF2 = "gpuIntermediateF2";
inline constexpr std::string_view rnCpuIntermediate = "cpuIntermediate";
inline constexpr std::string_view rnCpuIntermediateF1 = "cpuIntermediateF1";
inline constexpr std::string_view rnCpuIntermediateF2 = "cpuIntermediateF2";
inline constexpr std::string_view rnGpuDisplay = "gpuDisplay";
inline constexpr std::string_view rnGpuField1 = "gpuField1";
inline constexpr std::string_view rnGpuField2 = "gpuField2";

} // namespace Nemo
