#pragma once

#include <QString>
#include <QStringList>

// The program's command line: `kelmar-saveram-editor [FILE]`. --help and --version print
// and end the program, as does anything it cannot take (an unknown option, two files). Gives
// the save named, made absolute against the working folder, or empty when none was named.
// Call it once the application has its name and version.
QString saveFileFromCommandLine(const QStringList& arguments);

// Only --help and --version, for a start without a display: prints and ends the program if
// `arguments` ask for either, else does nothing. Needs only the application's name and version.
void answerHelpOrVersion(const QStringList& arguments);
