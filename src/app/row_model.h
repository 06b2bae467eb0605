// The result list as a table model: two columns, the item name and the
// item text.  data() turns the CP932 bytes into Unicode for display and
// gives the row colours; nothing else happens here.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "analysis/analysis.h"

namespace varnel::app {

class RowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowModel(QObject* parent = nullptr);

    void SetRows(std::vector<Row> rows);
    const std::vector<Row>& Rows() const { return rows_; }
    void SetColouring(bool on);
    bool Colouring() const { return colouring_; }
    // The row colours made for a dark palette.
    void SetDarkPalette(bool dark);
    bool DarkPalette() const { return dark_; }
    // The high-contrast row colours (a view option).
    void SetHighContrast(bool on);
    bool HighContrast() const { return highContrast_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Row> rows_;
    bool colouring_ = true;
    bool dark_ = false;
    bool highContrast_ = false;
};

// The display form of a CP932 text: the part before its first NUL byte,
// as Unicode.
QString DisplayText(const std::string& cp932);
// DisplayText with every control character (below U+0020, and U+007F) shown
// as the replacement character U+FFFD, as undecodable bytes are; with
// `keepLineBreaks`, tabs and line ends stay.  The rows keep their bytes.
QString ListText(const std::string& cp932, bool keepLineBreaks = false);

}  // namespace varnel::app
