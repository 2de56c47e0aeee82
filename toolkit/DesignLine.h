#pragma once

#include <QLine>
#include <QWidget>

// A plain line drawn between two points given in twips, as a window's designer draws the
// edges of a tree between its controls. It takes no clicks, so it never hides what lies
// under its bounding box.
class DesignLine : public QWidget {
    Q_OBJECT

public:
    DesignLine(QWidget* parent, int x1, int y1, int x2, int y2);

    // The end points in the parent's pixels.
    QLine line() const { return m_line; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine m_line;
};
