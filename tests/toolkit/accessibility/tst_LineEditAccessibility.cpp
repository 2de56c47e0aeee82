// What a screen reader reads of a one-line text box, piece by piece, and how it edits one.
// Qt 6.4's own answer never came back for the word at the end of a box, which froze the
// program; these ask for every kind of piece at both ends and in the empty box.

#include "DataTable.h"
#include "Find.h"
#include "WhenShown.h"
#include "app/start/StartUp.h"
#include "toolkit/accessibility/AccessibilityMends.h"
#include "toolkit/dialogs/QtDialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Boundary = QAccessible::TextBoundaryType;

QAccessibleTextInterface* textOf(QLineEdit* box) {
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(box);
    return read ? read->textInterface() : nullptr;
}

// The piece a screen reader gets, written "text [start, end)".
QString piece(const QString& text, int start, int end) {
    return QStringLiteral("\"%1\" [%2, %3)").arg(text).arg(start).arg(end);
}

// Gives null when Qt has no accessible interface for the box or the interface has no text side;
// wordAtEndOf and readsPieces check for that before they read.
QString askFor(QAccessibleTextInterface* text, const QString& call, int offset, Boundary boundary) {
    // Both begin at a value that no expected row uses, so a call that never writes its
    // out-parameters fails the comparison instead of passing for Qt's -1 for "no piece".
    int start = -7;
    int end = -7;
    QString read;
    // Any call other than "at" or "before" is taken as "after", so the data rows must spell these
    // three exactly.
    if (call == QLatin1String("at")) {
        read = text->textAtOffset(offset, boundary, &start, &end);
    } else if (call == QLatin1String("before")) {
        read = text->textBeforeOffset(offset, boundary, &start, &end);
    } else {
        read = text->textAfterOffset(offset, boundary, &start, &end);
    }
    // Folding the text and both ends into one string means a failed QCOMPARE prints all three side
    // by side.
    return piece(read, start, end);
}

// The word at the end of `box` (what Orca asks on Ctrl+Right) and the whole text, once
// `typed` is in it.
QString wordAtEndOf(QLineEdit* box, const QString& typed) {
    box->setText(typed);
    QAccessibleTextInterface* text = textOf(box);
    if (!text) {
        return QStringLiteral("no text interface");
    }
    // The offset is the character count, the very end of the box: "Kelmar.srm" asks at 10 and gets
    // "srm" [7, 10); "Fireball" asks at 8 and gets the whole word [0, 8).
    return askFor(text, QStringLiteral("at"), text->characterCount(), QAccessible::WordBoundary);
}

} // namespace

// QtTest runs initTestCase once before every other slot, so each later query goes through the
// installed mends; each `_data` slot feeds rows to the slot of the same name.
class TestLineEditAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installAccessibilityMends(); }

    void readsPieces_data();
    void readsPieces();
    void edits_data();
    void edits();
    void readsBoxState();
    void openFileDialogsNameBox();
    void inputBox();
};

// The reads lambda turns each expected read, start and end into one piece string, and stores the
// boundary as an int that readsPieces casts back to Boundary.
void TestLineEditAccessibility::readsPieces_data() {
    const DataTable<QString, int, QString, int, int, QString> row("text", "caret", "call", "offset",
                                                                  "boundary", "expected");
    const auto reads = [&row](const char* tag, const QString& text, int caret, const char* call,
                              int offset, Boundary boundary, const QString& read, int start,
                              int end) {
        row(tag, text, caret, QString::fromLatin1(call), offset, int(boundary),
            piece(read, start, end));
    };
    using A = QAccessible;
    const QString fireball = QStringLiteral("Fire ball");
    const QString typed = QStringLiteral("42");

    // The freeze: the word at the end of the box, and the same at the end given as -1.
    reads("word at the end", typed, 2, "at", 2, A::WordBoundary, typed, 0, 2);
    // -1 is the end whatever the caret: with the caret at 0, the word is still "42" [0, 2).
    reads("word at -1, the end", typed, 0, "at", -1, A::WordBoundary, typed, 0, 2);
    // -2 follows the caret: at 1, inside "42", it gives the whole word [0, 2).
    reads("word at -2, the caret", typed, 1, "at", -2, A::WordBoundary, typed, 0, 2);
    reads("word at the start", typed, 0, "at", 0, A::WordBoundary, typed, 0, 2);
    reads("first word", fireball, 0, "at", 3, A::WordBoundary, QStringLiteral("Fire"), 0, 4);
    // The blank between the words is a piece of its own, [4, 5), not part of either word.
    reads("the blank between words", fireball, 0, "at", 4, A::WordBoundary, QStringLiteral(" "), 4,
          5);
    reads("last word", fireball, 0, "at", 5, A::WordBoundary, QStringLiteral("ball"), 5, 9);
    reads("last word from the end", fireball, 9, "at", 9, A::WordBoundary, QStringLiteral("ball"),
          5, 9);
    // The point does not split "2.5", so it stays one word [0, 3).
    reads("a number with a point is one word", QStringLiteral("2.5"), 0, "at", 3, A::WordBoundary,
          QStringLiteral("2.5"), 0, 3);
    reads("blanks only", QStringLiteral("   "), 0, "at", 3, A::WordBoundary, QStringLiteral("   "),
          0, 3);

    reads("character at the start", typed, 0, "at", 0, A::CharBoundary, QStringLiteral("4"), 0, 1);
    reads("last character", typed, 0, "at", 1, A::CharBoundary, QStringLiteral("2"), 1, 2);
    // At the end, the character asked for is empty with both ends at 2, not -1: the offset is
    // still in range.
    reads("no character at the end", typed, 0, "at", 2, A::CharBoundary, QString(), 2, 2);
    // The combining accent U+0301 joins the e before it, so the character at 1 spans two code
    // units, [1, 3).
    reads("an accent stays with its letter", QStringLiteral("Fe\u0301e"), 0, "at", 1,
          A::CharBoundary, QStringLiteral("e\u0301"), 1, 3);

    reads("line at the start", fireball, 0, "at", 0, A::LineBoundary, fireball, 0, 9);
    reads("line at the end", fireball, 0, "at", 9, A::LineBoundary, fireball, 0, 9);
    reads("sentence at the end", fireball, 0, "at", 9, A::SentenceBoundary, fireball, 0, 9);
    reads("paragraph at the end", fireball, 0, "at", 9, A::ParagraphBoundary, fireball, 0, 9);
    reads("whole text", fireball, 0, "at", 4, A::NoBoundary, fireball, 0, 9);

    // In an empty box, offset 0 is both start and end: "at" gives an empty piece [0, 0), while
    // before, after and past the end give [-1, -1).
    reads("empty box: word", QString(), 0, "at", 0, A::WordBoundary, QString(), 0, 0);
    reads("empty box: character", QString(), 0, "at", 0, A::CharBoundary, QString(), 0, 0);
    reads("empty box: line", QString(), 0, "at", 0, A::LineBoundary, QString(), 0, 0);
    reads("empty box: word at -1", QString(), 0, "at", -1, A::WordBoundary, QString(), 0, 0);
    reads("empty box: word before", QString(), 0, "before", 0, A::WordBoundary, QString(), -1, -1);
    reads("empty box: word after", QString(), 0, "after", 0, A::WordBoundary, QString(), -1, -1);
    reads("empty box: past the end", QString(), 0, "at", 1, A::WordBoundary, QString(), -1, -1);

    // Offset 3 is past the end of "42" (size 2) and -3 is before its start, so nothing is read and
    // both ends come back as -1.
    reads("past the end", typed, 0, "at", 3, A::WordBoundary, QString(), -1, -1);
    reads("before the start", typed, 0, "at", -3, A::CharBoundary, QString(), -1, -1);

    // At 5 (start of "ball") and at 9 (end of "ball") the current word is "ball", so the word
    // before is the blank [4, 5).
    reads("word before the last", fireball, 0, "before", 5, A::WordBoundary, QStringLiteral(" "), 4,
          5);
    reads("word before the end", fireball, 0, "before", 9, A::WordBoundary, QStringLiteral(" "), 4,
          5);
    // Offset 2 lies inside "Fire", the first word, so nothing comes before it.
    reads("no word before the first", fireball, 0, "before", 2, A::WordBoundary, QString(), -1, -1);
    reads("word after the first", fireball, 0, "after", 0, A::WordBoundary, QStringLiteral(" "), 4,
          5);
    reads("no word after the last", fireball, 0, "after", 6, A::WordBoundary, QString(), -1, -1);
    reads("no word after the end", typed, 0, "after", 2, A::WordBoundary, QString(), -1, -1);
    reads("character before the end", typed, 0, "before", 2, A::CharBoundary, QStringLiteral("2"),
          1, 2);
    reads("no character before the start", typed, 0, "before", 0, A::CharBoundary, QString(), -1,
          -1);
    reads("character after the first", typed, 0, "after", 0, A::CharBoundary, QStringLiteral("2"),
          1, 2);
    reads("no character after the last", typed, 0, "after", 1, A::CharBoundary, QString(), -1, -1);
    // "Fire ball" is a single line, so there is no line before or after it.
    reads("no line before the only one", fireball, 0, "before", 9, A::LineBoundary, QString(), -1,
          -1);
    reads("no line after the only one", fireball, 0, "after", 0, A::LineBoundary, QString(), -1,
          -1);
}

void TestLineEditAccessibility::readsPieces() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, call);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QString, expected);
    QLineEdit box(text);
    // The caret is set before the query because offset -2 reads from the caret position.
    box.setCursorPosition(caret);
    QAccessibleTextInterface* read = textOf(&box);
    QVERIFY(read);
    QCOMPARE(askFor(read, call, offset, Boundary(boundary)), expected);
    // The count must equal the text's size, so the interface sees the text exactly as it was set.
    QCOMPARE(read->characterCount(), text.size());
}

// Every row edits the box "42"; insert uses only start, and 32767 is QLineEdit's default length
// limit.
void TestLineEditAccessibility::edits_data() {
    const DataTable<QString, int, int, QString, bool, int, bool, QString> row(
        "edit", // insert, replace or delete
        "start", "end", "text", "readOnly", "maxLength", "digitsOnly", "result");
    row("insert in the middle", "insert", 1, 1, "5", false, 32767, false, "452");
    row("insert at the end", "insert", 2, 2, "0", false, 32767, false, "420");
    row("replace all", "replace", 0, 2, "7", false, 32767, false, "7");
    row("delete the first", "delete", 0, 1, "", false, 32767, false, "2");
    // -5 and 99 are kept to 0 and 2, so the whole text is deleted.
    row("offsets beyond the text are kept inside", "delete", -5, 99, "", false, 32767, false, "");
    row("a read-only box refuses", "replace", 0, 2, "7", true, 32767, false, "42");
    // "429" shows that the insert is cut to the 3-character limit, not refused.
    row("the length limit holds", "insert", 2, 2, "999", false, 3, false, "429");
    // The 0 to 99999 validator rejects "x", leaving the text as it was.
    row("the box's own rule holds", "insert", 2, 2, "x", false, 32767, true, "42");
}

// An edit through assistive technology is held to the rules typing is held to.
void TestLineEditAccessibility::edits() {
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    QFETCH(int, maxLength);
    QFETCH(bool, digitsOnly);
    QFETCH(QString, result);
    QLineEdit box(QStringLiteral("42"));
    box.setReadOnly(readOnly);
    box.setMaxLength(maxLength);
    QIntValidator digits(0, 99999);
    if (digitsOnly) {
        // The validator is only set when the row asks for it; otherwise any text is accepted.
        box.setValidator(&digits);
    }
    QAccessibleEditableTextInterface* editable =
        QAccessible::queryAccessibleInterface(&box)->editableTextInterface();
    QVERIFY(editable);
    if (edit == QLatin1String("insert")) {
        editable->insertText(start, text);
    } else if (edit == QLatin1String("replace")) {
        editable->replaceText(start, end, text);
    } else {
        editable->deleteText(start, end);
    }
    QCOMPARE(box.text(), result);
}

void TestLineEditAccessibility::readsBoxState() {
    QLineEdit box(QStringLiteral("secret"));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&box);
    QCOMPARE(read->role(), QAccessible::EditableText);
    QCOMPARE(read->text(QAccessible::Value), QStringLiteral("secret"));
    QVERIFY(read->state().editable);
    QVERIFY(!read->state().passwordEdit);

    // setSelection takes a start and a length: from 1 with length 3 covers [1, 4).
    box.setSelection(1, 3);
    int start = 0;
    int end = 0;
    QCOMPARE(read->textInterface()->selectionCount(), 1);
    read->textInterface()->selection(0, &start, &end);
    // Comparing as pieces prints both ends of the selection when they differ.
    QCOMPARE(piece(QString(), start, end), piece(QString(), 1, 4));

    // A password is never read out, piece by piece or whole.
    box.setEchoMode(QLineEdit::Password);
    QVERIFY(read->state().passwordEdit);
    // No 's' from "secret" may appear, either in the value or in the line piece read from offset
    // 0.
    QVERIFY(!read->text(QAccessible::Value).contains(QLatin1Char('s')));
    QVERIFY(!askFor(read->textInterface(), QStringLiteral("at"), 0, QAccessible::LineBoundary)
                 .contains(QLatin1Char('s')));

    box.setReadOnly(true);
    // Read-only both sets readOnly and clears editable.
    QVERIFY(read->state().readOnly);
    QVERIFY(!read->state().editable);
}

// Qt's own dialogs get the same: the open-file dialog's "File name" box.
void TestLineEditAccessibility::openFileDialogsNameBox() {
    QString name;
    QString word;
    // whenShown must be armed before openFile, which blocks in the dialog's modal loop; its timer
    // fires from inside that loop.
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        auto* box = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
        name = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
        word = wordAtEndOf(box, QStringLiteral("Kelmar.srm"));
        dialog->reject();
    });
    QtDialogs dialogs(ProgramTitle);
    // The dialog is rejected, so openFile returns an empty string.
    QCOMPARE(dialogs.openFile(QStringLiteral("SaveRam Files (*.SRM)|*.srm"), {}, {}), QString());
    QVERIFY2(name.startsWith(QStringLiteral("File name")), qPrintable(name));
    // Unlike in "2.5", the dot splits "Kelmar.srm", so the last word starts at 7.
    QCOMPARE(word, piece(QStringLiteral("srm"), 7, 10));
}

void TestLineEditAccessibility::inputBox() {
    QString word;
    whenShown<QInputDialog>([&](QInputDialog* dialog) {
        // findChild takes the dialog's first QLineEdit, its text field.
        word = wordAtEndOf(dialog->findChild<QLineEdit*>(), QStringLiteral("Fireball"));
        dialog->reject();
    });
    QtDialogs dialogs(ProgramTitle);
    // A rejected input box yields nullopt rather than an empty string.
    QCOMPARE(dialogs.input(QStringLiteral("Enter spell/tech name"), ProgramTitle), std::nullopt);
    QCOMPARE(word, piece(QStringLiteral("Fireball"), 0, 8));
}

// QTEST_MAIN builds the application and runs the slots; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLineEditAccessibility)
#include "tst_LineEditAccessibility.moc"
