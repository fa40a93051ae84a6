#include "nemo/core/GeometryNode.h"

#include "nemo/core/NemoScene.h"

#include <cmath>

using namespace NemoRender;

namespace Nemo {
namespace {

constexpr std::string_view kVertexTemplate = R"glsl(
uniform vec4 FillValues; // x=multX, y=multY, z=offsetX, w=offsetY
uniform vec4 ShapeValues; // x=multX, y=multY, z=offsetX, w=offsetY
uniform mat4 ModelViewProjection;
uniform mat4 ModelViewIT;
uniform mat4 ModelView;
uniform mat4 ModelViewI;
attribute vec4 Position;
attribute vec3 Normal;
//TX0attribute TX0TYPE TexCoord0;
//TX1attribute TX1TYPE TexCoord1;
//TX2attribute TX2TYPE TexCoord2;
//TX3attribute TX3TYPE TexCoord3;
//TX4attribute TX4TYPE TexCoord4;
//TX0varying TX0TYPE OutTexCoord0;
//TX1varying TX1TYPE OutTexCoord1;
//TX2varying TX2TYPE OutTexCoord2;
//TX3varying TX3TYPE OutTexCoord3;
//TX4varying TX4TYPE OutTexCoord4;
/*~AdditionalParameters~*/
/*~AdditionalFunctions~*/
//LITvarying vec3 outNormal;
//LITvarying vec3 outPosition;

void main()
{
    /*~VertexOperation~*/
    gl_Position = Position * ModelViewProjection;
    //TX0 OutTexCoord0 = TexCoord0;
    //TX1 OutTexCoord1 = TexCoord1;
    //TX2 OutTexCoord2 = TexCoord2;
    //TX3 OutTexCoord3 = TexCoord3;
    //TX4 OutTexCoord4 = TexCoord4;
    //FIL FILCRD.x = FILCRD.x * FillValues.x + FillValues.z;
    //FIL FILCRD.y = FILCRD.y * FillValues.y + FillValues.w;
    //SHP SHPCRD.x = SHPCRD.x * ShapeValues.x + ShapeValues.z;
    //SHP SHPCRD.y = SHPCRD.y * ShapeValues.y + ShapeValues.w;
    //LIT outNormal = (vec4(Normal.xyz, 0) * ModelViewIT).xyz;
    //LIT outNormal = normalize(outNormal.z < 0.0 ? -outNormal : outNormal); // Both sides are lit.
    //LIT outPosition = (Position * ModelView).xyz;
    /*~PostVertexOperation~*/
}
)glsl";

constexpr std::string_view kPixelTemplate = R"glsl(
precision highp float;
/*~LightingStructures~*/

uniform vec4 ColorMultiplier;
/*EDGuniform float EdgeSmoothing; EDG*/
//SM0uniform sampler2D sampler0;
//SM1uniform sampler2D sampler1;
//SM2uniform sampler2D sampler2;
//SM3uniform sampler2D sampler3;
//SM4uniform sampler2D sampler4;
//TX0varying TX0TYPE OutTexCoord0;
//TX1varying TX1TYPE OutTexCoord1;
//TX2varying TX2TYPE OutTexCoord2;
//TX3varying TX3TYPE OutTexCoord3;
//TX4varying TX4TYPE OutTexCoord4;
/*~LightingParameters~*/
/*~AdditionalParameters~*/
//LITvarying vec3 outNormal;
//LITvarying vec3 outPosition;

/*~AdditionalFunctions~*/

void main()
{
    vec4 color = vec4(1.0, 1.0, 1.0, 1.0);
    /*~PreSampleOperation~*/
    //FIL vec4 fill = texture2D(FILSAM, FILCRD.st);
    //SHP vec4 shape = texture2D(SHPSAM, SHPCRD.st);
    color = vec4(ColorMultiplier.rgb * ColorMultiplier.a, ColorMultiplier.a);
    //VRN color = vec4(1.0);
    //FIL color *= fill;
    //CLR color *= vec4(CLRCRD.rgb * CLRCRD.a, CLRCRD.a);
    //VRN if (ivec3(shape.rba * 255.0 + 0.5) == ivec3(3) && shape.g == 0.0) {
    //VRN     shape = vec4(1.0, 1.0, 1.0, 1.0);
    //VRN     //DVDMSK shape = vec4(0.0, 0.0, 0.0, 0.0);
    //VRN } else {
    //VRN     shape = vec4(0.0, 0.0, 0.0, 0.0);
    //VRN }
    //SHP color *= (/*SHPINV*/ shape.a);
    //VRN color.a = shape.a;
    /*EDG
    {
        float cutoff = 1.0 - EdgeSmoothing;
        float distanceX = abs(OutTexCoord0.x - 0.5) * 2.0;
        float distanceY = abs(OutTexCoord0.y - 0.5) * 2.0;
        float maxDist = max(distanceX, distanceY);
        float softAlpha = EdgeSmoothing == 0.0 ? 1.0 : abs(1.0 - ((maxDist - cutoff) / EdgeSmoothing));
        if (softAlpha < 1.0)
            color *= softAlpha;
    }
    EDG*/
    /*~PostSampleOperation~*/
    /*~LightingCalls~*/
    /*~PostLightingOperation~*/
    //DVDSIM color = vec4((ColorMultiplier.rgb * (color.a * ColorMultiplier.a)) + color.rgb, color.a);
    //DVDMSK if (color.a > 0.75)
    //DVDMSK     color = ColorMultiplier;
    //DVDMSK else
    //DVDMSK     color = vec4(0.0, 0.0, 0.0, 0.0);
    // As in the full-screen template, the clamp keeps the software renderer off its fast path.
    gl_FragColor = clamp(color, 0.0, 1.0);
}
)glsl";

constexpr std::string_view kLightingStructures = R"glsl(
struct LightSource {
    vec4 PositionAndFall0;
    vec4 DirectionAndFall1;
    vec4 DiffuseAndFall2;
    vec4 SpecularAndSpot0;
    vec4 AmbientAndSpot1;
};

struct Material {
    vec4 Diffuse; // a: where the specular light starts to fade towards the camera
    vec4 Specular; // a: the exponent
    vec3 Ambient;
};
)glsl";

// The lighting is one block of main: the preamble, then for each light its kind's text and kAddLight, then the
// combination. The eye is at the origin. {#} stands for the light's index.
constexpr std::string_view kLightingPreamble = R"glsl({
        vec3 ambient = vec3(0.0);
        vec3 diffuse = vec3(0.0);
        vec3 specular = vec3(0.0);
        float specMultiplier = 1.0;
        vec3 N = normalize(outNormal);
        vec3 toEye = -normalize(outPosition);
        vec3 V, L, H;
        float d, f;
)glsl";

constexpr std::string_view kDirectionalLight = R"glsl(
        if (material.Diffuse.a != 1.0)
            specMultiplier = clamp(1.0 - (N.z - material.Diffuse.a) / (1.0 - material.Diffuse.a), 0.0, 1.0);
        L = normalize(-light{#}.DirectionAndFall1.xyz);
        H = normalize(L + toEye);
        f = 1.0;
)glsl";

constexpr std::string_view kPointLight = R"glsl(
        V = light{#}.PositionAndFall0.xyz - outPosition;
        d = length(V);
        L = V / d;
        H = normalize(L + toEye);
        f = 1.0 / (light{#}.PositionAndFall0.a + light{#}.DirectionAndFall1.a * d + light{#}.DiffuseAndFall2.a * d * d);
)glsl";

/// Follows kPointLight.
constexpr std::string_view kSpotCone = R"glsl(
        L = normalize(-light{#}.DirectionAndFall1.xyz);
        f *= clamp((dot(V / d, L) - light{#}.SpecularAndSpot0.a)
                   / (light{#}.AmbientAndSpot1.a - light{#}.SpecularAndSpot0.a), 0.0, 1.0);
)glsl";

constexpr std::string_view kAddLight = R"glsl(
        ambient += light{#}.AmbientAndSpot1.rgb * f;
        diffuse += light{#}.DiffuseAndFall2.rgb * max(0.0, dot(N, L)) * f;
        specular += light{#}.SpecularAndSpot0.rgb * pow(max(0.0, dot(N, H)), material.Specular.a) * f;
)glsl";

constexpr std::string_view kLightingCombination = R"glsl(
        color.rgb *= ambient * material.Ambient + diffuse * material.Diffuse.rgb;
        color.rgb += specMultiplier * specular * material.Specular.rgb * color.a;
    })glsl";

/// The distance at which a light's x and y are measured in frames.
constexpr double kLightPlaneDistance = 100;
constexpr double kShineToExponent = 128;

/// Empty for a type that is no light.
std::string LightCode(LightType type)
{
    switch (type) {
    case lightDirectional:
        return std::string(kDirectionalLight).append(kAddLight);
    case lightPoint:
        return std::string(kPointLight).append(kAddLight);
    case lightSpot:
        return std::string(kPointLight).append(kSpotCone).append(kAddLight);
    default:
        return {};
    }
}

Float4 Vector(const Value& x, const Value& y, const Value& z, const Value& w)
{
    return {float(x), float(y), float(z), float(w)};
}

/// The multipliers and offsets that map the plane's coordinates into a picture which is scaled about its centre.
Float4 PictureMapping(const Value& x, const Value& y, const Value& width, const Value& height)
{
    const float multX = 1 / float(width);
    const float multY = 1 / float(height);
    return {multX, multY, (1 - multX) / 2 - float(x), (1 - multY) / 2 - float(y)};
}

double Cosine(const Value& degrees)
{
    return std::cos(double(degrees) * kRadiansPerDegree);
}

void SetLightParameters(IResShaderGPU& shader, const std::string& name, const Light& light, FullscreenSize frame)
{
    Matrix rotation;
    rotation.RotateX(double(light.rotationX));
    rotation.RotateY(double(light.rotationY));
    rotation.RotateZ(double(light.rotationZ));
    // Unturned, a light shines along -z.
    const Float4 direction = {-rotation.m[2], -rotation.m[6], -rotation.m[10], float(light.falloffLinear)};

    shader.SetPixelParm(name + ".PositionAndFall0",
                        Vector(double(light.positionX) * frame.x, double(light.positionY) * frame.y, light.positionZ,
                               light.falloffConstant));
    shader.SetPixelParm(name + ".DirectionAndFall1", direction);
    shader.SetPixelParm(name + ".DiffuseAndFall2",
                        Vector(light.diffuseRed, light.diffuseGreen, light.diffuseBlue, light.falloffQuadratic));
    shader.SetPixelParm(name + ".SpecularAndSpot0",
                        Vector(light.specularRed, light.specularGreen, light.specularBlue, Cosine(light.spotOuter)));
    shader.SetPixelParm(name + ".AmbientAndSpot1",
                        Vector(light.ambientRed, light.ambientGreen, light.ambientBlue, Cosine(light.spotInner)));
}

} // namespace

const Light& GeometryNode::GetActiveLight(size_t index, const NemoScene& scene) const
{
    return _lights[index].IsActive() ? _lights[index] : scene.GetLights()[index];
}

bool GeometryNode::DoUseLighting(const NemoScene& scene) const
{
    return int32_t(_useLighting) != 0 && (GetActiveLight(0, scene).IsActive() || GetActiveLight(1, scene).IsActive());
}

std::string GeometryNode::GetStandardShaderCode(ShaderCodeType type, bool lighting, TexUsage texUsage,
                                                const RenderContext& context, ShaderSnippets snippets) const
{
    std::string code(type == sctVertex ? kVertexTemplate : type == sctPixel ? kPixelTemplate : "");
    DoStandardReplacements(code, texUsage, snippets, context.render.GetRenderModel() != rmOpenGL);

    if (type == sctPixel && double(_edgeSmooth) > 0) {
        ReplaceMarker(code, "/*EDG");
        ReplaceMarker(code, "EDG*/");
    }
    if (lighting) {
        ReplaceMarker(code, "//LIT");
        if (type == sctPixel)
            InsertLighting(code, context.scene);
    }
    SwitchOnColorModes(code);
    return code;
}

void GeometryNode::InsertLighting(std::string& code, const NemoScene& scene) const
{
    InsertSnippet(code, {"LightingStructures", kLightingStructures});

    std::string parameters;
    std::string calls;
    for (size_t index = 0; index < kLightCount; ++index) {
        std::string light = LightCode(GetActiveLight(index, scene).GetType());
        if (light.empty())
            continue;
        ReplaceMarker(light, "{#}", std::to_string(index));
        calls += light;
        parameters += "uniform LightSource light" + std::to_string(index) + ";\n";
    }
    if (calls.empty())
        return;

    InsertSnippet(code, {"LightingParameters", parameters + "uniform Material material;"});
    InsertSnippet(code, {"LightingCalls", std::string(kLightingPreamble).append(calls).append(kLightingCombination)});
}

void GeometryNode::SwitchOnColorModes(std::string& code) const
{
    // The lines of "VornShape" read the shape picture, so they stay off in a shader that has none.
    const bool hasShape = code.find("//SHP") == std::string::npos;

    if (int32_t(_shapeInvert) == 1)
        ReplaceMarker(code, "/*SHPINV*/", "1.0 - ");
    if (int32_t(_vornShape) == 1 && hasShape)
        ReplaceMarker(code, "//VRN");
    if (int32_t(_tintDVDMask) == 1)
        ReplaceMarker(code, "//DVDMSK");
    if (int32_t(_tintDVDSim) == 1 && int32_t(_vornShape) == 0)
        ReplaceMarker(code, "//DVDSIM");
}

uint32_t GeometryNode::GetSourceSwitches(const NemoScene& scene) const
{
    const bool switches[] = {
        DoUseLighting(scene),     double(_edgeSmooth) > 0,    int32_t(_shapeInvert) == 1,
        int32_t(_vornShape) == 1, int32_t(_tintDVDMask) == 1, int32_t(_tintDVDSim) == 1,
    };
    uint32_t bits = 0;
    for (size_t index = 0; index < std::size(switches); ++index)
        bits |= uint32_t(switches[index]) << index;
    return bits;
}

void GeometryNode::SetStandardShaderParameters(IResShaderGPU& shader, bool lighting, TexUsage texUsage,
                                               const RenderContext& context)
{
    NemoNode::SetStandardShaderParameters(shader, lighting, texUsage, context);
    Float4 fill = PictureMapping(_fillX, _fillY, _fillWidth, _fillHeight);
    // An uploaded picture that was handed on as it is may have its rows the other way from the frame's.
    const TexturePtr picture = GetInputResource(0);
    if (TakesEitherRowOrder(0) && picture
        && picture->GetImageSettings().rowOrder != context.instance.GetSettings().render.rowOrder)
        fill = {fill[0], -fill[1], fill[2], 1 - fill[3]};
    shader.SetVertexParm("FillValues", fill);
    shader.SetVertexParm("ShapeValues", PictureMapping(_shapeX, _shapeY, _shapeWidth, _shapeHeight));
    shader.SetPixelParm("ColorMultiplier", Vector(_tintRed, _tintGreen, _tintBlue, _opacity));
    shader.SetPixelParm("EdgeSmoothing", _edgeSmooth);
    if (lighting)
        SetLightingParameters(shader, context);
}

void GeometryNode::SetLightingParameters(IResShaderGPU& shader, const RenderContext& context) const
{
    const FullscreenSize frame = GetFullscreenMultipliers(context, kLightPlaneDistance);
    for (size_t index = 0; index < kLightCount; ++index) {
        if (const Light& light = GetActiveLight(index, context.scene); light.IsActive())
            SetLightParameters(shader, "light" + std::to_string(index), light, frame);
    }

    shader.SetPixelParm("material.Diffuse",
                        Vector(_matDiffuseRed, _matDiffuseGreen, _matDiffuseBlue, _matCameraSpecularFalloff));
    shader.SetPixelParm("material.Specular", Vector(_matSpecularRed, _matSpecularGreen, _matSpecularBlue,
                                                    double(_matSpecularShine) * kShineToExponent));
    shader.SetPixelParm("material.Ambient", Vector(_matAmbientRed, _matAmbientGreen, _matAmbientBlue, 1.0));
}

} // namespace Nemo
