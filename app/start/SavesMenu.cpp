/*
 * Builds the main window's Saves menu and the status-bar line, and keeps both in step with the
 * program's save choice. The constructor makes one checkable item and one copy item for each slot
 * in the two arrays. It then wires the menu's opening, the choice's signals and the news's file
 * start to refresh and showSave. Choosing or copying goes through SaveChoice, and the items are
 * renamed from what it reports afterwards.
 */
#include "app/start/SavesMenu.h"

#include "app/editing/Program.h"
#include "app/file/SaveChoice.h"
#include "app/file/SlotNews.h"
#include "toolkit/design/DesignLayout.h"
#include "toolkit/dialogs/Chosen.h"

#include <QAccessible>
#include <QActionGroup>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

SavesMenu::SavesMenu(QMainWindow* window, Program& program)
    : QObject(window), m_program(program), m_window(window) {
    m_menu = addDesignMenu(window, "mnuSaves", QStringLiteral("&Saves"));
    // The group makes the save items exclusive, so checking one unchecks the rest.
    auto* group = new QActionGroup(this);
    for (int save = 0; save < static_cast<int>(m_saves.size()); ++save) {
        // The name goes through a byte array because the design call takes a C string; the first
        // is "mnuSave(0)".
        const QByteArray name = QStringLiteral("mnuSave(%1)").arg(save).toLatin1();
        QAction* item =
            addDesignItem(m_menu, name.constData(), QStringLiteral("Save &%1").arg(save + 1));
        item->setCheckable(true);
        group->addAction(item);
        onChosen(item, this, [this, save] { saveChosen(save); });
        m_saves[static_cast<std::size_t>(save)] = item;
    }
    m_menu->addSeparator();
    // Copy items are made for every slot; refresh decides which are visible.
    for (int save = 0; save < static_cast<int>(m_copies.size()); ++save) {
        QAction* item =
            m_menu->addAction(QStringLiteral("Copy to %1").arg(SaveChoice::nameOf(save)));
        item->setObjectName(QStringLiteral("mnuCopyTo(%1)").arg(save));
        onChosen(item, this, [this, save] { copyChosen(save); });
        m_copies[static_cast<std::size_t>(save)] = item;
    }

    // The design has no place for it: the line below the designed area, as the spell window
    // has for whom its Set writes to.
    m_line = new QLabel(window);
    m_line->setObjectName(QStringLiteral("SaveShown"));
    window->statusBar()->setSizeGripEnabled(false);
    window->statusBar()->addWidget(m_line, 1);
    // The line keeps a font's height plus two even when empty, and the bar is fixed to its hint,
    // so clearing the text never resizes the window.
    m_line->setMinimumHeight(m_line->fontMetrics().height() + 2);
    window->statusBar()->setFixedHeight(window->statusBar()->sizeHint().height());

    SaveChoice& choice = program.saves();
    // What the saves hold is read when the user looks, so that another program's save shows.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        m_program.saves().survey();
        refresh();
    });
    connect(&choice, &SaveChoice::chosenChanged, this, [this] {
        refresh();
        showSave();
    });
    connect(&choice, &SaveChoice::savePut, this, &SavesMenu::refresh);
    connect(&program.news(), &SlotNews::fileStarted, this, [this] {
        refresh();
        showSave();
    });
    refresh();
    showSave();
}

void SavesMenu::refresh() {
    const SaveChoice& choice = m_program.saves();
    const std::vector<SaveSummary>& saves = choice.saves();
    for (std::size_t save = 0; save < m_saves.size(); ++save) {
        QAction* item = m_saves[save];
        QAction* copy = m_copies[save];
        // Slots beyond the number of summaries the file holds are hidden, not greyed.
        const bool held = save < saves.size();
        item->setVisible(held);
        const bool game = held && saves[save].game;
        item->setEnabled(game);
        item->setChecked(held && static_cast<int>(save) == choice.chosen());
        if (held) {
            // The access letter is the save's number.
            QString text = SaveChoice::describe(saves[save]);
            item->setText(text.insert(5, QLatin1Char('&')));
        }
        // A save is never offered as a copy onto itself.
        const bool other = held && static_cast<int>(save) != choice.chosen();
        copy->setVisible(other);
        copy->setEnabled(other);
    }
}

void SavesMenu::showSave() {
    const QString path = m_program.news().path();
    // With no open file the line is cleared.
    const QString text = path.isEmpty() ? QString()
                                        : QStringLiteral("%1 of %2")
                                              .arg(SaveChoice::nameOf(m_program.saves().chosen()),
                                                   QFileInfo(path).fileName());
    // Unchanged text returns early, so a screen reader is not told the same save again.
    if (text == m_line->text()) {
        return;
    }
    m_line->setText(text);
    m_line->setAccessibleName(text);
    // A screen reader hears which save is open as it changes, wherever the focus is.
    QAccessibleEvent changed(m_line, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void SavesMenu::saveChosen(int save) {
    // The action group has already moved the check to the clicked item, so a refused choice needs
    // refresh to put it back.
    if (!m_program.saves().choose(save)) {
        refresh();
    }
}

void SavesMenu::copyChosen(int save) {
    // Refreshed whatever copyTo did, so the names show what each slot now holds.
    m_program.saves().copyTo(save);
    refresh();
}
