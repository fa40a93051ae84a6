#pragma once

#include "platform/ui/ViewController.h"

namespace UI {
class TextField;
}

/// Asks for a project's name over the dimmed page. It lives until it closes itself.
class NameDialog : public UI::ViewController {
protected:
    NameDialog(QString title, QString name, float dimming);

    void loadView() override;
    void viewDidAppear() override;

    /// By the OK button or by Return.
    virtual void accept() = 0;
    virtual void cancel() { close(); }
    void close();

    UI::TextField& nameField() const { return *_nameField; }
    std::string name() const;
    /// Whether the name can be a file's. If not, tells the user.
    bool checkName();
    /// Tells the user why the name will not do, and then lets the typing go on.
    void refuse(const QString& title, const QString& message, const QString& button);

private:
    QString _title;
    QString _initialName;
    float _dimming;
    std::shared_ptr<UI::TextField> _nameField;
};
