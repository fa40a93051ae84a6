#pragma once

namespace IMGEngine {

/// The icon image that a scene keeps inside its document.
class IEmbeddedIcons {
public:
    static constexpr char InterfaceName[] = "IEmbeddedIcons";

    /// Icons of this many bytes or more are refused.
    static constexpr long kIconSizeLimit = 1'228'800;

    /// Copies the bytes.
    virtual bool SetIconData(long size, const void* data) = 0;
    virtual bool ClearIconData() = 0;
    virtual long GetIconSizeInBytes() const = 0;
    /// Null without an icon.
    virtual const unsigned char* GetIconData() const = 0;

protected:
    ~IEmbeddedIcons() = default;
};

} // namespace IMGEngine
