#include "app/start/SaveDrops.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace {

const char* const TakesSaves = "kelmarTakesSaves";

} // namespace

SaveDrops::SaveDrops(std::function<void(const QString&)> dropped, QObject* parent)
    : QObject(parent), m_dropped(std::move(dropped)) {
    qApp->installEventFilter(this);
}

void SaveDrops::takeDropsOn(QWidget* window) {
    window->setAcceptDrops(true);
    window->setProperty(TakesSaves, true);
}

QString SaveDrops::droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) {
        return QString();
    }
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) {
        return QString();
    }
    const QString path = urls.constFirst().toLocalFile();
    // Only the name is looked at while dragging: a pipe or a device is never opened here.
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        return QString();
    }
    return path;
}

bool SaveDrops::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->window()->property(TakesSaves).toBool()) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    // Text for a text box is the box's to take; everything else dragged is judged here.
    if (data && !data->hasUrls() && widget->acceptDrops() && widget != widget->window()) {
        return false;
    }
    const QString path = droppedFile(data);
    // Nothing is taken while a dialog is up. A save is taken as a copy, whatever was proposed:
    // a program the save was dragged from deletes its file after a move that was accepted,
    // and the save the editor opened would be gone.
    if (path.isEmpty() || QApplication::activeModalWidget() ||
        !(drop->possibleActions() & Qt::CopyAction)) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        QTimer::singleShot(0, this, [this, path] { m_dropped(path); });
    }
    return true;
}
