// The filter box above the list: which rows a few typed words leave shown.
#pragma once

#include <QString>
#include <vector>

#include "core/rows.h"

namespace varnel::app {

// A text folded for matching: compatibility forms unified (half-width
// katakana to full width, full-width letters and digits to ASCII) and
// case folded, so that "ｶﾒﾗ" finds "カメラ" and "iso" finds "ISO感度".
QString FoldForFilter(const QString& text);

// For every row, whether it stays shown under `filter`: a row stays when
// each of the filter's words (separated by spaces) occurs in its name or
// its text; a section row stays when a row under it stays or it matches
// itself.  An empty filter shows every row.
std::vector<bool> RowsShown(const std::vector<Row>& rows, const QString& filter);

// The count beside the box: "12 / 240 行" (rows shown / rows).
QString FilterCount(int shown, int total);

}  // namespace varnel::app
