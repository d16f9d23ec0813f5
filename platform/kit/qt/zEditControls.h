#pragma once
// The kit's edit controls: single-line edits with a picture bound to a text (zStringEdit) or a
// number (zDoubleEdit), and the multi-line edit bound to a text (zEditBox). Typing that does not
// fit the picture is refused; a content set otherwise that does not fit is refused when it is
// stored or validated, and its offending characters are selected.

#include "platform/kit/qt/zControl.h"
#include "platform/kit/zPicture.h"

#include <QLineEdit>
#include <QPlainTextEdit>

class zFormattedEdit : public QLineEdit, public zControl {
    Q_OBJECT
public:
    zFormattedEdit(QWidget* parent, const zControlLayout& layout);

    QWidget* widget() override { return this; }
    const zPicture& picture() const { return picture_; }
    virtual void setPicture(const RWCString& picture);
    // At most this many characters (0: no limit but the picture's).
    void setTextLimit(int limit);

    RWCString text() const override;
    void setText(const RWCString& text) override;
    RWCString selectedText() const override;
    void replaceSelection(const RWCString& text) override;
    void cut() override { QLineEdit::cut(); }
    void copy() override { QLineEdit::copy(); }
    void paste() override { QLineEdit::paste(); }
    bool validate() override;

protected:
    // Whether the content fits, and where it does not; `partial` for what typing passes through.
    virtual zPictureCheck check(const RWCString& content, bool partial) const = 0;
    void applyLimit();

    zPicture picture_;
    int limit_ = 0;
};

class zStringEdit : public zFormattedEdit {
    Q_OBJECT
public:
    zStringEdit(QWidget* parent, const zControlLayout& layout);

    // The storage is the caller's and outlives the control.
    void setStorage(RWCString* storage) { storage_ = storage; }
    RWCString* storage() const { return storage_; }

    bool hasStorage() const override { return storage_ != nullptr; }
    void load() override;
    bool store() override;
    void insertFormatted(const RWCString& text) override;

protected:
    zPictureCheck check(const RWCString& content, bool partial) const override;
    // Typing fills the picture's positions: the fixed characters an empty field shows give way to
    // the first typed one, and a fixed character the typing reaches is put in by itself.
    void keyPressEvent(QKeyEvent* event) override;

private:
    RWCString* storage_ = nullptr;
};

class zDoubleEdit : public zFormattedEdit {
    Q_OBJECT
public:
    zDoubleEdit(QWidget* parent, const zControlLayout& layout);

    // Without a number picture the edit takes up to 15 digits, 6 decimals and a sign.
    void setPicture(const RWCString& picture) override;
    void setStorage(double* storage) { storage_ = storage; }
    double* storage() const { return storage_; }

    bool hasStorage() const override { return storage_ != nullptr; }
    void load() override;
    bool store() override;
    double number() const override;
    void setNumber(double value) override;
    // The number as the picture shows it.
    RWCString formatted(double value) const { return picture_.formatNumber(value); }

protected:
    zPictureCheck check(const RWCString& content, bool partial) const override;

private:
    double* storage_ = nullptr;
};

class zEditBox : public QPlainTextEdit, public zControl {
    Q_OBJECT
public:
    zEditBox(QWidget* parent, const zControlLayout& layout);

    QWidget* widget() override { return this; }
    void setStorage(RWCString* storage) { storage_ = storage; }
    void setTextLimit(int limit) { limit_ = limit; }
    bool takesVerticalArrows() const override { return true; }

    // Line breaks are CR LF in the text and the storage, as the system's texts have them.
    RWCString text() const override;
    void setText(const RWCString& text) override;
    bool hasStorage() const override { return storage_ != nullptr; }
    void load() override;
    bool store() override;
    RWCString selectedText() const override;
    void replaceSelection(const RWCString& text) override;
    void cut() override { QPlainTextEdit::cut(); }
    void copy() override { QPlainTextEdit::copy(); }
    void paste() override { QPlainTextEdit::paste(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int room() const;

    RWCString* storage_ = nullptr;
    int limit_ = 0;
};
