#pragma once

namespace IMGEngine {

class Object;

/// How large an object is, whatever its class. The classes lie above the engine core, which knows them by name.
struct ObjectSize {
    explicit ObjectSize(const Object& object);

    /// A geometry's size, as a fraction of the frame.
    double width = 1;
    double height = 1;
    /// The part of that which a text or a shape fills, and how far justification moves a text's centre.
    double contentWidth = 1;
    double contentHeight = 1;
    double contentX = 0;
    double contentY = 0;
};

} // namespace IMGEngine
