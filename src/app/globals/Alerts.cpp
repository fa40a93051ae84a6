#include "app/globals/Alerts.h"

#include "app/globals/Texts.h"
#include "platform/ui/Alert.h"

void showNotice(const QString& title, const QString& message, UI::Callback<int> dismissed)
{
    UI::Alert::show(title, message, {localized("OK")}, std::move(dismissed));
}

void showError(const QString& message)
{
    showNotice(localized("ERROR"), message);
}

void showLocationAlert(UI::Callback<int> dismissed)
{
    showNotice(localized("NOACCESS"), localized("ENABLELOCATION"), std::move(dismissed));
}
