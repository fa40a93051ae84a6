#include "app/projects/ProjectCell.h"

#include "app/globals/KivGlobals.h"
#include "app/projects/ProjectDate.h"
#include "model/timeline/ITimeline.h"

using namespace TimelineModel;
using UI::Image;

namespace {

constexpr QColor kTextColor = UI::Theme::gray(191);
constexpr QColor kFaintTextColor = UI::Theme::gray(191, 191);
constexpr QColor kHighlightedNameColor{255, 178, 0};

QFont boldFont(double size)
{
    return UI::font("Arial-BoldMT", size);
}

} // namespace

ProjectCell::ProjectCell(double listWidth)
    : TableCell(kReuseIdentifier)
{
    const bool isPhone = globals().isPhone();
    _icon = contentView().add<UI::ImageView>();
    _icon->setFrame(isPhone ? QRectF(17, 2, 90, 76) : QRectF(43, 4, 130, 98));
    _icon->setContentMode(UI::ContentMode::AspectFill);

    const Image film = isPhone ? Image::named("projectPageFilmFrame1_iPod") : Image::named("projectPageFilmFrame1");
    contentView().add<UI::ImageView>(film);

    if (isPhone) {
        addPhoneTexts(film.size().width(), listWidth);
    } else {
        addTabletTexts(film.size().width());
        setSelectedBackgroundImage(Image::named("projectPageRowHighlight"));
    }
    _name->setHighlightedTextColor(kHighlightedNameColor);
    _date->setShrinksToFit(true);
    _duration->setShrinksToFit(true);
    _duration->setAlignment(Qt::AlignRight);
}

void ProjectCell::addTabletTexts(double filmWidth)
{
    _name = addText({filmWidth + 10, 22, 300, 35}, boldFont(23), kTextColor);
    _date = addText({filmWidth + 10, 54, 160, 30}, boldFont(15), kFaintTextColor);
    _duration = addText({filmWidth + 170, 54, 100, 30}, boldFont(15), kFaintTextColor);
}

void ProjectCell::addPhoneTexts(double filmWidth, double listWidth)
{
    const double x = filmWidth + 5;
    const double width = listWidth - filmWidth - 40;
    _name = addText({x, 4, width, 25}, boldFont(20), kTextColor);
    _date = addText({x, 28, width * 0.7, 20}, UI::systemFont(12), kTextColor);
    _duration = addText({_date->frame().right() + 6, 28, width * 0.3, 20}, UI::systemFont(12), Qt::white);
}

std::shared_ptr<UI::Label> ProjectCell::addText(const QRectF& frame, const QFont& font, const QColor& color)
{
    auto label = contentView().add<UI::Label>(frame);
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

void ProjectCell::showProject(const std::string& name, const ITimeline* project)
{
    const Time duration = project ? project->GetTimelineDuration() : Time{};
    _name->setText(QString::fromStdString(name));
    _date->setText(project ? displayProjectDate(project->GetProjectDate()) : QString());
    _duration->setText(duration.value > 0 ? QString::fromStdString(TimeUtilities::TimeToTimecode(duration, tcCompact))
                                          : QString());

    const Image icon = project ? Image::fromData(project->GetIconData()) : Image();
    _icon->setImage(icon.isNull() ? Image::named("projectPageEmptyThumbnail") : icon);
    _icon->setAlpha(icon.isNull() ? 1 : 0.8);
}
