/*
 * Drives the whole program through a `StartedProgram` and checks each journey end to end against
 * the save fixture's bytes and the recorded dialogs. The journeys are: one stat edit from member
 * selection to write, editors writing nothing once the main window has closed the save, the main
 * window coming back through the start-up file prompt, and every window's boxes, labels and
 * default buttons being named. Every test builds its own `StartedProgram`, so no row sees
 * another's windows or file. The `_data` slots fill their rows through `DataTable`, and each test
 * reads them back with `QFETCH` under the same column names.
 */
#include "DataTable.h"
#include "Find.h"
#include "StartedProgram.h"
#include "app/start/FrmStart.h"
#include "editors/chooser/FrmChar.h"
#include "editors/class/FrmClass.h"
#include "editors/spells/Frmmagic.h"
#include "editors/stats/FrmGenStat.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace SaveLayout;

// How the main window is brought back after it was closed.
enum class Comeback { CloseClass, ChooseFromMagic };
Q_DECLARE_METATYPE(Comeback)

// The one live window of a kind, made if need be.
using WindowOf = QWidget* (*)(StartedProgram&);
Q_DECLARE_METATYPE(WindowOf)

namespace {

// Lets a table row name its window as a plain function pointer before any program exists; the test
// calls it once its own `StartedProgram` is running.
template <class Window> QWidget* windowOf(StartedProgram& started) {
    return started.session.window<Window>();
}

const QString StartUpPrompt =
    QStringLiteral("Locate your Saveram File (e.g. Kelmar.srm, Dovrin3.srm)");

void press(QWidget* window, const char* button) {
    QTest::mouseClick(child<QPushButton>(window, QLatin1String(button)), Qt::LeftButton);
}

QRadioButton* option(QWidget* window, const QString& name) {
    return child<QRadioButton>(window, name);
}

// Makes a choice in the editor that a Set can write, then presses Set.
void chooseAndSet(QWidget* editor) {
    // A widget that is neither of these two editors gets no choice and no press, so nothing is
    // written for it.
    if (auto* magic = qobject_cast<Frmmagic*>(editor)) {
        child<QLineEdit>(magic, QStringLiteral("TxtSlot"))->setText(QStringLiteral("2"));
        press(magic, "CmdSet");
    } else if (qobject_cast<FrmClass*>(editor)) {
        clickOption(option(editor, QStringLiteral("OptDark")));
        press(editor, "CmdSet");
    }
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void roadOfOneEdit();
    void editorsWriteNothingOnceMainWindowClosed_data();
    void editorsWriteNothingOnceMainWindowClosed();
    void mainWindowComesBackWithStartUpSelection_data();
    void mainWindowComesBackWithStartUpSelection();
    void everyBoxIsNamedAndDefaultsAreAsDesigned_data();
    void everyBoxIsNamedAndDefaultsAreAsDesigned();
};

// Follows one edit from start to finish: member 1's selection sits at offset 255, Strength for
// that member lands at file offset 629, and typing 40 there must change that byte alone.
void TestProgram::roadOfOneEdit() {
    StartedProgram started;
    const QByteArray before = started.fixture.bytes();

    started.selectMember(1);
    QCOMPARE(started.session.selection().offset(), std::int16_t{255});
    QWidget* stats = started.openEditor(QStringLiteral("cmdGenStats"));
    QVERIFY(stats);
    // Opening an editor hides the main window, so only one of them is shown at a time.
    QVERIFY(!started.window->isVisible());
    clickOption(option(stats, QStringLiteral("OptAtt(0)")));
    QCOMPARE(option(stats, QStringLiteral("OptAtt(0)"))->text(), QStringLiteral("Strength"));
    QTest::keyClicks(child<QLineEdit>(stats, QStringLiteral("TxtValue")), QStringLiteral("40"));
    press(stats, "Command3");

    const QByteArray after = started.fixture.bytes();
    QCOMPARE(Strength.at(255).offset, 629);
    QCOMPARE(after[629], char(40));
    // The checksum must still hold after the write, with byte 629 as the only change that
    // `onlyChanged` counts.
    QVERIFY(onlyChanged(before, after, {629}));
    QVERIFY(SaveFixture::checksumValid(after));
    // 40 is above the attributes' safe range: the warning comes first, the write after it.
    QCOMPARE(started.dialogs.messageTexts(),
             (QStringList{"Stat higher than 32; Use at your own risk", "Value Set!"}));
    QCOMPARE(started.dialogs.messages.last(), ValueSet);
}

// Each row names the main-window button that opens the editor under test: Command3 for the class
// window, Command1 for the spell window.
void TestProgram::editorsWriteNothingOnceMainWindowClosed_data() {
    const DataTable<QString> row("mainButton");
    row("class window", "Command3");
    row("spell window", "Command1");
}

void TestProgram::editorsWriteNothingOnceMainWindowClosed() {
    QFETCH(QString, mainButton);
    StartedProgram started;
    QWidget* editor = started.openEditor(mainButton);
    QVERIFY(editor);
    const QByteArray before = started.fixture.bytes();

    // Closing the main window also closes the save image while the editor stays open; its Set must
    // then leave every byte as it was and show exactly one warning.
    QVERIFY(started.window->close());
    QVERIFY(!started.image.IsOpen());
    QVERIFY(editor->isVisible());
    chooseAndSet(editor);

    QCOMPARE(started.fixture.bytes(), before);
    QCOMPARE(started.dialogs.messages,
             (QList<RecordedMessage>{
                 {QStringLiteral("The save file was closed with the main window, so nothing was "
                                 "written."),
                  ExpectedTitle, Dialogs::Icon::Warning}}));
    QVERIFY(editor->isVisible());
    // The warning must not end the program, and the editor must still be usable afterwards.
    QVERIFY(!started.dialogs.programEnded);
}

void TestProgram::mainWindowComesBackWithStartUpSelection_data() {
    // Each way back is run twice: once after the closed main window has been deleted, and once at
    // once, before that deletion has happened.
    const DataTable<Comeback, bool> row("how", "waitForDeletion");
    row("class window closed", Comeback::CloseClass, true);
    row("class window closed at once", Comeback::CloseClass, false);
    row("choose-character dialog made", Comeback::ChooseFromMagic, true);
    row("choose-character dialog made at once", Comeback::ChooseFromMagic, false);
}

void TestProgram::mainWindowComesBackWithStartUpSelection() {
    QFETCH(Comeback, how);
    QFETCH(bool, waitForDeletion);
    StartedProgram started;
    const bool viaClass = how == Comeback::CloseClass;
    QPointer<QWidget> editor =
        started.openEditor(viaClass ? QStringLiteral("Command3") : QStringLiteral("Command1"));
    started.selectMember(2);
    QVERIFY(started.window->close());
    if (waitForDeletion) {
        // `started.window` becomes null once the closed main window is deleted, so this waits for
        // that deletion through the event loop.
        QTRY_VERIFY(!started.window);
    }

    // The user now picks another save, with other heroes.
    SaveFixture other;
    other.setHeroCodes(5, 4, 3);
    // Queues the other file's path as the answer to the start-up prompt, which the comeback shows
    // again.
    started.dialogs.answerFile(other.path());
    // The first file's bytes are kept so the later Set can be shown to leave them untouched.
    const QByteArray firstFile = started.fixture.bytes();
    if (viaClass) {
        QVERIFY(editor->close());
    } else {
        child<QAction>(editor, QStringLiteral("mnuChar"))->trigger();
    }

    QCOMPARE(started.dialogs.messageTexts(), QStringList{StartUpPrompt});
    QVERIFY(!started.dialogs.programEnded);
    FrmStart* main = started.session.window<FrmStart>();
    // The window that comes back is either a new one, or the old pointer has already gone.
    QVERIFY(main != started.window || !started.window);
    QVERIFY(main->isVisible());
    QVERIFY(started.image.IsOpen());
    QCOMPARE(started.session.selection().offset(), std::int16_t{0});
    QCOMPARE(started.session.selection().name(), QStringLiteral("Lise"));
    if (!viaClass) {
        // The dialog copied the party of the save now open.
        FrmChar* dialog = started.session.window<FrmChar>();
        QVERIFY(dialog->isVisible());
        QCOMPARE(option(dialog, QStringLiteral("Option1(1)"))->text(), QStringLiteral("Carlie"));
    }

    // Edits now go to the file just chosen, never to the first one.
    started.dialogs.messages.clear();
    // Repointed so that `openEditor` presses buttons on the window that came back rather than on
    // the closed one.
    started.window = main;
    QWidget* classWindow = started.openEditor(QStringLiteral("Command3"));
    QVERIFY(classWindow);
    const QByteArray otherBefore = other.bytes();
    chooseAndSet(classWindow);
    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{ValueSet});
    QCOMPARE(started.fixture.bytes(), firstFile);
    // A class Set touches only the stage, path and stage-tag bytes of the newly chosen file.
    QVERIFY(onlyChanged(otherBefore, other.bytes(),
                        {ClassStage.offset, ClassPath.offset, ClassStageTag.offset}));
    QVERIFY(other.bytes() != otherBefore);
}

void TestProgram::everyBoxIsNamedAndDefaultsAreAsDesigned_data() {
    // Each row gives the window's expected object name, how to reach it, and its one default push
    // button; an empty name means the window has no default button.
    const DataTable<QString, WindowOf, QString> row("window", "windowOf", "defaultButton");
    row(
        "main window", "FrmStart",
        [](StartedProgram& started) -> QWidget* { return started.window; }, "");
    row("general stats", "FrmGenStat", windowOf<FrmGenStat>, "Command3");
    row("class", "FrmClass", windowOf<FrmClass>, "");
    row("magic", "Frmmagic", windowOf<Frmmagic>, "");
    row("choose character", "FrmChar", windowOf<FrmChar>, "Command1");
}

void TestProgram::everyBoxIsNamedAndDefaultsAreAsDesigned() {
    QFETCH(QString, window);
    QFETCH(WindowOf, windowOf);
    QFETCH(QString, defaultButton);
    StartedProgram started;
    QWidget* shown = windowOf(started);
    QCOMPARE(shown->objectName(), window);
    QVERIFY(!shown->windowTitle().isEmpty());

    // Line edits and plain-text edits count as boxes, and each must carry an accessible name for
    // screen readers.
    QList<QWidget*> boxes;
    for (QLineEdit* box : shown->findChildren<QLineEdit*>()) {
        boxes << box;
    }
    for (QPlainTextEdit* box : shown->findChildren<QPlainTextEdit*>()) {
        boxes << box;
    }
    for (QWidget* box : boxes) {
        QVERIFY2(!box->accessibleName().isEmpty(), qPrintable(box->objectName()));
    }
    // Where a label stands for a box, it is the box's buddy, so its mnemonic and screen
    // readers lead to the box. The label naming the member is the buddy of the Set that
    // writes to that member.
    for (QLabel* label : shown->findChildren<QLabel*>()) {
        if (QWidget* buddy = label->buddy()) {
            if (qobject_cast<QPushButton*>(buddy)) {
                QCOMPARE(buddy->accessibleName(), QStringLiteral("Set"));
                QVERIFY(label->text().startsWith(QStringLiteral("Current Character: ")));
                continue;
            }
            // Any buddy other than a Set button must be one of the boxes, and its label must
            // contain the box's accessible name.
            QVERIFY(boxes.contains(buddy));
            QVERIFY2(label->text().contains(buddy->accessibleName()),
                     qPrintable(label->objectName()));
        }
    }
    for (QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
        if (button->objectName().startsWith(QLatin1String("qt_"))) {
            continue; // Qt's own, such as the menu bar's overflow arrow
        }
        // Every button except Qt's own must show text, and the failure message names the button's
        // object name.
        QVERIFY2(!button->text().isEmpty(), qPrintable(button->objectName()));
    }
    QStringList defaults;
    for (QPushButton* button : shown->findChildren<QPushButton*>()) {
        if (button->isDefault()) {
            defaults << button->objectName();
        }
    }
    // The window must have exactly the designed default button, or none at all when the row's name
    // is empty.
    QCOMPARE(defaults, defaultButton.isEmpty() ? QStringList{} : QStringList{defaultButton});
}

QTEST_MAIN(TestProgram)
#include "tst_Program.moc"
