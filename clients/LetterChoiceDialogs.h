#pragma once
// The small dialogs that choose which engagement letter or which general terms to open for a
// client, and the main window's two commands as far as they rest on them: which letter of the
// client to open, and which terms file. The dialogs only collect a choice; the opener acts on it.

#include "clients/CKlientDialog.h"
#include "data/dialogs/DialogControls.h"
#include "platform/kit/qt/zFormDialog.h"

class CMyADODataBase;
class CTextList;

// "Välj typ av uppdragsbrev": the program's own engagement letter or an externally linked one.
class DInternExternUppdragsbrev : public zFormDialog {
    Q_OBJECT
public:
    enum : int { kInternal = dlg738::kInternal, kExternal = dlg738::kExternal };
    explicit DInternExternUppdragsbrev(QWidget* parent, int resourceId = 738);
    // "Programmets egna uppdragsbrev" is the chosen radio button.
    bool isInternal() const;
};

// "Välj externt uppdragsbrev": which of the client's linked external letters.
class DValjexterntuppdragsbrev : public CKlientDialog {
    Q_OBJECT
public:
    enum : int { kList = dlg737::kList };
    explicit DValjexterntuppdragsbrev(QWidget* parent, int resourceId = 737);
    // Empties the list, adds every text (the list sorts them) and chooses the first entry.
    void setBrevList(const CTextList* list);
    // The chosen entry's text.
    RWCString getSelectedBrev() const;
};

// "Välj typ av uppdragsbrev": which of the program's two engagement-letter forms to start for a
// client that has none yet: 1 (the recommended one) or 2.
class DValjReko : public zFormDialog {
    Q_OBJECT
public:
    enum : int { kLetter1 = dlg725::kLetter1, kLetter2 = dlg725::kLetter2 };
    explicit DValjReko(QWidget* parent, int resourceId = 725);
    int letterNumber() const { return letter_; }

private:
    int letter_ = 1;
};

// "Välj allmänt villkor": which general terms to open, 1 SRF or 2 FAR.
class DAllmannaVillkor : public zFormDialog {
    Q_OBJECT
public:
    enum : int { kSrf = dlg733::kSrf, kFar = dlg733::kFar };
    explicit DAllmannaVillkor(QWidget* parent, int resourceId = 733);
    int termsNumber() const { return terms_; }

private:
    int terms_ = 1;
};

// The client's engagement letter the user wants opened.
struct CEngagementLetterChoice {
    enum class Kind { None, Letter1, Letter2, External };
    Kind kind = Kind::None;
    // For an external letter: the file linked to it in the client's document register.
    RWCString path;
};

// The main window's command for a client's engagement letter, up to what it opens: with linked
// external letters the user chooses the program's letter or an external one (which one, when
// there are several); the program's letter is the client's letter 1, else its letter 2, else the
// one the user chooses to start. None when the user cancelled.
CEngagementLetterChoice chooseEngagementLetter(QWidget* parent, CMyADODataBase& database,
                                               const RWCString& key);

// The general-terms file the user chose ("AvillkorSRF.pdf" or "avillkorfar.pdf" of the program
// folder), or the empty text after Avbryt.
RWCString chooseGeneralTerms(QWidget* parent);

// Opens a letter or terms file with the desktop's handler for documents, when it is an existing
// file that is no program; otherwise says it cannot be opened. True when it was handed over.
bool openLetterDocument(const RWCString& path);
