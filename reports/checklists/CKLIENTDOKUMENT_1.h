#pragma once
// The controller of form 806, the client document register: the documents linked to the client
// chosen on the firm-routines page, between two dates, 33 a copy, each with buttons to change its
// description, to remove its link and to open it; beside the list the linking of a file, the
// client's document folder and the files in it. The desktop opens only existing regular files of
// a document type, never a program.

#include "reports/CRvForm.h"
#include "reports/PagedList.h"

class CMyADODataBase;

class CKLIENTDOKUMENT_1 : public CRvForm {
public:
    static constexpr std::int32_t kRowsPerCopy = 33;
    // Field numbers of the page; row r holds the fields n + 10 r.
    static constexpr std::int32_t kEditRow = 3;
    static constexpr std::int32_t kUnlinkRow = 4;
    static constexpr std::int32_t kOpenRow = 5;
    static constexpr std::int32_t kFileRow = 6;
    static constexpr std::int32_t kDescriptionRow = 7;
    static constexpr std::int32_t kDateRow = 8;
    static constexpr std::int32_t kDateFrom = 600;
    static constexpr std::int32_t kDateTo = 601;
    static constexpr std::int32_t kLinkFile = 610;
    static constexpr std::int32_t kChooseFolder = 611;
    static constexpr std::int32_t kOpenFolderFile = 612;
    static constexpr std::int32_t kFolderLabel = 620;
    static constexpr std::int32_t kCheck = 625;
    static constexpr std::int32_t kClientKey = 690;
    static constexpr std::int32_t kClientName = 691;
    static constexpr std::int32_t kFolder = 692;
    static constexpr std::int32_t kPrint = 910;

    CKLIENTDOKUMENT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    // Takes over the client of the firm-routines page (another client refills the list) and fills
    // the list while it is not up to date.
    std::int32_t recalculate() override;
    // The date filters, the linking of a file and the client's folder.
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    // A row's buttons and the commands beside the list.
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;
    // Stores the check field in the client's row; the window closes.
    std::int32_t closing() override;

    // An existing regular file of a document type that is no program: what the register hands to
    // the desktop.
    static bool isOpenableDocument(const RWCString& path);
    // A program: a file with a permission to run it, or of a type the desktop runs.
    static bool isProgramFile(const RWCString& path);

private:
    CMyADODataBase* database() const;
    RWCString clientKey() const;
    RWCString staff() const;
    RWCString startFolder() const;
    void fill();
    void refill();
    // The stored path of the row's link; empty when the row shows none.
    RWCString storedPath(std::int32_t row) const;
    void editRow(std::int32_t row);
    void unlinkRow(std::int32_t row);
    void openRow(std::int32_t row);
    // False after a cancelled description (nothing linked).
    bool linkFile();
    void chooseClientFolder();
    void openClientFolderFile();

    CPagedList rows_;
};
