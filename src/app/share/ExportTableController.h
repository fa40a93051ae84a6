#pragma once

#include "app/share/ExportController.h"
#include "platform/ui/TableViewController.h"

/// The share page's list of destinations.
class ExportTableController : public UI::TableViewController {
public:
    /// Starts what the user has picked.
    class Parent {
    public:
        virtual void exportWithPresetName(const std::string& presetName, ExportType exportType) = 0;
        virtual void exportToPublisher(const std::string& providerName, UI::IndexPath row) = 0;
        virtual void exportToZentavo() = 0;

    protected:
        ~Parent() = default;
    };

    explicit ExportTableController(Parent& parent);

    void setActivityForPath(UI::IndexPath path, bool active);

    void viewWillAppear() override;
    int numberOfRows(int) override { return int(_shareList.size()); }
    std::shared_ptr<UI::TableCell> cellForRow(UI::IndexPath path) override;
    void didSelectRow(UI::IndexPath path) override;

protected:
    void viewDidLoad() override;

private:
    struct Destination {
        QString title;
        QString iconName;
        ExportType exportType;
        bool isActive = false;
    };

    void createTableLists();
    void askForResolution(ExportType exportType);

    Parent& _parent;
    std::vector<Destination> _shareList;
};
