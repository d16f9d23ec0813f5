/*
 * Ties Qt's line and text edits to the caller's storage: load() shows the stored value, the user
 * edits it, and store() writes it back. In the single-line edits the derived class's check()
 * judges the content, leniently for typing and strictly for validate(), and picture_ does the
 * formatting and reading. The multi-line edit has no picture; it limits length as text comes in
 * and converts line breaks on the way in and out.
 */
#include "platform/kit/qt/zEditControls.h"

#include "platform/kit/qt/QtText.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QValidator>

#include <algorithm>
#include <functional>

namespace {

// Refuses what typing would make of the content when it cannot fit the edit's picture. A content
// that did not fit before (set by the program) may still be shortened, so that it can be mended.
class PictureValidator : public QValidator {
public:
    using Check = std::function<zPictureCheck(const RWCString&)>;
    PictureValidator(QLineEdit* edit, Check check)
        : QValidator(edit), edit_(edit), check_(std::move(check)) {}
    State validate(QString& input, int& position) const override {
        static_cast<void>(position);
        if (check_(toRWCString(input)).fits) {
            return Acceptable;
        }
        const QString before = edit_->text();
        return input.size() < before.size() && !check_(toRWCString(before)).fits ? Intermediate : Invalid;
    }

private:
    QLineEdit* edit_;
    Check check_;
};

Qt::Alignment alignmentOf(std::uint32_t style) {
    if (style & zStyle::AlignRight) {
        return Qt::AlignRight | Qt::AlignVCenter;
    }
    if (style & zStyle::AlignCenter) {
        return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The edit's document holds a break as one character, so CR LF is reduced to LF here and restored
// by fromEditText.
QString toEditText(const RWCString& text) {
    QString shown = toQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// Expects bare LF breaks; a CR LF passed in would come out with two CRs.
RWCString fromEditText(QString text) {
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return toRWCString(text);
}

} // namespace

zFormattedEdit::zFormattedEdit(QWidget* parent, const zControlLayout& layout)
    : QLineEdit(parent), zControl(layout), limit_(layout.limit) {
    setAlignment(alignmentOf(layout.style));
    setReadOnly(layout.style & zStyle::ReadOnly);
    if (layout.style & zStyle::Password) {
        setEchoMode(QLineEdit::Password);
    }
    setFrame(!(layout.style & zStyle::NoBorder));
    // The lambda puts off the call of the virtual check(), whose override does not exist yet while
    // this base constructor runs. The edit is the validator's parent and so deletes it.
    setValidator(
        new PictureValidator(this, [this](const RWCString& content) { return check(content, true); }));
}

void zFormattedEdit::setPicture(const RWCString& picture) {
    picture_ = zPicture(picture);
    applyLimit();
}

void zFormattedEdit::setTextLimit(int limit) {
    limit_ = limit;
    applyLimit();
}

// The smaller of the two limits wins: a limit of 20 with a text picture of length 10 gives 10. A
// number picture does not shorten the limit. Must run again whenever limit_ or picture_ changes,
// since Qt keeps its own copy.
void zFormattedEdit::applyLimit() {
    int limit = limit_ > 0 ? limit_ : 32767;
    if (picture_.isText()) {
        limit = std::min(limit, static_cast<int>(picture_.length()));
    }
    setMaxLength(limit);
}

RWCString zFormattedEdit::text() const {
    return toRWCString(QLineEdit::text());
}

void zFormattedEdit::setText(const RWCString& text) {
    QLineEdit::setText(toQString(text));
}

RWCString zFormattedEdit::selectedText() const {
    return toRWCString(QLineEdit::selectedText());
}

void zFormattedEdit::replaceSelection(const RWCString& text) {
    QString content = QLineEdit::text();
    // Position and length are read before setText, which drops the selection and moves the cursor.
    // Replacing "cd" in "abcdef" by "X" gives "abXef" with the cursor at 3; without a selection
    // the text goes in at the cursor.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? static_cast<int>(QLineEdit::selectedText().size()) : 0;
    const QString inserted = toQString(text);
    content.replace(start, length, inserted);
    QLineEdit::setText(content);
    setCursorPosition(start + static_cast<int>(inserted.size()));
}

bool zFormattedEdit::validate() {
    const RWCString content = text();
    const zPictureCheck result = check(content, false);
    if (!result.fits) {
        // A reported length of 0 is raised to 1, so that the selection is not empty.
        setSelection(static_cast<int>(result.badStart),
                     static_cast<int>(std::max<std::size_t>(result.badLength, 1)));
    }
    return result.fits;
}

zStringEdit::zStringEdit(QWidget* parent, const zControlLayout& layout) : zFormattedEdit(parent, layout) {
    if (layout.style & zStyle::UpperCase) {
        // textEdited reports the user's edits only, so the setText inside does not call this
        // again, and text set by the program keeps its case. The cursor is put back because
        // setText moves it to the end.
        connect(this, &QLineEdit::textEdited, this, [this](const QString& edited) {
            if (edited != edited.toUpper()) {
                const int position = cursorPosition();
                QLineEdit::setText(edited.toUpper());
                setCursorPosition(position);
            }
        });
    }
    // The base constructor only stored the layout's limit; this hands it to the line edit.
    applyLimit();
}

zPictureCheck zStringEdit::check(const RWCString& content, bool partial) const {
    static_cast<void>(partial);
    // Reports the surplus as the bad part: 8 characters with a limit of 5 give start 5 and length
    // 3.
    if (limit_ > 0 && content.length() > static_cast<std::size_t>(limit_)) {
        return {false, static_cast<std::size_t>(limit_), content.length() - static_cast<std::size_t>(limit_)};
    }
    return picture_.checkText(content);
}

// Prepares the field before the key, then lets the base class insert the character under the usual
// validation. Keys that give no single printable character, such as Backspace, skip the
// preparation.
void zStringEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (picture_.isText() && !isReadOnly() && typed.size() == 1 && typed.at(0).isPrint()) {
        // Once cleared, the field is empty with its cursor at the end, so the step below puts any
        // leading fixed characters back before the typed one.
        if (!hasSelectedText() && picture_.onlyFixed(text()) && !text().isNull()) {
            QLineEdit::clear();
        }
        const char wanted = toRWCString(typed)[0];
        if (!hasSelectedText() && cursorPosition() == static_cast<int>(QLineEdit::text().size())) {
            QString filled = QLineEdit::text();
            // Adds fixed characters until a position is free (0) or the fixed one is what was
            // typed. With a fixed "-" at position 3, typing 4 after "123" first makes "123-";
            // typing "-" itself adds nothing, so it is not doubled.
            for (char fixed = picture_.fixedAt(static_cast<std::size_t>(filled.size()));
                 fixed != 0 && fixed != wanted;
                 fixed = picture_.fixedAt(static_cast<std::size_t>(filled.size()))) {
                filled += toQString(RWCString(fixed));
            }
            if (filled.size() != QLineEdit::text().size()) {
                // Leaves the cursor at the end, where the base class then inserts the typed
                // character.
                QLineEdit::setText(filled);
            }
        }
    }
    zFormattedEdit::keyPressEvent(event);
}

void zStringEdit::load() {
    if (storage_) {
        setText(picture_.mergeText(*storage_));
    }
}

// A refused content leaves the storage untouched. An accepted one is merged with the picture first
// and shown that way, so field and storage agree.
bool zStringEdit::store() {
    const RWCString content = text();
    if (!check(content, false).fits) {
        return false;
    }
    const RWCString merged = picture_.mergeText(content);
    if (merged != content) {
        setText(merged);
    }
    if (storage_) {
        *storage_ = merged;
    }
    return true;
}

void zStringEdit::insertFormatted(const RWCString& inserted) {
    bool fits = false;
    const RWCString merged = picture_.mergeText(inserted, &fits);
    // A text that does not fit is shown as it came, left for validate() or store() to judge.
    setText(fits ? merged : inserted);
}

zDoubleEdit::zDoubleEdit(QWidget* parent, const zControlLayout& layout) : zFormattedEdit(parent, layout) {
    // Besides choosing a picture, this applies the layout's limit, which the base constructor only
    // stored.
    setPicture(RWCString());
}

void zDoubleEdit::setPicture(const RWCString& picture) {
    zFormattedEdit::setPicture(zPicture(picture).isNumber() ? picture : RWCString("-###############.######"));
}

zPictureCheck zDoubleEdit::check(const RWCString& content, bool partial) const {
    return picture_.readNumber(content, partial).check;
}

void zDoubleEdit::load() {
    if (storage_) {
        setText(picture_.formatNumber(*storage_));
    }
}

// Writes the number only when the whole text reads well, and leaves the typed text as it is,
// without reformatting.
bool zDoubleEdit::store() {
    const zNumberReading reading = picture_.readNumber(text());
    if (!reading.check.fits) {
        return false;
    }
    if (storage_) {
        *storage_ = reading.value;
    }
    return true;
}

// Bound storage takes precedence over the field: with 5 stored and 7 typed, this gives 5 until
// store() runs.
double zDoubleEdit::number() const {
    return storage_ ? *storage_ : picture_.readNumber(text()).value;
}

// The storage gets the value in full at once, while the field shows what the picture can hold; a
// later store() replaces it by the number read from the field.
void zDoubleEdit::setNumber(double value) {
    if (storage_) {
        *storage_ = value;
    }
    setText(picture_.formatNumber(value));
}

zEditBox::zEditBox(QWidget* parent, const zControlLayout& layout)
    : QPlainTextEdit(parent), zControl(layout), limit_(layout.limit) {
    setReadOnly(layout.style & zStyle::ReadOnly);
    // Tab moves to the next control instead of entering a tab character.
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy((layout.style & zStyle::VScroll) ? Qt::ScrollBarAsNeeded
                                                                : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy((layout.style & zStyle::HScroll) ? Qt::ScrollBarAsNeeded
                                                                  : Qt::ScrollBarAlwaysOff);
    setLineWrapMode((layout.style & zStyle::AutoHScroll) ? QPlainTextEdit::NoWrap
                                                         : QPlainTextEdit::WidgetWidth);
    if (layout.style & zStyle::NoBorder) {
        setFrameShape(QFrame::NoFrame);
    }
}

RWCString zEditBox::text() const {
    return fromEditText(toPlainText());
}

void zEditBox::setText(const RWCString& text) {
    setPlainText(toEditText(text));
}

void zEditBox::load() {
    if (storage_) {
        setText(*storage_);
    }
}

bool zEditBox::store() {
    if (storage_) {
        *storage_ = text();
    }
    return true;
}

RWCString zEditBox::selectedText() const {
    // Qt separates the lines of a selection with a paragraph separator, not LF, so it is changed
    // before fromEditText looks for breaks.
    return fromEditText(textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
}

void zEditBox::replaceSelection(const RWCString& text) {
    // The replaced characters free their places: with a limit of 10, 8 characters present and 3
    // selected, 2 + 3 = 5 may come in. Any surplus is cut off at the end.
    textCursor().insertText(toEditText(text).left(room() + textCursor().selectedText().size()));
}

int zEditBox::room() const {
    if (limit_ <= 0) {
        // Stands for no limit, yet leaves headroom for callers to add the selection's size without
        // overflowing an int.
        return 1 << 30;
    }
    // Content set by the program may exceed the limit; the room is then 0, not negative.
    return std::max(0, limit_ - static_cast<int>(toPlainText().size()));
}

void zEditBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !hasStyle(zStyle::WantReturn)) {
        // Without its own use of Enter the edit leaves the key to the dialog.
        event->ignore();
        return;
    }
    const bool inserts = enter || (!event->text().isEmpty() && event->text().at(0).isPrint());
    // A full edit swallows the key, but with a selection typing goes on, since it replaces text.
    // Deleting and cursor keys do not count as inserting and still get through.
    if (inserts && room() == 0 && !textCursor().hasSelection()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Qt brings both pasted and dropped content here, so the limit holds for both; content without
// text is ignored, and only plain text is taken.
void zEditBox::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText()) {
        textCursor().insertText(source->text().left(room() + textCursor().selectedText().size()));
    }
}
