#include "nemo/core/SharedResources.h"

#include "nemo/core/IInstanceInternal.h"
#include "nemo/core/PlaneMesh.h"
#include "nemo/core/ResourceNames.h"

using namespace NemoRender;

namespace Nemo {
namespace {

constexpr Float3 kQuadPositions[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
constexpr Float3 kQuadNormals[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
constexpr Float2 kQuadTexCoords[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr Float2 kQuadInvertedTexCoords[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
constexpr uint16_t kQuadIndices[] = {0, 2, 3, 0, 1, 2};
constexpr uint8_t kTransparentTexel[4] = {};

constexpr int kTessPlanePoints = 200;
constexpr int kLinearAnisotropy = 8;
constexpr BlendEquation kStraightAlphaOver = {boAdd, bfSrcAlpha, bfOneMinusSrcAlpha};

template <class Elements>
BufferSettings Describe(BufferKind kind, ElementFormat format, const Elements& elements)
{
    return {kind, format, std::size(elements), std::data(elements)};
}

} // namespace

void PreAllocateResources(IInstanceInternal& instance)
{
    static const PlaneMesh plane = GenerateTesselatedPlane(kTessPlanePoints, coRowsUpwards);
    IRender& render = *instance.GetRender();

    const std::pair<std::string_view, BufferSettings> buffers[] = {
        {nrFullScreenVB, Describe(bkPositions, efFloat3, kQuadPositions)},
        {nrFullScreenNB, Describe(bkNormals, efFloat3, kQuadNormals)},
        {nrFullScreenTB, Describe(bkTexCoords, efFloat2, kQuadTexCoords)},
        {nrFullScreenInvertYTB, Describe(bkTexCoords, efFloat2, kQuadInvertedTexCoords)},
        {nrFullScreenIB, Describe(bkIndices, efUInt16, kQuadIndices)},
        {nrFullScreenTessPlaneVB, Describe(bkPositions, efFloat3, plane.positions)},
        {nrFullScreenTessPlaneTB, Describe(bkTexCoords, efFloat2, plane.texCoords)},
        {nrFullScreenTessPlaneNB, Describe(bkNormals, efFloat3, plane.normals)},
        {nrFullScreenTessPlaneIB, Describe(bkIndices, efUInt16, plane.indices)},
    };
    for (const auto& [name, settings] : buffers)
        instance.SetNamedResource(name, render.CreateResourceGPU(settings));

    const TextureSettings transparent({.width = 1, .height = 1, .pixelFormat = pfBGRA32}, kTransparentTexel);
    instance.SetNamedResource(nrTransparentTexture, render.CreateResourceGPU(transparent));

    const std::pair<std::string_view, StatePtr> states[] = {
        {nsTextureDefault, render.CreateState(TextureStateSettings(tfNearest))},
        {nsTextureLinear, render.CreateState(TextureStateSettings(tfLinear, kLinearAnisotropy))},
        {nsBlendDefault, render.CreateState(BlendSettings(false))},
        {nsBlendGeometryMixup, render.CreateState(BlendSettings(true))},
        {nsBlendStraightAlpha, render.CreateState(BlendSettings(true, kStraightAlphaOver, kStraightAlphaOver))},
        {nsDepthDefault, render.CreateState(DepthSettings(false))},
        {nsDepthGeometryMixup, render.CreateState(DepthSettings(true))},
        {nsRasterDefault, render.CreateState(RasterSettings())},
        {nsStencilDefault, render.CreateState(StencilSettings())},
    };
    for (const auto& [name, state] : states)
        instance.SetNamedState(name, state);
}

void SelectDefaultStates(IInstanceInternal& instance)
{
    IRender& render = *instance.GetRender();
    for (const auto name : {nsBlendDefault, nsDepthDefault, nsRasterDefault, nsStencilDefault, nsTextureDefault})
        render.SelectState(instance.GetNamedState(name), 0);
    render.SelectState(instance.GetNamedState(nsTextureDefault), 1);
}

} // namespace Nemo
