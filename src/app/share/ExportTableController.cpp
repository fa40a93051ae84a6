#include "app/share/ExportTableController.h"

#include "app/globals/Alerts.h"
#include "app/globals/KivGlobals.h"
#include "app/globals/Texts.h"
#include "base/Text.h"
#include "ovalink/OLProviderList.h"
#include "ovalink/OLReachability.h"
#include "ovalink/OLSettings.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/TableCell.h"
#include "render/composition/CompositionServices.h"

namespace {

/// Low, medium and high quality.
constexpr std::array kPresets{kExportPreset640x480, kExportPreset960x540, kExportPreset1280x720};

QString iconOfProvider(const std::string& name)
{
    if (Base::EqualsIgnoringCase(name, "YouTube"))
        return "exportPageYoutubeIcon.png";
    return Base::EqualsIgnoringCase(name, "Facebook") ? "exportPageFacebookIcon.png" : "exportPageFileIcon.png";
}

/// Why that kind of destination cannot be used now; empty when it can.
QString obstacleTo(ExportType exportType)
{
    if (exportType != ExportType::Mail && exportType != ExportType::Upload)
        return {};

    // The network is judged by the way to the upload service, so without one there is nothing to go by.
    const bool hasService = !OLSettings().serverUrl().empty();
    if (!hasService && exportType == ExportType::Upload)
        return localized("NO_UPLOAD_SERVICE");
    if (hasService && OLReachability::networkStatus() == OLReachability::notReachable)
        return localized("NO_INTERNET_CONNECTION_FOR_EXPORT");
    if (exportType == ExportType::Mail && !Platform::MailComposer::Current().CanSendMail())
        return localized("EMAILNOTSETUP");
    return {};
}

} // namespace

ExportTableController::ExportTableController(Parent& parent)
    : _parent(parent)
{
}

void ExportTableController::viewDidLoad()
{
    tableView().setSeparatorColor(Qt::transparent);
    tableView().setRowHeight(globals().isPhone() ? 50 : 80);
    tableView().setShowsScrollIndicators(false);
    tableView().setScrollEnabled(false);
}

void ExportTableController::viewWillAppear()
{
    TableViewController::viewWillAppear();
    createTableLists();
    tableView().reloadData();
}

void ExportTableController::createTableLists()
{
    _shareList = {
        {localized("CAMERAROLL"), "exportPageFileIcon.png", ExportType::CameraRoll},
        {localized("EMAIL"), "exportPageEmailIcon.png", ExportType::Mail},
    };
    if (const auto providers = globals().publishingProviderList()) {
        for (const auto& provider : providers->providerEnumerator())
            _shareList.push_back(
                {QString::fromStdString(provider->name), iconOfProvider(provider->name), ExportType::Upload});
    }
    _shareList.push_back({localized("ZENTAVO"), "exportPageZentavoIcon.png", ExportType::DesktopProject});
}

std::shared_ptr<UI::TableCell> ExportTableController::cellForRow(UI::IndexPath path)
{
    const Destination& destination = _shareList[path.row];
    const bool isPhone = globals().isPhone();
    const QString place = path.row == 0 ? "Top" : path.row == numberOfRows(0) - 1 ? "Bottom" : "";

    const auto cell = std::make_shared<UI::TableCell>("Cell");
    cell->setBackgroundImage(UI::Image::named("exportPageRowBackground" + place).resizable(UI::Insets::all(10)));
    cell->setSelectedBackgroundImage(UI::Image::named("exportPageRowHighlight" + place).resizable(UI::Insets::all(10)));

    const auto icon = cell->contentView().add<UI::ImageView>(UI::Image::named(destination.iconName));
    icon->setFrame(isPhone ? QRectF(10, 5, 110, 50) : QRectF(10, 5, 111, 68));
    icon->setContentMode(UI::ContentMode::Center);

    const auto title = cell->contentView().add<UI::Label>(QRectF(135, 10, 160, isPhone ? 40 : 60), destination.title);
    title->setFont(UI::font("Arial-BoldMT", 19));
    title->setTextColor(QColor::fromRgbF(0.09f, 0.09f, 0.09f));
    title->setShrinksToFit(true);

    if (destination.isActive) {
        const auto indicator = std::make_shared<UI::Spinner>(QRectF(0, 0, 20, 20), UI::Theme::kControl);
        indicator->startAnimating();
        cell->setAccessoryView(indicator);
    }
    return cell;
}

void ExportTableController::setActivityForPath(UI::IndexPath path, bool active)
{
    if (path.row < numberOfRows(0)) {
        _shareList[path.row].isActive = active;
        tableView().reloadRow(path);
    }
}

void ExportTableController::didSelectRow(UI::IndexPath path)
{
    const Destination destination = _shareList[path.row];
    globals().trackWithPage("Export ", "to " + destination.title.toStdString());
    tableView().clearSelection();

    if (const QString obstacle = obstacleTo(destination.exportType); !obstacle.isEmpty())
        showNotice(localized("CANTSHARE"), obstacle);
    else if (destination.exportType == ExportType::Upload)
        _parent.exportToPublisher(destination.title.toStdString(), path);
    else if (destination.exportType == ExportType::DesktopProject)
        _parent.exportToZentavo();
    else
        askForResolution(destination.exportType);
}

void ExportTableController::askForResolution(ExportType exportType)
{
    const auto answer = [this, exportType](size_t index) {
        if (index < kPresets.size())
            _parent.exportWithPresetName(kPresets[index], exportType);
    };
    UI::Alert::showSheet(localized("SELECTRES"), {localized("LOW"), localized("MEDIUM"), localized("HIGH")},
                         localized("CANCEL"), {this, answer});
}
