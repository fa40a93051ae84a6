#pragma once

#include "app/projects/NameDialog.h"
#include "base/Timer.h"

/// Asks for a name, creates a project of that name and opens it in the editor.
class NewProjectController : public NameDialog {
public:
    NewProjectController();

private:
    void viewDidLoad() override;
    void accept() override;
    void cancel() override;
    void performNewProject(const std::string& projectName);

    bool _createPressed = false;
    Base::Timer _creation;
};
