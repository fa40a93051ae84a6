#pragma once

namespace IMGEngine {

/// Tells an object that was just read which ids the objects it refers to were given.
/// An id that did not change is answered as it is.
class IFixupCallback {
public:
    virtual long GetFixupObjectID(long storedObjectID) const = 0;
    virtual long GetFixupRefID(long storedRefID) const = 0;

protected:
    ~IFixupCallback() = default;
};

} // namespace IMGEngine
