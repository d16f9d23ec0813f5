#pragma once
// The kit's lists: combo boxes without an edit part (zComboBoxStatic, a drop-down list) and with
// one (zComboBoxFull), and list boxes. Each is bound to a text: loading selects the first entry
// that begins with it, ignoring case (an empty text leaves the selection as it is; a combo box with
// an edit part takes the text as it is), storing takes the chosen entry's text. Sorted lists put
// each entry in its place as it is added, case-insensitively, with Å, Ä, Ö after Z; a list of many
// entries (every client of the register) is given them in one step, sorted once.

#include "platform/kit/qt/zControl.h"

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

#include <vector>

// The order of a sorted list: -1, 0 or 1.
int zCompareListTexts(const QString& a, const QString& b);
// The texts in the order of a sorted list; texts of one place keep their order among themselves,
// as when they are added one at a time.
void zSortListTexts(QStringList& texts);
QStringList zQStringsOf(const std::vector<RWCString>& texts);

class zComboBox : public QComboBox, public zControl {
    Q_OBJECT
public:
    zComboBox(QWidget* parent, const zControlLayout& layout);

    QWidget* widget() override { return this; }
    bool takesVerticalArrows() const override { return true; }
    void setStorage(RWCString* storage) { storage_ = storage; }

    // Adds an entry (in its sorted place when the list sorts); answers its index.
    int addString(const RWCString& text);
    // Adds the entries in one step (sorted once), leaving the list and its choice as addString
    // called for each in turn would: the chosen entry stays chosen, and an empty list chooses
    // the first entry given.
    void addStrings(const std::vector<RWCString>& texts);
    // Empties the list, then addStrings.
    void setStrings(const std::vector<RWCString>& texts);
    int entryCount() const { return count(); }
    RWCString entryText(int index) const;
    // -1 when nothing is chosen.
    int selection() const { return currentIndex(); }
    void setSelection(int index) { setCurrentIndex(index); }
    // Selects the first entry that begins with the text, ignoring case; answers its index or -1.
    int selectString(const RWCString& text);

    RWCString text() const override;
    void setText(const RWCString& text) override;
    bool hasStorage() const override { return storage_ != nullptr; }
    void load() override;
    bool store() override;
    RWCString selectedText() const override;
    void replaceSelection(const RWCString& text) override;
    void cut() override;
    void copy() override;
    void paste() override;
    void insertFormatted(const RWCString& text) override { setText(text); }

private:
    RWCString* storage_ = nullptr;
};

class zListBox : public QListWidget, public zControl {
    Q_OBJECT
public:
    zListBox(QWidget* parent, const zControlLayout& layout);

    QWidget* widget() override { return this; }
    bool takesVerticalArrows() const override { return true; }
    void setStorage(RWCString* storage) { storage_ = storage; }

    int addString(const RWCString& text);
    // As zComboBox's.
    void addStrings(const std::vector<RWCString>& texts);
    void setStrings(const std::vector<RWCString>& texts);
    int entryCount() const { return count(); }
    RWCString entryText(int index) const;
    int selection() const { return currentRow(); }
    void setSelection(int index) { setCurrentRow(index); }
    int selectString(const RWCString& text);

    RWCString text() const override;
    void setText(const RWCString& text) override { selectString(text); }
    bool hasStorage() const override { return storage_ != nullptr; }
    void load() override;
    bool store() override;

private:
    RWCString* storage_ = nullptr;
};
