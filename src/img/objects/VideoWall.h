#pragma once

#include "img/engine/SegmentObject.h"

namespace IMGObjectsStandard {

/// Shows its material's image on a grid of cells, split across them or repeated in each. Behaviours reach the cells one
/// by one, by rows or by columns.
class VideoWall : public IMGEngine::SegmentObject {
public:
    static constexpr char ClassName[] = "VideoWall";
    using MyType = IMGEngine::TypeOf<VideoWall, SegmentObject>;
    static void InitializeType(MyType& type);

    /// The grid is built once: a later change of these shows only when the document is read again.
    static inline IMGEngine::ParameterIndex Rows, Columns, CellParent, Replicate;

    VideoWall(long objectID, const IMGEngine::ObjectTypePtr& type);

    bool Initialize(bool create) override;
    bool Prepare() override;
    bool PostSerializeRead() override;

private:
    void BuildGrid();
    /// Adds a row or a column.
    IMGEngine::SegmentPtr AddStrip(long division, const Box& box);

    bool _built = false;
};

} // namespace IMGObjectsStandard
