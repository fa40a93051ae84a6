#include "app/projects/NameDialog.h"

#include "app/globals/KivGlobals.h"
#include "app/globals/Panels.h"
#include "app/widgets/CenteringView.h"
#include "app/widgets/UITextFieldStyled.h"
#include "model/timeline/ITimelineManager.h"
#include "platform/ui/Alert.h"

NameDialog::NameDialog(QString title, QString name, float dimming)
    : _title(std::move(title))
    , _initialName(std::move(name))
    , _dimming(dimming)
{
}

void NameDialog::loadView()
{
    setView(std::make_shared<CenteringView>());
    view()->setBackgroundColor(QColor::fromRgbF(0, 0, 0, _dimming));

    constexpr double kMargin = 16;
    const auto frame = view()->add(QRectF(0, 0, globals().isPhone() ? 300 : 380, 170));
    addPanelBackground(*frame);
    addLabel(*frame, {0, 0, frame->width(), kPanelTitleBarHeight}, _title, 21, Qt::AlignHCenter);

    const QRectF field(kMargin, kPanelTitleBarHeight + kMargin, frame->width() - 2 * kMargin, 40);
    _nameField = frame->add<UITextFieldStyled>(field);
    _nameField->setObjectName("projectName");
    _nameField->setBackgroundImage(UI::Image::named("popoverTextFieldBackground.png").resizable(UI::Insets::all(10)));
    _nameField->setShowsClearButton(true);
    _nameField->setText(_initialName);
    connect(_nameField.get(), &UI::TextField::returnPressed, this, &NameDialog::accept);

    const QRectF left(kMargin, field.bottom() + kMargin, (field.width() - 10) / 2, 38);
    const auto cancelButton = addPopoverButton(*frame, left, localized("CANCEL"));
    const auto okButton = addPopoverButton(*frame, left.translated(left.width() + 10, 0), localized("OK"));
    connect(cancelButton.get(), &UI::Button::tapped, this, &NameDialog::cancel);
    connect(okButton.get(), &UI::Button::tapped, this, &NameDialog::accept);
}

void NameDialog::viewDidAppear()
{
    _nameField->becomeFirstResponder();
    _nameField->selectAll();
}

void NameDialog::close()
{
    view()->removeFromSuperview();
}

std::string NameDialog::name() const
{
    return _nameField->text().toStdString();
}

bool NameDialog::checkName()
{
    if (TimelineModel::IsValidProjectName(name()))
        return true;
    refuse(localized("BAD NAME"), localized("BAD NAME DESCRIPTION"), localized("OK"));
    return false;
}

void NameDialog::refuse(const QString& title, const QString& message, const QString& button)
{
    _nameField->resignFirstResponder();
    UI::Alert::show(title, message, {button}, {this, [this](int) { _nameField->becomeFirstResponder(); }});
}
