#include "DataTable.h"
#include "Find.h"
#include "SaveFixture.h"
#include "ScriptedDialogs.h"
#include "WhenShown.h"
#include "app/start/StartUp.h"
#include "toolkit/accessibility/AccessibilityMends.h"
#include "toolkit/design/DesignedWindow.h"
#include "toolkit/dialogs/QtDialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(Dialogs::Icon)

class TestQtDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installAccessibilityMends(); }
    void messageBoxHasOneOkButton_data();
    void messageBoxHasOneOkButton();
    void questionDefaultsToNo_data();
    void questionDefaultsToNo();
    void openFileShowsTheDesignFilterAndAnEmptyName_data();
    void openFileShowsTheDesignFilterAndAnEmptyName();
    void openFileStartsWhereSavesAre_data();
    void openFileStartsWhereSavesAre();
    void openFileFitsTheScreen();
    void inputBox_data();
    void inputBox();
    void dialogsGoOverTheWindowTheyAnswer_data();
    void dialogsGoOverTheWindowTheyAnswer();
    void messageBoxIsOnScreenAsDrawn_data();
    void messageBoxIsOnScreenAsDrawn();
};

void TestQtDialogs::messageBoxHasOneOkButton_data() {
    const DataTable<Dialogs::Icon, QMessageBox::Icon, QString> row(
        "icon", "shown",
        "iconName" // as a screen reader reads the icon
    );
    row("no icon", Dialogs::Icon::None, QMessageBox::NoIcon, "");
    row("information", Dialogs::Icon::Information, QMessageBox::Information, "Information");
    row("warning", Dialogs::Icon::Warning, QMessageBox::Warning, "Warning");
    row("critical", Dialogs::Icon::Critical, QMessageBox::Critical, "Error");
}

void TestQtDialogs::messageBoxHasOneOkButton() {
    QFETCH(Dialogs::Icon, icon);
    QFETCH(QMessageBox::Icon, shown);
    QFETCH(QString, iconName);
    QString title;
    QStringList graphics;
    QStringList focused;
    QString text;
    QString readText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    int width = 0;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        seenIcon = box->icon();
        buttons = box->buttons().size();
        width = box->width();
        // What a screen reader finds: the icon named, and the focus on OK alone.
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box));
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(box);
        std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
            if (node->role() == QAccessible::Graphic && !node->state().invisible) {
                graphics << node->text(QAccessible::Name);
            }
            if (node->state().focused) {
                focused << node->text(QAccessible::Name);
            }
            for (int i = 0; i < node->childCount(); ++i) {
                visit(node->child(i));
            }
        };
        visit(read);
        // The message is the box's own text, read as it opens, however short it is.
        if (QAccessibleTextInterface* own = read->textInterface()) {
            readText = own->text(0, own->characterCount());
        }
        box->button(QMessageBox::Ok)->click();
    });

    QtDialogs dialogs(ProgramTitle);
    dialogs.message(QStringLiteral("Value Set!"), ExpectedTitle, icon);
    QCOMPARE(title, ExpectedTitle);
    QCOMPARE(text, QStringLiteral("Value Set!"));
    QCOMPARE(seenIcon, shown);
    QCOMPARE(buttons, 1);
    QCOMPARE(graphics, iconName.isEmpty() ? QStringList() : QStringList{iconName});
    QCOMPARE(focused, QStringList{"OK"});
    QCOMPARE(readText, QStringLiteral("Value Set!"));
    // Wide enough for its title, although the text is short.
    QFont bold = QApplication::font();
    bold.setBold(true);
    QVERIFY(width > QFontMetrics(bold).horizontalAdvance(title) + 100);
}

void TestQtDialogs::questionDefaultsToNo_data() {
    const DataTable<QString, bool> row("answer", "yes");
    row("Enter", "Enter", false);
    row("Escape", "Escape", false);
    row("No clicked", "No", false);
    row("Yes clicked", "Yes", true);
    row("Yes pressed by a screen reader", "Yes by its action", true);
}

// A question that may put a save at risk is answered No unless the user picks Yes.
void TestQtDialogs::questionDefaultsToNo() {
    QFETCH(QString, answer);
    QFETCH(bool, yes);
    QString title;
    QStringList buttons;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        for (QAbstractButton* button : box->buttons()) {
            buttons << (box->standardButton(button) == QMessageBox::Yes ? "Yes" : "No");
        }
        QVERIFY(box->defaultButton() == box->button(QMessageBox::No));
        if (answer == QLatin1String("Yes by its action")) {
            QAccessibleInterface* yesButton =
                QAccessible::queryAccessibleInterface(box->button(QMessageBox::Yes));
            yesButton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else if (answer == QLatin1String("Enter")) {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (answer == QLatin1String("Escape")) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            box->button(answer == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No)
                ->click();
        }
    });

    QtDialogs dialogs(ProgramTitle);
    QCOMPARE(dialogs.question(QStringLiteral("Write the change without a backup?")), yes);
    QCOMPARE(title, ExpectedTitle);
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"No", "Yes"}));
}

void TestQtDialogs::openFileShowsTheDesignFilterAndAnEmptyName_data() {
    const DataTable<bool> row("choose");
    row("a file chosen", true);
    row("cancelled", false);
}

void TestQtDialogs::openFileShowsTheDesignFilterAndAnEmptyName() {
    QFETCH(bool, choose);
    SaveFixture fixture;
    QString shownFilter;
    QString nameAtStart = QStringLiteral("unset");
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        shownFilter = child<QComboBox>(dialog, QStringLiteral("fileTypeCombo"))->currentText();
        auto* name = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
        nameAtStart = name->text();
        if (choose) {
            name->setText(fixture.path());
            QTest::keyClick(name, Qt::Key_Return);
        } else {
            dialog->reject();
        }
    });

    QtDialogs dialogs(ProgramTitle);
    const QString chosen = dialogs.openFile(QStringLiteral("SaveRam Files (*.SRM)|*.srm"), {}, {});
    QCOMPARE(shownFilter, QStringLiteral("SaveRam Files (*.SRM)"));
    QCOMPARE(nameAtStart, QString());
    QCOMPARE(chosen, choose ? fixture.path() : QString());
}

void TestQtDialogs::openFileStartsWhereSavesAre_data() {
    const DataTable<QString, QStringList, bool> row("start", "sideBar", "hiddenShown");
    row("none given: the home folder", "", {}, false);
    row("a saves folder", "retroarch/saves", {"retroarch/saves"}, false);
    row("in a hidden folder", ".var/app/org.libretro.RetroArch/config/retroarch/saves",
        {".var/app/org.libretro.RetroArch/config/retroarch/saves", "retrodeck/saves"}, true);
    row("a hidden one in the side bar only", "retrodeck/saves",
        {"retrodeck/saves", ".config/retroarch/saves"}, true);
}

// The dialog opens in the folder given, never in the folder the program was started from,
// keeps its own side bar places and adds the saves folders, and shows hidden folders when a
// saves folder lies in one.
void TestQtDialogs::openFileStartsWhereSavesAre() {
    QFETCH(QString, start);
    QFETCH(QStringList, sideBar);
    QFETCH(bool, hiddenShown);
    QTemporaryDir home;
    const QDir root(home.path());
    for (const QString& folder : sideBar) {
        QVERIFY(root.mkpath(folder));
    }
    const QString startFolder = start.isEmpty() ? QString() : root.filePath(start);
    QStringList sideBarFolders;
    for (const QString& folder : sideBar) {
        sideBarFolders << root.filePath(folder);
    }
    QString shownFolder;
    QList<QUrl> places;
    bool hidden = false;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        shownFolder = dialog->directory().absolutePath();
        places = dialog->sidebarUrls();
        hidden = dialog->filter().testFlag(QDir::Hidden);
        dialog->reject();
    });

    QtDialogs(ProgramTitle)
        .openFile(QStringLiteral("SaveRam Files (*.SRM)|*.srm"), startFolder, sideBarFolders);
    QCOMPARE(shownFolder, start.isEmpty() ? QDir::homePath() : startFolder);
    QVERIFY(places.contains(QUrl::fromLocalFile(QDir::homePath())));
    for (const QString& folder : sideBarFolders) {
        QVERIFY2(places.contains(QUrl::fromLocalFile(folder)), qPrintable(folder));
    }
    QCOMPARE(hidden, hiddenShown);
}

// The open-file dialog fits wholly on the screen it opens on, frame and all, however small
// the screen or large the scale (CTest runs this on a 1280x800 screen at 200% too).
void TestQtDialogs::openFileFitsTheScreen() {
    QWidget window;
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QRect frame;
    QRect room;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        QTest::qWait(50);
        frame = dialog->frameGeometry();
        room = dialog->screen()->availableGeometry();
        dialog->reject();
    });
    QtDialogs(ProgramTitle).openFile(QStringLiteral("SaveRam Files (*.SRM)|*.srm"), {}, {});
    QVERIFY2(frame.width() <= room.width() && frame.height() <= room.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(room.width())
                            .arg(room.height())));
}

void TestQtDialogs::inputBox_data() {
    const DataTable<bool> row("accept");
    row("answered", true);
    row("cancelled", false);
}

void TestQtDialogs::inputBox() {
    QFETCH(bool, accept);
    QString label;
    int width = 0;
    whenShown<QInputDialog>([&](QInputDialog* dialog) {
        label = dialog->labelText();
        width = dialog->width();
        dialog->setTextValue(QStringLiteral("Fireball"));
        accept ? dialog->accept() : dialog->reject();
    });

    QtDialogs dialogs(ProgramTitle);
    const std::optional<QString> answer =
        dialogs.input(QStringLiteral("Enter spell/tech name"), ExpectedTitle);
    QCOMPARE(label, QStringLiteral("Enter spell/tech name"));
    // Wide enough for its title.
    QFont bold = QApplication::font();
    bold.setBold(true);
    QVERIFY(width > QFontMetrics(bold).horizontalAdvance(ExpectedTitle) + 100);
    QCOMPARE(answer, accept ? std::optional<QString>(QStringLiteral("Fireball")) : std::nullopt);
}

void TestQtDialogs::dialogsGoOverTheWindowTheyAnswer_data() {
    const DataTable<bool, bool> row("byKey", "input");
    row("message after a click", false, false);
    row("message after a key", true, false);
    row("input box after a click", false, true);
}

// A dialog goes over the window the user acted in, even when the window manager has made
// another window active meanwhile (as it may when a dialog closes).
void TestQtDialogs::dialogsGoOverTheWindowTheyAnswer() {
    QFETCH(bool, byKey);
    QFETCH(bool, input);
    QWidget other;
    other.setObjectName(QStringLiteral("other"));
    QWidget answered;
    answered.setObjectName(QStringLiteral("answered"));
    auto* find = new QPushButton(QStringLiteral("Find"), &answered);
    other.show();
    answered.show();
    answered.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&answered));
    if (byKey) {
        find->setFocus();
        QTest::keyClick(find, Qt::Key_Space);
    } else {
        QTest::mouseClick(find, Qt::LeftButton);
    }
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    QString parent;
    if (input) {
        whenShown<QInputDialog>([&](QInputDialog* dialog) {
            parent = dialog->parentWidget() ? dialog->parentWidget()->objectName() : QString();
            dialog->reject();
        });
        QtDialogs(ProgramTitle).input(QStringLiteral("Enter spell/tech name"), ExpectedTitle);
    } else {
        whenShown<QMessageBox>([&](QMessageBox* box) {
            parent = box->parentWidget() ? box->parentWidget()->objectName() : QString();
            box->accept();
        });
        QtDialogs(ProgramTitle).message(QStringLiteral("Not found."));
    }
    QCOMPARE(parent, QStringLiteral("answered"));
}

namespace {

// Keeps every message box from ever drawing itself or putting anything on screen, as a window
// system that never shows its pixels would: the check below must tell such a box from a drawn
// one. Its colour is one no earlier box had, so that pixels another box left behind in a
// reused buffer cannot pass for its own.
class NeverDrawn : public QObject {
public:
    NeverDrawn() { qApp->installEventFilter(this); }
    bool drawing = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* box = qobject_cast<QMessageBox*>(watched);
            box && event->type() == QEvent::Polish) {
            QPalette palette = box->palette();
            palette.setColor(QPalette::Window, QColor(255, 0, 255));
            box->setPalette(palette);
        }
        if (drawing) {
            return false;
        }
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
            return watched->isWidgetType() &&
                   qobject_cast<QMessageBox*>(static_cast<QWidget*>(watched)->window());
        case QEvent::Expose:
            return watched->isWindowType() && isBoxWindow(static_cast<QWindow*>(watched));
        default:
            return false;
        }
    }

private:
    static bool isBoxWindow(const QWindow* window) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [window](const QWidget* widget) {
            return widget->windowHandle() == window && qobject_cast<const QMessageBox*>(widget);
        });
    }
};

// The share of `window`'s pixels that the screen shows as the window draws them itself.
double shareOnScreenAsDrawn(QWidget* window, NeverDrawn* neverDrawn) {
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    const QImage shown =
        window->screen()
            ->grabWindow(0, origin.x(), origin.y(), window->width(), window->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    if (neverDrawn) {
        neverDrawn->drawing = true;
    }
    QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (neverDrawn) {
        neverDrawn->drawing = false;
    }
    if (shown.isNull() || shown.size() != drawn.size()) {
        qWarning() << "the screen gave" << shown.size() << "for a window drawn at" << drawn.size();
        return 0;
    }
    // A channel may differ a little where the window system blends or dithers.
    constexpr int Leeway = 16;
    qsizetype same = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* shownLine = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* drawnLine = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = shownLine[x];
            const QRgb b = drawnLine[x];
            if (std::abs(qRed(a) - qRed(b)) <= Leeway &&
                std::abs(qGreen(a) - qGreen(b)) <= Leeway &&
                std::abs(qBlue(a) - qBlue(b)) <= Leeway) {
                ++same;
            }
        }
    }
    return double(same) / double(qsizetype(drawn.width()) * drawn.height());
}

} // namespace

void TestQtDialogs::messageBoxIsOnScreenAsDrawn_data() {
    const DataTable<bool, bool> row("overWindow", "drawn");
    row("over the window it answers", true, true);
    row("with no window", false, true);
    // The check itself: a box that never draws must not pass for one that does.
    row("a box that never draws", true, false);
}

namespace {

// A window made as the program's are: a fixed client area under a menu bar.
class AnsweredWindow : public DesignedWindow {
public:
    AnsweredWindow()
        : DesignedWindow(QStringLiteral("answered"), QStringLiteral("Answered"), 9000, 6000) {
        menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    }
};

} // namespace

// What the screen shows of a message box is the box: its text and its OK button can be read
// as soon as it is up. Run on a real window system (an X server; Windows' own under Wine),
// where a box over its window could come up as a black rectangle; headless, the same check
// runs on Qt's offscreen screen.
void TestQtDialogs::messageBoxIsOnScreenAsDrawn() {
    QFETCH(bool, overWindow);
    QFETCH(bool, drawn);
    AnsweredWindow answered;
    if (overWindow) {
        answered.show();
        answered.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&answered));
    }

    double share = -1;
    QString shownOver;
    const std::unique_ptr<NeverDrawn> neverDrawn(drawn ? nullptr : new NeverDrawn);
    whenShown<QMessageBox>([&](QMessageBox* box) {
        if (QTest::qWaitForWindowExposed(box)) {
            // As long as a user takes to look: the window system has shown what it will.
            QTest::qWait(500);
            share = shareOnScreenAsDrawn(box, neverDrawn.get());
        }
        shownOver = box->parentWidget() ? box->parentWidget()->windowTitle() : QString();
        box->accept();
    });
    QtDialogs(ProgramTitle).message(QStringLiteral("Value Set!"));

    QVERIFY2(share >= 0, "the message box was never exposed");
    QCOMPARE(shownOver, overWindow ? QStringLiteral("Answered") : QString());
    qInfo("%.1f%% of the box's pixels on screen as it draws them (style %s)", share * 100,
          qPrintable(QApplication::style()->name()));
    if (drawn) {
        QVERIFY2(share > 0.95, "the message box is not on screen as it is drawn");
    } else {
        QVERIFY2(share < 0.5, "a box that never draws passed for a drawn one");
    }
}

QTEST_MAIN(TestQtDialogs)
#include "tst_QtDialogs.moc"
