#pragma once

#include "platform/ui/ScrollView.h"
#include "platform/ui/TableCell.h"
#include "platform/ui/TableLayout.h"

#include <map>

namespace UI {

/// A scrolling list of rows of one height, in sections. Only the rows that show have cells. Other subviews may be
/// added freely; they scroll with the rows and lie over them.
class TableView : public ScrollView {
public:
    enum class ScrollPosition { None, Nearest, Top, Middle, Bottom };

    explicit TableView(const QRectF& frame = {});

    /// Not owned: a source that goes before the table sets null first, as `TableViewController` does.
    void setSource(TableSource* source);

    double rowHeight() const { return _layout.rowHeight; }
    void setRowHeight(double height);

    /// Transparent for none.
    void setSeparatorColor(const QColor& color);

    /// Clears the selection. The source is asked again before the next picture, or as soon as an answer is needed.
    void reloadData();
    void reloadRow(IndexPath path);

    /// A cell that has scrolled out of sight, as it was left; null when there is none.
    template <class Cell = TableCell>
    std::shared_ptr<Cell> dequeueCell(const QString& reuseIdentifier)
    {
        return std::dynamic_pointer_cast<Cell>(spareCell(reuseIdentifier));
    }

    int numberOfSections();
    int numberOfRows(int section);

    /// In the content; empty for a row that does not exist.
    QRectF rectForRow(IndexPath path);
    std::optional<IndexPath> rowAt(QPointF point);

    /// Null for a row that does not show.
    TableCell* cellForRow(IndexPath path);
    std::vector<IndexPath> visibleRows();

    /// These ignore a row that does not exist.
    void scrollToRow(IndexPath path, ScrollPosition position, bool animated = false);
    void selectRow(IndexPath path, ScrollPosition position = ScrollPosition::None, bool animated = false);
    void clearSelection();
    std::optional<IndexPath> selectedRow() const { return _selectedRow; }

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    void layoutSubviews() override;

private:
    void loadCountsIfNeeded();
    void layoutCells(bool reloads);
    void showCell(IndexPath path);
    void layoutHeaders(bool reloads);
    std::shared_ptr<View> makeHeader(int section);
    void retire(std::shared_ptr<TableCell> cell);
    std::shared_ptr<TableCell> spareCell(const QString& reuseIdentifier);
    void endPress();
    void updateHighlights();

    TableSource* _source = nullptr;
    TableLayout _layout;
    bool _countsAreStale = true;
    bool _cellsAreStale = true;
    bool _isLayingOut = false;
    QColor _separatorColor = Theme::gray(255, 20);

    std::map<IndexPath, std::shared_ptr<TableCell>> _cells;
    std::map<int, std::shared_ptr<View>> _headers;
    std::vector<std::shared_ptr<TableCell>> _spareCells;

    std::optional<IndexPath> _selectedRow;
    std::optional<IndexPath> _pressedRow;
    bool _showsPress = false;
    Base::Timer _pressDelay;
};

} // namespace UI
