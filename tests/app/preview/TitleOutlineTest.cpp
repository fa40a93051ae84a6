#include "app/preview/PlayerController.h"
#include "app/preview/TransformWidget.h"
#include "model/library/IAssetLibrary.h"
#include "support/app/Application.h"

#include <QPolygonF>
#include <gtest/gtest.h>

#include <algorithm>

using namespace LibraryModel;
using IMGEngine::Bounds;
using Support::Studio;

namespace {

/// The rectangle of the pixels of a screenshot, inside `area`, that are light in every channel: letters that are
/// nearly white, not the orange outline around them nor the grey of the player's own labels.
QRectF lightPixels(const QImage& shot, const QRect& area)
{
    constexpr int kLight = 200;
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            if (std::min({pixel.red(), pixel.green(), pixel.blue()}) > kLight)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

struct Shipped {
    const char* name;
    const char* title;
};

void PrintTo(const Shipped& shipped, std::ostream* stream)
{
    *stream << shipped.title;
}

/// A title with light letters alone in a project of its own, selected with the playhead in its middle.
class TitleOutlineTest : public testing::TestWithParam<Shipped> {
protected:
    void SetUp() override
    {
        const AssetHandle asset = GetAssetLibrary()->GetAssetForTitle(GetParam().title);
        ASSERT_TRUE(asset);
        const Studio::Clip title = Studio::Append(project, asset, 2400);
        app.openEditor(project);
        globals().setCurrentTime({1200}, nullptr);
        globals().setSelectedClipAndPost(title, 0, nullptr, nullptr, false);
        driver.settle();
        ASSERT_TRUE(driver.waitUntil([&] {
            return app.editor().getCompPlayerController()->playerState() == psReady
                   && driver.find("transformOverlay") != nullptr;
        }));
    }

    /// The outline that the preview draws, in the window.
    QRectF outline()
    {
        const auto& overlay = driver.view<TransformWidget>("transformOverlay");
        QPolygonF corners;
        for (const auto corner : {Bounds::TopLeft, Bounds::TopRight, Bounds::BottomRight, Bounds::BottomLeft}) {
            const auto [x, y] = overlay.objectBounds().points[corner];
            corners << overlay.convertTo(QPointF(x * overlay.width(), y * overlay.height()), nullptr);
        }
        return corners.boundingRect();
    }

    Support::Application app{{.catalogues = true}};
    Support::Driver& driver = app.driver();
    Studio::Project project = app.studio().NewProject();
};

TEST_P(TitleOutlineTest, LiesAroundTheLettersThatThePreviewDraws)
{
    const auto& picture = driver.view("playerParentView");
    const QRectF area = picture.convertTo(picture.bounds(), nullptr);
    // The first frame of the scene follows its load, while a spinner turns in the middle of the picture. A line of
    // text is much wider.
    QRectF letters;
    ASSERT_TRUE(driver.waitUntil([&] {
        letters = lightPixels(driver.screenshot(), area.toAlignedRect());
        return letters.width() > 0.15 * area.width();
    }));
    driver.saveScreenshot(QString("title-outline-") + GetParam().name);
    const QRectF outlined = outline();

    // The outline holds the whole line, from its ascent to its descent, with a small margin.
    const double slack = 0.03 * area.height();
    EXPECT_LE(outlined.top(), letters.top() + slack);
    EXPECT_GE(outlined.bottom(), letters.bottom() - slack);
    EXPECT_NEAR(outlined.center().y(), letters.center().y(), 2 * slack);
    EXPECT_NEAR(outlined.left(), letters.left(), 2 * slack);
    EXPECT_NEAR(outlined.right(), letters.right(), 2 * slack);
}

// The credits roll through the whole clip, and the other ending comes from far away.
constexpr Shipped kEndings[] = {{"Credits", "01M - Credits"}, {"TheEnd", "02M - The End"}};
INSTANTIATE_TEST_SUITE_P(Endings, TitleOutlineTest, testing::ValuesIn(kEndings),
                         [](const auto& shipped) { return std::string(shipped.param.name); });

} // namespace
