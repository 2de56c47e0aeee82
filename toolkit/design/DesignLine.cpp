/*
 * Draws a fixed line onto its parent widget by filtering the parent's paint events. The end points
 * are turned from twips into pixels once, when the line is made.
 */
#include "toolkit/design/DesignLine.h"

#include "toolkit/design/DesignLayout.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

DesignLine::DesignLine(QWidget* parent, int x1, int y1, int x2, int y2)
    : QObject(parent), m_parent(parent),
      m_line(twipsToPixels(x1), twipsToPixels(y1), twipsToPixels(x2), twipsToPixels(y2)) {
    parent->installEventFilter(this);
}

bool DesignLine::eventFilter(QObject* watched, QEvent* event) {
    // Drawn on the parent as it paints itself, beneath the controls it joins.
    if (watched == m_parent && event->type() == QEvent::Paint) {
        QPainter painter(m_parent);
        painter.setPen(QPen(m_parent->palette().color(QPalette::WindowText), 1));
        painter.drawLine(m_line);
    }
    // Returning the base result lets the parent go on to paint itself.
    return QObject::eventFilter(watched, event);
}
