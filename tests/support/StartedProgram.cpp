#include "StartedProgram.h"
#include "Find.h"

#include "app/SaveMessages.h"
#include "editors/chooser/FrmChar.h"
#include "editors/class/FrmClass.h"
#include "editors/spells/Frmmagic.h"
#include "editors/stats/FrmGenStat.h"
#include "save/SaveLayout.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

const RecordedMessage ValueSet{QStringLiteral("Value Set!"), ExpectedTitle};

StartedProgram::StartedProgram(std::array<std::uint8_t, 3> heroes) {
    fixture.setHeroCodes(heroes[0], heroes[1], heroes[2]);
    dialogs.answerFile(fixture.path());
    window = session.start();
    dialogs.messages.clear();
}

void StartedProgram::selectMember(int index) const {
    clickOption(find<QRadioButton>(QStringLiteral("Optionchr(%1)").arg(index)));
}

QWidget* StartedProgram::openEditor(const QString& mainButton) {
    QTest::mouseClick(find<QPushButton>(mainButton), Qt::LeftButton);
    QWidget* editor = nullptr;
    if (mainButton == QLatin1String("cmdGenStats")) {
        editor = session.genStat();
    } else if (mainButton == QLatin1String("Command3")) {
        editor = session.classWindow();
    } else if (mainButton == QLatin1String("Command1")) {
        editor = session.magic();
    }
    return editor && editor->isVisible() ? editor : nullptr;
}

QWidget* StartedProgram::openWindow(const QString& name) {
    if (name == QLatin1String("FrmStart")) {
        return window;
    }
    if (name == QLatin1String("FrmChar")) {
        QWidget* classes = openEditor(QStringLiteral("Command3"));
        child<QAction>(classes, QStringLiteral("mnuChoose"))->trigger();
        return session.chooser();
    }
    return openEditor(name == QLatin1String("FrmGenStat") ? QStringLiteral("cmdGenStats")
                      : name == QLatin1String("FrmClass") ? QStringLiteral("Command3")
                                                          : QStringLiteral("Command1"));
}

bool activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void clickOption(QAbstractButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

void addWriteFaultRows() {
    QTest::addColumn<FileOp>("op");
    QTest::addColumn<SaveError>("error");
    QTest::addColumn<bool>("partial");
    QTest::newRow("file replaced") << FileOp::Check << SaveError::FileReplaced << false;
    QTest::newRow("read fails") << FileOp::Read << SaveError::ReadFailed << false;
    QTest::newRow("write fails") << FileOp::Write << SaveError::WriteFailed << false;
    QTest::newRow("disk full halfway") << FileOp::Write << SaveError::DiskFull << true;
}

QString injectedFailureMessage(SaveError error) {
    return error == SaveError::FileReplaced ? reopenedMessage() : saveFailureMessage(error);
}
