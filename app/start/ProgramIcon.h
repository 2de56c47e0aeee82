#pragma once

#include <QIcon>

// The program's window icon, in the sizes window title bars and task bars draw (the theme's
// larger sizes, for the desktop's menus, are installed beside the desktop entry instead).
QIcon programIcon();
