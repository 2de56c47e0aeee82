#include "DataTable.h"
#include "Find.h"
#include "StartedProgram.h"
#include "app/start/FrmStart.h"
#include "editors/chooser/FrmChar.h"
#include "editors/class/ClassTable.h"
#include "editors/class/FrmClass.h"
#include "editors/spells/Frmmagic.h"
#include "editors/spells/SpellCatalogue.h"
#include "editors/stats/FrmGenStat.h"
#include "editors/stats/StatTable.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QRandomGenerator>
#include <QTest>

#include <optional>

using namespace SaveLayout;

namespace {

// Pieces of text a player might paste or type, from the harmless to the hostile.
const QStringList Pieces{
    "0",
    "1",
    "7",
    "9",
    "12",
    "32",
    "33",
    "99",
    "100",
    "255",
    "256",
    "999",
    "1000",
    "32767",
    "65536",
    "4294967296",
    "99999999999999999999",
    "-",
    "+",
    " ",
    "\t",
    "\n",
    "\r\n",
    ".",
    ",",
    "e",
    "E5",
    "e-3",
    "x",
    "&H",
    "0x",
    "a",
    "Z",
    "١",
    "１",
    "é",
    "ß",
    "\u00A0",
    "\u2212",
    "\U0001F600",
    QString(QChar(0)),
    "%1",
    "'",
    "\"",
};

const std::array<Field, StatRows.size()> StatFields = {CurrentHP, MaxHP,   CurrentMP, MaxMP,
                                                       Strength,  Agility, Vitality,  Intelligence,
                                                       Spirit,    Luck,    Level};

// The index into StatFields of the option named `name`: OptHPMP(i) is i, OptAtt(i) is 4 + i.
int statIndexOf(const QString& name) {
    const int index = name.section(QLatin1Char('('), 1).chopped(1).toInt();
    return name.startsWith(QLatin1String("OptHPMP")) ? index : 4 + index;
}

class Inputs {
public:
    explicit Inputs(quint32 seed) : m_random(seed) {}

    int below(int n) { return static_cast<int>(m_random.bounded(static_cast<quint32>(n))); }
    bool chance(int percent) { return below(100) < percent; }

    // Mostly hostile text; now and then a plain number, so that writes happen as well.
    QString text() {
        if (chance(35)) {
            return QString::number(below(chance(50) ? 300 : 1100));
        }
        QString text;
        for (int n = below(6); n >= 0; --n) {
            text += Pieces[below(static_cast<int>(Pieces.size()))];
        }
        return text;
    }

private:
    QRandomGenerator m_random;
};

// The number a text stands for when it is nothing but ASCII digits; otherwise none.
std::optional<qint64> plainNumber(const QString& text, int maxLength) {
    if (text.isEmpty() || text.size() > maxLength) {
        return std::nullopt;
    }
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    bool fits = false;
    const qint64 number = text.toLongLong(&fits);
    return fits ? std::optional<qint64>(number) : std::nullopt;
}

int word(const QByteArray& image, int offset) {
    return static_cast<qint16>(static_cast<quint8>(image[offset]) |
                               (static_cast<quint8>(image[offset + 1]) << 8));
}

int byteAt(const QByteArray& image, int offset) {
    return static_cast<quint8>(image[offset]);
}

void click(QWidget* window, const QString& name) {
    child<QAbstractButton>(window, name)->click();
}

QLineEdit* box(QWidget* window, const char* name) {
    return child<QLineEdit>(window, QLatin1String(name));
}

// The three ways text is pasted: the keyboard, the box's own menu, and an assistive
// technology inserting text through the box's accessible interface.
enum class Paste { Keys, Menu, Accessible };

void pasteInto(QLineEdit* box, const QString& text, Paste how) {
    box->setFocus();
    box->end(false);
    switch (how) {
    case Paste::Keys:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Paste::Menu: {
        QGuiApplication::clipboard()->setText(text);
        const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        for (QAction* action : menu->actions()) {
            if (action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) ==
                QLatin1String("Paste")) {
                action->trigger();
            }
        }
        break;
    }
    case Paste::Accessible:
        QAccessible::queryAccessibleInterface(box)->editableTextInterface()->insertText(
            box->cursorPosition(), text);
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Paste)

// Seeded random texts in every text box of every window, with random options and members:
// after each Set the file holds a valid checksum and differs from before in the chosen
// field of the chosen member only, with a value in that field's range; after a refusal it
// does not differ at all. A failing case prints its seed and step to replay it.
class TestHostileInput : public QObject {
    Q_OBJECT

private slots:
    void everyBoxWritesOnlyItsFieldInRange_data();
    void everyBoxWritesOnlyItsFieldInRange();
    void pastedTextIsTakenWhole_data();
    void pastedTextIsTakenWhole();
};

void TestHostileInput::everyBoxWritesOnlyItsFieldInRange_data() {
    const DataTable<quint32> row("seed");
    for (quint32 seed : {1u, 2u, 3u, 20261212u}) {
        row(rowName("seed %u", seed), seed);
    }
}

void TestHostileInput::everyBoxWritesOnlyItsFieldInRange() {
    QFETCH(quint32, seed);
    constexpr int Steps = 2500;
    Inputs inputs(seed);
    StartedProgram started({0, 1, 5});
    FrmGenStat* stats = started.session.window<FrmGenStat>();
    FrmClass* classes = started.session.window<FrmClass>();
    Frmmagic* magic = started.session.window<Frmmagic>();
    FrmChar* chooser = started.session.window<FrmChar>();
    int writes = 0;
    int refusals = 0;

    for (int step = 0; step < Steps; ++step) {
        const QString where = QStringLiteral("seed %1, step %2").arg(seed).arg(step);
        if (inputs.chance(20)) {
            const int member = inputs.below(MemberCount);
            if (inputs.chance(50)) {
                click(started.window, QStringLiteral("Optionchr(%1)").arg(member));
            } else {
                click(chooser, QStringLiteral("Option1(%1)").arg(member));
            }
        }
        const int member = started.session.selection().offset();
        const QByteArray before = started.fixture.bytes();
        started.dialogs.messages.clear();
        QList<Field> allowed; // what this Set may change
        std::function<bool(const QByteArray&)> inRange;
        std::optional<std::function<bool(const QByteArray&)>> mustWrite;

        switch (inputs.below(5)) {
        case 0: { // money
            QLineEdit* luc = box(started.window, "TxtLuc");
            luc->setText(inputs.text());
            const std::optional<qint64> n = plainNumber(luc->text(), 20);
            click(started.window, QStringLiteral("Command4"));
            allowed = {Luc};
            inRange = [](const QByteArray&) { return true; }; // any three bytes are money
            if (n && *n <= 999999) {
                mustWrite = [n](const QByteArray& a) {
                    return (byteAt(a, Luc.offset) | byteAt(a, Luc.offset + 1) << 8 |
                            byteAt(a, Luc.offset + 2) << 16) == *n;
                };
            }
            break;
        }
        case 1: { // general stats
            constexpr int statCount = int(StatRows.size());
            const int option = inputs.below(statCount + 1); // statCount: none chosen
            if (option < statCount) {
                click(stats, option < 4 ? QStringLiteral("OptHPMP(%1)").arg(option)
                                        : QStringLiteral("OptAtt(%1)").arg(option - 4));
            }
            const QAbstractButton* checked =
                child<QAbstractButton>(stats, QStringLiteral("OptHPMP(0)"))
                    ->group()
                    ->checkedButton();
            const int chosen = checked ? statIndexOf(checked->objectName()) : -1;
            box(stats, "TxtValue")->setText(inputs.text());
            const QString text = box(stats, "TxtValue")->text();
            click(stats, QStringLiteral("Command3"));
            if (chosen < 0) {
                break;
            }
            const Field field = StatFields[static_cast<std::size_t>(chosen)].at(member);
            allowed = {field};
            if (chosen < 4) {
                inRange = [field](const QByteArray& a) {
                    return word(a, field.offset) >= 0 && word(a, field.offset) <= 999;
                };
                if (const auto n = plainNumber(text, 3)) {
                    mustWrite = [field, n](const QByteArray& a) {
                        return word(a, field.offset) == *n;
                    };
                }
            } else if (chosen < 10) {
                inRange = [](const QByteArray&) { return true; }; // a byte is 0 to 255
                if (const auto n = plainNumber(text, 20); n && *n <= 255) {
                    mustWrite = [field, n](const QByteArray& a) {
                        return byteAt(a, field.offset) == *n;
                    };
                }
            } else {
                inRange = [field](const QByteArray& a) { return byteAt(a, field.offset) <= 98; };
                if (const auto n = plainNumber(text, 20); n && *n >= 1 && *n <= 99) {
                    mustWrite = [field, n](const QByteArray& a) {
                        return byteAt(a, field.offset) == *n - 1;
                    };
                }
            }
            break;
        }
        case 2: { // class
            if (inputs.chance(90)) {
                static const char* const Options[] = {
                    "OptBase",      "OptLight",     "OptDark",    "OptLightLight",
                    "OptLightDark", "OptDarkLight", "OptDarkDark"};
                click(classes, QLatin1String(Options[inputs.below(7)]));
            }
            click(classes, QStringLiteral("CmdSet"));
            allowed = {ClassStage.at(member), ClassPath.at(member), ClassStageTag.at(member)};
            inRange = [member](const QByteArray& a) {
                for (int slot = 0; slot < ClassSlotCount; ++slot) {
                    const ClassCode code = classCodeOf(static_cast<ClassSlot>(slot));
                    if (byteAt(a, ClassStage.at(member).offset) == code.stage &&
                        byteAt(a, ClassPath.at(member).offset) == code.path &&
                        byteAt(a, ClassStageTag.at(member).offset) == code.stageTag) {
                        return true;
                    }
                }
                return false;
            };
            break;
        }
        case 3: { // spell slot
            if (inputs.chance(50)) {
                click(magic, QStringLiteral("OptTarget(%1)").arg(inputs.below(4)));
            }
            box(magic, "TxtSlot")
                ->setText(inputs.chance(50) ? QString::number(inputs.below(14)) : inputs.text());
            box(magic, "txtSpellNum")
                ->setText(inputs.chance(50) ? QString::number(inputs.below(240)) : inputs.text());
            const auto slot = plainNumber(box(magic, "TxtSlot")->text(), 2);
            const auto id = plainNumber(box(magic, "txtSpellNum")->text(), 3);
            click(magic, QStringLiteral("CmdSet"));
            for (int s = 1; s <= SpellSlotCount; ++s) {
                allowed << spellSlotId(s).at(member) << spellSlotTarget(s).at(member);
            }
            inRange = [member, before](const QByteArray& a) {
                // One slot only, with a known identifier and a target mode of 0 to 3.
                int slotsChanged = 0;
                for (int s = 1; s <= SpellSlotCount; ++s) {
                    const int idAt = spellSlotId(s).at(member).offset;
                    const int targetAt = spellSlotTarget(s).at(member).offset;
                    if (a[idAt] == before[idAt] && a[targetAt] == before[targetAt]) {
                        continue;
                    }
                    ++slotsChanged;
                    if (!isKnownSpellId(byteAt(a, idAt)) || byteAt(a, targetAt) > 3) {
                        return false;
                    }
                }
                return slotsChanged <= 1;
            };
            if (slot && id && *slot >= 1 && *slot <= 12 && isKnownSpellId(double(*id))) {
                const int idAt = spellSlotId(int(*slot)).at(member).offset;
                mustWrite = [idAt, id](const QByteArray& a) { return byteAt(a, idAt) == *id; };
            }
            break;
        }
        default: { // the look-up by name writes nothing
            const QString before = box(magic, "txtSpellNum")->text();
            started.dialogs.answerInput(inputs.chance(20) ? std::optional<QString>()
                                                          : inputs.text());
            click(magic, QStringLiteral("cmdFind"));
            const QString after = box(magic, "txtSpellNum")->text();
            QVERIFY2(after == before || isKnownSpellId(after.toDouble()), qPrintable(where));
            break;
        }
        }

        const QByteArray after = started.fixture.bytes();
        QCOMPARE(after.size(), before.size());
        QVERIFY2(SaveFixture::checksumValid(after), qPrintable(where));
        const bool confirmed = started.dialogs.messages.contains(ValueSet);
        QList<int> offsets;
        for (const Field& field : allowed) {
            for (int i = field.offset; i < field.end(); ++i) {
                offsets << i;
            }
        }
        if (!confirmed) {
            ++refusals;
            QVERIFY2(after == before, qPrintable(where + QStringLiteral(": refused yet written")));
            QVERIFY2(!mustWrite,
                     qPrintable(where + QStringLiteral(": a plain value was refused: ") +
                                started.dialogs.messageTexts().join(QLatin1Char('|'))));
            continue;
        }
        ++writes;
        QVERIFY2(onlyChanged(before, after, offsets), qPrintable(where));
        QVERIFY2(!inRange || inRange(after), qPrintable(where + QStringLiteral(": out of range")));
        QVERIFY2(!mustWrite || (*mustWrite)(after),
                 qPrintable(where + QStringLiteral(": not the value typed")));
    }
    QVERIFY(!started.dialogs.answersLeft());
    QVERIFY(writes > Steps / 5);
    qInfo("%d Sets: %d written, %d refused", Steps, writes, refusals);
}

void TestHostileInput::pastedTextIsTakenWhole_data() {
    const DataTable<QString, QString, QString, RecordedMessage, QByteArray, Paste> row(
        "box", // "TxtLuc" in the main window, or "TxtValue"
        "typed", "pasted", "told",
        "stored", // empty: nothing may be written
        "how");

    const RecordedMessage lucRefused{
        QStringLiteral("Luc must be a whole number from 0 to 999999, in digits only."),
        ValueSet.title};
    const RecordedMessage pointsRefused{QStringLiteral("Hp/Mp Values are limited to 999"),
                                        QStringLiteral("General Stats")};
    const QByteArray nothing;
    const std::pair<const char*, Paste> ways[] = {
        {"keys", Paste::Keys}, {"menu", Paste::Menu}, {"assistive", Paste::Accessible}};
    const QString luc = QStringLiteral("TxtLuc");
    const QString points = QStringLiteral("TxtValue");
    const QString empty;
    for (const auto& [way, how] : ways) {
        row(rowName("Luc, 1000000, %s", way), luc, empty, QStringLiteral("1000000"), lucRefused,
            nothing, how);
        row(rowName("Luc, 34567 behind 12, %s", way), luc, QStringLiteral("12"),
            QStringLiteral("34567"), lucRefused, nothing, how);
        row(rowName("Luc, twenty digits, %s", way), luc, empty,
            QStringLiteral("12345678901234567890"), lucRefused, nothing, how);
        row(rowName("Luc, 999999, %s", way), luc, empty, QStringLiteral("999999"), ValueSet,
            bytesOf({0x3F, 0x42, 0x0F}), how);
        row(rowName("Max HP, 1000, %s", way), points, empty, QStringLiteral("1000"), pointsRefused,
            nothing, how);
        row(rowName("Max HP, 99 behind 99, %s", way), points, QStringLiteral("99"),
            QStringLiteral("99"), pointsRefused, nothing, how);
        row(rowName("Max HP, 9 behind 99, %s", way), points, QStringLiteral("99"),
            QStringLiteral("9"), ValueSet, bytesOf({0xE7, 0x03}), how);
    }
}

// A box never cuts what is pasted into it: the whole text stands, and Set writes exactly
// that number or refuses it and writes nothing.
void TestHostileInput::pastedTextIsTakenWhole() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(RecordedMessage, told);
    QFETCH(QByteArray, stored);
    QFETCH(Paste, how);
    StartedProgram started;
    QWidget* window = started.window;
    QString setButton = QStringLiteral("Command4");
    int field = Luc.offset;
    if (box == QLatin1String("TxtValue")) {
        window = started.openEditor(QStringLiteral("cmdGenStats"));
        QVERIFY(window);
        clickOption(child<QAbstractButton>(window, QStringLiteral("OptHPMP(1)")));
        setButton = QStringLiteral("Command3");
        field = MaxHP.offset;
    }
    QLineEdit* edit = child<QLineEdit>(window, box);
    edit->setText(typed);
    const QByteArray before = started.fixture.bytes();

    pasteInto(edit, pasted, how);
    QCOMPARE(edit->text(), typed + pasted);
    click(window, setButton);

    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{told});
    QCOMPARE(edit->text(), typed + pasted);
    const QByteArray after = started.fixture.bytes();
    if (stored.isEmpty()) {
        QCOMPARE(after, before);
        return;
    }
    QCOMPARE(after.mid(field, stored.size()), stored);
    QVERIFY(SaveFixture::checksumValid(after));
}

QTEST_MAIN(TestHostileInput)
#include "tst_HostileInput.moc"
