#pragma once

#include <functional>

class QButtonGroup;
class QObject;

// Calls `chosen` with an option's id whenever an option of `group` becomes checked, whatever
// checked it: a mouse click, an arrow key, Space, an assistive technology's Toggle action or
// code. A click (or Space) on the option that is checked already calls it too, since the
// user asks again for what that option stands for.
void onOptionChosen(QButtonGroup* group, QObject* context, std::function<void(int)> chosen);

// Marks option `id` of `group` without calling `chosen`: the window only shows what is so
// already. An id of no option clears nothing.
void showChecked(QButtonGroup* group, int id);
