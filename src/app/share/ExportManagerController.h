#pragma once

#include "app/share/ExportTableController.h"
#include "app/share/SocialSession.h"

namespace UI {
class ImageView;
}

/// The share page. It offers the destinations, takes an upload through the provider's login and setup page, and
/// covers itself with the export popover for the run.
class ExportManagerController : public UI::ViewController,
                                private ExportTableController::Parent,
                                private UploadManagerDelegate {
public:
    void viewWillAppear() override;
    void viewDidAppear() override;
    bool shouldAutorotateTo(UI::Orientation orientation) const override;
    void willAnimateRotationTo(UI::Orientation orientation) override { changeOrientation(orientation); }

protected:
    void loadView() override;

private:
    // The page: ExportManagerController.cpp
    void addToolbar();
    void changeOrientation(UI::Orientation orientation);
    void returnToCaller();
    ExportController& coverWithExportPopover();
    void exportWithPresetName(const std::string& presetName, ExportType exportType) override;
    void exportToZentavo() override;

    // Setting up an upload: ExportManagerControllerPublishing.cpp
    void exportToPublisher(const std::string& providerName, UI::IndexPath row) override;
    bool needsSocialSession() const;
    SocialSession& socialSession();
    void didFinishLogin(SocialSession::LoginResult result);
    void didSetupUpload(UploadManager& manager, bool ok, const std::string& metadataUrl) override;
    bool isSetupAnswer(const QUrl& url) const;
    void setupPageDidLoad(bool succeeded);
    void setupPageDidAnswer(const QUrl& url);
    void didGetMetadata(UploadManager& manager, bool ok, const std::optional<OLError>& error) override;
    void startPublisherExport();
    void abandonSetup();
    void removePublisherView();
    void setRowActivity(bool active);

    std::shared_ptr<UI::ImageView> _backgroundViewLandscape;
    std::shared_ptr<UI::ImageView> _backgroundViewPortrait;
    std::shared_ptr<UI::Label> _titleLabel;
    std::shared_ptr<UI::Button> _helpButton;
    std::shared_ptr<UI::View> _tablePlaceholder;
    std::shared_ptr<UI::View> _webViewArea;

    std::shared_ptr<ExportTableController> _exportTableController;
    std::shared_ptr<ExportPublisherController> _exportPublisherController;
    std::shared_ptr<UploadManager> _uploadManager; ///< Of the provider that was chosen last.
    UI::IndexPath _exportTableIndexPath;           ///< That provider's row.
    bool _publisherSetupActive = false;
};
