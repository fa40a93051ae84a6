#include "platform/ui/Fonts.h"

#include "base/FontAliases.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QSet>

#include <algorithm>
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

QFont faceNamed(const QString& taggedName)
{
    const QString name = ownFontName(taggedName);
    if (const auto alias = Base::FindFontAlias(name.toStdString()))
        return face(QString::fromUtf8(alias->family.data(), qsizetype(alias->family.size())), alias->bold,
                    alias->italic);

    // First a family and one of its styles, as the rasteriser reads the name. Qt also knows some faces by a second
    // family name, "Noto Looped Lao Bold", for which it may give another face.
    for (qsizetype end = name.lastIndexOf(' '); end > 0; end = name.lastIndexOf(' ', end - 1)) {
        if (QFontDatabase::styles(name.left(end)).contains(name.mid(end + 1)))
            return QFontDatabase::font(name.left(end), name.mid(end + 1), 12);
    }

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

QString ownFontName(const QString& name)
{
    return QString::fromStdString(Base::WithoutFoundry(name.toStdString()));
}

QStringList fontFamilyNames()
{
    // Qt lists three generic names beside the installed families.
    static const QStringList generic{"Monospace", "Sans Serif", "Serif"};

    QStringList families;
    QSet<QString> listedFaces;
    for (const QString& tagged : QFontDatabase::families()) {
        const QString family = ownFontName(tagged);
        if (generic.contains(family) || !QFontDatabase::isSmoothlyScalable(family))
            continue;

        // Qt also lists a family once for each foundry, and the faces that have a second family name, such as
        // "Roboto Black", under that name too.
        const QStringList faces = fontNamesForFamily(family);
        const auto isListed = [&](const QString& face) { return listedFaces.contains(face); };
        if (families.contains(family) || (!faces.isEmpty() && std::ranges::all_of(faces, isListed)))
            continue;
        families << family;
        listedFaces.unite(QSet<QString>(faces.begin(), faces.end()));
    }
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
