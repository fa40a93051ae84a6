#pragma once

#include <QImage>

namespace Content {

/// The pictures of the nine drop zones, without their numbers.
std::vector<QImage> PaintSceneries(QSize size);

} // namespace Content
