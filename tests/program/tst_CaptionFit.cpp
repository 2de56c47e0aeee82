// Every caption of every window fits its control in the face this run's fonts give. CTest runs
// this file once per face and scale (KELMAR_FACE: liberation, dejavu or default, each with a
// fontconfig file that hides the other faces; QT_SCALE_FACTOR 1 or 2).

#include "DataTable.h"
#include "StartedProgram.h"
#include "app/start/FrmStart.h"
#include "editors/chooser/FrmChar.h"
#include "toolkit/design/CaptionFit.h"
#include "toolkit/design/DesignLayout.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStyleOption>
#include <QTest>

namespace {

bool hasCaption(const QWidget* control) {
    return qobject_cast<const QAbstractButton*>(control) ||
           qobject_cast<const QGroupBox*>(control) || qobject_cast<const QLabel*>(control) ||
           qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

// The longest text each box is made for.
void fillBoxesToTheBrim(QWidget* window) {
    const std::pair<const char*, const char*> widest[] = {
        {"TxtLuc", "999999"}, {"TxtValue", "999"}, {"TxtSlot", "12"}, {"txtSpellNum", "232"}};
    for (const auto& [name, text] : widest) {
        if (auto* box = window->findChild<QLineEdit*>(QLatin1String(name))) {
            box->setText(QLatin1String(text));
        }
    }
}

// Each control whose caption does not fit, with its caption's size and the room it has.
QStringList misfits(QWidget* window) {
    fillBoxesToTheBrim(window);
    QStringList found;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!hasCaption(control) || !control->isVisibleTo(window)) {
            continue;
        }
        const QString caption = captionOf(control);
        const QRect room = captionRoom(control);
        const QSize size = captionSize(control, control->font(), caption);
        if (!control->rect().contains(room) || size.width() > room.width() ||
            size.height() > room.height() || !indicatorFits(control)) {
            found << QStringLiteral("%1 \"%2\" (%3 pt): %4x%5 in %6x%7%8")
                         .arg(control->objectName(), caption)
                         .arg(control->font().pointSizeF())
                         .arg(size.width())
                         .arg(size.height())
                         .arg(room.width())
                         .arg(room.height())
                         .arg(indicatorFits(control) ? QString()
                                                     : QStringLiteral(", indicator cut"));
        }
    }
    return found;
}

// The smallest font among the window's captioned controls.
qreal smallestPoints(QWidget* window) {
    qreal smallest = 100;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (hasCaption(control) && control->isVisibleTo(window)) {
            smallest = std::min(smallest, control->font().pointSizeF());
        }
    }
    return smallest;
}

} // namespace

class TestCaptionFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void runsInTheFaceItNames();
    void designGrowsWithDesktopText_data();
    void designGrowsWithDesktopText();
    void everyCaptionFits_data();
    void everyCaptionFits();
    void fittingMakesTheRoomOfItsControl();
    void indicatorsAreAlikeAndClearOfTheEdge_data();
    void indicatorsAreAlikeAndClearOfTheEdge();
};

// CTest runs this once more with the desktop's text at 18 points, as a desktop's font setting
// gives it to every program.
void TestCaptionFit::initTestCase() {
    // Only the developer loop's build names missing faces; elsewhere a missing face fails.
    if (const QString missing = qEnvironmentVariable("KELMAR_MISSING_FACES"); !missing.isEmpty()) {
        QSKIP(qPrintable(QStringLiteral("these faces are not installed: %1. scripts/test.sh "
                                        "installs them (fonts-liberation, fonts-dejavu-core, "
                                        "fonts-cantarell).")
                             .arg(missing)));
    }
    const qreal points = qEnvironmentVariable("KELMAR_DESKTOP_POINTS").toDouble();
    if (points > 0) {
        QFont desktop = QApplication::font();
        desktop.setPointSizeF(points);
        QApplication::setFont(desktop);
    }
}

void TestCaptionFit::designGrowsWithDesktopText_data() {
    const DataTable<QString, QSize> row("window", "twips"); // its designed area
    row("main window", "FrmStart", QSize(4680, 4965));
    row("stats", "FrmGenStat", QSize(6435, 4410));
    row("class", "FrmClass", QSize(6105, 3870));
    row("magic", "Frmmagic", QSize(4395, 5745));
}

// Large desktop text makes the whole design larger, its captions with it, so that the editors
// do not keep small text fitted into controls of the drawn size; ordinary text changes
// nothing of the design.
void TestCaptionFit::designGrowsWithDesktopText() {
    QFETCH(QString, window);
    QFETCH(QSize, twips);
    const qreal desktop = QApplication::font().pointSizeF();
    const qreal scale = std::max(1.0, desktop / OrdinaryTextPoints);
    QCOMPARE(designScale(), scale);
    StartedProgram started;
    auto* shown = qobject_cast<QMainWindow*>(started.openWindow(window));
    QVERIFY(shown);
    const QSize area = shown->centralWidget()->size();
    QCOMPARE(area, QSize(int(twips.width() * scale / 15), int(twips.height() * scale / 15)));
    // The design's 8 points grow with the text; fitting takes a caption down by a quarter at
    // most, as it does at ordinary sizes.
    QVERIFY2(smallestPoints(shown) >= 6 * scale,
             qPrintable(QString::number(smallestPoints(shown))));
    const QStringList found = misfits(shown);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

// A run that silently fell back to another face would prove nothing about the one it names.
void TestCaptionFit::runsInTheFaceItNames() {
    const QString face = qEnvironmentVariable("KELMAR_FACE");
    const QString designFace = QFontInfo(designFont(QStringLiteral("MS Sans Serif"), 8)).family();
    const QString arialFace = QFontInfo(designFont(QStringLiteral("Arial"), 24)).family();
    qInfo("faces: MS Sans Serif as %s, Arial as %s, default %s; scale %g", qPrintable(designFace),
          qPrintable(arialFace), qPrintable(QFontInfo(QApplication::font()).family()),
          QGuiApplication::primaryScreen()->devicePixelRatio());
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(),
             qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    if (face == QLatin1String("liberation")) {
        QCOMPARE(designFace, QStringLiteral("Liberation Sans"));
        QCOMPARE(arialFace, QStringLiteral("Liberation Sans"));
    } else if (face == QLatin1String("dejavu")) {
        QCOMPARE(designFace, QStringLiteral("DejaVu Sans"));
        QCOMPARE(arialFace, QStringLiteral("DejaVu Sans"));
    } else if (face == QLatin1String("default")) {
        if (designFace.isEmpty()) {
            QSKIP("no face at all is installed for the platform's default: nothing to check");
        }
        QCOMPARE(designFace, QFontInfo(QApplication::font()).family());
        QVERIFY(designFace != QLatin1String("Liberation Sans"));
        QVERIFY(designFace != QLatin1String("DejaVu Sans"));
    } else {
        QSKIP("run by CTest with KELMAR_FACE set to liberation, dejavu or default");
    }
}

void TestCaptionFit::everyCaptionFits_data() {
    const DataTable<QString, QList<int>> row("window", "heroes");
    const QList<QList<int>> parties{{0, 1, 2}, {3, 4, 5}, {9, 9, 9}};
    for (const char* window : {"FrmStart", "FrmGenStat", "FrmClass", "Frmmagic", "FrmChar"}) {
        for (const QList<int>& heroes : parties) {
            row(rowName("%s, heroes %d %d %d", window, heroes[0], heroes[1], heroes[2]),
                QString::fromLatin1(window), heroes);
        }
    }
}

// With each member selected in turn, so that the labels and the class tree show every name.
void TestCaptionFit::everyCaptionFits() {
    QFETCH(QString, window);
    QFETCH(QList<int>, heroes);
    StartedProgram started({static_cast<std::uint8_t>(heroes[0]),
                            static_cast<std::uint8_t>(heroes[1]),
                            static_cast<std::uint8_t>(heroes[2])});
    QWidget* shown = started.openWindow(window);
    QVERIFY(shown && shown->isVisible());
    for (int member = 0; member < SaveLayout::MemberCount; ++member) {
        // Clicked in code: the main window is hidden while the stats window is up.
        started.find<QRadioButton>(QStringLiteral("Optionchr(%1)").arg(member))->click();
        const QStringList found = misfits(shown);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
        // Smaller, not unreadable: no caption is made smaller than 6 points.
        QVERIFY2(smallestPoints(shown) >= 6, qPrintable(QString::number(smallestPoints(shown))));
    }
}

// What the fit measures is the room the style really leaves: beside an option's indicator,
// inside a button's bevel.
void TestCaptionFit::fittingMakesTheRoomOfItsControl() {
    // An attribute row and "Return to Selection" as the stats window has them.
    QWidget window;
    auto* option = new QRadioButton(QStringLiteral("Intelligence"), &window);
    option->setGeometry(0, 0, 65, 13);
    auto* button = new QPushButton(QStringLiteral("Return to Selection"), &window);
    button->setGeometry(0, 20, 97, 33);
    option->setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    button->setFont(option->font());
    fitCaptions({{option}});
    fitCaptions({{button}});

    QVERIFY(indicatorFits(option));
    QStyleOptionButton styleOption;
    styleOption.initFrom(option);
    const QRect indicator =
        option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &styleOption, option);
    QVERIFY(indicator.height() <= option->height());
    QVERIFY(captionRoom(option).left() > indicator.right());
    QVERIFY(captionRoom(button).left() > 1 && captionRoom(button).right() < button->width() - 2);
    QVERIFY(option->font().pointSizeF() < 8);
    QVERIFY(captionSize(option, option->font(), option->text()).width() <=
            captionRoom(option).width());
    QVERIFY(captionSize(button, button->font(), button->text()).width() <=
            captionRoom(button).width());
}

void TestCaptionFit::indicatorsAreAlikeAndClearOfTheEdge_data() {
    const DataTable<QString> row("window");
    for (const char* window : {"FrmStart", "FrmGenStat", "FrmClass", "Frmmagic", "FrmChar"}) {
        row(window, QString::fromLatin1(window));
    }
}

// The options of a window show circles of one size, each wholly inside the window: none
// larger than its neighbours, none against the window's edge.
void TestCaptionFit::indicatorsAreAlikeAndClearOfTheEdge() {
    QFETCH(QString, window);
    StartedProgram started;
    QWidget* shown = started.openWindow(window);
    QSet<int> sizes;
    for (QRadioButton* option : shown->findChildren<QRadioButton*>()) {
        QStyleOptionButton styleOption;
        styleOption.initFrom(option);
        const QRect indicator =
            option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &styleOption, option);
        sizes << indicator.height();
        const QPoint inWindow = option->mapTo(shown, indicator.topLeft());
        QVERIFY2(inWindow.x() >= 2, qPrintable(option->objectName()));
    }
    QCOMPARE(sizes.size(), 1);
}

QTEST_MAIN(TestCaptionFit)
#include "tst_CaptionFit.moc"
