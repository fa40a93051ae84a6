#pragma once

#include "nemo/core/IInstance.h"

namespace Nemo {

struct RenderInfo;
struct DisplaySettings {};
struct WindowSettings {};

/// The entry point of the compositor: makes instances and knows the devices and node classes. Thread-safe.
class IEngine {
public:
    virtual ~IEngine() = default;

    /// Not yet initialised. It does not need the engine to stay alive.
    virtual std::shared_ptr<IInstance> CreateInstance() = 0;

    virtual size_t GetRenderCount() const = 0;
    virtual size_t GetNodeCount() const = 0;
    /// The type in the registry, which a node need not share; ntListEnd past the end.
    virtual NodeTypes GetNodeType(size_t index) const = 0;
    /// Null past the end.
    virtual const char* GetNodeClassName(size_t index) const = 0;

    // Device descriptions, displays, windows and test pictures are not offered on this platform.
    virtual bool GetRenderInfo(size_t /*index*/, RenderInfo&) const { return false; }
    virtual size_t GetDisplayCount() const { return 0; }
    virtual bool GetDisplaySettings(size_t /*index*/, DisplaySettings&) const { return false; }
    virtual bool SetDisplaySettings(size_t /*index*/, const DisplaySettings&) { return false; }
    virtual bool CreateSysWindow(WindowSettings&) { return false; }
    virtual bool FillTestImage(const ImageSettings&, LockedBuffer, uint32_t, uint32_t, const char*) { return false; }
    virtual bool FillCircle(const ImageSettings&, LockedBuffer, double, double, double, double, bool) { return false; }
    virtual bool CompareImages(const ImageSettings&, const uint8_t*, const uint8_t*) { return false; }
};

/// The process-wide engine, which lives for as long as somebody holds it.
std::shared_ptr<IEngine> GetNemoEngine();

} // namespace Nemo
