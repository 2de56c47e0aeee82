#include "OptionGroup.h"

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

void showChecked(QButtonGroup* group, int id) {
    QAbstractButton* option = group->button(id);
    if (!option || option->isChecked()) {
        return;
    }
    const QSignalBlocker quiet(group);
    option->setChecked(true);
}
