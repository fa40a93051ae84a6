#pragma once

#include "img/adapter/IIMGTitlerFunctions.h"
#include "img/adapter/SceneGraph.h"

namespace IMGAdapter {

/// Edits all text layers of a graph at once.
class IMGTitlerFunctions final : public SceneGraphView<IIMGTitlerFunctions> {
public:
    using SceneGraphView::SceneGraphView;

    void ReplaceStringInTitle(const std::string& oldText, const std::string& newText) override;
};

} // namespace IMGAdapter
