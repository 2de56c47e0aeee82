#pragma once

#include "save/SaveError.h"

#include <QString>

// What the user is told when the save file cannot be opened; names the file.
QString openFailureMessage(SaveError error, const QString& path);
// What the user is told when a read or write of the open save file fails.
QString saveFailureMessage(SaveError error);

// After a write found the save replaced by another program and the new file was opened.
QString reopenedMessage();
