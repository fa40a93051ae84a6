#pragma once

#include <cstdint>

// The engine's vocabulary. Numbers and names both occur in stored documents (see ValueUtilities).

namespace IMGEngine {

/// What a child is to its parent. The parent is named first.
enum ConnectionType : int32_t {
    ctRenderToScene,
    ctSceneToImage,
    ctSceneToTemplate,
    ctSceneToCamera,
    ctSceneToLight,
    ctObjectToMaterial,
    ctObjectToBehavior,
    ctSceneToRoot,
    ctParentToChild,
    ctMaterialToShader,
    ctSceneToLook,
    ctLookToDetail,
    ctSceneToFont,
    ctSceneToTitleMotion,
    ctSceneToOverlay,
    ctSceneToFilter,
    ctObjectToFilter,
    ctMaterialToFilter,
    ctObjectToLight,
    ctSceneToReference,
    ctMAX, ///< The number of types; also "no connection is allowed".
};

/// How a parameter is treated. The bits without a comment are only reported to editors and the render bridge.
enum Usage : unsigned long {
    usageNormal = 0,
    usageReadOnly = 1 << 0,
    usageInternal = 1 << 1,
    usageNoSerialize = 1 << 2,       ///< Left out of documents, but not of state snapshots.
    usageNoStateSerialize = 1 << 3,  ///< Left out of both.
    usageConstantAtDefault = 1 << 4, ///< Leaving or reaching the default changes render resources.
    usageNoFlags = 1 << 5,           ///< A change reaches observers but raises no flags.
    usageGrouped = 1 << 6,
    usageDynamic = 1 << 7,  ///< Added to one object at run time.
    usageConstant = 1 << 8, ///< Every change changes render resources.
    usageNoModify = 1 << 9,
    usageKeyGroup = 1 << 10,
    usageNemoDeprecated = 1 << 11,
    usageNemoOnly = 1 << 12,
    usageConstantNeedRebuild = 1 << 13, ///< As usageConstant, and the owner needs a rebuild.
    usageNoDuplicate = 1 << 14,         ///< Not copied to a duplicate of the owner.
    usageNotifyOwner = 1 << 15,         ///< The owner hears of changes without being an observer.
};

/// Traits of an object type, not inherited by its subtypes. The bits without a comment are descriptive.
enum Attributes : unsigned long {
    NoRenderResources = 1 << 0, ///< Connecting or destroying such objects leaves render resources valid.
    DoNotShowType = 1 << 4,
    BaseClass = 1 << 5,
    SingleInstanceOnly = 1 << 8,
    VideoRenderEngine = 1 << 9,
    ObserveSelf = 1 << 10, ///< Every new object is made an observer of itself.
    NoSerialize = 1 << 11, ///< Left out of documents.
    NoSerializeState = 1 << 12,
    NemoDeprecated = 1 << 13,
    NemoOnly = 1 << 14,
};

/// What Object::ObserverUpdate is told. The comments name the source.
enum EventType : int32_t {
    etObjectDestroyed = 1,               ///< The sender.
    etChildConnected = 3,                ///< The child.
    etChildDisconnected = 4,             ///< The child.
    etChildMoved = 5,                    ///< Never sent.
    etParentConnected = 6,               ///< The parent.
    etParentDisconnected = 7,            ///< The parent.
    etValueChanged = 9,                  ///< The parameter's owner.
    etCalcValueChanged = 10,             ///< The parameter's owner.
    etRenderNaturalPositionChanged = 11, ///< The behaviour that is told.
    etObjectTimeChanged = 12,            ///< The sender.
};

enum ArchiveDirection : int32_t { adRead, adWrite, adStateWrite, adStateRead, adReadAsCopies };

constexpr bool IsWriting(ArchiveDirection direction)
{
    return direction == adWrite || direction == adStateWrite;
}

/// How objects follow a change of the scene's duration.
enum TimeMode : int32_t { tmNoChange, tmStretch, tmTrimTail, tmTrimFront };

/// The editing mode of a graph.
enum IMGModes : int32_t {
    imDefault = 0,
    imEditLayers = 1, ///< Groups pivot about their centre; bounds stay put while a render engine exists.
    imEditLooks = 2,
    imEditOther = 3,
    imShowAll = 4,          ///< Natural positions, and every object is alive at every time.
    imShowAllAlternate = 5, ///< As imShowAll.
    imNaturalPosition = 6,
    imEditFonts = 7, ///< As imEditLayers, and fonts tell their layers of changes.
};

/// How a curve runs from the previous key to this one. A jump holds the previous value until the key's own time.
enum CurveKeyType : int32_t { cktLinear, cktBezier, cktJump };

/// The Bezier handles of a key: X is a fraction of the neighbouring segment's duration, Y an offset of the value.
enum CurveKeyControl : int32_t { ckcInX, ckcInY, ckcOutX, ckcOutY };

/// What a curve gives before its first key or after its last.
enum TimeCurveBehavior : int32_t { tcbDefault, tcbConstant, tcbLinear, tcbRepeat, tcbPingPong, tcbProgressive };

enum BoundsType : int32_t { btWorld, btScreen };

enum BoundsValue : int32_t {
    bvLeftX,
    bvBottomY,
    bvNearZ,
    bvCenterX,
    bvCenterY,
    bvCenterZ,
    bvBaselineY,
    bvRightX,
    bvTopY,
    bvFarZ,
};

/// What lies under a touch.
enum FeedbackResult : int32_t { frNone, frObject, frMultiple, frHandle, frInput };

} // namespace IMGEngine
