#include "platform/ui/RawTouchQueue.h"

#include "platform/ui/ReleasePool.h"
#include "platform/ui/View.h"

namespace UI {

void RawTouchQueue::began(std::shared_ptr<View> view, const Touch& touch, int sequence)
{
    _entries.push_back({std::move(view), touch, sequence});
    deliverFirst();
}

void RawTouchQueue::moved(const Touch& touch)
{
    Entry* entry = entryFor(touch);
    if (!entry || entry->touch.position == touch.position)
        return;
    entry->touch = touch;
    if (entry->isDelivered)
        entry->view->touchesMoved(touch);
}

void RawTouchQueue::lifted(const Touch& touch)
{
    if (Entry* entry = entryFor(touch))
        entry->isLifted = true;
}

void RawTouchQueue::releaseBefore(int sequence)
{
    for (deliverFirst(); !_entries.empty(); deliverFirst()) {
        if (!_entries.front().isLifted || _entries.front().sequence >= sequence)
            return;
        const Entry entry = takeFirst();
        entry.view->touchesEnded(entry.touch);
    }
}

void RawTouchQueue::cancelThrough(int sequence)
{
    while (!_entries.empty() && _entries.front().sequence <= sequence) {
        const Entry entry = takeFirst();
        if (entry.isDelivered)
            entry.view->touchesCancelled(entry.touch);
    }
}

RawTouchQueue::Entry* RawTouchQueue::entryFor(const Touch& touch)
{
    const bool isOurs = !_entries.empty() && !_entries.back().isLifted && _entries.back().touch.id == touch.id;
    return isOurs ? &_entries.back() : nullptr;
}

RawTouchQueue::Entry RawTouchQueue::takeFirst()
{
    Entry entry = std::move(_entries.front());
    _entries.pop_front();
    releaseLater(entry.view);
    return entry;
}

/// A touch that has had to wait begins where it came down, and catches up in one move.
void RawTouchQueue::deliverFirst()
{
    if (_entries.empty() || std::exchange(_entries.front().isDelivered, true))
        return;

    const std::shared_ptr<View> view = _entries.front().view;
    Touch now = _entries.front().touch;
    now.previousPosition = now.startPosition;
    Touch start = now;
    start.position = start.startPosition;

    view->touchesBegan(start);
    if (now.position != start.position && !_entries.empty())
        view->touchesMoved(now);
}

} // namespace UI
