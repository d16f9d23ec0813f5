#pragma once
// The small dialogs in which the user picks or names a form of the open document: which copy of a
// form (or a new one), which form and page to go to, the new enclosure number of a form, and the
// form to create. Their callers interpret what was entered.

#include "platform/kit/qt/zFormDialog.h"

#include <cstdint>
#include <vector>

class CFormCollection;
class CHelpFiles;
class zListBox;

// Val av exemplar: one copy of a form from the list of its copies (highest first), or a new one.
class DExemplar : public zFormDialog {
    Q_OBJECT
public:
    explicit DExemplar(QWidget* parent);

    // Fills the list with the entries and selects the first.
    void setCopies(const std::vector<RWCString>& entries);
    void allowNew(bool allowed);
    // The copy chosen, 0 until the dialog ended with OK.
    std::int32_t chosenCopy() const { return chosen_; }
    // The first copy number that the listed copies leave free.
    std::int32_t firstFreeCopy() const;

protected:
    int onButtonPressed(int id) override;

private:
    zListBox* list() const;

    RWCString selected_;
    std::int32_t chosen_ = 0;
};

// Gå till blankett, blankettsida: a form entry typed or picked from the document's enclosures.
class DSidhanteraren : public zFormDialog {
    Q_OBJECT
public:
    explicit DSidhanteraren(QWidget* parent);

    void setExampleLine1(const RWCString& text);
    void setExampleLine2(const RWCString& text);
    void setEnteredText(const RWCString& text);
    RWCString getEnteredText() const { return entered_; }
    // The entries of the enclosures of serie 1, in the list's own order; the first is selected.
    void showEntries(const CFormCollection& collection);

    CHelpFiles* helpFiles = nullptr;
    int helpContext = 0;

private:
    RWCString entered_;
};

// Ändra bilagenummer: the current enclosure number (not editable) and the new one.
class DAndrabilagenummer : public zFormDialog {
    Q_OBJECT
public:
    explicit DAndrabilagenummer(QWidget* parent);

    void setCurrentNumber(std::int32_t number);
    std::int32_t currentNumber() const { return static_cast<std::int32_t>(current_); }
    // The number entered, once OK stored it.
    std::int32_t newNumber() const { return static_cast<std::int32_t>(new_); }

    CHelpFiles* helpFiles = nullptr;
    int helpContext = 0;

protected:
    void initDialog() override;

private:
    double current_ = 0;
    double new_ = 0;
};

// Skapa ny blankett: the form to create, at most 20 characters.
class DSkapaNyBlankett : public zFormDialog {
    Q_OBJECT
public:
    explicit DSkapaNyBlankett(QWidget* parent);

    void setExampleLine1(const RWCString& text);
    void setExampleLine2(const RWCString& text);
    void setEnteredText(const RWCString& text);
    RWCString getEnteredText() const { return entered_; }

    CHelpFiles* helpFiles = nullptr;
    int helpContext = 0;

private:
    RWCString entered_;
};

// The copy of the form to go to: 1 without asking when the form has no copy or may have only one;
// otherwise the copy chosen in DExemplar (a new one only when allowed), or 0 when cancelled.
std::int32_t runExemplarDialog(QWidget* parent, std::int32_t formNo, const CFormCollection& collection,
                               int allowNew);
// The go-to dialog: 1 and the text entered, or 0 (the text then empty). An empty caption keeps the
// dialog's own.
int runSidhanterarenDialog(QWidget* parent, const RWCString& caption, const RWCString& example1,
                           const RWCString& example2, CHelpFiles* helpFiles, int helpContext,
                           const CFormCollection& collection, RWCString& enteredText);
