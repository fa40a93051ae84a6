#include "WindowFixture.h"

#include "base/Queue.h"
#include "platform/ui/TableViewController.h"

namespace {

using namespace UI;
using Scrolling = WindowFixture;

class LongList : public TableViewController {
public:
    int numberOfSections() override { return 2; }
    int numberOfRows(int) override { return rows; }
    QString titleForHeader(int section) override { return QString("Section %1").arg(section); }
    void didSelectRow(IndexPath path) override { picked = path; }

    std::shared_ptr<TableCell> cellForRow(IndexPath path) override
    {
        auto cell = tableView().dequeueCell("Cell");
        if (!cell) {
            cell = std::make_shared<TableCell>("Cell");
            ++cellsMade;
        }
        cell->textLabel().setText(QString("%1.%2").arg(path.section).arg(path.row));
        return cell;
    }

    int rows = 50'000;
    int cellsMade = 0;
    std::optional<IndexPath> picked;
};

class Ruler : public View {
public:
    using View::View;
    void draw(QPainter&, const QRectF& dirty) override { painted |= dirty; }

    QRectF painted;
};

TEST_F(Scrolling, ALongTableMakesOnlyTheCellsThatShow)
{
    const auto list = std::make_shared<LongList>();
    page().addController(list);
    TableView& table = list->tableView();

    driver.wheel(table, -30);
    table.scrollToRow({1, 40'000}, TableView::ScrollPosition::Middle);
    driver.tap("1.40001");
    EXPECT_EQ(list->picked, (IndexPath{1, 40'001}));
    EXPECT_TRUE(table.cellForRow({1, 40'001})->isHighlighted());
    EXPECT_EQ(driver.view("Section 1").convertTo(QPointF(), nullptr).y(), 0);

    list->rows = 3;
    table.reloadData();
    EXPECT_EQ(driver.all<TableCell>().size(), 6u);
    EXPECT_EQ(table.contentOffset(), QPointF());
    EXPECT_LE(list->cellsMade, 19);
}

TEST_F(Scrolling, WideContentPaintsOnlyWhatShowsAndThenRests)
{
    const auto scroll = page().add<ScrollView>(QRectF(0, 0, 1000, 100));
    const auto ruler = scroll->add<Ruler>(QRectF(0, 0, 2'250'000, 100));
    ruler->setBackgroundColor(Qt::green);
    scroll->setContentSize(ruler->frame().size());
    scroll->setContentOffset({2'000'000, 0});

    const QImage picture = driver.screenshot();
    EXPECT_EQ(picture.pixelColor(999, 50), Qt::green);
    EXPECT_EQ(picture.pixelColor(1001, 50), Qt::black);
    EXPECT_NEAR(ruler->painted.left(), 2'000'000, 4);
    EXPECT_NEAR(ruler->painted.width(), 1000, 8);

    driver.settle();
    EXPECT_FALSE(Base::MainQueue().SecondsUntilNext());
}

TEST_F(Scrolling, FlingsStopAtTheInsetAndZoomKeepsTheMiddle)
{
    const auto scroll = page().add<ScrollView>(QRectF(0, 0, 1000, 100));
    scroll->setContentInset({0, 500, 0, 500});
    scroll->setContentSize({2000, 100});
    scroll->setZoomLimits(0.5, 3);
    connect(scroll.get(), &ScrollView::didScroll, this, noting("scroll"));
    connect(scroll.get(), &ScrollView::didEndDragging, this, [this](bool coasts) { note(coasts ? "fling" : "stop"); });
    connect(scroll.get(), &ScrollView::didEndDecelerating, this, noting("rest"));
    connect(scroll.get(), &ScrollView::didEndScrollingAnimation, this, noting("arrived"));

    driver.down({100, 50});
    driver.move({400, 50});
    driver.up();
    driver.advance(3);
    EXPECT_EQ(scroll->contentOffset(), QPointF(-500, 0));
    scroll->setContentOffset({100, 0}, true);
    driver.settle();
    EXPECT_EQ(takeLog(), "scroll fling scroll rest scroll arrived");

    driver.use(Support::Driver::Pointer::Finger);
    driver.pinch(*scroll, 4);
    EXPECT_EQ(scroll->zoomScale(), 3);
    EXPECT_EQ(scroll->contentSize(), QSizeF(6000, 100));
    EXPECT_NEAR(scroll->bounds().center().x(), 1800, 1e-6);

    scroll->setZoomScale(0.1, true);
    driver.settle();
    EXPECT_EQ(scroll->zoomScale(), 0.5);
    EXPECT_FALSE(scroll->isZooming());
}

} // namespace
