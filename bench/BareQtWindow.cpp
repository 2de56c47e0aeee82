// Qt's own start-up cost for a window like the editor's main window: a label, two options, a
// line edit and a button in a window of its size, quitting as soon as it is on screen.

#include "QuitWhenShown.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(312, 331);
    auto* label = new QLabel(QStringLiteral("Luc:"), &window);
    label->setGeometry(16, 16, 120, 20);
    auto* first = new QRadioButton(QStringLiteral("First"), &window);
    first->setGeometry(16, 48, 120, 20);
    first->setChecked(true);
    auto* second = new QRadioButton(QStringLiteral("Second"), &window);
    second->setGeometry(16, 72, 120, 20);
    auto* box = new QLineEdit(&window);
    box->setGeometry(16, 104, 120, 24);
    label->setBuddy(box);
    auto* button = new QPushButton(QStringLiteral("Set"), &window);
    button->setGeometry(16, 140, 120, 28);
    QuitWhenShown quit;
    window.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
