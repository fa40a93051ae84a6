#include "nemo/core/NemoNode.h"

#include "base/Text.h"
#include "nemo/core/NemoException.h"
#include "nemo/core/NemoLog.h"
#include "nemo/core/NemoScene.h"

#include <cinttypes>

using namespace NemoRender;

namespace Nemo {
namespace {

std::string Describe(const Value& value)
{
    const auto floats = value.GetFloats();
    switch (value.GetType()) {
    case vtFloat:
        return Base::Format("%g (float)", floats[0]);
    case vtFloat2:
        return Base::Format("%g %g (float2)", floats[0], floats[1]);
    case vtFloat3:
        return Base::Format("%g %g %g (float3)", floats[0], floats[1], floats[2]);
    case vtFloat4:
        return Base::Format("%g %g %g %g (float4)", floats[0], floats[1], floats[2], floats[3]);
    case vtMatrix:
        return "<matrix>";
    case vtDouble:
        return Base::Format("%g (double)", double(value));
    case vtShort:
        return Base::Format("%d (short)", int16_t(value));
    case vtLong:
        return Base::Format("%d (long)", int32_t(value));
    case vtInt64:
        return Base::Format("%" PRId64 " (int64)", int64_t(value));
    case vtString:
        return Base::Format("'%s' (string)", value.GetString().c_str());
    default:
        return "<data>";
    }
}

double CameraValue(const Value& ofNode, const Value& ofScene)
{
    return double(ofNode.IsEmpty() ? ofScene : ofNode);
}

/// Where each field is rendered at half the output's height, moves the picture to the rows of the sample's field.
double FieldShift(const RenderContext& context)
{
    const FieldMode field = context.sample.GetField();
    const InstanceSettings& settings = context.instance.GetSettings();
    if (field == fmProgressive || settings.output.height != 2 * settings.render.height)
        return 0;

    const bool upper = (field == fmFirstField) == (settings.output.fieldOrder == foUpperFirst);
    return (upper ? 1.0 : -1.0) / settings.output.height;
}

} // namespace

NemoNode::NemoNode(NodeTypes type, std::string_view className)
    : _nodeType(type)
    , _className(className)
{
}

bool NemoNode::Render(const RenderContext&)
{
    throw NemoException(ecNotSupported);
}

bool NemoNode::WouldCopyUnchanged(const ImageSettings&, const RenderContext&) const
{
    return false;
}

bool NemoNode::TakesEitherRowOrder(size_t) const
{
    return false;
}

// Parameters

void NemoNode::AddMappings(ClassParmMap& map) const
{
    map.AddParameter("Visible", &NemoNode::_visible);
    map.AddParameter("Projection", &NemoNode::_projection);
    map.AddParameter("ModelView", &NemoNode::_modelView);
}

ClassParmMap NemoNode::BuildParmMap() const
{
    ClassParmMap map;
    AddMappings(map);
    return map;
}

const ClassParmMap& NemoNode::GetClassParmMap() const
{
    // Not BuildParmMap: this map serves every class that has none of its own.
    static const ClassParmMap g_ParmMap = [this] {
        ClassParmMap map;
        NemoNode::AddMappings(map);
        return map;
    }();
    return g_ParmMap;
}

ValueType NemoNode::GetParameterType(std::string_view name) const
{
    return GetClassParmMap().GetValue(name, *this).GetType();
}

Value NemoNode::GetParameterValue(std::string_view name) const
{
    return GetClassParmMap().GetValue(name, *this);
}

bool NemoNode::SetParameterValue(std::string_view name, const Value& value)
{
    return GetClassParmMap().SetValue(name, value, *this);
}

void NemoNode::DumpAllParameters() const
{
    const ClassParmMap& map = GetClassParmMap();
    NEMO_LOG(ltParameters, "\n");
    for (size_t index = 0; index < map.GetCount(); ++index) {
        if (const Value value = map.GetValueByIndex(index, *this); !value.IsEmpty())
            NEMO_LOG(ltParameters, "%s = %s\n", map.GetValueNameByIndex(index).c_str(), Describe(value).c_str());
    }
    NEMO_LOG(ltParameters, "\n");
}

// Inputs

void NemoNode::SetInputCount(size_t count)
{
    if (count == kUnlimitedInputs)
        _growingInputs = true;
    else
        _inputs.resize(count);
}

bool NemoNode::EnsureInput(size_t index)
{
    if (_growingInputs && index >= _inputs.size() && index < _inputs.max_size())
        _inputs.resize(index + 1);
    return index < _inputs.size();
}

std::shared_ptr<NemoNode> NemoNode::GetInputNode(size_t index) const
{
    return index < _inputs.size() ? _inputs[index].node.lock() : nullptr;
}

bool NemoNode::SetInputNode(size_t index, const std::shared_ptr<NemoNode>& node)
{
    if (!EnsureInput(index))
        return false;
    _inputs[index].node = node;
    return true;
}

void NemoNode::ClearInputNode(size_t index)
{
    if (index < _inputs.size())
        _inputs[index].node.reset();
}

std::optional<size_t> NemoNode::GetInputIndex(const NemoNode& node) const
{
    for (size_t index = 0; index < _inputs.size(); ++index) {
        if (GetInputNode(index).get() == &node)
            return index;
    }
    return std::nullopt;
}

TexturePtr NemoNode::GetInputResource(size_t index) const
{
    return index < _inputs.size() ? _inputs[index].resource : nullptr;
}

void NemoNode::SetInputResource(size_t index, TexturePtr texture)
{
    if (EnsureInput(index))
        _inputs[index].resource = std::move(texture);
}

TexturePtr NemoNode::GetInputOrTransparent(size_t index, const RenderContext& context) const
{
    if (TexturePtr texture = GetInputResource(index))
        return texture;
    return std::static_pointer_cast<IResTextureGPU>(context.instance.GetNamedResource(nrTransparentTexture));
}

// Outputs

std::shared_ptr<NemoNode> NemoNode::GetOutputNode(size_t index) const
{
    return index < _outputNodes.size() ? _outputNodes[index].lock() : nullptr;
}

void NemoNode::SetOutputNode(size_t index, const std::shared_ptr<NemoNode>& node)
{
    if (index >= _outputNodes.size())
        _outputNodes.resize(index + 1);
    _outputNodes[index] = node;
}

void NemoNode::ClearOutputNode(size_t index)
{
    if (index < _outputNodes.size())
        _outputNodes.erase(_outputNodes.begin() + ptrdiff_t(index));
}

std::optional<size_t> NemoNode::GetOutputIndex(const NemoNode& node) const
{
    for (size_t index = 0; index < _outputNodes.size(); ++index) {
        if (GetOutputNode(index).get() == &node)
            return index;
    }
    return std::nullopt;
}

// Camera and shaders

void NemoNode::CalculateProjection(const RenderContext& context)
{
    double offsetX = 0;
    double offsetY = 0;
    if (context.render.GetRenderModel() == rmHalfPixelOffset) {
        offsetX = 0.5 / context.render.GetSettings().width;
        offsetY = -0.5 / context.render.GetSettings().height;
    }
    if (_nodeType == ntGeometry)
        offsetY += FieldShift(context);

    const NemoScene& scene = context.scene;
    Matrix projection;
    projection.SetProjection(CameraValue(_cameraFovY, scene.GetCameraFovY()), context.instance.GetFrameAspect(),
                             CameraValue(_cameraNear, scene.GetCameraNear()),
                             CameraValue(_cameraFar, scene.GetCameraFar()), offsetX, offsetY);
    _projection = projection;
}

FullscreenSize NemoNode::GetFullscreenMultipliers(const RenderContext& context, double distance) const
{
    const double height = FrustumHeight(CameraValue(_cameraFovY, context.scene.GetCameraFovY())) * distance;
    return {height * context.instance.GetFrameAspect(), height};
}

std::string NemoNode::GetStandardShaderCode(ShaderCodeType type, bool, TexUsage texUsage, const RenderContext& context,
                                            ShaderSnippets snippets) const
{
    std::string code(GetStandardTemplate(type));
    DoStandardReplacements(code, texUsage, snippets, context.render.GetRenderModel() != rmOpenGL);
    return code;
}

void NemoNode::SetStandardShaderParameters(IResShaderGPU& shader, bool, TexUsage, const RenderContext&)
{
    SetStandardShaderMatrices(shader, _modelView.GetMatrix(), _projection.GetMatrix());
    for (size_t index = 0; index < kTexCoordSetCount; ++index) {
        if (GetInputResource(index))
            shader.SetPixelParm(kSamplerNames[index], int64_t(index));
    }
}

void NemoNode::SetStandardShaderMatrices(IResShaderGPU& shader, const Matrix& modelView, const Matrix& projection)
{
    if (modelView != _lastModelView || projection != _lastProjection) {
        _lastModelView = modelView;
        _lastProjection = projection;
        _modelViewProjection = modelView.Multiply(projection);
        _modelViewInverse = modelView;
        _modelViewInverse.Inverse();
        _modelViewInverseTranspose = _modelViewInverse;
        _modelViewInverseTranspose.Transpose();
    }
    shader.SetVertexParm("ModelViewProjection", _modelViewProjection);
    shader.SetVertexParm("ModelView", _lastModelView);
    shader.SetVertexParm("ModelViewI", _modelViewInverse);
    shader.SetVertexParm("ModelViewIT", _modelViewInverseTranspose);
}

} // namespace Nemo
