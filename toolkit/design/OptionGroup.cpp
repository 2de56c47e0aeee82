/*
 * Helpers for exclusive option groups. They report a choice once for each user action, keep a
 * single tab stop on the checked option, and check an option from code without reporting it.
 * tabToCheckedOption marks a group with a property, and moveTabStop does nothing for a group
 * without that mark. This lets showChecked call moveTabStop on any group.
 */
#include "toolkit/design/OptionGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalBlocker>

#include <memory>

void onOptionChosen(QButtonGroup* group, QObject* context, std::function<void(int)> chosen) {
    // A press on the option already checked leads to a click that checks nothing, so no
    // toggle reports it: remember it at the press, and let its click report it.
    auto pressedWhileChecked = std::make_shared<bool>(false);
    QObject::connect(group, &QButtonGroup::idPressed, context,
                     [group, pressedWhileChecked](int id) {
                         const QAbstractButton* option = group->button(id);
                         *pressedWhileChecked = option && option->isChecked();
                     });
    // A click on an unchecked option is reported here. Its click handler then finds the flag false
    // and stays quiet, so the choice is reported once.
    QObject::connect(group, &QButtonGroup::idToggled, context, [chosen](int id, bool checked) {
        if (checked) {
            chosen(id);
        }
    });
    QObject::connect(group, &QButtonGroup::idClicked, context,
                     [chosen, pressedWhileChecked](int id) {
                         if (*pressedWhileChecked) {
                             *pressedWhileChecked = false;
                             chosen(id);
                         }
                     });
}

namespace {

const char* const TabStopProperty = "kelmarTabStopAtChecked";

void moveTabStop(QButtonGroup* group) {
    const QList<QAbstractButton*> options = group->buttons();
    if (options.isEmpty() || !group->property(TabStopProperty).toBool()) {
        return;
    }
    const QAbstractButton* stop = group->checkedButton();
    if (!stop) {
        // With nothing checked, the first button in the group's order takes the tab stop.
        stop = options.first();
    }
    for (QAbstractButton* option : options) {
        // ClickFocus keeps the other options out of the tab chain while a click can still focus
        // them.
        option->setFocusPolicy(option == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

} // namespace

void tabToCheckedOption(QButtonGroup* group) {
    group->setProperty(TabStopProperty, true);
    QObject::connect(group, &QButtonGroup::idToggled, group, [group] { moveTabStop(group); });
    moveTabStop(group);
}

void showChecked(QButtonGroup* group, int id) {
    QAbstractButton* option = group->button(id);
    // An unknown id, or an option already checked, changes nothing.
    if (!option || option->isChecked()) {
        return;
    }
    {
        // Blocking the group silences onOptionChosen's handlers, but it also silences the group's
        // idToggled connection to moveTabStop, hence the explicit call below.
        const QSignalBlocker quiet(group);
        option->setChecked(true);
    }
    moveTabStop(group);
}
