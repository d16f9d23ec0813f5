#pragma once
// The kit's status line: a first field with the status text across the line, and status items
// after it, among them the progress item (a bar with a text). Colours are Windows colour values:
// red in the lowest byte, then green, then blue.

#include <QStatusBar>
#include <QWidget>

#include <cstdint>

// Declared only: moc cannot read the string class's header.
class RWCString;
class QLabel;

// A status item that shows a value of 0..100 as a bar, with a text over it. While a progress
// window runs, the item shows the window's value (one indicator of the work, not two); what the
// program sets meanwhile is kept and shown again when the window has gone.
class zStatusItemProgBar : public QWidget {
    Q_OBJECT
public:
    explicit zStatusItemProgBar(int width, QWidget* parent = nullptr);

    void setValue(int value);
    int value() const { return value_; }
    void setText(const QString& text);
    const QString& text() const { return text_; }
    // The colour behind the bar and the bar's own colour.
    void setColour(std::uint32_t colour);
    std::uint32_t colour() const { return colour_; }
    void setBarColour(std::uint32_t colour);
    std::uint32_t barColour() const { return barColour_; }

    // The progress window's value (-1 while it cannot tell) shown in place of the item's own until
    // endFollowing; the item is shown meanwhile.
    void follow(int percent);
    void endFollowing();
    bool following() const { return following_; }
    // What the item shows: the window's value while it follows one, else its own.
    int shownValue() const { return following_ ? followed_ : value_; }
    QString shownText() const;

    QSize sizeHint() const override;
    // While the item follows a window it stays shown; whether the program shows or hides it
    // meanwhile is kept for when the window has gone.
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int width_;
    int value_ = 0;
    QString text_;
    std::uint32_t colour_ = 0xC0C0C0;
    std::uint32_t barColour_;
    bool following_ = false;
    bool hiddenBefore_ = false;
    int followed_ = -1;
};

class zStatusLine : public QStatusBar {
    Q_OBJECT
public:
    explicit zStatusLine(QWidget* parent = nullptr);

    // The first field's text, shown at once (repainted before the call returns).
    void setText(const RWCString& text);
    RWCString text() const;
    QLabel* firstField() const { return first_; }

    // The progress item, made on first use: `width` pixels beside the first field.
    zStatusItemProgBar* progressItem() const { return progress_; }
    zStatusItemProgBar* createProgressItem(int width = 170);

private:
    QLabel* first_;
    zStatusItemProgBar* progress_ = nullptr;
};
