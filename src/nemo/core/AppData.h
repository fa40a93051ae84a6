#pragma once

#include <cstddef>
#include <vector>

namespace Nemo {

/// Numbered slots in which a caller hangs its own pointers on an engine object. The engine never looks at them.
class AppData {
public:
    void SetAppData(void* data, size_t index)
    {
        if (index >= _appData.size())
            _appData.resize(index + 1);
        _appData[index] = data;
    }

    /// Null for a slot that was never set.
    void* GetAppData(size_t index) const { return index < _appData.size() ? _appData[index] : nullptr; }

protected:
    ~AppData() = default;

private:
    std::vector<void*> _appData;
};

} // namespace Nemo
