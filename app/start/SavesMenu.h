#pragma once

#include <QObject>

#include <array>

class Program;
class QAction;
class QLabel;
class QMainWindow;
class QMenu;

// The main window's way to the file's other saves: a "Saves" menu on its menu bar, one item
// per save the file holds (named with its party, the open one checked, one without a game
// greyed), the items that copy the open save over another, and a line below the designed area
// that says which save of which file is open, told to a screen reader as it changes.
class SavesMenu : public QObject {
    Q_OBJECT

public:
    SavesMenu(QMainWindow* window, Program& program);

    QMenu* menu() const { return m_menu; }

private:
    // Reads the file's saves again and names the items after what they hold now.
    void refresh();
    void showSave();
    void saveChosen(int save);
    void copyChosen(int save);

    Program& m_program;
    QMainWindow* m_window;
    QMenu* m_menu;
    std::array<QAction*, 3> m_saves{};
    std::array<QAction*, 3> m_copies{};
    QLabel* m_line;
};
