#pragma once

#include "img/objects/Geometry.h"

namespace IMGObjectsStandard {

/// A title layer that holds others, and draws nothing itself.
///
/// Its lifetime is the span of its children's, and its motions follow when that changes. It also carries the data of
/// a menu button; if it is flagged as one, its name and the text of its labels follow each other.
class GroupLayer : public Geometry {
public:
    static constexpr char ClassName[] = "GroupLayer";
    using MyType = IMGEngine::TypeOf<GroupLayer, Geometry, IMGEngine::ObserveSelf>;
    static void InitializeType(MyType& type);

    /// The graph factory turns the centre into the pivot once, and then sets GroupPivotProcessed.
    static inline IMGEngine::ParameterIndex Expanded, CreatedForButton, GroupWidth, GroupHeight, GroupCenterX,
        GroupCenterY, GroupPivotProcessed, ButtonType, ButtonHighlight, MetaID, NavUp, NavDown, NavLeft, NavRight,
        ButtonColor, ButtonDefault, ButtonAutoPlay, DVDSimulate, ThumbnailRefID;

    GroupLayer(long objectID, const IMGEngine::ObjectTypePtr& type);

    /// Creates no material.
    bool Initialize(bool create) override;
    bool SerializeFixup(IMGEngine::IFixupCallback* fixup) override;
    bool ObserverUpdate(IMGEngine::EventType event, const IMGEngine::ObjectPtr& sender,
                        const IMGEngine::ObjectPtr& source, const std::string& parmName) override;

    /// A group without children keeps its lifetime.
    void RecalculateLifetimes();

private:
    void UpdateLabels();
};

} // namespace IMGObjectsStandard
