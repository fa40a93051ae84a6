#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace UI {

/// A controller whose view is a table, and which is that table's source.
class TableViewController : public ViewController, public TableSource {
public:
    ~TableViewController() override;

    TableView& tableView() { return static_cast<TableView&>(*view()); }

    /// Clears the selection.
    void viewWillAppear() override;

protected:
    void loadView() override;
};

} // namespace UI
