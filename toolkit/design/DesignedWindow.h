#pragma once

#include <QFont>
#include <QMainWindow>
#include <QPointer>

#include <optional>

// A window laid out by the designer: a client area of a fixed size in twips, in which the
// controls are placed by twips, a menu bar above it, and the window keeping that size. Its
// close box runs the window's unload, as the designed windows expect. F10 takes the
// keyboard into the menu bar.
class DesignedWindow : public QMainWindow {
    Q_OBJECT

protected:
    // `font` is the face every control of the window starts from; without it, the toolkit's.
    DesignedWindow(const QString& name, const QString& title, int clientWidthTwips,
                   int clientHeightTwips, std::optional<QFont> font = std::nullopt);

    // Where the controls go.
    QWidget* client() const { return m_client; }

    // The user closed the window with its close box; the closing goes ahead.
    virtual void unload() {}

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // F10: the keyboard goes to the menu bar, as with Alt; F10 again gives it back.
    void enterMenuBar();
    void leaveMenuBar();

    QPointer<QWidget> m_keyboardBeforeMenu;

    QWidget* m_client;
};
