#pragma once

#include "app/projects/NameDialog.h"

class ProjectListController;

/// Gives the list's selected project another name.
class RenameController : public NameDialog {
public:
    explicit RenameController(ProjectListController& list);

private:
    void accept() override;
    void rename();

    ProjectListController& _list;
};
