#pragma once

#include "img/engine/Segment.h"
#include "img/engine/Transform.h"

namespace IMGEngine {

/// A transform whose content is a tree of segments instead of one plane: a text, a shape, a video wall.
///
/// A division is one level of that tree ("Lines", "Letters"), whose segments behaviours reach as items, numbered in
/// tree order. A subclass adds its divisions in its constructor, and builds the tree by ClearAllSegments and then a
/// CreateSegment with AddRootSegment or Segment::AddChild for each piece.
class SegmentObject : public Transform {
public:
    static constexpr char ClassName[] = "SegmentObject";
    using MyType = TypeOf<SegmentObject, Transform, DoNotShowType | BaseClass>;
    static void InitializeType(MyType& type);

    /// SegmentsChanged is true from a change of the tree until the end of the next frame.
    static inline ParameterIndex ObjectColorRed, ObjectColorGreen, ObjectColorBlue, ObjectColorAlpha, CustomVertices,
        CustomVerticesPerSegment, IsVectorArt, SegmentsChanged;

    enum CustomVertexDataType : int32_t {
        cvIndices,         ///< Of triangles, 16 bits each.
        cvPositions,       ///< Three floats for each vertex.
        cvNormals,         ///< Three floats.
        cvTexCoords,       ///< Two floats.
        cvTexCoordsAlias,  ///< The same as cvTexCoords.
        cvSecondTexCoords, ///< Two floats.
        cvColors,          ///< Four floats.
    };

    /// Where a segment lies in the object's frame: its centre, with y growing upwards, and its size.
    struct Box {
        double x, y, width, height;
    };

    /// A part of an image, in units of the image from its bottom left corner.
    struct ImageRect {
        double left, bottom, width, height;
    };
    static constexpr ImageRect kWholeImage{0, 0, 1, 1};

    SegmentObject(long objectID, const ObjectTypePtr& type);

    // Building the tree

    void AddDivision(const std::string& name);
    /// The segment gets the next SegID, but no place in the tree. A null segment only groups others.
    /// A `materialID` of 0 stands for none.
    SegmentPtr CreateSegment(long divisionIndex, bool isNull, const Box& box, long materialID = 0,
                             const ImageRect& fill = kWholeImage, const ImageRect& shape = kWholeImage);
    bool AddRootSegment(const SegmentPtr& segment);
    /// Keeps the divisions, and counts SegIDs from 1 again. The flag has no effect.
    bool ClearAllSegments(bool = true);
    /// Nothing is kept for reuse, so there is nothing to clear.
    bool ClearUnusedSegments() { return true; }
    void SetDivisionListsInvalid(bool invalid) { _divisionListsInvalid = invalid; }

    // Reading it

    long GetRootSegmentCount() const { return std::ssize(_rootSegments); }
    SegmentPtr GetRootSegment(long index) const;
    const std::vector<SegmentPtr>& GetRootSegments() const { return _rootSegments; }

    /// The first division of that name, or -1.
    long FindDivision(const std::string& name) const;
    /// Both answer null when there is no such segment.
    SegmentPtr GetSegment(long divisionIndex, long index);
    SegmentPtr GetSegment(long segID);

    long GetDivisionCount() override { return std::ssize(_divisions); }
    std::string GetDivisionName(long divisionIndex) override;
    long GetItemCount(long divisionIndex) override;
    long GetItemCount(const std::string& division) override;
    /// An item's list is its segment's own, and may go with the next ClearAllSegments.
    ParameterList& GetItem(long divisionIndex, long index) override;
    /// An unknown division gives an empty list.
    ParameterList& GetItem(const std::string& division, long index) override;

    bool PostProcess() override;

    /// Answered by the subclasses that set CustomVertices. The counts give the size that `destination` must have.
    virtual bool GetCustomVertexCount(long segID, long& vertexCount, long& indexCount);
    virtual bool GetCustomVertexData(long segID, CustomVertexDataType kind, void* destination);

private:
    struct DivisionData {
        std::string name;
        std::vector<SegmentPtr> segments; ///< Derived from the tree.
    };

    bool HasDivision(long divisionIndex) const { return divisionIndex >= 0 && divisionIndex < std::ssize(_divisions); }
    void UpdateDivisionLists();
    void UpdateSegmentAndChildren(const SegmentPtr& segment);

    std::vector<SegmentPtr> _rootSegments;
    std::vector<DivisionData> _divisions;
    long _nextSegID = 1;
    bool _divisionListsInvalid = true;
};

} // namespace IMGEngine
