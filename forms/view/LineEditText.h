#pragma once
// The text of a single-line field control's window: a bound value is shown whole whatever the
// control's length limit, and stays whole when the limit or picture changes under it; the user
// shortens it before the picture check lets it be stored.

#include <QLineEdit>
#include <QString>

// Puts the text into the edit whole, raising the edit's length limit when the text is longer.
inline void showWholeText(QLineEdit& edit, const QString& text) {
    if (text.size() > edit.maxLength()) {
        edit.setMaxLength(static_cast<int>(text.size()));
    }
    edit.setText(text);
}

// Runs the change (a new length limit, a new picture); when the kit has cut or reworked the shown
// text on the way, the text is put back as it was, the length limit its length.
template <class Change> void keepShownText(QLineEdit& edit, Change&& change) {
    const QString shown = edit.text();
    change();
    if (edit.text() != shown) {
        edit.setMaxLength(static_cast<int>(shown.size()));
        edit.setText(shown);
    }
}
