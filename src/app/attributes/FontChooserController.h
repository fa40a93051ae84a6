#pragma once

#include "platform/ui/TableViewController.h"

class FontChooserController;

class FontChooserControllerDelegate {
public:
    /// `fontName` names one face, not its family.
    virtual void didSelectFont(FontChooserController& chooser, const QString& fontName) = 0;

protected:
    ~FontChooserControllerDelegate() = default;
};

/// Lists the installed faces by family, each in its own letters. The only way out is to choose one.
class FontChooserController : public UI::TableViewController {
public:
    /// The list opens with `currentFont` in sight, when it lists that.
    FontChooserController(FontChooserControllerDelegate& delegate, const QString& currentFont);

    int numberOfSections() override;
    QString titleForHeader(int section) override;
    int numberOfRows(int section) override;
    std::shared_ptr<UI::TableCell> cellForRow(UI::IndexPath path) override;
    void didSelectRow(UI::IndexPath path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    QString fontNameAt(UI::IndexPath path) const;
    std::optional<UI::IndexPath> rowOf(const QString& fontName) const;

    FontChooserControllerDelegate& _delegate;
    const QStringList _families;
    const QString _currentFont;
};
