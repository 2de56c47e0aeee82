#include "app/inthefile/SlotTableModel.h"

#include "app/editing/Selection.h"
#include "app/file/SlotNews.h"

#include <QFont>

SlotTableModel::SlotTableModel(SlotNews& news, const Selection& selection, SlotNames names,
                               QObject* parent)
    : QAbstractTableModel(parent), m_rows(std::move(names)), m_selection(selection) {
    news.follow(this, [this](const std::optional<SlotBytes>& slot) { show(slot); });
    connect(&selection, &Selection::changed, this, &SlotTableModel::markSelected);
}

int SlotTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_slot ? 0 : m_rows.count();
}

int SlotTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Selection::MemberCount;
}

QVariant SlotTableModel::data(const QModelIndex& index, int role) const {
    if (!m_slot || !index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return m_rows.text(*m_slot, index.row(), index.column());
    }
    if (role == Qt::AccessibleTextRole) {
        const QString read = readOut(index);
        return index == m_toldAt ? m_toldBefore + QLatin1Char(' ') + read : read;
    }
    return {};
}

// Read out, a cell says whose value it is and of what: a screen reader reading a whole row
// speaks neither heading (Orca's way in a table), and the party's Luc lies under the first
// member's heading, across all three.
QString SlotTableModel::readOut(const QModelIndex& index) const {
    const QString text = m_rows.text(*m_slot, index.row(), index.column(), true);
    const QString heading = m_rows.heading(index.row());
    if (m_rows.ofWholeSlot(index.row())) {
        // The cells the party's one covers are read as nothing, so that a row read out says it
        // once; an empty text would be read as the shown one. What they show is kept for
        // copying.
        return index.column() == 0 ? QStringLiteral("%1 of the whole party: %2").arg(heading, text)
                                   : QStringLiteral("\u200B");
    }
    if (m_rows.ofHero(index.row())) {
        return QStringLiteral("Member %1: %2").arg(index.column() + 1).arg(text);
    }
    return QStringLiteral("%1 of %2: %3")
        .arg(heading, m_rows.heroName(*m_slot, index.column()), text);
}

void SlotTableModel::tellBefore(const QModelIndex& cell, const QString& words) {
    const QModelIndex before = m_toldAt;
    m_toldAt = words.isEmpty() ? QModelIndex() : cell;
    m_toldBefore = words;
    for (const QModelIndex& changed : {before, QModelIndex(m_toldAt)}) {
        if (changed.isValid()) {
            emit dataChanged(changed, changed, {Qt::AccessibleTextRole});
        }
    }
}

QVariant SlotTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < m_rows.count()) {
            return m_rows.ofWholeSlot(section)
                       ? m_rows.heading(section) + QStringLiteral(" (party)")
                       : m_rows.heading(section);
        }
        return {};
    }
    const bool selected = section == m_selection.index();
    if (role == Qt::FontRole && selected) {
        QFont font;
        font.setBold(true);
        return font;
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    QString heading = QStringLiteral("Member %1").arg(section + 1);
    if (m_slot) {
        heading += QStringLiteral(": ") + m_rows.heroName(*m_slot, section);
    }
    return selected ? heading + QStringLiteral(" (chosen)") : heading;
}

void SlotTableModel::show(const std::optional<SlotBytes>& slot) {
    if (slot.has_value() == m_slot.has_value()) {
        m_slot = slot;
        if (m_slot) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        }
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        return;
    }
    beginResetModel();
    m_slot = slot;
    endResetModel();
}

void SlotTableModel::markSelected() {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}
