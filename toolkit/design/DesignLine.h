#pragma once

#include <QLine>
#include <QObject>

class QWidget;

// A plain line drawn on a window between two points given in twips, as a window's designer
// draws the edges of a tree between its controls. It is no control: it takes neither clicks
// nor focus, and assistive technology does not see it (what it shows, the controls say).
class DesignLine : public QObject {
    Q_OBJECT

public:
    DesignLine(QWidget* parent, int x1, int y1, int x2, int y2);

    // The end points in the parent's pixels.
    QLine line() const { return m_line; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_parent;
    QLine m_line;
};
