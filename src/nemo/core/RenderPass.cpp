#include "nemo/core/RenderPass.h"

#include "nemo/core/GeometryNode.h"
#include "nemo/core/NemoBuffer.h"
#include "nemo/core/NemoSample.h"
#include "nemo/core/NemoScene.h"
#include "nemo/core/SharedResources.h"
#include "nemo/device/Selection.h"

#include <algorithm>

using namespace NemoRender;

namespace Nemo {
namespace {

constexpr int kUploadDebugLevel = 1;

/// By NodeTypes.
constexpr NemoScene::DetailTimerRow kTimerRows[] = {
    NemoScene::drInput, NemoScene::drGenerator, NemoScene::drFilter,
    NemoScene::drBlend, NemoScene::drGeometry,  NemoScene::drTarget,
};

/// Marks a node while the walk is above it.
class ScopedInProgress {
public:
    explicit ScopedInProgress(NemoNode& node)
        : _node(node)
    {
        _node.SetInProgress(true);
    }
    ~ScopedInProgress() { _node.SetInProgress(false); }

private:
    NemoNode& _node;
};

bool IsGeometryMixup(const NemoNode& node)
{
    return node.GetNodeType() == ntMixup && node.GetNodeClassName() == "GeometryMixupNode";
}

/// The geometry mixup into whose texture the node draws, which is its first consumer if that is one.
std::shared_ptr<NemoNode> SharedTargetOf(const NemoNode& node)
{
    for (size_t index = 0; index < node.GetOutputNodeCount(); ++index) {
        if (auto consumer = node.GetOutputNode(index))
            return IsGeometryMixup(*consumer) && !IsGeometryMixup(node) ? consumer : nullptr;
    }
    return nullptr;
}

/// Whether a picture given to `consumer` reaches a visible node behind any filters.
bool LeadsToVisibleNode(const NemoNode& consumer)
{
    std::vector<const NemoNode*> found = {&consumer};
    for (size_t next = 0; next < found.size(); ++next) {
        const NemoNode& node = *found[next];
        if (node.GetNodeType() != ntFilter && node.IsVisible())
            return true;
        for (size_t index = 0; node.GetNodeType() == ntFilter && index < node.GetOutputNodeCount(); ++index) {
            if (const NemoNode* behind = node.GetOutputNode(index).get();
                behind && std::ranges::find(found, behind) == found.end())
                found.push_back(behind);
        }
    }
    return false;
}

/// Calls `take(consumer, input)` for each input by which a consumer that leads to a visible node takes the node's
/// picture.
template <typename Take>
void ForEachTaker(const NemoNode& node, Take take)
{
    for (size_t output = 0; output < node.GetOutputNodeCount(); ++output) {
        const std::shared_ptr<NemoNode> consumer = node.GetOutputNode(output);
        if (!consumer || !LeadsToVisibleNode(*consumer))
            continue;
        for (size_t input = 0; input < consumer->GetInputCount(); ++input) {
            if (consumer->GetInputNode(input).get() == &node)
                take(consumer, input);
        }
    }
}

/// Null unless the buffer is one whose images are still good.
std::shared_ptr<NemoBuffer> Usable(const std::shared_ptr<IBuffer>& buffer)
{
    auto nemoBuffer = std::dynamic_pointer_cast<NemoBuffer>(buffer);
    return nemoBuffer && nemoBuffer->GetInstanceInternal() ? nemoBuffer : nullptr;
}

TexturePtr ImageOf(const NemoBuffer& buffer, std::string_view name)
{
    return std::dynamic_pointer_cast<IResTextureGPU>(buffer.GetNamedResource(name));
}

std::string_view IntermediateName(FieldMode field)
{
    return field == fmFirstField    ? rnGpuIntermediateF1
           : field == fmSecondField ? rnGpuIntermediateF2
                                    : rnGpuIntermediate;
}

std::string_view FieldName(FieldMode field)
{
    return field == fmFirstField ? rnGpuField1 : field == fmSecondField ? rnGpuField2 : "";
}

ImageSettings DisplayFormat(ImageSettings output)
{
    output.pixelFormat = pfBGRA32;
    output.premultiplied = true;
    FillInternalImageSettings(output);
    return output;
}

} // namespace

bool RenderPass::Run()
{
    RenderSampleStart();
    _context.render.Clear(cfDeferred | cfDepth);
    return RenderNodeRecursive(std::static_pointer_cast<NemoNode>(_context.scene.GetTargetNode()));
}

void RenderPass::RenderSampleStart()
{
    NemoScene& scene = _context.scene;
    const LogTimerSample timing(scene.GetDetailLogTimer(), NemoScene::drSampleStart);
    scene.LogSceneGraph();

    const auto& sample = dynamic_cast<const NemoSample&>(_context.sample);
    std::shared_ptr<INode> node;
    for (size_t index = 0; index < sample.GetParameterCount(); ++index) {
        const auto& [nodeName, parameterName, value] = sample.GetParameterMap(index);
        if (nodeName.empty()) {
            scene.SetParameterValue(parameterName, value);
            continue;
        }
        if (!node || node->GetNodeName() != nodeName)
            node = scene.GetNode(nodeName);
        if (node)
            node->SetParameterValue(parameterName, value);
    }

    for (size_t index = 0; index < scene.GetRootCount(); ++index)
        scene.GetRootNode(index)->CalculateModelView(_context, Matrix(), 0);
}

bool RenderPass::RenderNodeRecursive(const NodePtr& node)
{
    if (node->GetNodeType() == ntGeometry && !node->IsVisible())
        return true;
    return (node->GetNodeType() == ntInput || RenderInputs(node)) && RenderSingleNode(node);
}

bool RenderPass::RenderInputs(const NodePtr& node)
{
    if (node->GetInProgress())
        return false;
    const ScopedInProgress inProgress(*node);

    for (size_t index = 0; index < node->GetInputCount(); ++index) {
        const NodePtr producer = node->GetInputNode(index);
        if (!producer || node->GetInputResource(index))
            continue;
        // What draws into a geometry mixup does so in its turn there, and has no picture for anyone else.
        if (const NodePtr mixup = SharedTargetOf(*producer); mixup && mixup != node)
            continue;
        if (!RenderNodeRecursive(producer))
            return false;
    }
    return true;
}

bool RenderPass::RenderSingleNode(const NodePtr& node)
{
    const LogTimerSample timing(_context.scene.GetLogTimer(), NemoScene::trSingleNodes);
    if (node->GetNodeClassName() == "NullNode")
        return true;

    node->CalculateProjection(_context);
    const bool rendered = node->GetNodeType() == ntInput    ? RenderInputNode(node)
                          : node->GetNodeType() == ntTarget ? RenderTargetNode(node)
                          : IsGeometryMixup(*node)          ? RenderGeometryMixup(node)
                                                            : RenderIntoTexture(node);
    _textures.Release(*node);
    return rendered;
}

// Input nodes

bool RenderPass::RenderInputNode(const NodePtr& node)
{
    const auto picture = Usable(_context.sample.GetBufferInput(node->GetNodeName()));
    if (!picture)
        return false;
    _context.sample.SetBufferInputDrawn(node->GetNodeName());

    if (picture->GetBufferType() != btIntermediate) {
        const bool hasAlphaPlane = picture->GetNamedResource(rnCpuInputAlpha) || picture->GetAppBuffer(/*alpha=*/true);
        if (!BindPlane(node, *picture, /*alpha=*/false))
            return false;
        if (hasAlphaPlane)
            return BindPlane(node, *picture, /*alpha=*/true) && RenderIntoTexture(node);
        // A copy that changes nothing would cost a pass of the frame's size, and each pass waits for the one before.
        if (CanHandOnAsItIs(*node, picture->GetSettings())) {
            Publish(node, node->GetInputResource(0));
            return true;
        }
        return RenderIntoTexture(node);
    }

    const TexturePtr image = ImageOf(*picture, IntermediateName(_context.sample.GetField()));
    if (!image)
        return false;
    image->SetNoReturn(true);
    if (node->IsVisible() && !SharedTargetOf(*node)) {
        Publish(node, image);
        return true;
    }
    // The buffer's own image must be neither cleared nor drawn over.
    _textures.SetInput(node, 0, image);
    return RenderIntoTexture(node);
}

/// Whether the uploaded picture can stand for the node's drawing of it: the node would copy it unchanged, into its
/// own texture, and whoever draws it can take its rows as they run.
bool RenderPass::CanHandOnAsItIs(const NemoNode& node, const ImageSettings& picture) const
{
    if (!node.IsVisible() || SharedTargetOf(node) || !node.WouldCopyUnchanged(picture, _context))
        return false;
    if (picture.rowOrder == _context.instance.GetSettings().render.rowOrder)
        return true;
    bool takesEither = true;
    ForEachTaker(node,
                 [&](const NodePtr& consumer, size_t input) { takesEither &= consumer->TakesEitherRowOrder(input); });
    return takesEither;
}

/// Gives the node a texture that holds one plane of the picture, uploading it unless a pooled one has it already.
bool RenderPass::BindPlane(const NodePtr& node, const NemoBuffer& picture, bool alpha)
{
    const auto memory = picture.GetBufferType() == btInput ? picture.GetCPUImage(alpha) : nullptr;
    const uint8_t* appPixels = picture.GetAppBuffer(alpha);
    if (!memory && !appPixels)
        return false;

    const ContentID contentID = memory ? memory->GetContentID() : picture.GetAppBufferContentID(alpha);
    const TexturePtr texture = _textures.Borrow(
        *node, brGpuInput, alpha ? AlphaPlaneOf(picture.GetSettings()) : picture.GetSettings(), contentID);
    if (!texture)
        return false;
    _textures.SetInput(node, alpha ? 1 : 0, texture);

    const auto debug = [&](const std::shared_ptr<IResource>& image, std::string_view label) {
        _context.instance.DebugResource(kUploadDebugLevel, image, label, node->GetNodeName());
    };
    const LogTimerSample timing(_context.scene.GetDetailLogTimer(), NemoScene::drUploads);
    if (contentID != kNoContent && contentID == texture->GetContentID()) {
        debug(texture, memory  ? "Found input on GPU"
                       : alpha ? "Found separate Alpha content on GPU"
                               : "Found content on GPU");
    } else if (memory) {
        debug(memory, "Upload from CPU (Sync)");
        _context.render.TransferResource(*memory, *texture);
        debug(texture, "Upload to GPU (Sync)");
    } else {
        _context.render.UpdateResourceBuffer(appPixels, *texture);
        texture->SetContentID(contentID);
        debug(texture, alpha ? "SetTextureData separate Alpha to GPU (Sync)" : "SetTextureData to GPU (Sync)");
    }
    return true;
}

// Nodes that give a picture

bool RenderPass::RenderIntoTexture(const NodePtr& node)
{
    if (const NodePtr mixup = SharedTargetOf(*node)) {
        const TexturePtr shared = GetSharedTexture(mixup);
        if (!shared)
            return false;
        _textures.SetOutput(node, shared);
        shared->SetCanClear(false);
        if (node->IsVisible())
            Draw(*node);
        shared->SetCanClear(true);
        return true;
    }

    const TexturePtr texture = _textures.Borrow(*node, brGpuTexture, _context.instance.GetSettings().render);
    if (!texture)
        return false;
    Publish(node, texture);
    if (!node->IsVisible() || !Draw(*node))
        ClearToBlack(texture);
    return true;
}

/// The texture that a geometry mixup's inputs draw into, black at first. It waits in the mixup's input 0.
TexturePtr RenderPass::GetSharedTexture(const NodePtr& mixup)
{
    if (TexturePtr shared = mixup->GetInputResource(0))
        return shared;

    TexturePtr shared = BorrowBlack(*mixup);
    if (shared)
        _textures.SetInput(mixup, 0, shared);
    return shared;
}

bool RenderPass::RenderGeometryMixup(const NodePtr& mixup)
{
    const TexturePtr shared = mixup->GetInputResource(0);
    const TexturePtr picture = shared && mixup->IsVisible() ? shared : BorrowBlack(*mixup);
    if (picture)
        Publish(mixup, picture);
    return picture != nullptr;
}

TexturePtr RenderPass::BorrowBlack(const NemoNode& node)
{
    TexturePtr texture = _textures.Borrow(node, brGpuTexture, _context.instance.GetSettings().render);
    ClearToBlack(texture);
    return texture;
}

/// Makes the texture the node's output and hands it to every input that is linked to the node.
void RenderPass::Publish(const NodePtr& node, const TexturePtr& texture)
{
    _textures.SetOutput(node, texture);
    ForEachTaker(*node, [&](const NodePtr& consumer, size_t input) {
        if (const auto held = consumer->GetInputResource(input); held && held != texture)
            NEMO_LOG(ltWarning, "InputResource was already assigned to node %s, returning to avoid leak!\n",
                     consumer->GetNodeName().c_str());
        _textures.SetInput(consumer, input, texture);
    });
}

// The target node

bool RenderPass::RenderTargetNode(const NodePtr& node)
{
    const auto output = Usable(_context.sample.GetBufferOutput());
    if (!output)
        return false;

    const FieldMode field = _context.sample.GetField();
    const TexturePtr picture = node->GetInputResource(0);
    if (output->GetBufferType() != btIntermediate) {
        if (!AttachTargetImages(*node, *output))
            return false;
    } else if (picture && _textures.Disown(picture)) {
        output->SetNamedResource(IntermediateName(field), picture);
        return true;
    } else if (picture && picture == ImageOf(*output, IntermediateName(field))) {
        return true;
    } else if (!AttachImage(*node, *output, IntermediateName(field), brGpuTexture,
                            _context.instance.GetSettings().render)) {
        // The picture is another buffer's, or there is none: this buffer needs an image of its own.
        return false;
    }

    if (!node->IsVisible() || !Draw(*node) || !picture) {
        for (const auto name : {rnGpuOutput, rnGpuDisplay, FieldName(field), IntermediateName(field)})
            ClearToBlack(ImageOf(*output, name));
    }
    return true;
}

bool RenderPass::AttachTargetImages(const NemoNode& node, NemoBuffer& output)
{
    const InstanceSettings& settings = _context.instance.GetSettings();
    const std::string_view fieldName = FieldName(_context.sample.GetField());
    const bool interlaced = settings.render.fieldMode == fmProgressive && settings.output.fieldMode == fmInterlaced;
    const bool displays = settings.outputType != otRead;
    const bool displaysFrame = displays && !(interlaced && settings.displayType == dtField);
    const bool displaysField = displays && interlaced && settings.displayType != dtFrame && !fieldName.empty();
    const bool readsBack = settings.outputType != otDisplay;

    return (!displaysFrame || AttachImage(node, output, rnGpuDisplay, brGpuDisplay, DisplayFormat(settings.output)))
           && (!displaysField || AttachImage(node, output, fieldName, brGpuTexture, settings.render))
           && (!readsBack || AttachImage(node, output, rnGpuOutput, brGpuOutput, settings.output));
}

/// Sees that the buffer has an image of that name.
bool RenderPass::AttachImage(const NemoNode& node, NemoBuffer& output, std::string_view name, BufferResourceTypes pool,
                             const ImageSettings& settings)
{
    if (output.GetNamedResource(name))
        return true;
    const TexturePtr image = _textures.Borrow(node, pool, settings);
    if (!_textures.Disown(image))
        return false;
    output.SetNamedResource(name, image);
    return true;
}

// Drawing

/// False if the node failed.
bool RenderPass::Draw(NemoNode& node)
{
    const LogTimerSample timing(_context.scene.GetDetailLogTimer(), kTimerRows[node.GetNodeType()]);
    SelectDefaultStates(_context.instance);
    if (const NodePtr mixup = SharedTargetOf(node)) {
        _context.SelectState(nsBlendGeometryMixup);
        if (int32_t(mixup->GetParameterValue("UseDepth")) == 1)
            _context.SelectState(nsDepthGeometryMixup);
    }

    bool drawn = false;
    try {
        drawn = node.Render(_context);
        if (_context.instance.GetSettings().flushMode != fmFlushNothing)
            _context.render.Flush();
    } catch (...) {
        NEMO_LOG(ltWarning, "!!!Exception caught in RenderSingleNode, nodeClass=%s, node=%s\n",
                 node.GetNodeClassName().c_str(), node.GetNodeName().c_str());
    }
    _context.render.DeSelectAll();
    _hasFailedNode |= !drawn;
    return drawn;
}

void RenderPass::ClearToBlack(const TexturePtr& texture)
{
    if (!texture)
        return;
    Selection selection(_context.render);
    selection.Target(texture);
    // A geometry mixup's picture starts here, and its nodes test against the depth of its own draws only.
    _context.render.Clear(cfColor | cfDepth | cfStencil);
}

} // namespace Nemo
