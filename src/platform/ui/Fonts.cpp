#include "platform/ui/Fonts.h"

#include "base/FontAliases.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <cmath>

namespace UI {

namespace {

constexpr char kSystemFamily[] = "Roboto";

bool isRegularStyle(const QString& style)
{
    return style.isEmpty() || style == "Regular" || style == "Book" || style == "Normal";
}

/// Unhinted, so that text measures the same at every scale of the window.
QFont sized(QFont font, double size)
{
    font.setPixelSize(size >= 1 ? qRound(std::min(size, 1000.0)) : 1);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

QFont face(const QString& family, bool bold, bool italic)
{
    return {family, -1, bold ? QFont::Bold : QFont::Normal, italic};
}

QFont faceNamed(const QString& name)
{
    if (const auto alias = Base::FindFontAlias(name.toStdString()))
        return face(QString::fromUtf8(alias->family.data(), qsizetype(alias->family.size())), alias->bold,
                    alias->italic);

    // The longest run of leading words that is a family; the rest is its style.
    for (qsizetype end = name.size(); end > 0; end = name.lastIndexOf(' ', end - 1)) {
        if (QFontDatabase::hasFamily(name.left(end)))
            return end == name.size() ? QFont(name) : QFontDatabase::font(name.left(end), name.mid(end + 1), 12);
    }
    return QFont(kSystemFamily);
}

QSizeF roundedUp(QSizeF size)
{
    return {std::ceil(size.width()), std::ceil(size.height())};
}

} // namespace

QFont font(const QString& name, double size)
{
    return sized(faceNamed(name), size);
}

QFont systemFont(double size)
{
    return sized(face(kSystemFamily, false, false), size);
}

QFont boldSystemFont(double size)
{
    return sized(face(kSystemFamily, true, false), size);
}

QStringList fontFamilyNames()
{
    // Qt lists three generic names beside the installed families.
    static const QStringList generic{"Monospace", "Sans Serif", "Serif"};

    QStringList families = QFontDatabase::families();
    families.removeIf(
        [](const QString& family) { return generic.contains(family) || !QFontDatabase::isSmoothlyScalable(family); });
    return families;
}

QStringList fontNamesForFamily(const QString& family)
{
    QStringList names;
    for (const QString& style : QFontDatabase::styles(family))
        names << (isRegularStyle(style) ? family : family + ' ' + style);
    names.removeDuplicates();
    return names;
}

QSizeF textSize(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    return roundedUp({metrics.horizontalAdvance(text), metrics.height()});
}

QSizeF textSize(const QString& text, const QFont& font, double width)
{
    return roundedUp(QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 0), Qt::TextWordWrap, text).size());
}

} // namespace UI
