// Takes the README's pictures of every window from the real program, on a demonstration save,
// with each window as a user would see it part-way through an edit. Meant to run under a
// desktop with a window manager (scripts/screenshots.sh gives it one), so the pictures show
// the title bars too.

#include "Find.h"
#include "SaveFixture.h"
#include "ScriptedDialogs.h"
#include "app/inthefile/InTheFileWindow.h"
#include "app/start/FrmStart.h"
#include "app/start/StartUp.h"
#include "editors/chooser/FrmChar.h"
#include "editors/class/FrmClass.h"
#include "editors/spells/Frmmagic.h"
#include "editors/stats/FrmGenStat.h"
#include "program/Session.h"
#include "save/SaveImage.h"
#include "toolkit/design/DesignLayout.h"
#include "toolkit/design/WindowPlacement.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <cstdio>

namespace {

// Long enough for the window manager to map and decorate a window.
constexpr int SettleMs = 400;

void pick(QWidget* window, const char* option) {
    child<QAbstractButton>(window, option)->setChecked(true);
}

bool shoot(QWidget* window, const QDir& folder, const char* file) {
    showInFront(window);
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "%s: the window never appeared\n", file);
        return false;
    }
    QTest::qWait(SettleMs);
    const QRect frame = window->frameGeometry();
    const QPixmap shot =
        window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString path = folder.filePath(QLatin1String(file));
    if (shot.isNull() || !shot.save(path)) {
        std::fprintf(stderr, "%s: could not take or save the picture\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    window->hide();
    return true;
}

// Values a party part-way through the game might have, so that "In the File" shows what a
// player would see rather than the fixture's varied bytes, in save `which` (0 to 2).
void showPlausibleParty(SaveFixture& save, int which = 0) {
    using namespace SaveLayout;
    struct Member {
        int level, hp, maxHp, mp, maxMp;
        std::array<int, 6> attributes;
        std::array<int, 3> classCode; // stage, path, tag
        std::array<std::pair<int, int>, 4> spells;
    };
    const Member members[] = {
        {18,
         402,
         455,
         12,
         24,
         {17, 12, 15, 8, 9, 11},
         {1, 0, 7},
         {{{81, 1}, {82, 1}, {0, 0}, {0, 0}}}},
        {17,
         388,
         430,
         10,
         18,
         {15, 16, 13, 7, 10, 12},
         {0, 0, 4},
         {{{86, 1}, {87, 1}, {0, 0}, {0, 0}}}},
        {19,
         350,
         371,
         41,
         56,
         {14, 11, 12, 10, 13, 13},
         {1, 1, 7},
         {{{116, 1}, {117, 2}, {58, 3}, {0, 0}}}},
    };
    const auto little = [](int value, int width) {
        QByteArray bytes;
        for (int i = 0; i < width; ++i) {
            bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
        return bytes;
    };
    for (int m = 0; m < MemberCount; ++m) {
        const Member& member = members[m];
        const int base = saveStart(which) + memberOffset(m);
        save.poke(Level.offset + base, little(member.level - 1, 1));
        save.poke(CurrentHP.offset + base, little(member.hp, 2));
        save.poke(MaxHP.offset + base, little(member.maxHp, 2));
        save.poke(CurrentMP.offset + base, little(member.mp, 2));
        save.poke(MaxMP.offset + base, little(member.maxMp, 2));
        for (int a = 0; a < 6; ++a) {
            save.poke(Strength.offset + a + base,
                      little(member.attributes[static_cast<std::size_t>(a)], 1));
        }
        save.poke(ClassStage.offset + base, little(member.classCode[0], 1));
        save.poke(ClassPath.offset + base, little(member.classCode[1], 1));
        save.poke(ClassStageTag.offset + base, little(member.classCode[2], 1));
        for (int slot = 1; slot <= SpellSlotCount; ++slot) {
            const auto [id, target] =
                slot <= 4 ? member.spells[static_cast<std::size_t>(slot - 1)] : std::pair(0, 0);
            save.poke(spellSlotId(slot).offset + base, little(id, 1));
            save.poke(spellSlotTarget(slot).offset + base, little(target, 1));
        }
    }
    QByteArray image = save.bytes();
    SaveFixture::fixChecksum(image, which);
    save.setBytes(image);
}

// The main window with its Saves menu open, the menu in the picture too.
bool shootSavesMenu(FrmStart* main, const QDir& folder, const char* file) {
    showInFront(main);
    if (!QTest::qWaitForWindowExposed(main)) {
        return false;
    }
    QTest::qWait(SettleMs);
    auto* menu = child<QMenu>(main, "mnuSaves");
    QMenuBar* bar = main->menuBar();
    bar->setActiveAction(menu->menuAction());
    QTest::qWait(SettleMs);
    const QRect area = main->frameGeometry().united(menu->frameGeometry());
    const QPixmap shot =
        main->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    menu->hide();
    const QString path = folder.filePath(QLatin1String(file));
    if (shot.isNull() || !shot.save(path)) {
        std::fprintf(stderr, "%s: could not take or save the picture\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    main->hide();
    return true;
}

} // namespace

// The whole screen once the main window, in its middle, has opened the class and the spell
// windows from its buttons, the class window the choose-character window and `viewFrom` (the
// main window unless named) "In the File": where the windows go at the screen's scale.
bool shootDesktop(Session& session, const QString& path, const QString& viewFrom) {
    FrmStart* main = session.window<FrmStart>();
    showInFront(main);
    if (!QTest::qWaitForWindowExposed(main)) {
        return false;
    }
    QTest::qWait(SettleMs);
    const QRect room = main->screen()->availableGeometry();
    main->move(room.center() - main->frameGeometry().center() + main->frameGeometry().topLeft());
    QTest::qWait(SettleMs);
    for (const char* button : {"Command3", "Command1"}) {
        child<QAbstractButton>(main, button)->click();
        QTest::qWait(SettleMs);
    }
    child<QAction>(session.window<FrmClass>(), "mnuChoose")->trigger();
    QTest::qWait(2 * SettleMs);
    QWidget* from = viewFrom == QLatin1String("Frmmagic")   ? session.window<Frmmagic>()
                    : viewFrom == QLatin1String("FrmClass") ? session.window<FrmClass>()
                                                            : static_cast<QWidget*>(main);
    child<QAction>(from, "mnuInTheFile")->trigger();
    QTest::qWait(2 * SettleMs);
    const QPixmap shot = main->screen()->grabWindow(0);
    if (shot.isNull() || !shot.save(path)) {
        std::fprintf(stderr, "%s: could not take or save the picture\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    // Where each window went, in the screen's logical pixels, for a reader of the picture.
    std::printf("screen %d,%d %dx%d\n", room.x(), room.y(), room.width(), room.height());
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->objectName().isEmpty()) {
            const QRect frame = window->frameGeometry();
            std::printf("%s %d,%d %dx%d\n", qPrintable(window->objectName()), frame.x(), frame.y(),
                        frame.width(), frame.height());
        }
    }
    if (const InTheFileWindow* view = session.inTheFile()) {
        const QTableView* table = view->table();
        std::printf("table shows %d of %d px wide, %d of %d px high\n", table->viewport()->width(),
                    table->horizontalHeader()->length(), table->viewport()->height(),
                    table->verticalHeader()->length());
    }
    return true;
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr,
                     "usage: %s <folder for the pictures> [<picture of the desktop> "
                     "[<window that opens In the File>]]\n",
                     argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    SaveFixture save;
    save.setHeroCodes(0, 1, 5);
    showPlausibleParty(save);
    // The file's other saves: an older game in save 2, and save 3 empty.
    save.putGame(1, {3, 0, 5});
    showPlausibleParty(save, 1);
    ScriptedDialogs dialogs;
    dialogs.answerFile(save.path());
    SaveImage image;
    Session session(image, dialogs);
    setUpApplication(session.icon());

    if (argc >= 3) {
        const QString viewFrom = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
        return shootDesktop(session, folder.filePath(QString::fromLocal8Bit(argv[2])), viewFrom)
                   ? 0
                   : 1;
    }

    FrmStart* main = session.window<FrmStart>();
    main->move(40, 40);
    child<QAbstractButton>(main, "Optionchr(1)")->click();
    child<QLineEdit>(main, "TxtLuc")->setText(QStringLiteral("50000"));
    bool ok = shoot(main, folder, "main-window.png");

    FrmGenStat* stats = session.window<FrmGenStat>();
    stats->move(40, 40);
    pick(stats, "OptAtt(0)");
    child<QLineEdit>(stats, "TxtValue")->setText(QStringLiteral("40"));
    ok = shoot(stats, folder, "general-stats.png") && ok;

    FrmClass* classes = session.window<FrmClass>();
    classes->move(40, 40);
    pick(classes, "OptDark");
    ok = shoot(classes, folder, "class-select.png") && ok;

    Frmmagic* magic = session.window<Frmmagic>();
    magic->move(40, 40);
    child<QLineEdit>(magic, "TxtSlot")->setText(QStringLiteral("3"));
    child<QLineEdit>(magic, "txtSpellNum")->setText(QStringLiteral("19"));
    pick(magic, "OptTarget(3)");
    ok = shoot(magic, folder, "magic.png") && ok;

    FrmChar* chooser = session.window<FrmChar>();
    chooser->move(40, 40);
    pick(chooser, "Option1(1)");
    ok = shoot(chooser, folder, "choose-character.png") && ok;

    // After two Sets, so that its Edit menu has a change to take back.
    pick(stats, "OptAtt(0)");
    child<QLineEdit>(stats, "TxtValue")->setText(QStringLiteral("24"));
    child<QAbstractButton>(stats, "Command3")->click();
    child<QLineEdit>(main, "TxtLuc")->setText(QStringLiteral("50000"));
    child<QAbstractButton>(main, "Command4")->click();
    session.showInTheFileBeside(main);
    InTheFileWindow* inTheFile = session.inTheFile();
    inTheFile->move(40, 40);
    inTheFile->table()->selectRow(6);
    ok = shoot(inTheFile, folder, "in-the-file.png") && ok;

    main->move(40, 40);
    ok = shootSavesMenu(main, folder, "saves-menu.png") && ok;
    child<QAction>(main, "mnuSave(1)")->trigger();
    inTheFile->table()->selectRow(0);
    ok = shoot(inTheFile, folder, "in-the-file-save-2.png") && ok;

    return ok ? 0 : 1;
}
