#pragma once

#include <QString>

#include <compare>
#include <memory>

namespace UI {

class TableCell;
class View;

struct IndexPath {
    int section = 0;
    int row = 0;

    auto operator<=>(const IndexPath&) const = default;
};

/// Tells a table what to show, and hears what the user picks.
class TableSource {
public:
    virtual int numberOfSections() { return 1; }

    /// May set the table's row height.
    virtual int numberOfRows(int section) = 0;

    /// Asked only for rows that show. Try `TableView::dequeueCell` before making a new one.
    virtual std::shared_ptr<TableCell> cellForRow(IndexPath path) = 0;

    /// A section has a header when its height is not 0: the view given, or else a plain one with the title.
    virtual QString titleForHeader(int /*section*/) { return {}; }
    virtual double heightForHeader(int section) { return titleForHeader(section).isEmpty() ? 0 : 24; }
    virtual std::shared_ptr<View> viewForHeader(int /*section*/) { return nullptr; }

    /// By a tap, also on the row that is selected already; not for `TableView::selectRow`.
    virtual void didSelectRow(IndexPath) {}

protected:
    ~TableSource() = default;
};

} // namespace UI
