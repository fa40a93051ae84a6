#include "platform/ui/TableViewController.h"

#include "platform/ui/Screen.h"

namespace UI {

TableViewController::~TableViewController()
{
    if (isViewLoaded())
        tableView().setSource(nullptr);
}

void TableViewController::loadView()
{
    auto table = std::make_shared<TableView>(Screen::bounds());
    table->setSource(this);
    setView(std::move(table));
}

void TableViewController::viewWillAppear()
{
    tableView().clearSelection();
}

} // namespace UI
