#pragma once

#include "app/globals/Handles.h"
#include "platform/ui/TableCell.h"

/// One row of the project list: a frame of film with the project's icon, and its name, date and duration.
class ProjectCell : public UI::TableCell {
public:
    static constexpr const char* kReuseIdentifier = "Cell";

    explicit ProjectCell(double listWidth);

    /// Without a project only the name shows, which an empty row does not have either.
    void showProject(const std::string& name, const TimelineModel::ITimeline* project);

private:
    std::shared_ptr<UI::Label> addText(const QRectF& frame, const QFont& font, const QColor& color);
    void addTabletTexts(double filmWidth);
    void addPhoneTexts(double filmWidth, double listWidth);

    std::shared_ptr<UI::ImageView> _icon;
    std::shared_ptr<UI::Label> _name;
    std::shared_ptr<UI::Label> _date;
    std::shared_ptr<UI::Label> _duration;
};
