// Where the keyboard is, as a keyboard user sees it: every window opens with the focus on the
// control its tab order starts with, drawn at once and in a colour that stands out.

#include "DataTable.h"
#include "Find.h"
#include "StartedProgram.h"
#include "app/start/FrmStart.h"
#include "toolkit/design/DesignStyle.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyleOption>
#include <QTest>

namespace {

// How many pixels of `widget`, as it is drawn now, have the focus mark's colour.
int markPixels(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    const QRgb mark = focusMarkColor(widget->palette()).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += (image.pixel(x, y) & 0xFFFFFF) == (mark & 0xFFFFFF);
        }
    }
    return count;
}

// A palette of two colours and a selection colour, as a desktop's high-contrast setting gives.
QPalette twoColours(const QColor& ground, const QColor& text, const QColor& selection) {
    QPalette palette(text, ground, ground, ground, ground, text, text, ground, ground);
    palette.setColor(QPalette::Highlight, selection);
    palette.setColor(QPalette::HighlightedText, ground);
    palette.setColor(QPalette::ButtonText, text);
    return palette;
}

// How many pixels of `image` within `area` stand out 3:1 against `ground`.
int standingOut(const QImage& image, const QRect& area, const QColor& ground) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += contrastRatio(QColor::fromRgb(image.pixel(x, y)), ground) >= 3.0;
        }
    }
    return count;
}

// How many pixels of the outermost ring of `widget`, as it is drawn now, stand out 3:1
// against `ground`, and how many the ring has.
QPair<int, int> ringStandingOut(QWidget* widget, const QColor& ground) {
    const QImage image = widget->grab().toImage();
    const int ring = 2 * (image.width() + image.height()) - 4;
    const int edge = standingOut(image, QRect(0, 0, image.width(), 1), ground) +
                     standingOut(image, QRect(0, image.height() - 1, image.width(), 1), ground) +
                     standingOut(image, QRect(0, 1, 1, image.height() - 2), ground) +
                     standingOut(image, QRect(image.width() - 1, 1, 1, image.height() - 2), ground);
    return {edge, ring};
}

// The palettes a desktop's high-contrast settings give: light on black, dark on white, and
// light on the near-black of dark themes.
QList<QPair<const char*, QPalette>> highContrastPalettes() {
    return {
        {"black, white and yellow", twoColours(Qt::black, Qt::white, Qt::yellow)},
        {"white and black", twoColours(Qt::white, Qt::black, Qt::black)},
        {"near-black, white and cyan",
         twoColours(QColor(0x1E, 0x1E, 0x1E), Qt::white, QColor(0x00, 0xFF, 0xFF))},
    };
}

// A row for each designed window on each of `palettes`: columns "window" and "palette".
void addWindowOnPaletteRows(const QList<QPair<const char*, QPalette>>& palettes) {
    const DataTable<QString, QPalette> row("window", "palette");
    for (const auto& [name, palette] : palettes) {
        for (const char* window : {"FrmStart", "FrmGenStat", "FrmClass", "Frmmagic", "FrmChar"}) {
            row(rowName("%s, %s", window, name), QString::fromLatin1(window), palette);
        }
    }
}

// The program started with `palette` set for the test's length, and `window` open and active.
struct WindowOnPalette {
    explicit WindowOnPalette(const QString& window, const QPalette& palette)
        : before(swap(palette)) {
        shown = started.openWindow(window);
        active = activate(shown);
    }
    ~WindowOnPalette() { QApplication::setPalette(before); }
    WindowOnPalette(const WindowOnPalette&) = delete;
    WindowOnPalette& operator=(const WindowOnPalette&) = delete;

    // Sets `palette` before the program starts, giving the one it replaces.
    static QPalette swap(const QPalette& palette) {
        const QPalette old = QApplication::palette();
        QApplication::setPalette(palette);
        return old;
    }

    QPalette before;
    StartedProgram started;
    QWidget* shown = nullptr;
    bool active = false;
};

} // namespace

class TestKeyboardFocus : public QObject {
    Q_OBJECT

private slots:
    void focusIsDrawnOnFirstShow_data();
    void focusIsDrawnOnFirstShow();
    void focusMarkStandsOut_data();
    void focusMarkStandsOut();
    void edgesStandOutOnAnyPalette_data();
    void edgesStandOutOnAnyPalette();
    void outlinesStandOutOnHighContrast_data();
    void outlinesStandOutOnHighContrast();
    void circlesGrowWithTheText_data();
    void circlesGrowWithTheText();
    void menusByKeyboard_data();
    void menusByKeyboard();
    void classArrowsFollowTheTree_data();
    void classArrowsFollowTheTree();
};

void TestKeyboardFocus::focusIsDrawnOnFirstShow_data() {
    const DataTable<QString, QString, QString> row(
        "window",
        "first",  // the control the tab order starts with
        "another" // a control without the focus, drawn without a mark
    );
    row("main window", "FrmStart", "cmdGenStats", "Command3");
    row("general stats", "FrmGenStat", "OptHPMP(0)", "OptHPMP(2)");
    row("class select", "FrmClass", "OptBase", "OptLight");
    row("magic", "Frmmagic", "TxtSlot", "txtSpellNum");
    row("choose character", "FrmChar", "Option1(0)", "Option1(1)");
}

// Before any key is pressed, the focus is where the tab order starts and is drawn there.
void TestKeyboardFocus::focusIsDrawnOnFirstShow() {
    QFETCH(QString, window);
    QFETCH(QString, first);
    QFETCH(QString, another);
    StartedProgram started;
    QWidget* shown = started.openWindow(window);
    QVERIFY(activate(shown));

    auto* focused = child<QWidget>(shown, first);
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(shown->testAttribute(Qt::WA_KeyboardFocusChange));
    QVERIFY2(markPixels(focused) > 20, "no focus mark drawn");
    QCOMPARE(markPixels(child<QWidget>(shown, another)), 0);
}

void TestKeyboardFocus::focusMarkStandsOut_data() {
    const DataTable<QPalette> row("palette");
    row("the program's own", QApplication::palette());
    QPalette grey(QColor(0xEF, 0xEF, 0xEF));
    grey.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    row("light grey, light blue selection", grey);
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    row("dark", dark);
    QPalette pale(QColor(0xF0, 0xF0, 0xF0));
    pale.setColor(QPalette::Highlight, QColor(0xCC, 0xE8, 0xFF));
    row("pale selection colour", pale);
    QPalette yellow(QColor(0x20, 0x20, 0x20));
    yellow.setColor(QPalette::Highlight, QColor(0x10, 0x10, 0x00));
    row("dark window, dark selection colour", yellow);
}

// A focus mark needs a contrast of 3:1 at least against what lies around it.
void TestKeyboardFocus::focusMarkStandsOut() {
    QFETCH(QPalette, palette);
    const QColor mark = focusMarkColor(palette);
    QVERIFY2(contrastRatio(mark, palette.color(QPalette::Window)) >= 3.0, qPrintable(mark.name()));
    QVERIFY2(contrastRatio(mark, palette.color(QPalette::Button)) >= 3.0, qPrintable(mark.name()));
}

void TestKeyboardFocus::edgesStandOutOnAnyPalette_data() {
    addWindowOnPaletteRows({
        {"black, white and yellow", twoColours(Qt::black, Qt::white, Qt::yellow)},
        {"white and black", twoColours(Qt::white, Qt::black, Qt::black)},
        {"the program's own", QApplication::palette()},
    });
}

// Every text box's frame and every option's circle, the focus elsewhere and the option not
// marked, stands out 3:1 against the window on the palette the desktop sets: a user finds
// them without the focus mark.
void TestKeyboardFocus::edgesStandOutOnAnyPalette() {
    QFETCH(QString, window);
    QFETCH(QPalette, palette);
    const WindowOnPalette opened(window, palette);
    QVERIFY(opened.active);
    QWidget* shown = opened.shown;
    const QColor ground = palette.color(QPalette::Window);
    for (QLineEdit* box : shown->findChildren<QLineEdit*>()) {
        if (box->hasFocus()) {
            continue;
        }
        // The frame: the outermost ring of pixels, nearly all of it.
        const auto [edge, ring] = ringStandingOut(box, ground);
        QVERIFY2(
            edge >= ring * 8 / 10,
            qPrintable(
                QStringLiteral("%1: %2 of %3 pixels").arg(box->objectName()).arg(edge).arg(ring)));
    }
    for (QRadioButton* option : shown->findChildren<QRadioButton*>()) {
        if (option->isChecked() || option->hasFocus()) {
            continue;
        }
        QStyleOptionButton styleOption;
        styleOption.initFrom(option);
        const QRect circle =
            option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &styleOption, option);
        // A circle's outline: about three times its width in pixels.
        const int drawn = standingOut(option->grab().toImage(), circle, ground);

        QVERIFY2(drawn >= 2 * circle.width(),
                 qPrintable(QStringLiteral("%1: %2 pixels").arg(option->objectName()).arg(drawn)));
    }
}

void TestKeyboardFocus::outlinesStandOutOnHighContrast_data() {
    addWindowOnPaletteRows(highContrastPalettes());
}

// Every button's outline and the spell list's frame, the focus elsewhere, stand out 3:1
// against the window on a high-contrast palette, all round.
void TestKeyboardFocus::outlinesStandOutOnHighContrast() {
    QFETCH(QString, window);
    QFETCH(QPalette, palette);
    const WindowOnPalette opened(window, palette);
    QVERIFY(opened.active);
    QWidget* shown = opened.shown;
    const QColor ground = palette.color(QPalette::Window);
    QList<QWidget*> outlined;
    for (QPushButton* button : shown->findChildren<QPushButton*>()) {
        outlined << button;
    }
    for (QPlainTextEdit* list : shown->findChildren<QPlainTextEdit*>()) {
        outlined << list;
    }
    QVERIFY(!outlined.isEmpty());
    QStringList faint;
    for (QWidget* control : outlined) {
        if (control->hasFocus() || !control->isVisible()) {
            continue;
        }
        const auto [edge, ring] = ringStandingOut(control, ground);
        if (edge < ring * 9 / 10) {
            faint << QStringLiteral("%1: %2 of %3 pixels")
                         .arg(control->objectName())
                         .arg(edge)
                         .arg(ring);
        }
    }
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
}

void TestKeyboardFocus::circlesGrowWithTheText_data() {
    const DataTable<QPalette, qreal, int> row("palette", "points",
                                              "height"); // the option's, in pixels
    for (const auto& [name, palette] : highContrastPalettes()) {
        row(rowName("%s, 9 points", name), palette, 9.0, 40);
        row(rowName("%s, 18 points", name), palette, 18.0, 40);
        row(rowName("%s, 24 points", name), palette, 24.0, 40);
        // A designed option row of 13 pixels keeps its circle whole, whatever the text.
        row(rowName("%s, 18 points in a row of 13 pixels", name), palette, 18.0, 13);
    }
}

// An option's circle is as large as its text (no larger than the option), and drawn in full
// strength on a high-contrast palette: a round line, not a faint ring of half-tones.
void TestKeyboardFocus::circlesGrowWithTheText() {
    QFETCH(QPalette, palette);
    QFETCH(qreal, points);
    QFETCH(int, height);
    QWidget window;
    window.setPalette(palette);
    window.resize(300, 60);
    auto* option = new QRadioButton(QStringLiteral("One"), &window);
    option->setStyle(designStyle());
    QFont font = option->font();
    font.setPointSizeF(points);
    option->setFont(font);
    option->setGeometry(10, 10, 280, height);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStyleOptionButton styleOption;
    styleOption.initFrom(option);
    const QRect circle =
        option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &styleOption, option);
    const int text = option->fontMetrics().height();
    QVERIFY2(
        circle.height() >= std::min(text * 7 / 8, height),
        qPrintable(QStringLiteral("%1 pixels for text %2 high").arg(circle.height()).arg(text)));
    QVERIFY(circle.height() <= height);
    const int drawn =
        standingOut(option->grab().toImage(), circle, palette.color(QPalette::Window));
    QVERIFY2(
        drawn >= 5 * circle.width() / 2,
        qPrintable(QStringLiteral("%1 pixels of a circle %2 wide").arg(drawn).arg(circle.width())));
}

void TestKeyboardFocus::menusByKeyboard_data() {
    const DataTable<QString, QList<QKeyCombination>, QString> row(
        "window", "keys",
        "chosen" // the menu item the keys choose, if any
    );
    using Keys = QList<QKeyCombination>;
    const auto alt = [](Qt::Key key) { return QKeyCombination(Qt::AltModifier, key); };
    const QKeyCombination f10(Qt::Key_F10);
    const QKeyCombination enter(Qt::Key_Return);
    const QKeyCombination down(Qt::Key_Down);
    const QKeyCombination escape(Qt::Key_Escape);

    row("main: Alt+Q", "FrmStart", Keys{alt(Qt::Key_Q)}, "mnuQuit");
    row("main: F10 marks Quit, Enter", "FrmStart", Keys{f10, enter}, "mnuQuit");
    row("main: Alt marks Quit, Enter", "FrmStart",
        Keys{QKeyCombination(Qt::AltModifier, Qt::Key_Alt), enter}, "mnuQuit");
    row("main: F10, Escape", "FrmStart", Keys{f10, escape}, "");
    row("main: F10, F10", "FrmStart", Keys{f10, f10}, "");
    row("main: Enter presses the focused button", "FrmStart", Keys{enter}, "");

    row("stats: Alt+M, C", "FrmGenStat", Keys{alt(Qt::Key_M), Qt::Key_C}, "mnuChoose");
    row("stats: Alt+M, Q", "FrmGenStat", Keys{alt(Qt::Key_M), Qt::Key_Q}, "MnuQuit");
    row("stats: Alt+C", "FrmGenStat", Keys{alt(Qt::Key_C)}, "mnuChoose");
    row("stats: Alt+Q", "FrmGenStat", Keys{alt(Qt::Key_Q)}, "MnuQuit");
    row("stats: F10, Enter, Enter", "FrmGenStat", Keys{f10, enter, enter}, "mnuChoose");
    row("stats: F10, Down passes the divider", "FrmGenStat", Keys{f10, down, enter}, "MnuQuit");
    row("stats: Alt+M, Escape, Escape", "FrmGenStat", Keys{alt(Qt::Key_M), escape, escape}, "");

    row("class: Alt+M, C", "FrmClass", Keys{alt(Qt::Key_M), Qt::Key_C}, "mnuChoose");
    row("class: Alt+M, Q", "FrmClass", Keys{alt(Qt::Key_M), Qt::Key_Q}, "mnuQuit");
    row("class: Alt+C", "FrmClass", Keys{alt(Qt::Key_C)}, "mnuChoose");
    row("class: Alt+Q", "FrmClass", Keys{alt(Qt::Key_Q)}, "mnuQuit");
    row("class: F10, Down passes the divider", "FrmClass", Keys{f10, down, enter}, "mnuQuit");

    row("magic: Alt+C", "Frmmagic", Keys{alt(Qt::Key_C)}, "mnuChar");
    row("magic: F10, Enter", "Frmmagic", Keys{f10, enter}, "mnuChar");
    row("magic: F10, Escape", "Frmmagic", Keys{f10, escape}, "");
}

// Every item of every menu is reached by its access letters and by F10; the program ends only
// when Quit is chosen, and the keyboard comes back to where it was when nothing is.
void TestKeyboardFocus::menusByKeyboard() {
    QFETCH(QString, window);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, chosen);
    StartedProgram started;
    QWidget* shown = started.openWindow(window);
    QVERIFY(activate(shown));
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QStringList triggered;
    for (QAction* item : shown->findChildren<QAction*>()) {
        connect(item, &QAction::triggered, this,
                [&triggered, item] { triggered << item->objectName(); });
    }

    for (const QKeyCombination key : keys) {
        QWidget* target = QApplication::activePopupWidget();
        if (!target) {
            target = QApplication::focusWidget() ? QApplication::focusWidget() : shown;
        }
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }

    QCOMPARE(triggered, chosen.isEmpty() ? QStringList() : QStringList{chosen});
    QCOMPARE(started.dialogs.programEnded, chosen.endsWith(QLatin1String("Quit")));
    if (chosen.isEmpty() && shown->isVisible()) {
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(QApplication::focusWidget(), focused);
    }
}

void TestKeyboardFocus::classArrowsFollowTheTree_data() {
    const DataTable<QString, bool, int, QString> row(
        "from",
        "marked", // whether `from` is marked before the key
        "key", "to");
    row("Down from the base to the light class", "OptBase", true, Qt::Key_Down, "OptLight");
    row("Down from the light to the dark class", "OptLight", true, Qt::Key_Down, "OptDark");
    row("Right from the dark class to light-light", "OptDark", true, Qt::Key_Right,
        "OptLightLight");
    row("Left from light-light to the dark class", "OptLightLight", true, Qt::Key_Left, "OptDark");
    row("Up from the light class to the base", "OptLight", true, Qt::Key_Up, "OptBase");
    row("Down from dark-dark round to the base", "OptDarkDark", true, Qt::Key_Down, "OptBase");
    row("Up from the base round to dark-dark", "OptBase", true, Qt::Key_Up, "OptDarkDark");
    row("Down with nothing marked yet marks the light class", "OptBase", false, Qt::Key_Down,
        "OptLight");
}

// The arrows follow the tree's order (Grappler, Monk, Bashkar, ...), and the mark goes with
// them, as in any group of options.
void TestKeyboardFocus::classArrowsFollowTheTree() {
    QFETCH(QString, from);
    QFETCH(bool, marked);
    QFETCH(int, key);
    QFETCH(QString, to);
    StartedProgram started({1, 0, 2});
    QWidget* window = started.openWindow(QStringLiteral("FrmClass"));
    QVERIFY(activate(window));
    auto* start = child<QRadioButton>(window, from);
    if (marked) {
        clickOption(start);
    } else {
        start->setFocus(Qt::TabFocusReason);
    }
    QVERIFY(start->hasFocus());
    checkArrowMovesMark(start, Qt::Key(key), child<QRadioButton>(window, to));
}

QTEST_MAIN(TestKeyboardFocus)
#include "tst_KeyboardFocus.moc"
