// The save files' type as a desktop learns it from the installed package file: a .srm in any
// letter case is of it, and the desktop entry offers the editor for it, taking the file.

#include "DataTable.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString SaveType = QStringLiteral("application/x-saveram");

QString desktopEntryValue(const QString& key) {
    QFile entry(QStringLiteral(KELMAR_DESKTOP_ENTRY));
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return QStringLiteral("the desktop entry cannot be read");
    }
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(entry.readAll())).captured(1);
}

} // namespace

class TestMimeType : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void saveFileIsOfTheType_data();
    void saveFileIsOfTheType();
    void desktopEntryOffersTheEditor();

private:
    QTemporaryDir m_data;
};

// The package file goes into a scratch data folder, whose database is made as a package's
// installation makes it; the system's own folders stay behind it, for the types it builds on.
void TestMimeType::initTestCase() {
    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (updater.isEmpty()) {
        QFAIL("update-mime-database is missing (the shared-mime-info package has it)");
    }
    const QString packages = QDir(m_data.path()).filePath(QStringLiteral("mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(QFile::copy(QStringLiteral(KELMAR_MIME_PACKAGE),
                        QDir(packages).filePath(QStringLiteral("net.kelmar.SaveramEditor.xml"))));
    QProcess update;
    // The scratch folder is where it looks, so it has nothing to say but faults.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_data.path());
    update.setProcessEnvironment(environment);
    update.start(updater, {QDir(m_data.path()).filePath(QStringLiteral("mime"))});
    QVERIFY(update.waitForFinished(60000));
    const QByteArray said = update.readAllStandardOutput() + update.readAllStandardError();
    QVERIFY2(update.exitCode() == 0 && said.isEmpty(), said.constData());
    const QByteArray system = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS",
            QFile::encodeName(m_data.path()) + ':' +
                (system.isEmpty() ? QByteArray("/usr/local/share:/usr/share") : system));
}

void TestMimeType::saveFileIsOfTheType_data() {
    const DataTable<QString, QString> row("name", "type");
    row("Kelmar.srm", QStringLiteral("Kelmar.srm"), SaveType);
    row("KELMAR.SRM", QStringLiteral("KELMAR.SRM"), SaveType);
    row("a name with spaces", QStringLiteral("Secret of Dovrin 3.srm"), SaveType);
    row("a backup's name", QStringLiteral("Kelmar 2026-12-12 23-14-05.srm"), SaveType);
    row("not a save's name", QStringLiteral("Kelmar.srm.txt"), QStringLiteral("text/plain"));
}

void TestMimeType::saveFileIsOfTheType() {
    QFETCH(QString, name);
    QFETCH(QString, type);
    const QMimeType found = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    QCOMPARE(found.name(), type);
    if (type == SaveType) {
        QVERIFY(!found.comment().isEmpty());
        QCOMPARE(found.iconName(), QStringLiteral("net.kelmar.SaveramEditor"));
        QVERIFY(found.inherits(QStringLiteral("application/octet-stream")));
    }
}

// The desktop entry names the type, and takes the one file it is given: so file managers list
// the editor under "Open with" for a save and start it on that save.
void TestMimeType::desktopEntryOffersTheEditor() {
    QCOMPARE(desktopEntryValue(QStringLiteral("MimeType")), SaveType + QLatin1Char(';'));
    const QStringList exec = desktopEntryValue(QStringLiteral("Exec")).split(QLatin1Char(' '));
    QCOMPARE(exec, (QStringList{QStringLiteral("kelmar-saveram-editor"), QStringLiteral("%f")}));
}

QTEST_GUILESS_MAIN(TestMimeType)
#include "tst_MimeType.moc"
