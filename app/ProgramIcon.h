#pragma once

#include <QIcon>

// The program's window icon, in the sizes window title bars and task bars draw (the theme's
// larger sizes, for the desktop's menus, are installed beside the desktop entry instead).
// Its files are decoded when a window system first asks for a picture of it, not before:
// Qt decodes every file given to an icon at once, and loads every image plugin to tell the
// files' format, which cost start-up more than the main window's own controls.
QIcon programIcon();
