#pragma once

#include "platform/ui/ViewController.h"

namespace UI {
class HtmlView;
}

/// Shows the help document over the whole window, until it closes itself.
class HelpViewController : public UI::ViewController {
public:
    /// A file URL; an empty one gives an empty page.
    explicit HelpViewController(std::string helpURL);

    void viewWillAppear() override;
    void reload();

protected:
    void loadView() override;

private:
    void donePressed();

    std::string _helpURL;
    std::shared_ptr<UI::HtmlView> _webView;
};
