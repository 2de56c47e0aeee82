#pragma once

#include "app/inthefile/SlotRows.h"
#include "save/SaveImage.h"

#include <QAbstractTableModel>

#include <optional>

class Selection;
class SlotNews;

// The slot as it is on disk now, read-only: a row for each value, a column for each member of
// the party, the member the editors work on marked in its heading. Follows the news of the
// slot and the selection; reads nothing itself.
class SlotTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    SlotTableModel(SlotNews& news, const Selection& selection, SlotNames names,
                   QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Whether row `row` holds one value for the whole party.
    bool ofWholeSlot(int row) const { return m_rows.ofWholeSlot(row); }
    // Nothing while the file cannot be read.
    const std::optional<SlotBytes>& slot() const { return m_slot; }
    // Words a screen reader hears before `cell`'s own, for as long as they are news: what
    // changed, told where the keyboard is. None where `cell` is invalid.
    void tellBefore(const QModelIndex& cell, const QString& words);
    // What changed is no longer news: every cell says only its own words.
    void forgetTold() { tellBefore({}, {}); }

private:
    void show(const std::optional<SlotBytes>& slot);
    void markSelected();
    QString readOut(const QModelIndex& index) const;

    SlotRows m_rows;
    const Selection& m_selection;
    std::optional<SlotBytes> m_slot;
    QPersistentModelIndex m_toldAt;
    QString m_toldBefore;
};
