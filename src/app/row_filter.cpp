/*
 * Decides which result rows the filter box leaves visible. The filter and each row's name and text
 * are folded the same way, and then every word must appear in one of the two.
 */
#include "app/row_filter.h"

#include <QStringList>

#include "app/row_model.h"

namespace varnel::app {

QString FoldForFilter(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

std::vector<bool> RowsShown(const std::vector<Row>& rows, const QString& filter) {
    // Folding comes before splitting, so an ideographic space, which NFKC turns into U+0020, also
    // separates words.
    const QStringList words = FoldForFilter(filter).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // With no words, every entry starts true and is returned as it is.
    std::vector<bool> shown(rows.size(), words.isEmpty());
    if (words.isEmpty()) return shown;
    int section = -1;  // the section row the current rows are under
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const QString name = FoldForFilter(ListText(row.Name));
        const QString info = FoldForFilter(ListText(row.Info));
        bool match = true;
        for (const QString& word : words)
            if (!name.contains(word) && !info.contains(word)) {
                match = false;
                break;
            }
        // The section index is updated before the match test, so a matching section row also shows
        // itself below.
        if (row.Kind == kSection) section = int(i);
        if (!match) continue;
        shown[i] = true;
        // A matching row before the first section has no section row to show.
        if (section >= 0) shown[size_t(section)] = true;
    }
    return shown;
}

QString FilterCount(int shown, int total) {
    return QStringLiteral("%1 / %2 行").arg(shown).arg(total);
}

}  // namespace varnel::app
