#pragma once

#include <QImage>

namespace Content {

/// The scenery of drop zone 1 to 9, without its number.
QImage PaintScenery(int zone, QSize size);

} // namespace Content
