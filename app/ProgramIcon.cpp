#include "ProgramIcon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>

namespace {

QIcon decodedProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/icons/kelmar-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

// Hands every request to the icon made of the files, made at the first request. Each file
// holds one picture at the scale of 1, so a picture asked for at any scale is the one asked
// for at 1 (as Qt's own engine for such files gives it).
class DeferredIconEngine final : public QIconEngine {
public:
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    bool isNull() override { return false; }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return decoded().availableSizes(mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return decoded().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

private:
    const QIcon& decoded() {
        if (m_icon.isNull()) {
            m_icon = decodedProgramIcon();
        }
        return m_icon;
    }

    QIcon m_icon;
};

} // namespace

QIcon programIcon() {
    return QIcon(new DeferredIconEngine);
}
