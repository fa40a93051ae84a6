#pragma once

#include "platform/ui/TableSource.h"

#include <optional>
#include <vector>

namespace UI {

/// Where the headers and rows of a table lie, from top to bottom. Its size does not depend on the number of rows.
struct TableLayout {
    struct Section {
        double headerHeight = 0;
        int rows = 0;
    };

    double rowHeight = 44;
    std::vector<Section> sections;

    double height() const { return sectionTop(sectionCount()); }
    int sectionCount() const { return static_cast<int>(sections.size()); }
    double heightOf(const Section& section) const { return section.headerHeight + section.rows * rowHeight; }
    bool contains(IndexPath path) const;

    /// Also for the section after the last.
    double sectionTop(int section) const;
    double rowTop(IndexPath path) const;

    /// The rows that reach into the band from `top` to `bottom`.
    std::vector<IndexPath> rowsBetween(double top, double bottom) const;

    struct Header {
        int section;
        double top;
    };

    /// The headers in that band. One stays at its top edge for as long as rows of its section show.
    std::vector<Header> headersBetween(double top, double bottom) const;
};

} // namespace UI
