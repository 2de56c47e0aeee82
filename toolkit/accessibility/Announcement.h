#pragma once

class QString;
class QWidget;

// Tells assistive technology `message` at once, wherever the keyboard is: a change the user
// did not make (the file gone, another program's write) must be heard, not only shown.
// `status` is the line that shows the message, already showing it: where the platform has
// no announcements (Qt before 6.8), a screen reader is told that the line's name changed,
// and reads the line when the keyboard reaches it.
void announce(QWidget* status, const QString& message);
