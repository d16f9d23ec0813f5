#pragma once
// The kit's controls: what every control of a dialog, notebook page or resource window offers,
// whatever widget stands for it. A control has an id, a kind and window styles from its layout, a
// storage it shows (load) and takes its content into (store), and the editing operations the
// dialogs' clipboard commands use. Each kind is a Qt widget that is also a zControl.

#include "platform/kit/qt/zDialogLayout.h"
#include "platform/rw/RWCString.h"

#include <cstdint>
#include <string>

class QWidget;

class zControl {
public:
    // The kind numbers the system's code tests.
    enum KindNumber {
        ButtonKind = 0,
        ListBoxKind = 1,
        ScrollBarKind = 2,
        StaticKind = 3,
        EditKind = 4,
        ComboBoxKind = 5,
        OtherKind = 6
    };

    zControl(const zControl&) = delete;
    zControl& operator=(const zControl&) = delete;
    virtual ~zControl() = default;

    virtual QWidget* widget() = 0;
    const QWidget* widget() const { return const_cast<zControl*>(this)->widget(); }

    int id() const { return id_; }
    void setId(int id) { id_ = id; }
    const std::string& name() const { return name_; }
    zControlKind kind() const { return kind_; }
    int kindNumber() const;
    // The window class name the id display shows ("Edit", "Button", "ComboBox", "ListBox", "Static").
    const char* ClassName() const;
    std::uint32_t style() const { return style_; }
    bool hasStyle(std::uint32_t bits) const { return (style_ & bits) == bits; }
    void setStyle(std::uint32_t style) { style_ = style; }
    bool isRadioButton() const { return kind_ == zControlKind::RadioButton; }
    bool isMultiLineEdit() const { return kind_ == zControlKind::MultiLineEdit; }
    // Statics, group boxes and pictures never take the keyboard focus.
    bool takesFocus() const;
    // The control uses the up and down arrows itself (moving in its text or its entries).
    virtual bool takesVerticalArrows() const { return false; }

    // Place in the parent in pixels: x, y, width, height.
    int x() const;
    int y() const;
    int width() const;
    int height() const;
    bool isEnabled() const;
    void setEnabled(bool enabled);

    // The window text.
    virtual RWCString text() const { return RWCString(); }
    virtual void setText(const RWCString& text) { static_cast<void>(text); }

    // Storage: load shows the storage in the window, store takes the window's content into the
    // storage. A content that does not fit leaves the storage unchanged and answers false.
    virtual bool hasStorage() const { return false; }
    virtual void load() {}
    virtual bool store() { return true; }
    // Checks the content; when it does not fit, selects the characters that do not and answers false.
    virtual bool validate() { return true; }
    // store, then validate: what a control does when the dialog leaves it.
    bool commit() { return store() && validate(); }

    // A number edit's number; other controls read and show their text as a number.
    virtual double number() const;
    virtual void setNumber(double value);
    // Check boxes and radio buttons: 1 when checked.
    virtual int checkState() const { return 0; }
    virtual void setCheckState(int state) { static_cast<void>(state); }

    // Editing: the selection and the clipboard. Controls without text do nothing.
    virtual RWCString selectedText() const { return RWCString(); }
    virtual void replaceSelection(const RWCString& text) { static_cast<void>(text); }
    virtual void cut() {}
    virtual void copy() {}
    virtual void paste() {}
    // The kit's formatted insert: with a picture the picture merges the text, without one the text
    // becomes the control's whole text.
    virtual void insertFormatted(const RWCString& text) { setText(text); }

protected:
    explicit zControl(const zControlLayout& layout)
        : id_(layout.id), name_(layout.name), kind_(layout.kind), style_(layout.style) {}

private:
    int id_;
    std::string name_;
    zControlKind kind_;
    std::uint32_t style_;
};

// The control a widget belongs to (an editable combo box's line, for example, belongs to the
// combo box); none when the widget is no control's.
zControl* zControlOf(QWidget* widget);
