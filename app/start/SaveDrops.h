#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

// Takes a save dragged onto any window given to it: one local file is taken, and handed on
// once the drop has ended; anything else (text, several files, a folder, a web address) is
// refused, and the pointer shows it while it is dragged. Text dragged onto a text box is
// left to the box.
class SaveDrops : public QObject {
    Q_OBJECT

public:
    // `dropped` gets the path of each save dropped, after the drop has ended, so that a
    // message about the file does not hold up the program it was dragged from.
    explicit SaveDrops(std::function<void(const QString&)> dropped, QObject* parent = nullptr);

    // Saves dropped anywhere on `window`, its controls included, are taken.
    void takeDropsOn(QWidget* window);

    // The one local file `data` carries, if it carries just that; empty otherwise.
    static QString droppedFile(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> m_dropped;
};
