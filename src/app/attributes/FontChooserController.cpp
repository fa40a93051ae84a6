#include "app/attributes/FontChooserController.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"

FontChooserController::FontChooserController(FontChooserControllerDelegate& delegate, const QString& currentFont)
    : _delegate(delegate)
    , _families(UI::fontFamilyNames())
    , _currentFont(UI::ownFontName(currentFont))
{
}

void FontChooserController::viewDidLoad()
{
    view()->setObjectName("fontChooser");
    view()->setBackgroundColor(UI::Theme::kPanel);
}

void FontChooserController::viewWillAppear()
{
    UI::TableViewController::viewWillAppear();
    if (const auto current = rowOf(_currentFont))
        tableView().scrollToRow(*current, UI::TableView::ScrollPosition::Middle);
}

int FontChooserController::numberOfSections()
{
    return int(_families.size());
}

QString FontChooserController::titleForHeader(int section)
{
    return _families.value(section);
}

int FontChooserController::numberOfRows(int section)
{
    return int(UI::fontNamesForFamily(_families.value(section)).size());
}

std::shared_ptr<UI::TableCell> FontChooserController::cellForRow(UI::IndexPath path)
{
    const QString identifier = "FontCell";
    auto cell = tableView().dequeueCell(identifier);
    if (!cell)
        cell = std::make_shared<UI::TableCell>(identifier);

    const QString name = fontNameAt(path);
    cell->textLabel().setText(name);
    cell->textLabel().setFont(UI::font(name, 25));
    // The faces of a family differ in their last words.
    cell->textLabel().setShrinksToFit(true);
    return cell;
}

void FontChooserController::didSelectRow(UI::IndexPath path)
{
    _delegate.didSelectFont(*this, fontNameAt(path));
}

QString FontChooserController::fontNameAt(UI::IndexPath path) const
{
    return UI::fontNamesForFamily(_families.value(path.section)).value(path.row);
}

std::optional<UI::IndexPath> FontChooserController::rowOf(const QString& fontName) const
{
    for (int section = 0; section < _families.size(); ++section) {
        const qsizetype row = UI::fontNamesForFamily(_families[section]).indexOf(fontName);
        if (row >= 0)
            return UI::IndexPath{section, int(row)};
    }
    return std::nullopt;
}
