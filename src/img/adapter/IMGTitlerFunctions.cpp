#include "img/adapter/IMGTitlerFunctions.h"

#include "base/Text.h"
#include "img/engine/ITextLayer.h"

using namespace IMGEngine;

namespace IMGAdapter {

void IMGTitlerFunctions::ReplaceStringInTitle(const std::string& oldText, const std::string& newText)
{
    if (oldText == newText)
        return;

    _graph->Do([&](GraphFactory& factory) {
        for (const ObjectPtr& layer : factory.GetObjects("TextLayer")) {
            ITextLayer& text = *layer->FindInterface<ITextLayer>();
            if (Base::EqualsIgnoringCase(text.GetText(), oldText))
                text.ReplaceText(newText);
        }
    });
}

} // namespace IMGAdapter
