#pragma once

#include <QFont>
#include <QSizeF>
#include <QStringList>

namespace UI {

/// By a name from the alias table ("Arial-BoldMT"), a family, or a face as `fontNamesForFamily` gives it. An unknown
/// name gives the system font. The size is in points of the canvas.
QFont font(const QString& name, double size);
QFont systemFont(double size);
QFont boldSystemFont(double size);

/// Each installed family once, by the name that titles know it by too, in Qt's order.
QStringList fontFamilyNames();

/// Without the foundry that Qt may add to a family: "C059 [urw] Bold" is "C059 Bold".
QString ownFontName(const QString& name);

/// The family's own name for its regular face; for the others, with the style after it: "Roboto Bold Italic".
QStringList fontNamesForFamily(const QString& family);

/// Of one line, rounded up to whole points.
QSizeF textSize(const QString& text, const QFont& font);

/// Of the text wrapped at `width`.
QSizeF textSize(const QString& text, const QFont& font, double width);

} // namespace UI
