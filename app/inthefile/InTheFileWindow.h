#pragma once

#include <QMainWindow>

class Backups;
class Dialogs;
class QAction;
class QLabel;
class QPushButton;
class QTableView;
class SetHistory;
class SlotNews;
class SlotTableModel;

// "In the File": what the save holds on disk now, for the three members side by side, with
// the Sets of this run to take back and make again. Reads nothing itself: it shows what the
// news of the slot tells.
class InTheFileWindow : public QMainWindow {
    Q_OBJECT

public:
    InTheFileWindow(SlotTableModel* model, SlotNews& news, SetHistory& history, Backups& backups,
                    Dialogs& dialogs, QWidget* parent = nullptr);

    QTableView* table() const { return m_table; }
    // What it takes to show every cell.
    QSize sizeHint() const override;
    // As small as it can be made to fit beside other windows and still be of use: the values'
    // names beside one member's column, a few rows, scrolling.
    QSize smallestUseful() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeControls();
    void connectControls();

    void fitContents();
    QSize windowAround(const QSize& cells) const;
    void showState();
    bool noteState();
    void writeState();
    void tellState();
    void describeTable();
    void anotherFileHeard();
    void tellCurrentCell();
    bool makeCellCurrent();
    void nameBackup();
    void openBackupsFolder();
    void spanWholeSlotRows();
    void nameHistoryItems();
    void copySelection();

    SlotTableModel* m_model;
    SlotNews& m_news;
    SetHistory& m_history;
    Backups& m_backups;
    Dialogs& m_dialogs;
    QLabel* m_state;
    QLabel* m_backup;
    QPushButton* m_openBackups;
    QTableView* m_table;
    QAction* m_undo;
    QAction* m_redo;
    QAction* m_copy;
    static constexpr int FewRows = 6;
    static constexpr int ColumnChars = 18;
    QSize m_cells;
    int m_rowHeight = 0;
    QSize m_fitting;
    QString m_toldState; // the state last told, and the file it was of
    QString m_toldPath;
    bool m_stateTold = false; // whether the latest news was told as a new state
    QString m_change;         // what changed when the file was last shown again: back, another file
};
