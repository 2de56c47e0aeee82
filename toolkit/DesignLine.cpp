#include "DesignLine.h"

#include "DesignLayout.h"

#include <QPainter>

DesignLine::DesignLine(QWidget* parent, int x1, int y1, int x2, int y2)
    : QWidget(parent),
      m_line(x1 / TwipsPerPixel, y1 / TwipsPerPixel, x2 / TwipsPerPixel, y2 / TwipsPerPixel) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(QRect(m_line.p1(), m_line.p2()).normalized());
}

void DesignLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawLine(m_line.translated(-pos()));
}
