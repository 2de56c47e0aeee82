#pragma once

#include <QIcon>

// The program's window icon, in the sizes window title bars and task bars draw. Qt decodes
// every file it is given at once, so the large theme sizes (128 and 256, for the desktop's
// menus) are left out here: decoding them cost more at start-up than the whole main window.
QIcon programIcon();
