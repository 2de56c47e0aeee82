#include "ClassNames.h"
#include "DataTable.h"
#include "Find.h"
#include "StartedProgram.h"
#include "app/file/SaveMessages.h"
#include "app/start/FrmStart.h"
#include "editors/class/FrmClass.h"
#include "editors/class/FrmClassDesign.h"
#include "toolkit/design/DesignLine.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace SaveLayout;

namespace {

// The options' names in class-slot order, and what they show before any hero's names.
QStringList optionNames() {
    QStringList names;
    for (const ControlDesign& row : FrmClassDesign) {
        if (row.kind == ControlKind::Option) {
            names << QLatin1String(row.name);
        }
    }
    return names;
}
const QStringList OptionNames = optionNames();
QStringList designCaptions() {
    QStringList captions;
    for (int slot = 0; slot < ClassSlotCount; ++slot) {
        captions << designCaptionOf(static_cast<ClassSlot>(slot));
    }
    return captions;
}
const QStringList DesignCaptions = designCaptions();
const QStringList HawksClasses = classesOf("Hawk");

QRadioButton* option(FrmClass* window, const QString& name) {
    return child<QRadioButton>(window, name);
}

QStringList captions(FrmClass* window) {
    QStringList texts;
    for (const QString& name : OptionNames) {
        texts << option(window, name)->text();
    }
    return texts;
}

bool noneChosen(FrmClass* window) {
    for (const QString& name : OptionNames) {
        if (option(window, name)->isChecked()) {
            return false;
        }
    }
    return true;
}

QString label(FrmClass* window) {
    return child<QLabel>(window, QStringLiteral("Label1"))->text();
}

void pressSet(FrmClass* window) {
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("CmdSet")), Qt::LeftButton);
}

} // namespace

class TestFrmClass : public QObject {
    Q_OBJECT

private slots:
    void setWritesClassOfSelectedMember_data();
    void setWritesClassOfSelectedMember();
    void setWithoutChoiceWritesNothing();
    void failedWriteLeavesWholeClass_data();
    void failedWriteLeavesWholeClass();
    void opensWithHeroNamesAndNoChoice();
    void tabOrderFollowsDesign();
    void unknownNameKeepsCaptions();
    void partyButtonRelabels_data();
    void partyButtonRelabels();
    void reopenedAfterCloseStartsAfresh_data();
    void reopenedAfterCloseStartsAfresh();
    void menuAndQuit();
};

void TestFrmClass::setWritesClassOfSelectedMember_data() {
    const DataTable<int, int, QString, QString, QList<int>, QByteArray> row(
        "hero", "member", "optionName", "caption", "offsets", "values");

    row("member 1 Duran, base", 0, 0, "OptBase", "Fighter", {397, 398, 389}, bytesOf({0, 0, 4}));
    row("member 1 Lise, base: same bytes", 5, 0, "OptBase", "Amazoness", {397, 398, 389},
        bytesOf({0, 0, 4}));
    row("member 2 Kevin, dark", 1, 1, "OptDark", "Bashkar", {652, 653, 644}, bytesOf({1, 1, 7}));
    row("member 3 Hawk, dark-dark", 2, 2, "OptDarkDark", "Night Blade", {907, 908, 899},
        bytesOf({2, 3, 9}));
    row("member 2 Carlie, light-dark", 4, 1, "OptLightDark", "Sage", {652, 653, 644},
        bytesOf({2, 1, 9}));
}

void TestFrmClass::setWritesClassOfSelectedMember() {
    QFETCH(int, hero);
    QFETCH(int, member);
    QFETCH(QString, optionName);
    QFETCH(QString, caption);
    QFETCH(QList<int>, offsets);
    QFETCH(QByteArray, values);
    const auto code = static_cast<std::uint8_t>(hero);
    StartedProgram started({code, code, code});
    started.selectMember(member);
    FrmClass* window = started.open<FrmClass>();
    QVERIFY(window);
    QVERIFY(started.window->isVisible()); // it opens beside the main window
    const QByteArray before = started.fixture.bytes();

    clickOption(option(window, optionName));
    QCOMPARE(option(window, optionName)->text(), caption);
    pressSet(window);

    const QByteArray after = started.fixture.bytes();
    for (qsizetype i = 0; i < offsets.size(); ++i) {
        QCOMPARE(after[offsets[i]], values[i]);
    }
    QVERIFY(onlyChanged(before, after, offsets));
    QVERIFY(SaveFixture::checksumValid(after));
    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{ValueSet});
    // The three bytes and the checksum go in with one write.
    QCOMPARE(started.plan->writes, 1);
    QVERIFY(option(window, optionName)->isChecked());
}

void TestFrmClass::setWithoutChoiceWritesNothing() {
    StartedProgram started;
    FrmClass* window = started.open<FrmClass>();
    const QByteArray before = started.fixture.bytes();

    pressSet(window);

    QCOMPARE(started.fixture.bytes(), before);
    QCOMPARE(started.dialogs.messages.size(), 1);
    QVERIFY(started.dialogs.messages[0].text.contains(QStringLiteral("Choose a class")));
    QCOMPARE(started.dialogs.messages[0].title, ExpectedTitle);
    QCOMPARE(started.dialogs.messages[0].icon, Dialogs::Icon::None);
}

void TestFrmClass::failedWriteLeavesWholeClass_data() {
    addWriteFaultRows();
}

// A failure never leaves a stage from one class with a path from another.
void TestFrmClass::failedWriteLeavesWholeClass() {
    QFETCH(FileOp, op);
    QFETCH(SaveError, error);
    QFETCH(bool, partial);
    StartedProgram started;
    FrmClass* window = started.open<FrmClass>();
    const QByteArray before = started.fixture.bytes();
    *started.plan = FaultPlan{op, 1, error, partial};

    clickOption(option(window, QStringLiteral("OptDarkDark")));
    pressSet(window);

    QCOMPARE(started.fixture.bytes(), before);
    QCOMPARE(started.dialogs.messages,
             (QList<RecordedMessage>{
                 {injectedFailureMessage(error), ExpectedTitle, Dialogs::Icon::Warning}}));
}

void TestFrmClass::opensWithHeroNamesAndNoChoice() {
    StartedProgram started({2, 0, 1});
    // Whatever class the file holds, nothing is read and nothing is marked.
    started.fixture.poke(ClassStage.offset, bytesOf({2}));
    FrmClass* window = started.open<FrmClass>();

    QCOMPARE(window->windowTitle(), QStringLiteral("Class Select"));
    QCOMPARE(captions(window), HawksClasses);
    QCOMPARE(label(window), QStringLiteral("Current Character: Hawk"));
    QVERIFY(noneChosen(window));
    const QList<DesignLine*> lines = window->findChildren<DesignLine*>();
    QCOMPARE(lines.size(), 6);
    QCOMPARE(child<DesignLine>(window, QStringLiteral("Line1"))->line(), QLine(200, 40, 264, 104));
    QVERIFY(started.dialogs.messages.isEmpty());
}

// The seven options are one stop, entered at the marked one.
void TestFrmClass::tabOrderFollowsDesign() {
    StartedProgram started;
    FrmClass* window = started.open<FrmClass>();
    QVERIFY(activate(window));
    QCOMPARE(QApplication::focusWidget(), option(window, QStringLiteral("OptBase")));
    clickOption(option(window, QStringLiteral("OptDarkLight")));
    QStringList visited;
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"CmdSet", "OptDarkLight"}));
}

void TestFrmClass::unknownNameKeepsCaptions() {
    // The second member's hero code is unknown: the party button keeps "Second".
    StartedProgram started({2, 6, 1});
    FrmClass* window = started.open<FrmClass>();
    clickOption(option(window, QStringLiteral("OptLight")));

    started.selectMember(1);

    QCOMPARE(label(window), QStringLiteral("Current Character: Second"));
    QCOMPARE(captions(window), HawksClasses);
    QVERIFY(option(window, QStringLiteral("OptLight"))->isChecked());
}

void TestFrmClass::partyButtonRelabels_data() {
    const DataTable<bool> row("shownBefore");
    row("window not made yet", false);
    row("window open", true);
}

void TestFrmClass::partyButtonRelabels() {
    QFETCH(bool, shownBefore);
    StartedProgram started({0, 3, 5});
    if (shownBefore) {
        clickOption(option(started.open<FrmClass>(), QStringLiteral("OptDark")));
    }

    started.selectMember(2);

    FrmClass* window = started.session.window<FrmClass>();
    QCOMPARE(window->isVisible(), shownBefore);
    QCOMPARE(label(window), QStringLiteral("Current Character: Lise"));
    QCOMPARE(captions(window), (QStringList{"Amazoness", "Valkyrie", "Rune Maiden", "Vanadis",
                                            "Star Lancer", "Dragon Master", "Fenrir Knight"}));
    QCOMPARE(option(window, QStringLiteral("OptDark"))->isChecked(), shownBefore);
}

void TestFrmClass::reopenedAfterCloseStartsAfresh_data() {
    const DataTable<int, QString, QStringList> row("hero", "expectedLabel", "expectedCaptions");
    row("Hawk", 2, "Current Character: Hawk", HawksClasses);
    row("unknown hero code", 9, "Current Character: First", DesignCaptions);
}

void TestFrmClass::reopenedAfterCloseStartsAfresh() {
    QFETCH(int, hero);
    QFETCH(QString, expectedLabel);
    QFETCH(QStringList, expectedCaptions);
    StartedProgram started({static_cast<std::uint8_t>(hero), 1, 1});
    QPointer<FrmClass> window = started.open<FrmClass>();
    clickOption(option(window, QStringLiteral("OptDarkLight")));
    started.window->hide();

    QVERIFY(window->close());
    QTRY_VERIFY(!window);
    QVERIFY(started.window->isVisible()); // closing brings the main window back

    window = started.open<FrmClass>();
    QVERIFY(noneChosen(window));
    QCOMPARE(label(window), expectedLabel);
    QCOMPARE(captions(window), expectedCaptions);
    QVERIFY(started.dialogs.messages.isEmpty());
}

void TestFrmClass::menuAndQuit() {
    StartedProgram started;
    FrmClass* window = started.open<FrmClass>();
    auto* menu = child<QMenu>(window, QStringLiteral("mnumnu"));
    QCOMPARE(menu->title(), QStringLiteral("&Menu"));
    QStringList items;
    for (QAction* action : menu->actions()) {
        items << action->text();
    }
    QCOMPARE(items, (QStringList{"&Choose Character...", QString(23, QLatin1Char('-')), "&Quit"}));

    child<QAction>(window, QStringLiteral("mnuQuit"))->trigger();
    QVERIFY(started.dialogs.programEnded);
    QVERIFY(started.dialogs.messages.isEmpty());
    QVERIFY(window->isVisible()); // ended at once, no unload step
}

QTEST_MAIN(TestFrmClass)
#include "tst_FrmClass.moc"
