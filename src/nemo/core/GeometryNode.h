#pragma once

#include "nemo/core/Light.h"
#include "nemo/core/NemoNode.h"

namespace Nemo {

/// A geometry shader that a node keeps between frames, with what it was made for. See GeometryNode::UpdateShader.
struct CachedShader {
    NemoRender::ShaderPtr shader;
    TexUsage texUsage = txuNone;
    uint32_t switches = 0; ///< See GeometryNode::GetCodeSwitches.
    LightTypeWatch nodeLights;
    LightTypeWatch sceneLights;
};

/// The base of the nodes that draw a mesh in camera space: placed by a transform below a parent, filled with
/// input 0, cut out by input 1, tinted and lit. A class's Render puts the Select steps around its draw.
class GeometryNode : public NemoNode {
public:
    /// Draws nothing.
    bool Render(const RenderContext& context) override;
    const ClassParmMap& GetClassParmMap() const override;

    // The hierarchy, which the scene builds from the "Parent" parameters

    const std::string& GetParentName() const { return _parentName.GetString(); }
    void SetParent(const std::shared_ptr<GeometryNode>& parent) { _parent = parent; }
    void SetChild(const std::shared_ptr<GeometryNode>& child);
    /// Null past the end, or if the child is gone.
    std::shared_ptr<GeometryNode> GetChild(size_t index) const;
    void ClearHierarchy();

    /// Sets "ModelView" here and in all descendants. A `parentDistance` of 0 marks a root.
    void CalculateModelView(const RenderContext& context, const Matrix& parent, double parentDistance);

    // Lights and shaders

    /// Whether "UseLighting" is set and light 0 or 1 is on, here or in the scene. Lights 2 and 3 alone do not count.
    bool DoUseLighting(const NemoScene& scene) const;
    /// Whether the type of one of the node's own lights differs from the last call. True the first time.
    bool HaveLightValuesChanged() { return _lightWatch.HaveChanged(_lights); }

    /// The pixel template has "PreSampleOperation", "PostSampleOperation" and "PostLightingOperation" in place of
    /// "PixelOperation". Its soft edge stands between the EDG markers and is on if "EdgeSmooth" is above 0.
    std::string GetStandardShaderCode(ShaderCodeType type, bool lighting, TexUsage texUsage,
                                      const RenderContext& context, ShaderSnippets snippets = {}) const override;
    /// Adds "FillValues", "ShapeValues", "ColorMultiplier", "EdgeSmoothing", the lights and the material.
    void SetStandardShaderParameters(NemoRender::IResShaderGPU& shader, bool lighting, TexUsage texUsage,
                                     const RenderContext& context) override;

protected:
    GeometryNode(NodeTypes type, std::string_view className);

    void AddMappings(ClassParmMap& map) const override;

    /// Set 0 samples the fill if input 0 has a texture, else is plain coordinates; set 1 samples the shape if input 1
    /// has.
    TexUsage GetInputUsage() const;

    /// The shader in `cache`, looked up anew by the hash of `sources` if there is none, or if the usage, a light type
    /// of the node or the scene, or a parameter that switches on parts of the standard code has changed. `sources` must
    /// be built with DoUseLighting's answer. Reset `cache.shader` when the sources change for another reason.
    const NemoRender::ShaderPtr& UpdateShader(CachedShader& cache, const RenderContext& context, TexUsage texUsage,
                                              std::string_view namePrefix,
                                              const std::function<NemoRender::ShaderSettings()>& sources);

    // The steps of a draw

    /// Targets the output texture and clears it, unless it is shared with the nodes that drew before.
    void SelectTarget(const RenderContext& context);
    /// Depth always; raster and blend only if "CullMode", "DrawMode" or "SpecialBlend" ask for them.
    void SelectStates(const RenderContext& context, bool forceDepth = false);
    /// Inputs 0 and 1, as far as they have textures, sampled linearly.
    void SelectInputs(const RenderContext& context);
    /// The standard shader for GetInputUsage, with its uniforms.
    void SelectShaders(const RenderContext& context);
    void DeSelectInputs(const RenderContext& context);
    void DeSelectShaders(const RenderContext& context);
    void DeSelectTarget(const RenderContext& context);

    /// The shader that SelectShaders selected last.
    const NemoRender::ShaderPtr& GetShader() const { return _shader.shader; }

    Value _useDepth = 0;
    Value _distance = 100.0;           ///< From the camera, for a root; the size of a frame is taken there.
    Value _width = 1.0, _height = 1.0; ///< In frames.
    Value _parentName = "";
    Value _rotationType = 0;                                    ///< Anything but 0 switches the rotations off.
    Value _positionX = 0.0, _positionY = 0.0, _positionZ = 0.0; ///< x and y in the node's own size, z in camera units.
    Value _rotationX = 0.0, _rotationY = 0.0, _rotationZ = 0.0;
    Value _scaleX = 1.0, _scaleY = 1.0, _scaleZ = 1.0;
    Value _pivotX = 0.0, _pivotY = 0.0, _pivotZ = 0.0; ///< x and y in half the node's size, z in camera units.
    Value _edgeSmooth = 0.0;
    Value _tintRed = 1.0, _tintGreen = 1.0, _tintBlue = 1.0, _opacity = 1.0;
    Value _cullMode = 0, _drawMode = 0;
    Value _fillX = 0.0, _fillY = 0.0, _fillWidth = 1.0, _fillHeight = 1.0;
    Value _shapeX = 0.0, _shapeY = 0.0, _shapeWidth = 1.0, _shapeHeight = 1.0;
    Value _useMultipliers = 1; ///< Scales the unit plane to the node's size.
    Value _useLighting = 0;
    Value _matDiffuseRed = 1.0, _matDiffuseGreen = 1.0, _matDiffuseBlue = 1.0;
    Value _matSpecularRed = 1.0, _matSpecularGreen = 1.0, _matSpecularBlue = 1.0, _matSpecularShine = 0.5;
    Value _matAmbientRed = 0.21569, _matAmbientGreen = 0.21569, _matAmbientBlue = 0.21569;
    Value _matCameraSpecularFalloff = 0.65;
    Lights _lights; ///< One that is off gives way to the scene's light of the same index.
    Value _shapeInvert = 0;
    Value _vornShape = 0;
    Value _tintDVDMask = 0;
    Value _specialBlend = 1; ///< 1 keeps the blend state that is in force.
    Value _tintDVDSim = 0;

private:
    const Light& GetActiveLight(size_t index, const NemoScene& scene) const;
    void InsertLighting(std::string& code, const NemoScene& scene) const;
    void SwitchOnColorModes(std::string& code) const;
    /// One bit for each parameter that GetStandardShaderCode reads: lighting, soft edge and the colour modes.
    uint32_t GetCodeSwitches(const NemoScene& scene) const;
    void SetLightingParameters(NemoRender::IResShaderGPU& shader, const RenderContext& context) const;

    CachedShader _shader;
    LightTypeWatch _lightWatch;
    std::weak_ptr<GeometryNode> _parent;
    std::vector<std::weak_ptr<GeometryNode>> _children;
};

} // namespace Nemo
