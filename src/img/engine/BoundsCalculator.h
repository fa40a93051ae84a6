#pragma once

#include "img/engine/Bounds.h"
#include "img/engine/Forward.h"
#include "img/engine/Matrix.h"

namespace IMGEngine {

class Segment;

/// Works out where the objects of a scene lie in the view at present, by projecting them as the camera does.
/// On the way it stores in each group layer the size and centre of its members. Made for one run.
class BoundsCalculator {
public:
    explicit BoundsCalculator(const Object& scene);

    /// Front to back: an object follows its children, and of siblings the one connected last comes first.
    std::vector<ObjectBounds> Calculate();

private:
    class Extents;

    /// The space in which an object or a segment is placed.
    struct Frame {
        Matrix matrix;
        /// From the camera; the view's size there is the unit of positions.
        double distance = 0;
    };

    /// With `measured`, the object is a member of a group being measured: it widens the extents, and gets no row.
    void CalculateBoundsInternal(Object& object, const Frame& parent, Extents* measured);
    std::vector<Bounds> CalculateLetterBounds(const Object& object, const Frame& frame) const;
    void CalculateSegmentBoundsInternal(std::vector<Bounds>& items, const Segment& segment, const Frame& parent) const;
    Extents MeasureGroup(Object& group, const Frame& frame);

    const Object& _scene;
    double _frameAspect;
    Matrix _projection;
    std::vector<ObjectBounds> _rows;
};

} // namespace IMGEngine
