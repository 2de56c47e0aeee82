#pragma once

#include "Program.h"

class Dialogs;
class SaveImage;
class Selection;

// Every change the windows make to the save goes through here: the member is read at the
// moment of writing, and the user is told the outcome once.
class SaveWriter {
public:
    SaveWriter(SaveImage& image, Dialogs& dialogs, const Selection& selection);

    // True if the change was written; otherwise the user has been told why not.
    bool write(const Program::Change& change);

private:
    SaveImage& m_image;
    Dialogs& m_dialogs;
    const Selection& m_selection;
};
