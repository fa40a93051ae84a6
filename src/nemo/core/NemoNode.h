#pragma once

#include "nemo/core/INode.h"
#include "nemo/core/ParmMap.h"
#include "nemo/core/RenderContext.h"
#include "nemo/core/ShaderTemplates.h"

#include <optional>
#include <vector>

namespace Nemo {

class NemoNode;
using ClassParmMap = ParmMap<NemoNode>;

/// The extent of the frame at some distance from the camera, in camera units.
struct FullscreenSize {
    double x;
    double y;
};

/// The base of every node: its name, links and parameters, the textures that the render pass binds for it,
/// and the standard shader of a full-screen pass.
///
/// A class with parameters of its own keeps each in a Value member and overrides AddMappings and GetClassParmMap.
class NemoNode : public INode {
public:
    NodeTypes GetNodeType() const override { return _nodeType; }
    const std::string& GetNodeClassName() const override { return _className; }
    const std::string& GetNodeName() const override { return _nodeName; }
    void SetNodeName(const std::string& name) override { _nodeName = name; }

    /// Draws into the output texture, which holds an old picture, under the default states. Returning false or
    /// throwing fails the node: the pass deselects what it left selected, blacks out its output and goes on.
    virtual bool Render(const RenderContext& context);

    /// Whether drawing this uploaded picture would only copy it, pixel for pixel, into a texture of the frame's size
    /// (its rows may run the other way), so that the picture itself can be the node's output.
    virtual bool WouldCopyUnchanged(const ImageSettings& picture, const RenderContext& context) const;
    /// Whether the node draws the picture at `input` the right way up whichever way the texture's rows run.
    virtual bool TakesEitherRowOrder(size_t input) const;

    // Parameters

    ValueType GetParameterType(std::string_view name) const override;
    Value GetParameterValue(std::string_view name) const override;
    bool SetParameterValue(std::string_view name, const Value& value) override;
    virtual const ClassParmMap& GetClassParmMap() const;
    void DumpAllParameters() const;

    bool IsVisible() const { return int32_t(_visible) != 0; }

    // Links

    size_t GetInputCount() const override { return _inputs.size(); }
    std::shared_ptr<INode> GetInput(size_t index) const override { return GetInputNode(index); }
    size_t GetOutputCount() const override { return GetOutputNodeCount(); }
    std::shared_ptr<INode> GetOutput(size_t index) const override { return GetOutputNode(index); }

    std::shared_ptr<NemoNode> GetInputNode(size_t index) const;
    /// False if the node has no such input and cannot grow one.
    bool SetInputNode(size_t index, const std::shared_ptr<NemoNode>& node);
    void ClearInputNode(size_t index);
    std::optional<size_t> GetInputIndex(const NemoNode& node) const;

    size_t GetOutputNodeCount() const { return _outputNodes.size(); }
    std::shared_ptr<NemoNode> GetOutputNode(size_t index) const;
    /// The list of consumers grows as needed; GetOutputNodeCount() appends.
    void SetOutputNode(size_t index, const std::shared_ptr<NemoNode>& node);
    /// The later links move down.
    void ClearOutputNode(size_t index);
    std::optional<size_t> GetOutputIndex(const NemoNode& node) const;

    // The textures of the current frame

    /// Null if the input is not connected, or its node gave no picture.
    NemoRender::TexturePtr GetInputResource(size_t index) const;
    void SetInputResource(size_t index, NemoRender::TexturePtr texture);
    void ClearInputResource(size_t index) { SetInputResource(index, nullptr); }

    /// Never null during Render, except in a target node.
    const NemoRender::TexturePtr& GetOutputResource() const { return _outputResource; }
    void SetOutputResource(NemoRender::TexturePtr texture) { _outputResource = std::move(texture); }
    void ClearOutputResource() { _outputResource.reset(); }

    /// Set by the render pass while it renders what feeds this node, which is how it notices a cycle.
    void SetInProgress(bool inProgress) { _inProgress = inProgress; }
    bool GetInProgress() const { return _inProgress; }

    // Camera and shaders

    /// Sets "Projection" from the scene's camera. Geometry is shifted to the rows of the sample's field.
    void CalculateProjection(const RenderContext& context);
    /// A plane of this size at z = -distance fills the frame exactly.
    FullscreenSize GetFullscreenMultipliers(const RenderContext& context, double distance) const;

    /// The class's template with the snippets inserted and the lines for `texUsage` switched on.
    virtual std::string GetStandardShaderCode(ShaderCodeType type, bool lighting, TexUsage texUsage,
                                              const RenderContext& context, ShaderSnippets snippets = {}) const;
    /// Sets the matrices, and sampler<i> for each input that has a texture.
    virtual void SetStandardShaderParameters(NemoRender::IResShaderGPU& shader, bool lighting, TexUsage texUsage,
                                             const RenderContext& context);
    /// Sets "ModelViewProjection", "ModelView", "ModelViewI" and "ModelViewIT".
    void SetStandardShaderMatrices(NemoRender::IResShaderGPU& shader, const Matrix& modelView,
                                   const Matrix& projection);

protected:
    /// For SetInputCount: the inputs grow as they are connected.
    static constexpr size_t kUnlimitedInputs = ~size_t(0);

    NemoNode(NodeTypes type, std::string_view className);

    void SetInputCount(size_t count);

    /// Registers the parameters of the base class, then the class's own.
    virtual void AddMappings(ClassParmMap& map) const;
    /// For GetClassParmMap to initialise its static map with.
    ClassParmMap BuildParmMap() const;

    /// The texture of an input, or transparent black if it has none.
    NemoRender::TexturePtr GetInputOrTransparent(size_t index, const RenderContext& context) const;

    Value _visible = 1;
    Value _projection = Matrix();
    Value _modelView = Matrix();

    // Unless empty, these replace the scene's camera values. No parameter name leads to them.
    Value _cameraFovY;
    Value _cameraNear;
    Value _cameraFar;

private:
    struct Input {
        std::weak_ptr<NemoNode> node;
        NemoRender::TexturePtr resource;
    };

    bool EnsureInput(size_t index);

    const NodeTypes _nodeType;
    const std::string _className;
    std::string _nodeName;

    bool _growingInputs = false;
    std::vector<Input> _inputs;
    std::vector<std::weak_ptr<NemoNode>> _outputNodes;
    NemoRender::TexturePtr _outputResource;
    bool _inProgress = false;

    // The last arguments of SetStandardShaderMatrices, and what it derived from them.
    Matrix _lastModelView;
    Matrix _lastProjection;
    Matrix _modelViewProjection;
    Matrix _modelViewInverse;
    Matrix _modelViewInverseTranspose;
};

} // namespace Nemo
