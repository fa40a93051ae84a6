#include "app/attributes/Colors.h"
#include "platform/text/Typesetter.h"
#include "platform/ui/Fonts.h"

#include <QRawFont>
#include <QtMath>

#include <gtest/gtest.h>
#include <set>

TEST(Colors, SurviveTheWayThroughHueSaturationAndValue)
{
    const struct {
        RGBColor color;
        float hue;
    } cases[] = {
        {{1, 0, 0}, 0},     {{1, 0.5, 0}, 30},  {{0.25, 0.5, 0}, 90},   {{0, 1, 0}, 120}, {{0.5, 0.75, 1}, 210},
        {{0.5, 0, 1}, 270}, {{1, 0, 0.5}, 330}, {{0.5, 0.5, 0.5}, 300}, {{0, 0, 0}, -1},
    };
    for (const auto& [color, hue] : cases) {
        const HSVColor hsv = hsvFromRGB(color);
        EXPECT_FLOAT_EQ(hsv.hue, hue);
        const RGBColor back = colorFromHSV(qDegreesToRadians(hsv.hue), hsv.saturation, hsv.value);
        EXPECT_NEAR(back.red, color.red, 1e-5) << hue;
        EXPECT_NEAR(back.green, color.green, 1e-5) << hue;
        EXPECT_NEAR(back.blue, color.blue, 1e-5) << hue;
    }
}

TEST(FontNames, OfTheChooserGiveTitlesTheSameFamilyAndAFaceOfTheirOwn)
{
    for (const QString family : {"Liberation Sans", "Roboto", "Roboto Condensed"}) {
        const QStringList names = UI::fontNamesForFamily(family);
        ASSERT_GE(names.size(), 4);

        std::set<std::string> faces;
        for (const QString& name : names) {
            const Platform::TextSpan span{L"a", {name.toStdString()}};
            const std::string face = Platform::Typeset({&span, 1}).at(0).glyphs.at(0).face->Name();
            EXPECT_TRUE(face.starts_with(family.toStdString())) << name.toStdString() << " gives " << face;
            EXPECT_TRUE(faces.insert(face).second) << name.toStdString() << " gives " << face;
        }
    }
}

namespace {

/// A letter that the face has, from its own Qt font.
std::optional<char32_t> letterOf(const QRawFont& face)
{
    for (const char32_t letter : {U'a', U'A', U'1'}) {
        if (face.supportsCharacter(letter))
            return letter;
    }
    for (char32_t letter = 0x21; letter < 0x30000; ++letter) {
        if (face.supportsCharacter(letter))
            return letter;
    }
    return std::nullopt;
}

} // namespace

// The chooser shows each face in Qt, the preview and the film draw it with the rasteriser: the two must agree.
TEST(FontNames, OfEveryListedFamilyDrawTheFamilyWithTheRasteriserAsInTheChooser)
{
    constexpr double kPixels = 100;
    const QStringList families = UI::fontFamilyNames();
    ASSERT_GT(families.size(), 3);
    std::set<QString> faces;
    for (const QString& family : families) {
        EXPECT_FALSE(family.contains('[')) << family.toStdString();
        for (const QString& name : UI::fontNamesForFamily(family)) {
            EXPECT_TRUE(faces.insert(name).second) << name.toStdString() << " is listed twice";
            const QRawFont listed = QRawFont::fromFont(UI::font(name, kPixels));
            const std::optional<char32_t> letter = letterOf(listed);
            ASSERT_TRUE(letter) << name.toStdString();

            const Platform::TextSpan span{std::wstring(1, wchar_t(*letter)), {name.toStdString(), kPixels}};
            const Platform::PlacedGlyph glyph = Platform::Typeset({&span, 1}).at(0).glyphs.at(0);
            const std::string face = glyph.face->Name();
            const std::string wanted = family.toStdString();
            EXPECT_TRUE(!glyph.isFallback && face.starts_with(wanted)
                        && (face.size() == wanted.size() || face[wanted.size()] == ' ' || face[wanted.size()] == ','))
                << name.toStdString() << " is drawn in " << face;

            const QList<quint32> indexes = listed.glyphIndexesForString(QString::fromUcs4(&*letter, 1));
            EXPECT_NEAR(glyph.advance, listed.advancesForGlyphIndexes(indexes).value(0).x(), 0.01 * kPixels)
                << name.toStdString() << " is drawn in " << face << ", not in the face that the chooser shows";
        }
    }
}
