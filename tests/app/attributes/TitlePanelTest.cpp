#include "PanelTest.h"
#include "app/attributes/LiveTitle.h"
#include "img/adapter/IMGLock.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/TableView.h"
#include "support/img/SceneMaker.h"

using namespace TimelineModel;
using Support::Studio;
using testing::HasSubstr;

namespace {

class TitlePanel : public PanelTest {
protected:
    using PanelTest::PanelTest;

    /// In red letters.
    Studio::Clip appendTitle(const std::string& text, const std::string& fontName = "Arial")
    {
        const IMGAdapter::IMGLock lock;
        Support::SceneMaker scene;
        scene.AddDropZone("Plane");
        const auto font = scene.AddFont(60);
        scene.Set(font, {{"FontFamily", fontName}});
        scene.AddText(text, font,
                      scene.AddLook({{{"FillColorRed", 1.0}, {"FillColorGreen", 0.0}, {"FillColorBlue", 0.0}}}));
        const std::string title = text + " in " + fontName;
        return Studio::Append(project, studio().AddTemplate(LibraryModel::atTitle, title, scene.ToText(), 1));
    }

    void layOverVideo(const Studio::Clip& title)
    {
        title->GetMedia(1)->SetAsset(studio().AddVideo("clip.mov", 5));
        title->GetMedia(1)->UpdateArchive();
    }

    /// Of the preview's pixels.
    int countOf(QColor color)
    {
        const QImage picture = driver().screenshot().copy(app.editor().compFrame().toRect());
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                count += std::abs(qRed(pixel) - color.red()) + std::abs(qGreen(pixel) - color.green())
                             + std::abs(qBlue(pixel) - color.blue())
                         < 30;
            }
        }
        return count;
    }

    /// Answers the new count of red pixels, once it is well above `before`.
    int waitForMoreInk(int before)
    {
        int count = 0;
        EXPECT_TRUE(driver().waitUntil([&] { return (count = countOf(Qt::red)) > before * 1.15; }, 30));
        return count;
    }

    /// The count of red pixels, once two pictures in a row agree on it.
    /// The preview's red pixels once they stop changing: the same in several looks in a row, since a slow build can
    /// show a picture that is not yet the last for the time between two looks.
    int steadyInk()
    {
        constexpr int kLooksAlike = 4;
        int count = 0;
        int alike = 0;
        EXPECT_TRUE(driver().waitUntil(
            [&] {
                const int before = std::exchange(count, countOf(Qt::red));
                alike = count > 0 && count == before ? alike + 1 : 0;
                return alike >= kLooksAlike;
            },
            30));
        return count;
    }

    void typeAtEnd(const QString& text)
    {
        tap("titleTextField");
        driver().key(Qt::Key_End);
        driver().type(text);
    }

    void chooseFont(const QString& family, const QString& name)
    {
        tap("fontButton");
        const UI::IndexPath row{int(UI::fontFamilyNames().indexOf(family)),
                                int(UI::fontNamesForFamily(family).indexOf(name))};
        auto& table = driver().view<UI::TableView>("fontChooser");
        table.scrollToRow(row, UI::TableView::ScrollPosition::Middle);
        driver().settle();
        driver().saveScreenshot("attributes-fonts");
        driver().tap({table, table.rectForRow(row).center()});
        driver().settle();
    }
};

class TitlePanelOnPhone : public TitlePanel {
protected:
    TitlePanelOnPhone()
        : TitlePanel(UI::Window::Device::Phone)
    {
    }
};

} // namespace

TEST_F(TitlePanel, FontSizeAndColorChangeThePictureAndTheStoredScene)
{
    const auto clip = appendTitle("Hi");
    const std::string before = clip->GetIMGXML();
    openPanel(clip);
    EXPECT_EQ(panelHeight(), 362);
    EXPECT_EQ(textOf("titleTextField"), "Hi");
    int ink = waitForMoreInk(0);

    chooseFont("Roboto", "Roboto Black");
    EXPECT_THAT(clip->GetIMGXML(), HasSubstr("Roboto Black"));
    ink = waitForMoreInk(ink);

    QObject observer;
    int updates = 0;
    globals().addUpdateTimelineObserver(&observer, [&] { ++updates; });
    const std::string small = clip->GetIMGXML();
    slide("sizeSlider", 0.6);
    ink = waitForMoreInk(ink);
    EXPECT_EQ(updates, 1);
    EXPECT_NE(clip->GetIMGXML(), small);
    driver().saveScreenshot("attributes-title");

    tap("colorButton");
    const UI::View& wheel = driver().view("colorWheel");
    EXPECT_EQ(driver().view("colorPuck").center() - wheel.center(), QPointF(0, 80));
    driver().tap({wheel, {100 + 69, 100 - 40}});
    EXPECT_TRUE(driver().waitUntil([&] { return countOf(Qt::green) > ink / 2; }, 30));
    driver().saveScreenshot("attributes-color");
    tap("colorBackButton");

    tap("Done");
    EXPECT_EQ(storedClip()->GetIMGXML(), clip->GetIMGXML());
    openPanel(clip);
    EXPECT_GT(driver().view("colorButton").backgroundColor().green(), 250);
    driver().tap({1000, 700});
    driver().settle();

    tap("undoButton");
    EXPECT_EQ(storedClip()->GetIMGXML(), before);
}

TEST_F(TitlePanel, AStoredNameWithAFoundryShowsAndDrawsTheFamilyAndTheChooserOpensThere)
{
    const auto plain = appendTitle("Hi", "Roboto Black Italic");
    const auto tagged = appendTitle("Hi", "Roboto [GOOG] Black Italic");
    const auto missing = appendTitle("Hi", "No Such Family");
    openPanel(plain);
    const int ink = steadyInk();
    tap("Done");

    openPanel(tagged);
    EXPECT_NEAR(steadyInk(), ink, ink * 0.02);
    EXPECT_EQ(textOf("fontButton"), "Roboto Black Italic");
    tap("fontButton");
    auto& table = driver().view<UI::TableView>("fontChooser");
    const UI::IndexPath row{int(UI::fontFamilyNames().indexOf("Roboto")),
                            int(UI::fontNamesForFamily("Roboto").indexOf("Roboto Black Italic"))};
    EXPECT_THAT(table.visibleRows(), testing::Contains(row));
    EXPECT_GT(table.contentOffset().y(), 0);
    EXPECT_FALSE(table.selectedRow());
    driver().tap({table, table.rectForRow(row).center()});
    driver().settle();
    EXPECT_THAT(tagged->GetIMGXML(), HasSubstr(">Roboto Black Italic<"));
    tap("Done");

    // Drawn in the fallback face, as a scene from another machine may be.
    openPanel(missing);
    EXPECT_GT(steadyInk(), 0);
    EXPECT_EQ(textOf("fontButton"), "No Such Family");
}

TEST_F(TitlePanel, TypingShowsAtOnceOverARenderedTitleAndIsStoredByATapOutside)
{
    const auto other = appendTitle("Other");
    const auto clip = appendTitle("Hi");
    const std::string otherScene = other->GetIMGXML();
    Studio::Render(project, clip);
    openPanel(clip);
    const int ink = waitForMoreInk(0);

    typeAtEnd(" Zoë");
    waitForMoreInk(ink);
    EXPECT_TRUE(clip->IsRendered());

    driver().tap({1000, 700});
    driver().settle();
    EXPECT_FALSE(clip->IsRendered());
    EXPECT_EQ(other->GetIMGXML(), otherScene);
    EXPECT_EQ(Support::Describe(Studio::Reopen(project)), Support::Describe(project));
    openPanel(clip);
    EXPECT_EQ(textOf("titleTextField"), "Hi Zoë");
}

TEST_F(TitlePanel, AnEmptiedTitleTakesNewTextInItsOwnFontAndLook)
{
    const auto clip = appendTitle("Hi");
    openPanel(clip);
    const QString font = textOf("fontButton");
    typeAtEnd({});
    driver().key(Qt::Key_Backspace);
    driver().key(Qt::Key_Backspace);
    tap("Done");
    EXPECT_TRUE(driver().waitUntil([&] { return countOf(Qt::red) == 0; }, 30));

    openPanel(clip);
    typeAtEnd("Back");
    driver().key(Qt::Key_Return);
    waitForMoreInk(0);
    EXPECT_EQ(LiveTitle::find(clip)->fontName(), font);
}

TEST_F(TitlePanelOnPhone, DeleteLeavesTheVideoUnderATitleButNoPlaceholder)
{
    const auto overVideo = appendTitle("Over");
    layOverVideo(overVideo);
    const auto alone = appendTitle("Alone");

    openPanel(overVideo);
    EXPECT_LE(panelHeight(), 480);
    slide("volumeSlider", 0.25);
    tap("fitStretch");
    driver().saveScreenshot("attributes-title-phone");
    for (const auto& clip : {overVideo, alone}) {
        if (clip != overVideo)
            openPanel(clip);
        tap("attributesDelete");
        tap("Are You Sure?");
    }

    ASSERT_EQ(project->GetTrack(0)->GetClipCount(), 1);
    EXPECT_EQ(storedClip()->GetAssetType(), LibraryModel::atVideo);
    EXPECT_EQ(storedClip()->GetMedia(0)->GetFitMode(), fmStretchToFill);
    EXPECT_NEAR(storedClip()->GetMedia(0)->GetVolume(), 0.25, 0.01);
}
