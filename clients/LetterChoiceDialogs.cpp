/*
 * Supports two commands that end in a letter or terms document being opened. A chooser function
 * builds its dialog on the stack, runs it modally and turns the button or list entry read
 * afterwards into a kind, a path or an empty result. Choosing and opening are separate steps:
 * openLetterDocument takes a path whatever its source and tests the file before the desktop gets
 * it.
 */
#include "clients/LetterChoiceDialogs.h"

#include "clients/TextListEntries.h"
#include "core/CTextList.h"
#include "core/FilesAndPaths.h"
#include "db/CMyADODataBase.h"
#include "db/CRekoRec.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/WinFiles.h"

#include <filesystem>
#include <system_error>

DInternExternUppdragsbrev::DInternExternUppdragsbrev(QWidget* parent, int resourceId)
    : zFormDialog(parent, withProgramLayouts(resourceId)) {
    if (zControl* internal = control(kInternal)) {
        internal->setCheckState(1);
    }
}

// Read after runModal. Without the control the answer is false, which chooseEngagementLetter takes
// as the wish for an external letter.
bool DInternExternUppdragsbrev::isInternal() const {
    const zControl* internal = control(kInternal);
    return internal && internal->checkState() != 0;
}

DValjexterntuppdragsbrev::DValjexterntuppdragsbrev(QWidget* parent, int resourceId)
    : CKlientDialog(parent, resourceId) {}

// The list gets no leading empty entry, so the first letter is already chosen and OK without a
// click returns it. An empty list is left with no selection (-1).
void DValjexterntuppdragsbrev::setBrevList(const CTextList* letters) {
    fillList(kList, textsOf(letters), false);
    if (zComboBox* box = list(kList)) {
        box->setSelection(box->entryCount() > 0 ? 0 : -1);
    }
}

RWCString DValjexterntuppdragsbrev::getSelectedBrev() const {
    return listText(kList);
}

// letter_ starts at 1 to match the button ticked here, so OK without a click means letter 1. From
// then on the click handlers keep the two in step.
DValjReko::DValjReko(QWidget* parent, int resourceId) : zFormDialog(parent, withProgramLayouts(resourceId)) {
    if (zControl* first = control(kLetter1)) {
        first->setCheckState(1);
    }
    onButton(kLetter1, [this](int) {
        letter_ = 1;
        return 0;
    });
    onButton(kLetter2, [this](int) {
        letter_ = 2;
        return 0;
    });
}

DAllmannaVillkor::DAllmannaVillkor(QWidget* parent, int resourceId)
    : zFormDialog(parent, withProgramLayouts(resourceId)) {
    if (zControl* srf = control(kSrf)) {
        srf->setCheckState(1);
    }
    // terms_ follows the buttons in the same way and starts at 1, the ticked SRF.
    onButton(kSrf, [this](int) {
        terms_ = 1;
        return 0;
    });
    onButton(kFar, [this](int) {
        terms_ = 2;
        return 0;
    });
}

CEngagementLetterChoice chooseEngagementLetter(QWidget* parent, CMyADODataBase& database,
                                               const RWCString& key) {
    using Kind = CEngagementLetterChoice::Kind;
    const CRekoRec letter1 = database.getRekoRecord(key, "1");
    CTextList external;
    int count = 0;
    database.getExternabrev(key, external, count);

    // The count steers the questions: 0 skips both dialogs, 1 takes the list's first entry without
    // asking which, 2 or more shows the list. The answer "internal" falls through to the program's
    // own letters below.
    if (count > 0) {
        DInternExternUppdragsbrev kind(parent);
        if (kind.runModal() != IDOK) {
            return {};
        }
        if (!kind.isInternal()) {
            RWCString chosen;
            if (count > 1) {
                DValjexterntuppdragsbrev which(parent);
                which.setBrevList(&external);
                if (which.runModal() != IDOK) {
                    return {};
                }
                chosen = which.getSelectedBrev();
            } else if (!external.list().isEmpty()) {
                chosen = *external.list().first();
            }
            RWCString path;
            database.getExterntBrevPath(key, chosen, path);
            return {Kind::External, path};
        }
    }

    // A record with a personal number counts as an existing letter 1, unless its Externtbrev is
    // "X". With that mark and no letter 2 stored, the user is asked which form to start.
    if (!letter1.text(CRekoRec::PersonalNo).isNull() && letter1.text(CRekoRec::Externtbrev) != "X") {
        return {Kind::Letter1, RWCString()};
    }
    if (!database.getRekoRecord(key, "2").text(CRekoRec::PersonalNo).isNull()) {
        return {Kind::Letter2, RWCString()};
    }
    DValjReko which(parent);
    if (which.runModal() != IDOK) {
        return {};
    }
    return {which.letterNumber() == 2 ? Kind::Letter2 : Kind::Letter1, RWCString()};
}

RWCString chooseGeneralTerms(QWidget* parent) {
    DAllmannaVillkor dialog(parent);
    if (dialog.runModal() != IDOK) {
        return RWCString();
    }
    return getProgramFolder() + (dialog.termsNumber() == 2 ? "/avillkorfar.pdf" : "/AvillkorSRF.pdf");
}

bool openLetterDocument(const RWCString& path) {
    // A path from the database or the program folder is opened as a document only: a program, a
    // folder or a missing file is not handed to the desktop.
    std::error_code error;
    // This overload reports a failed lookup through error instead of throwing, and it judges a
    // link by the file it points to.
    const std::filesystem::file_status status = std::filesystem::status(winSystemPath(path), error);
    const auto runnable = std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                          std::filesystem::perms::others_exec;
    // One execute bit for owner, group or others is enough to refuse: mode 0644 passes, 0744 does
    // not.
    const bool document = !path.isNull() && !error && std::filesystem::is_regular_file(status) &&
                          (status.permissions() & runnable) == std::filesystem::perms::none;
    if (!document) {
        services().messageBox(RWCString("Filen kan inte öppnas: "_cp) + path + ".", kBoxCaption,
                              MB_ICONWARNING);
        return false;
    }
    return openDocumentOrTell(path);
}
