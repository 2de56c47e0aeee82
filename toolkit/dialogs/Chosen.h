#pragma once

#include <QAction>
#include <QObject>

#include <utility>

// Runs `handler` when `item` is chosen, from the event loop once the choosing is over. A
// handler that shows a modal box would otherwise keep the choosing waiting until the box is
// closed: a screen reader that chose the item through its accessible action hears nothing
// until then, and a menu stays up behind the box.
template <typename Context, typename Handler>
void onChosen(QAction* item, Context* context, Handler&& handler) {
    QObject::connect(item, &QAction::triggered, context, std::forward<Handler>(handler),
                     Qt::QueuedConnection);
}
