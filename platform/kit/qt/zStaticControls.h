#pragma once
// The kit's controls that show without being edited: static texts, group boxes and panels,
// icons and picture panes; and the tree, the tab strip and the up-down arrows of a dialog.

#include "platform/kit/qt/zControl.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTreeWidget>

#include <functional>

class zStaticText : public QLabel, public zControl {
    Q_OBJECT
public:
    zStaticText(QWidget* parent, const zControlLayout& layout);

    QWidget* widget() override { return this; }
    // An "&" marks the mnemonic of the control the text labels; "&&" is an ampersand.
    RWCString text() const override;
    void setText(const RWCString& text) override;
    // The control the text labels: its mnemonic gives that control the focus.
    void labelFor(QWidget* control);

private:
    void display(const QString& text);
    QString source_;
};

class zGroupBox : public QGroupBox, public zControl {
    Q_OBJECT
public:
    zGroupBox(QWidget* parent, const zControlLayout& layout);

    QWidget* widget() override { return this; }
    RWCString text() const override;
    void setText(const RWCString& text) override;
};

// An icon or a bitmap of the program's resources, shown in a pane of its own.
class zPicturePane : public QLabel, public zControl {
    Q_OBJECT
public:
    zPicturePane(QWidget* parent, const zControlLayout& layout);

    QWidget* widget() override { return this; }
    int bitmap() const { return bitmap_; }

private:
    int bitmap_;
};

class zTreeCtrl : public QTreeWidget, public zControl {
    Q_OBJECT
public:
    zTreeCtrl(QWidget* parent, const zControlLayout& layout);

    QWidget* widget() override { return this; }
    bool takesVerticalArrows() const override { return true; }
};

class zTabCtrl : public QTabBar, public zControl {
    Q_OBJECT
public:
    zTabCtrl(QWidget* parent, const zControlLayout& layout);

    QWidget* widget() override { return this; }
};

// The up and down arrows that step another control: each press reports the scroll code of a line
// step, 0 up and 1 down.
class zUpDown : public QScrollBar, public zControl {
    Q_OBJECT
public:
    zUpDown(QWidget* parent, const zControlLayout& layout);

    QWidget* widget() override { return this; }
    void setStepHandler(std::function<void(int scrollCode)> handler) { handler_ = std::move(handler); }

private:
    std::function<void(int)> handler_;
};
