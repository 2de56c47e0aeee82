#pragma once

#include <functional>

class QButtonGroup;
class QObject;

// Calls `chosen` with an option's id whenever an option of `group` becomes checked, whatever
// checked it: a mouse click, an arrow key, Space, an assistive technology's Toggle action or
// code. A click (or Space) on the option that is checked already calls it too, since the
// user asks again for what that option stands for.
void onOptionChosen(QButtonGroup* group, QObject* context, std::function<void(int)> chosen);

// Tab stops at one option of `group`, as in any desktop's option groups: the checked one, or
// the first when none is; the arrows move within the group, and the next Tab leaves it. The
// other options still take the focus from a click or an arrow key.
void tabToCheckedOption(QButtonGroup* group);

// Marks option `id` of `group` without calling `chosen`: the window only shows what is so
// already. An id of no option clears nothing.
void showChecked(QButtonGroup* group, int id);
