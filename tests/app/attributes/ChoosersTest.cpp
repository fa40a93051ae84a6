#include "app/attributes/Colors.h"
#include "platform/text/Typesetter.h"
#include "platform/ui/Fonts.h"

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
