#include "app/start/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

QString saveFileFromCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Changes the party's money, statistics, class and spells in a game's "
                       "battery save (.srm). Without a FILE, it asks for the save."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The save file to open (e.g. Kelmar.srm)."),
                                 QStringLiteral("[FILE]"));
    parser.process(arguments);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        parser.showHelp(1);
    }
    if (files.isEmpty() || files.constFirst().isEmpty()) {
        return QString();
    }
    return QFileInfo(files.constFirst()).absoluteFilePath();
}
