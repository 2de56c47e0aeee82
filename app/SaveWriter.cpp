#include "SaveWriter.h"

#include "SaveMessages.h"
#include "Selection.h"
#include "save/SaveImage.h"
#include "toolkit/Dialogs.h"

SaveWriter::SaveWriter(SaveImage& image, Dialogs& dialogs, const Selection& selection)
    : m_image(image), m_dialogs(dialogs), m_selection(selection) {}

bool SaveWriter::write(const Program::Change& change) {
    const SaveError error = change(m_image, m_selection.offset());
    // Picking up the file now in the save's place keeps the program usable; the change is
    // not written there unasked, since the user has not seen that file yet.
    if (error == SaveError::FileReplaced && m_image.Reopen() == SaveError::None) {
        m_dialogs.message(reopenedMessage(), Dialogs::Icon::Warning);
        return false;
    }
    if (error != SaveError::None) {
        m_dialogs.message(saveFailureMessage(error), Dialogs::Icon::Warning);
        return false;
    }
    m_dialogs.message(QStringLiteral("Value Set!"));
    return true;
}
