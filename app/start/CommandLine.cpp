/*
 * Reads the command line with a fresh parser on each call, each offering help, version and one
 * optional FILE.
 */
#include "app/start/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

struct Options {
    Options() {
        parser.setApplicationDescription(
            QStringLiteral("Changes the party's money, statistics, class and spells in a game's "
                           "battery save (.srm). Without a FILE, it asks for the save."));
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("The save file to open (e.g. Kelmar.srm)."),
                                     QStringLiteral("[FILE]"));
    }

    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
};

} // namespace

void answerHelpOrVersion(const QStringList& arguments) {
    Options options;
    // Options it does not know (Qt's own, such as -platform) are the application's to read.
    (void)options.parser.parse(arguments);
    if (options.parser.isSet(options.help)) {
        // showHelp and showVersion print and exit the process, so neither returns.
        options.parser.showHelp(0);
    }
    if (options.parser.isSet(options.version)) {
        options.parser.showVersion();
    }
}

QString saveFileFromCommandLine(const QStringList& arguments) {
    Options options;
    // process() also exits on an unknown option or a help or version request.
    options.parser.process(arguments);
    const QStringList files = options.parser.positionalArguments();
    // Two or more files print help and exit with code 1.
    if (files.size() > 1) {
        options.parser.showHelp(1);
    }
    // An empty argument, such as "", counts as no file.
    if (files.isEmpty() || files.constFirst().isEmpty()) {
        return QString();
    }
    // A relative name resolves against the current working folder.
    return QFileInfo(files.constFirst()).absoluteFilePath();
}
