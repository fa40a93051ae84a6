#pragma once

#include "nemo/device/IRender.h"

#include <vector>

namespace NemoRender {

/// The resources of one draw. Whatever is selected or targeted through it is deselected when the scope ends.
class Selection {
public:
    explicit Selection(IRender& render)
        : _render(render)
    {
    }
    ~Selection();

    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    void Select(const std::shared_ptr<IResourceGPU>& resource, int unit = 0);
    void Target(const TexturePtr& texture);

private:
    struct Entry {
        std::shared_ptr<IResourceGPU> resource;
        int unit;
    };

    IRender& _render;
    std::vector<Entry> _entries;
};

} // namespace NemoRender
