#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Callback.h"

#include <QStringList>

/// The strip above an album: the title of the level on show, and a back button that names the level above.
/// It only shows and reports; its owner navigates.
class BreadcrumbsView : public UI::View {
public:
    /// `goBack` is told how many steps.
    explicit BreadcrumbsView(UI::Callback<int> goBack);

    void push(const QString& title);
    void pop();
    void popToRoot() { popToCount(1); }
    void popToCount(qsizetype count);
    void pushRoot(const QString& title);
    qsizetype getCount() const { return _items.size(); }

    /// Where the middle of the title lies from the next layout on. At first it is the middle of the bar.
    void setTitleAnchor(int x) { _titleAnchor = x; }
    void calculateLayout();

private:
    std::shared_ptr<UI::Button> addButton(const QString& name, double fontSize);
    double widthOf(const UI::Button& button) const;

    QStringList _items;
    std::shared_ptr<UI::Button> _titleButton;
    std::shared_ptr<UI::Button> _backButton;
    int _titleAnchor = 0;
};
