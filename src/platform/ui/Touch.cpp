#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

#include <QLineF>

namespace UI {

namespace {

constexpr double kFingerSlop = 10;
constexpr double kMouseSlop = 4;

} // namespace

QPointF Touch::locationIn(const View* view) const
{
    return view ? view->convertFrom(position, nullptr) : position;
}

QPointF Touch::previousLocationIn(const View* view) const
{
    return view ? view->convertFrom(previousPosition, nullptr) : previousPosition;
}

bool Touch::hasMoved() const
{
    return QLineF(startPosition, position).length() > (isMouse ? kMouseSlop : kFingerSlop);
}

} // namespace UI
