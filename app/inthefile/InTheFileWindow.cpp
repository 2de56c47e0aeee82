#include "app/inthefile/InTheFileWindow.h"

#include "app/file/Backups.h"
#include "app/file/SaveMessages.h"
#include "app/file/SetHistory.h"
#include "app/file/SlotNews.h"
#include "app/inthefile/SlotTableModel.h"
#include "toolkit/accessibility/Announcement.h"
#include "toolkit/design/WindowPlacement.h"
#include "toolkit/dialogs/Chosen.h"
#include "toolkit/dialogs/Dialogs.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

const QString TableDescription =
    QStringLiteral("One row for each value, one column for each member of the party");

} // namespace

InTheFileWindow::InTheFileWindow(SlotTableModel* model, SlotNews& news, SetHistory& history,
                                 Backups& backups, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), m_model(model), m_news(news), m_history(history), m_backups(backups),
      m_dialogs(dialogs) {
    setObjectName(QStringLiteral("InTheFile"));
    setWindowTitle(QStringLiteral("In the File"));
    m_model->setParent(this);
    placeControls();
    connectControls();
    nameBackup();
    spanWholeSlotRows();
    nameHistoryItems();
    fitContents();
}

void InTheFileWindow::placeControls() {
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    m_state = new QLabel(client);
    m_state->setObjectName(QStringLiteral("lblState"));
    m_state->setWordWrap(true);
    // Tab reaches it: it says why the table shows what it shows, or nothing.
    m_state->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_state->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_state);

    m_table = new QTableView(client);
    m_table->setObjectName(QStringLiteral("tblSlot"));
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setAccessibleName(QStringLiteral("What the save holds"));
    m_table->setAccessibleDescription(TableDescription);
    m_table->installEventFilter(this);
    m_state->setBuddy(m_table);
    layout->addWidget(m_table, 1);
    // The keyboard starts on the values; the line above them is one step back.
    m_table->setFocus();

    // The button under the line rather than beside it: the window can then be narrow enough
    // to go beside a window on a small screen without covering any of it.
    auto* backupLine = new QVBoxLayout;
    m_backup = new QLabel(client);
    m_backup->setObjectName(QStringLiteral("lblBackup"));
    m_backup->setWordWrap(true);
    m_backup->setTextInteractionFlags(Qt::TextSelectableByMouse);
    backupLine->addWidget(m_backup, 1);
    m_openBackups = new QPushButton(QStringLiteral("Open &Backups Folder"), client);
    m_openBackups->setObjectName(QStringLiteral("cmdBackups"));
    m_openBackups->setAccessibleDescription(
        QStringLiteral("Shows the folder of the save's backups in the file manager"));
    backupLine->addWidget(m_openBackups, 0, Qt::AlignRight);
    layout->addLayout(backupLine);
    setCentralWidget(client);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    m_undo = edit->addAction(QStringLiteral("&Undo"));
    m_undo->setObjectName(QStringLiteral("mnuUndo"));
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo = edit->addAction(QStringLiteral("&Redo"));
    m_redo->setObjectName(QStringLiteral("mnuRedo"));
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    redoKeys.removeAll(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    redoKeys.prepend(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    m_redo->setShortcuts(redoKeys);
    edit->addSeparator();
    m_copy = edit->addAction(QStringLiteral("&Copy"));
    m_copy->setObjectName(QStringLiteral("mnuCopy"));
    m_copy->setShortcut(QKeySequence::Copy);
}

// Big enough to show every cell: every member's column and every row, each column as wide as
// its contents. Where the screen has less room, the placement makes it smaller and it scrolls.
void InTheFileWindow::fitContents() {
    ensurePolished();
    m_table->resizeColumnsToContents();
    m_table->resizeRowsToContents();
    const QHeaderView* columns = m_table->horizontalHeader();
    const QHeaderView* rows = m_table->verticalHeader();
    // QTableView keeps these measures to itself; every item view gives them.
    const QAbstractItemView* view = m_table;
    int width = 0;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        width += std::max(view->sizeHintForColumn(column), columns->sectionSizeHint(column));
    }
    int height = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        height += std::max(view->sizeHintForRow(row), rows->sectionSizeHint(row));
    }
    // A pixel or two more than the cells, so that rounding at a fractional scale brings in no
    // scroll bar.
    constexpr int Slack = 2;
    const int frame = 2 * m_table->frameWidth() + Slack;
    m_cells = QSize(rows->sizeHint().width() + width + frame,
                    columns->sizeHint().height() + height + frame);
    m_rowHeight = m_model->rowCount() > 0 ? height / m_model->rowCount() : 0;
    m_fitting = windowAround(m_cells);
    resize(m_fitting);
}

// The window whose table has `cells` of room, its labels wrapped at that width.
QSize InTheFileWindow::windowAround(const QSize& cells) const {
    const QSize before = m_table->minimumSize();
    m_table->setMinimumSize(cells);
    QLayout* layout = centralWidget()->layout();
    layout->invalidate();
    const int width = std::max(layout->sizeHint().width(), menuBar()->sizeHint().width());
    const int client = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                   : layout->sizeHint().height();
    m_table->setMinimumSize(before);
    layout->invalidate();
    return QSize(width, menuBar()->sizeHint().height() + client);
}

QSize InTheFileWindow::smallestUseful() const {
    // The values' names and one member's column, and a few rows, beside the scroll bars.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A member's column as wide as a spell's name, or its widest if narrower.
    int widest = 0;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        widest = std::max(widest, m_table->horizontalHeader()->sectionSize(column));
    }
    widest = std::min(widest, fontMetrics().averageCharWidth() * ColumnChars);
    const QSize cells(std::min(m_cells.width(), m_table->verticalHeader()->sizeHint().width() +
                                                    widest + bar + 2 * m_table->frameWidth()),
                      std::min(m_cells.height(), m_table->horizontalHeader()->sizeHint().height() +
                                                     FewRows * m_rowHeight + bar +
                                                     2 * m_table->frameWidth()));
    return windowAround(cells).expandedTo(minimumSizeHint());
}

QSize InTheFileWindow::sizeHint() const {
    return m_fitting.isValid() ? m_fitting : QMainWindow::sizeHint();
}

void InTheFileWindow::connectControls() {
    m_news.follow(this, [this](const std::optional<SlotBytes>&) { showState(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, &InTheFileWindow::spanWholeSlotRows);
    const QUndoStack& stack = m_history.stack();
    connect(&stack, &QUndoStack::indexChanged, this, &InTheFileWindow::nameHistoryItems);
    connect(&stack, &QUndoStack::cleanChanged, this, &InTheFileWindow::nameHistoryItems);
    onChosen(m_undo, this, [this] { (void)m_history.undo(); });
    onChosen(m_redo, this, [this] { (void)m_history.redo(); });
    connect(m_copy, &QAction::triggered, this, &InTheFileWindow::copySelection);
    connect(&m_backups, &Backups::made, this, &InTheFileWindow::nameBackup);
    connect(&m_backups, &Backups::writingWithout, this, &InTheFileWindow::nameBackup);
    connect(&m_news, &SlotNews::fileStarted, this, &InTheFileWindow::nameBackup);
    connect(&m_news, &SlotNews::changedOnDisk, this,
            [this](const SlotBytes&, const QDateTime&, bool anotherFile) {
                if (anotherFile) {
                    anotherFileHeard();
                }
            });
    connect(m_openBackups, &QPushButton::clicked, this, &InTheFileWindow::openBackupsFolder);
    // What changed is told with the first cell read after it, not again once the keyboard
    // moves on.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex&, const QModelIndex& previous) {
                if (previous.isValid()) {
                    m_model->forgetTold();
                }
            });
}

void InTheFileWindow::nameBackup() {
    const QString latest = m_backups.latest();
    if (!latest.isEmpty()) {
        m_backup->setText(QStringLiteral("Backup made before the first change: %1")
                              .arg(QDir::toNativeSeparators(latest)));
    } else if (m_backups.writingWithoutBackup()) {
        m_backup->setText(QStringLiteral("No backup of this file in this run: you chose to write "
                                         "its changes without one."));
    } else {
        m_backup->setText(QStringLiteral("No backup of this file yet in this run: one is made "
                                         "before its first change."));
    }
}

void InTheFileWindow::openBackupsFolder() {
    const QString folder = m_backups.folderToShow();
    // The folder is made with the first backup; before that there is nothing to show.
    QDir().mkpath(folder);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
        m_dialogs.message(backupsFolderNotShownMessage(folder), Dialogs::Icon::Information);
    }
}

void InTheFileWindow::showState() {
    m_stateTold = noteState();
    writeState();
    if (m_stateTold) {
        tellState();
    }
}

// Whether the view's state is new: the file gone, back, another file, one not readable.
// Another read of the same file is not news worth a word.
bool InTheFileWindow::noteState() {
    const bool shown = m_news.slot().has_value();
    const QString state = shown ? QStringLiteral("shown ") + m_news.path()
                                : QStringLiteral("not ") + m_news.trouble();
    if (state == m_toldState) {
        return false;
    }
    const bool first = m_toldState.isEmpty();
    const bool sameFile = m_toldPath == m_news.path();
    m_toldState = state;
    m_toldPath = m_news.path();
    m_change = !shown || first ? QString()
               : sameFile      ? slotBackMessage()
                               : anotherFileShownMessage(m_news.path());
    return !first;
}

void InTheFileWindow::writeState() {
    if (!m_news.trouble().isEmpty()) {
        m_state->setText(m_news.trouble());
        return;
    }
    if (!m_news.slot()) {
        m_state->setText(QStringLiteral("No save file is open."));
        return;
    }
    const QString read = QStringLiteral("What the save file holds now, read at %1:")
                             .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    m_state->setText(m_change.isEmpty() ? read : m_change + QLatin1Char(' ') + read);
}

// Heard wherever the keyboard is. With the keyboard in the table, the table is told again as
// the focus, its description saying what changed: a screen reader speaks that much where the
// keyboard is, even where it has no announcements.
void InTheFileWindow::tellState() {
    describeTable();
    m_model->forgetTold();
    announce(m_state, m_state->text());
    if (m_table->hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent focus(m_table, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
        // Back after it was empty: the keyboard is on a cell again, and the cell is read. Read
        // last, it would cut off the table's words: it says what changed first.
        if (!m_table->currentIndex().isValid()) {
            m_model->tellBefore(m_model->index(0, 0), m_change);
        }
        makeCellCurrent();
    }
}

// While nothing is shown, why; with the keyboard in it just after a change, what changed.
void InTheFileWindow::describeTable() {
    QString description = TableDescription;
    if (!m_news.slot()) {
        description = m_state->text();
    } else if (m_table->hasFocus() && !m_change.isEmpty()) {
        description = m_change + QLatin1Char(' ') + TableDescription;
    }
    if (m_table->accessibleDescription() != description) {
        m_table->setAccessibleDescription(description);
    }
}

// A file renamed over the save: told as another file, unless the read that found it has told
// already that the file is back after it was gone.
void InTheFileWindow::anotherFileHeard() {
    if (m_stateTold) {
        return;
    }
    m_change = anotherFileShownMessage(m_news.path());
    writeState();
    tellState();
}

// Entering the table, its current cell is what a screen reader reads, and is told.
void InTheFileWindow::tellCurrentCell() {
    if (!m_table->hasFocus() || !QAccessible::isActive() || makeCellCurrent()) {
        return;
    }
    const QModelIndex current = m_table->currentIndex();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(m_table);
    if (!current.isValid() || !table || !table->tableInterface()) {
        return;
    }
    if (QAccessibleInterface* cell =
            table->tableInterface()->cellAt(current.row(), current.column())) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

// Qt makes a cell current on the table's first entry only, not once it was empty: one is
// made current where there is none, unselected, as Qt makes it; the table tells it. Whether
// one was made.
bool InTheFileWindow::makeCellCurrent() {
    if (m_table->currentIndex().isValid() || m_model->rowCount() == 0) {
        return false;
    }
    m_table->selectionModel()->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::NoUpdate);
    return true;
}

// The party's money is one value for all three members.
void InTheFileWindow::spanWholeSlotRows() {
    m_table->clearSpans();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->ofWholeSlot(row)) {
            m_table->setSpan(row, 0, 1, m_model->columnCount());
        }
    }
}

void InTheFileWindow::nameHistoryItems() {
    const QUndoStack& stack = m_history.stack();
    m_undo->setEnabled(stack.canUndo());
    m_undo->setText(stack.canUndo() ? QStringLiteral("&Undo %1").arg(stack.undoText())
                                    : QStringLiteral("&Undo"));
    m_redo->setEnabled(stack.canRedo());
    m_redo->setText(stack.canRedo() ? QStringLiteral("&Redo %1").arg(stack.redoText())
                                    : QStringLiteral("&Redo"));
}

// The selected cells as text: a line for each row, the cells of a row apart by tabs, so that
// they paste into a spreadsheet as they stand.
void InTheFileWindow::copySelection() {
    QModelIndexList cells = m_table->selectionModel()->selectedIndexes();
    if (cells.isEmpty()) {
        return;
    }
    std::ranges::sort(cells, [](const QModelIndex& a, const QModelIndex& b) {
        return std::pair(a.row(), a.column()) < std::pair(b.row(), b.column());
    });
    std::map<int, QStringList> rows;
    for (const QModelIndex& cell : cells) {
        rows[cell.row()] << cell.data().toString();
    }
    QStringList lines;
    for (const auto& [row, texts] : rows) {
        lines << texts.join(QLatin1Char('\t'));
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

bool InTheFileWindow::eventFilter(QObject* watched, QEvent* event) {
    // Entering the table speaks the cell the keyboard is on, with its headings, and not only
    // the table: told once the table has told its own focus.
    if (watched == m_table && event->type() == QEvent::FocusIn) {
        QMetaObject::invokeMethod(this, &InTheFileWindow::tellCurrentCell, Qt::QueuedConnection);
    }
    // What changed is news only until the keyboard leaves.
    if (watched == m_table && event->type() == QEvent::FocusOut) {
        describeTable();
        m_model->forgetTold();
    }
    // The table takes Ctrl+C for itself; here it copies the cells as text.
    if (watched == m_table && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        return false;
    }
    if (watched == m_table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copySelection();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
