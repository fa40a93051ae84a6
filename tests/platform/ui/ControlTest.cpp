#include "WindowFixture.h"

#include "base/Queue.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/HtmlView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Popover.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableCell.h"
#include "platform/ui/TextField.h"
#include "support/TemporaryContainer.h"

#include <QCoreApplication>
#include <QInputMethodEvent>

namespace {

using namespace UI;
using Controls = WindowFixture;

TEST_F(Controls, ButtonsSlidersAndSwitchesReportWhatTheUserDid)
{
    const auto button = page().add<Button>(QRectF(0, 0, 44, 44));
    connect(button.get(), &Button::pressed, this, noting("pressed"));
    connect(button.get(), &Button::tapped, this, noting("tapped"));
    connect(button.get(), &Button::released, this, noting("released"));
    driver.tap(*button);
    driver.drag(*button, {300, 20});
    button->setEnabled(false);
    driver.tap(*button);
    button->press();
    EXPECT_EQ(takeLog(), "pressed tapped released pressed released");

    const auto slider = page().add<Slider>(QRectF(100, 100, 220, 24));
    slider->setRange(10, 30);
    driver.drag({115, 112}, {215, 300});
    EXPECT_DOUBLE_EQ(slider->value(), 20);
    driver.tap({318, 112});
    EXPECT_EQ(slider->value(), 30);

    const auto toggle = page().add<Switch>(QPointF(100, 200));
    driver.tap(*toggle);
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(Controls, ATextFieldEditsUntilItResigns)
{
    const auto field = std::make_shared<TextField>(QRectF(100, 100, 200, 30));
    field->setShowsClearButton(true);
    field->setRotation(0.3);
    field->setChangeFilter([](const QString& proposed) { return proposed.size() <= 4; });
    connect(field.get(), &TextField::textChanged, this, [this](const QString& text) { note('<' + text + '>'); });
    connect(field.get(), &TextField::returnPressed, field.get(), &TextField::resignFirstResponder);
    connect(field.get(), &TextField::editingEnded, this, noting("ended"));
    field->setText("Ki");
    field->becomeFirstResponder();
    page().addSubview(field);

    driver.tap({600, 600});
    driver.type("vé!");
    driver.tap({*field, {186, 15}});
    QInputMethodEvent composed;
    composed.setCommitString("映画");
    QCoreApplication::sendEvent(&window, &composed);
    driver.key(Qt::Key_Return);
    driver.type("x");
    EXPECT_EQ(takeLog(), "<Kiv> <Kivé> <> <映画> ended");

    driver.tap(*field);
    driver.type("x");
    field->removeFromSuperview();
    EXPECT_EQ(takeLog(), "<映画x>");
    EXPECT_EQ(Responder::firstResponder(), nullptr);
}

TEST_F(Controls, PicturesFromAnotherThreadShowUnderTranslucentViews)
{
    const auto view = page().add<PictureView>(QRectF(0, 0, 160, 160));
    page().add(view->frame())->setBackgroundColor(QColor(0, 0, 0, 128));
    Base::SerialQueue("player").Sync([sink = view->sink()] {
        for (const Qt::GlobalColor color : {Qt::red, Qt::white}) {
            QImage picture(16, 9, QImage::Format_RGB32);
            picture.fill(color);
            sink(picture);
        }
    });

    EXPECT_NEAR(driver.screenshot().pixelColor(80, 80).green(), 127, 1);
    EXPECT_EQ(driver.screenshot().pixelColor(80, 10), Qt::black);
}

TEST(Fonts, NamesFindTheirFaces)
{
    const QFontInfo condensed(font("HelveticaNeue-CondensedBold", 16));
    EXPECT_EQ(condensed.family(), "Roboto Condensed");
    EXPECT_TRUE(condensed.bold());

    ASSERT_TRUE(fontNamesForFamily("Liberation Serif").contains("Liberation Serif Bold Italic"));
    const QFontInfo serif(font("Liberation Serif Bold Italic", 25));
    EXPECT_TRUE(serif.family() == "Liberation Serif" && serif.bold() && serif.italic());

    const QSizeF line = textSize("one two three", systemFont(20));
    EXPECT_GT(textSize("one two three", systemFont(20), line.width() / 2).height(), 1.5 * line.height());
}

/// Every control in each of its states, with art from a bundle of its own.
class Gallery : public WindowFixture {
protected:
    Gallery()
    {
        addArt("plate", R"(<rect width="24" height="24" rx="6" fill="#555"/>
                           <rect x="1" y="1" width="22" height="22" rx="5" fill="#2f2f2f"/>)");
        addArt("icon", R"(<path d="M7 4v16l13-8z" fill="none" stroke="#ccc" stroke-width="2"/>)");
        _container.emplace(_bundle.Path());
        _plate = Image::named("plate.png").resizable(Insets::all(10));
        page().setBackgroundColor(Theme::gray(28));
    }

    void addArt(const std::string& name, const std::string& shapes)
    {
        _bundle.Write("images/" + name + ".svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24">)" + shapes + "</svg>");
    }

    void addControls(Control::State state, double y)
    {
        const auto titled = page().add<Button>(QRectF(20, y, 130, 36));
        titled->setBackgroundImage(_plate);
        titled->setTitle("Export");
        titled->setTitleColor(Theme::kAccent, Control::Selected);
        const auto glowing = page().add<Button>(QRectF(160, y - 4, 44, 44));
        glowing->setImage(Image::named("icon"));
        glowing->setGlowsWhenPressed(true);
        const auto slider = page().add<Slider>(QRectF(220, y + 6, 140, 24));
        slider->setValue(0.3 * int(state));
        const auto toggle = page().add<Switch>(QPointF(380, y + 4));
        toggle->setOn(state >= Control::Selected);
        page().add<ProgressView>(QRectF(450, y + 12, 100, 12))->setProgress(int(state) / 3.0);

        for (Control* control : std::array<Control*, 4>{titled.get(), glowing.get(), slider.get(), toggle.get()}) {
            control->setHighlighted(state == Control::Highlighted);
            control->setSelected(state == Control::Selected);
            control->setEnabled(state != Control::Disabled);
        }

        const auto cell = page().add<TableCell>();
        cell->setFrame({600, y - 7, 300, 50});
        cell->setImage(Image::named("icon"));
        cell->textLabel().setText("Holidays");
        cell->detailLabel().setText(state == Control::Disabled ? "" : "12 items");
        cell->setShowsDisclosure(true);
        cell->setHighlighted(state == Control::Selected);
    }

    void addTexts()
    {
        const auto label = [this](double x, double height) {
            return page().add<Label>(QRectF(x, 230, 150, height), "A summer by the northern sea");
        };
        label(20, 24)->setShadow(Qt::black, {1, 1});
        label(190, 24)->setLineBreak(LineBreak::TruncateMiddle);
        label(360, 24)->setShrinksToFit(true);
        label(530, 44)->setLineBreak(LineBreak::Wrap);

        const auto field = page().add<TextField>(QRectF(20, 300, 220, 34));
        field->setBackgroundImage(_plate);
        field->setTextInsets({0, 10, 0, 25});
        field->setShowsClearButton(true);
        field->setText("My first film");
        field->becomeFirstResponder();
        const auto turned = page().add<TextField>(QRectF(270, 300, 160, 34));
        turned->setText("Title");
        turned->setBorder(Qt::white, 2);
        turned->setRotation(-0.2);

        const auto help = page().add<HtmlView>(QRectF(700, 230, 300, 140));
        help->loadFile(QString::fromStdString(
            _bundle.Write("help.html", "<h2>Help</h2><p>Drag a <a href='#a'>clip</a> to the storyboard.<p>1<p>2<p>3")));
        page().add<Spinner>(QRectF(470, 300, 34, 34))->startAnimating();
        const auto pattern = page().add<ImageView>(Image::named("icon"));
        pattern->setFrame({530, 294, 120, 48});
        pattern->setTiled(true);
    }

    Support::TemporaryFolder _bundle;
    std::optional<Support::TemporaryContainer> _container;
    Image _plate;
};

TEST_F(Gallery, ArtIsSharpAtEveryScale)
{
    for (const auto state : {Control::Normal, Control::Highlighted, Control::Selected, Control::Disabled})
        addControls(state, 20 + 50 * int(state));
    addTexts();
    const auto content = std::make_shared<ViewController>();
    content->view()->setFrame({0, 0, 200, 120});
    std::make_shared<Popover>(content)->present({100, 400, 44, 44}, page());
    Menu::show({{"Replace", {}}, {"Keep length", {}}, {"Composite", {}}}, {330, 620, 44, 44}, page());
    driver.settle();

    for (const int scale : {1, 2}) {
        driver.setScale(scale);
        driver.saveScreenshot(QString("controls-%1x").arg(scale));

        // The plate's one-point outline stays one point wide when stretched, with no blur on either side.
        const QImage picture = driver.screenshot();
        EXPECT_EQ(picture.pixelColor(20 * scale - 1, 38 * scale), Theme::gray(28));
        EXPECT_EQ(picture.pixelColor(21 * scale - 1, 38 * scale), Theme::gray(0x55));
        EXPECT_EQ(picture.pixelColor(21 * scale, 38 * scale), Theme::gray(0x2f));
    }
    EXPECT_TRUE(Image::named("missing.png").isNull());

    driver.setScale(1);
    Alert::show("Delete this project?", "Its clips stay in your library, but the edit cannot be brought back.",
                {"Cancel", "Delete"});
    driver.settle();
    driver.saveScreenshot("alert");
    driver.key(Qt::Key_Escape);
    Alert::showSheet("Choose a size", {"Low", "Medium", "High"}, "Cancel", {});
    driver.settle();
    driver.saveScreenshot("sheet");
}

TEST_F(Gallery, ANinePatchOfAnyWidthShowsItsMiddleAndItsEnd)
{
    const auto bar = page().add<ImageView>(_plate);
    for (const double x : {-1'234'567.0, -2'249'500.0}) {
        bar->setFrame({x, 0, 2'250'000, 40});
        const QImage picture = driver.screenshot();
        for (const int column : {0, 250, 480}) {
            EXPECT_EQ(picture.pixelColor(column, 0), Theme::gray(0x55));
            EXPECT_EQ(picture.pixelColor(column, 20), Theme::gray(0x2f));
        }
    }
    EXPECT_NEAR(driver.screenshot().pixelColor(499, 20).green(), 0x55, 2);
}

} // namespace
