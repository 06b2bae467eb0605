/*
 * Presents the analysis rows as a two-column Qt table model. Text is converted from CP932 only
 * when the view asks for it, and row colours are looked up from the row's kind and three display
 * flags. Changing a flag signals a change to the colour roles only.
 */
#include "app/row_model.h"

#include <QBrush>
#include <QColor>

#include "app/presentation.h"
#include "core/escaped_text.h"
#include "core/text.h"

namespace varnel::app {

namespace {
QColor ToColor(const Rgb& c) { return QColor(c.R, c.G, c.B); }
}  // namespace

QString DisplayText(const std::string& cp932) {
    // The text is cut at its first NUL before it is converted, so anything after the NUL never
    // shows.
    return QString::fromStdString(RowTextToUtf8(BeforeNul(cp932)));
}

QString ListText(const std::string& cp932, bool keepLineBreaks) {
    QString text = DisplayText(cp932);
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (keepLineBreaks && (u == u'\t' || u == u'\n' || u == u'\r')) continue;
        if (u < 0x20 || u == 0x7F) c = QChar(0xFFFD);
    }
    return text;
}

RowModel::RowModel(QObject* parent) : QAbstractTableModel(parent) {}

void RowModel::SetRows(std::vector<Row> rows) {
    // The whole row list is replaced, so the model is reset instead of signalling single rows.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void RowModel::SetColouring(bool on) {
    if (on == colouring_) return;
    colouring_ = on;
    // Both columns of every row are signalled for the colour roles only. An empty model signals
    // nothing, since index(-1, ...) would be invalid.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 1), {Qt::ForegroundRole, Qt::BackgroundRole});
}

void RowModel::SetDarkPalette(bool dark) {
    if (dark == dark_) return;
    dark_ = dark;
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 1), {Qt::ForegroundRole, Qt::BackgroundRole});
}

void RowModel::SetHighContrast(bool on) {
    if (on == highContrast_) return;
    highContrast_ = on;
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 1), {Qt::ForegroundRole, Qt::BackgroundRole});
}

int RowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RowModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant RowModel::data(const QModelIndex& index, int role) const {
    // Rows past the end give an empty value instead of indexing outside rows_.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return ListText(index.column() == 0 ? row.Name : row.Info);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        const auto colours = ColoursForKind(row.Kind, colouring_, dark_, highContrast_);
        // An empty value lets the view use its own palette for this row.
        if (!colours) return {};
        return QBrush(ToColor(role == Qt::ForegroundRole ? colours->Text : colours->Background));
    }
    default:
        return {};
    }
}

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Any section other than 0 gets the second column's label.
    return section == 0 ? QStringLiteral("項目名") : QStringLiteral("情報");
}

}  // namespace varnel::app
