#include "platform/ui/TableView.h"

#include "base/Assert.h"

#include <QScopedValueRollback>

namespace UI {

namespace {

/// A finger that is about to scroll should not make the row flash.
constexpr double kFingerHighlightDelay = 0.1;

} // namespace

TableView::TableView(const QRectF& frame)
    : ScrollView(frame)
{
    connect(this, &ScrollView::didScroll, this, &View::setNeedsLayout);
}

void TableView::setSource(TableSource* source)
{
    _source = source;
    reloadData();
}

void TableView::setRowHeight(double height)
{
    _layout.rowHeight = std::max(height, 1.0);
    setNeedsLayout();
}

void TableView::setSeparatorColor(const QColor& color)
{
    _separatorColor = color;
    setNeedsLayout();
    setNeedsDisplay();
}

// Loading

void TableView::reloadData()
{
    _countsAreStale = true;
    _cellsAreStale = true;
    _selectedRow.reset();
    setNeedsLayout();
}

void TableView::reloadRow(IndexPath path)
{
    if (auto shown = _cells.extract(path))
        retire(std::move(shown.mapped()));
    setNeedsLayout();
}

void TableView::loadCountsIfNeeded()
{
    if (std::exchange(_countsAreStale, false)) {
        std::vector<TableLayout::Section> sections(_source ? std::max(0, _source->numberOfSections()) : 0);
        for (int index = 0; auto& section : sections) {
            section.rows = std::max(0, _source->numberOfRows(index));
            section.headerHeight = _source->heightForHeader(index++);
        }
        _layout.sections = std::move(sections);
    }
    setContentSize({width(), _layout.height()});
}

void TableView::layoutSubviews()
{
    if (_isLayingOut)
        return;
    const QScopedValueRollback layingOut(_isLayingOut, true);

    loadCountsIfNeeded();
    if (const QPointF reachable = limited(contentOffset()); reachable.y() < contentOffset().y())
        setContentOffset(reachable);

    const bool reloads = std::exchange(_cellsAreStale, false);
    layoutCells(reloads);
    layoutHeaders(reloads);
    updateHighlights();
}

void TableView::layoutCells(bool reloads)
{
    const std::vector<IndexPath> rows = visibleRows();

    // From the bottom up, so that after a reload each row gets its own cell back.
    for (auto shown = _cells.end(); shown != _cells.begin();) {
        --shown;
        if (reloads || !std::ranges::binary_search(rows, shown->first)) {
            retire(std::move(shown->second));
            shown = _cells.erase(shown);
        }
    }

    for (const IndexPath path : rows) {
        if (!_cells.contains(path))
            showCell(path);
        if (const auto shown = _cells.find(path); shown != _cells.end()) {
            shown->second->setFrame({0, _layout.rowTop(path), width(), rowHeight()});
            shown->second->_separatorColor = _separatorColor;
        }
    }

    // A source that never asks for spare cells must not pile them up.
    while (_spareCells.size() > rows.size() + 2) {
        _spareCells.front()->removeFromSuperview();
        _spareCells.erase(_spareCells.begin());
    }
}

void TableView::showCell(IndexPath path)
{
    const std::shared_ptr<TableCell> cell = _source->cellForRow(path);
    KIV_ASSERT(cell);
    if (cell->superview() != this)
        insertSubview(cell, 0);
    std::erase(_spareCells, cell);
    cell->setHidden(false);
    cell->setNeedsLayout();
    _cells[path] = cell;
}

/// Spare cells stay in the tree, hidden: a gesture on one goes on, and reuse costs nothing.
void TableView::retire(std::shared_ptr<TableCell> cell)
{
    cell->setHidden(true);
    _spareCells.push_back(std::move(cell));
}

std::shared_ptr<TableCell> TableView::spareCell(const QString& reuseIdentifier)
{
    // It stays on the list until the source hands it back.
    const auto spare =
        std::ranges::find(_spareCells.rbegin(), _spareCells.rend(), reuseIdentifier, &TableCell::reuseIdentifier);
    return spare == _spareCells.rend() ? nullptr : *spare;
}

void TableView::layoutHeaders(bool reloads)
{
    std::map<int, std::shared_ptr<View>> previous = std::exchange(_headers, {});
    for (const auto [section, top] : _layout.headersBetween(bounds().top(), bounds().bottom())) {
        std::shared_ptr<View>& header = _headers[section];
        if (!reloads)
            header = std::move(previous[section]);
        if (!header)
            header = makeHeader(section);
        header->setFrame({0, top, width(), _layout.sections[section].headerHeight});
    }
    for (const auto& [section, header] : previous) {
        if (header && !(_headers.contains(section) && _headers[section] == header))
            header->removeFromSuperview();
    }
}

std::shared_ptr<View> TableView::makeHeader(int section)
{
    std::shared_ptr<View> header = _source->viewForHeader(section);
    if (!header) {
        header = std::make_shared<View>(QRectF(0, 0, width(), _layout.sections[section].headerHeight));
        header->setBackgroundColor(Theme::kField);
        const auto label =
            header->add<Label>(Insets{0, 10, 0, 10}.shrink(header->bounds()), _source->titleForHeader(section));
        label->setFlexibility(FlexibleSize);
        label->setFont(boldSystemFont(13));
        label->setTextColor(Theme::kDimText);
    }
    addSubview(header);
    return header;
}

// Rows

int TableView::numberOfSections()
{
    loadCountsIfNeeded();
    return _layout.sectionCount();
}

int TableView::numberOfRows(int section)
{
    return section >= 0 && section < numberOfSections() ? _layout.sections[section].rows : 0;
}

QRectF TableView::rectForRow(IndexPath path)
{
    loadCountsIfNeeded();
    return _layout.contains(path) ? QRectF(0, _layout.rowTop(path), width(), rowHeight()) : QRectF();
}

std::optional<IndexPath> TableView::rowAt(QPointF point)
{
    constexpr double kHair = 1e-6;

    loadCountsIfNeeded();
    const std::vector<IndexPath> rows = _layout.rowsBetween(point.y(), point.y() + kHair);
    if (rows.empty() || point.x() < 0 || point.x() > width())
        return std::nullopt;
    return rows.front();
}

TableCell* TableView::cellForRow(IndexPath path)
{
    layoutSubviews();
    const auto shown = _cells.find(path);
    return shown == _cells.end() ? nullptr : shown->second.get();
}

std::vector<IndexPath> TableView::visibleRows()
{
    loadCountsIfNeeded();
    return _layout.rowsBetween(bounds().top(), bounds().bottom());
}

void TableView::scrollToRow(IndexPath path, ScrollPosition position, bool animated)
{
    if (rectForRow(path).isNull())
        return;

    // The section's header stays at the top and would cover the row there.
    const QRectF row = rectForRow(path);
    const QRectF withHeader = row.adjusted(0, -_layout.sections[path.section].headerHeight, 0, 0);
    switch (position) {
    case ScrollPosition::None:
        return;
    case ScrollPosition::Nearest:
        return scrollRectToVisible(withHeader, animated);
    case ScrollPosition::Top:
        return setContentOffset(limited(withHeader.topLeft()), animated);
    case ScrollPosition::Middle:
        return setContentOffset(limited({0, row.center().y() - height() / 2}), animated);
    case ScrollPosition::Bottom:
        return setContentOffset(limited({0, row.bottom() - height()}), animated);
    }
}

// Selection

void TableView::selectRow(IndexPath path, ScrollPosition position, bool animated)
{
    if (rectForRow(path).isNull())
        return;
    _selectedRow = path;
    updateHighlights();
    scrollToRow(path, position, animated);
}

void TableView::clearSelection()
{
    _selectedRow.reset();
    updateHighlights();
}

void TableView::updateHighlights()
{
    for (const auto& [path, cell] : _cells)
        cell->setHighlighted(path == _selectedRow || (_showsPress && path == _pressedRow));
}

void TableView::touchesBegan(const Touch& touch)
{
    const QPointF point = touch.locationIn(this);
    const bool isOnHeader =
        std::ranges::any_of(_headers, [&](const auto& header) { return header.second->frame().contains(point); });
    if (isDecelerating() || isOnHeader)
        return stopMoving();

    _pressedRow = rowAt(point);
    _pressDelay.StartOnce(touch.isMouse ? 0 : kFingerHighlightDelay, [this] {
        _showsPress = true;
        updateHighlights();
    });
}

void TableView::touchesMoved(const Touch& touch)
{
    if (touch.hasMoved())
        endPress();
}

void TableView::touchesEnded(const Touch&)
{
    const std::optional<IndexPath> path = _pressedRow;
    endPress();
    if (!path || !isShowing() || rectForRow(*path).isNull())
        return;
    selectRow(*path);
    _source->didSelectRow(*path);
}

void TableView::touchesCancelled(const Touch&)
{
    endPress();
}

void TableView::endPress()
{
    _pressedRow.reset();
    _showsPress = false;
    _pressDelay.Stop();
    updateHighlights();
}

} // namespace UI
