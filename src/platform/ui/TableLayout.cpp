#include "platform/ui/TableLayout.h"

#include <algorithm>

namespace UI {

bool TableLayout::contains(IndexPath path) const
{
    return path.section >= 0 && path.section < sectionCount() && path.row >= 0
           && path.row < sections[path.section].rows;
}

double TableLayout::sectionTop(int section) const
{
    double top = 0;
    for (int above = 0; above < section; ++above)
        top += heightOf(sections[above]);
    return top;
}

double TableLayout::rowTop(IndexPath path) const
{
    return sectionTop(path.section) + sections[path.section].headerHeight + path.row * rowHeight;
}

std::vector<IndexPath> TableLayout::rowsBetween(double top, double bottom) const
{
    std::vector<IndexPath> rows;
    double start = 0;
    for (int index = 0; index < sectionCount() && start < bottom; start += heightOf(sections[index++])) {
        const Section& section = sections[index];
        const auto rowAt = [&](double y) {
            return std::clamp<double>((y - start - section.headerHeight) / rowHeight, 0, section.rows);
        };
        for (int row = static_cast<int>(rowAt(top)); row < rowAt(bottom); ++row)
            rows.push_back({index, row});
    }
    return rows;
}

std::vector<TableLayout::Header> TableLayout::headersBetween(double top, double bottom) const
{
    std::vector<Header> headers;
    double start = 0;
    for (int index = 0; index < sectionCount() && start < bottom; start += heightOf(sections[index++])) {
        const Section& section = sections[index];
        if (section.headerHeight > 0 && start + heightOf(section) > top)
            headers.push_back({index, std::clamp(top, start, start + section.rows * rowHeight)});
    }
    return headers;
}

} // namespace UI
