#include "img/adapter/IMGMouseFeedback.h"

using namespace IMGEngine;

namespace IMGAdapter {

FeedbackResult IMGMouseFeedback::MouseFeedback(double x, double y)
{
    return _graph->Ask(frNone, [&](GraphFactory& factory) {
        std::vector<long>& hits = _graph->Hits();
        hits.clear();

        factory.CalculateBounds();
        for (long row = 0; row < factory.GetBoundsCount(); ++row) {
            const long objectID = factory.GetBoundsObjectID(row);
            const ObjectPtr object = factory.GetObjectByID(objectID);
            if (object && !object->Parms()[Object::Locked].GetCalcValue().AsBool()
                && factory.IsPointInBounds(static_cast<float>(x), static_cast<float>(y), factory.GetBounds(objectID)))
                hits.push_back(objectID);
        }
        return hits.empty() ? frNone : hits.size() == 1 ? frObject : frMultiple;
    });
}

long IMGMouseFeedback::GetCount()
{
    return _graph->Ask(0L, [&](GraphFactory&) { return std::ssize(_graph->Hits()); });
}

long IMGMouseFeedback::GetObject(long index)
{
    return _graph->Ask(kNoID, [&](GraphFactory&) {
        const std::vector<long>& hits = _graph->Hits();
        return index >= 0 && index < std::ssize(hits) ? hits[static_cast<size_t>(index)] : kNoID;
    });
}

} // namespace IMGAdapter
