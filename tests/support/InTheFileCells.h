#pragma once

#include "app/inthefile/InTheFileWindow.h"

#include <QAbstractItemModel>
#include <QString>
#include <QTableView>

// The text of "In the File"'s cell in the row headed `heading`, for member `member` (0 to 2).
inline QString cell(const InTheFileWindow* view, const QString& heading, int member) {
    const QAbstractItemModel* model = view->table()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->headerData(row, Qt::Vertical).toString() == heading) {
            return model->index(row, member).data().toString();
        }
    }
    return QStringLiteral("no row \"%1\"").arg(heading);
}
