#pragma once
// The controller of form 800, the material list: what a client handed in to the firm and what the
// firm handed back, 31 lines a copy. The list belongs to the client it was loaded for, which copy 1
// keeps in its field 11; it is stored under that client whatever the firm-routines page shows by
// then, and an archived client's list is shown but never stored.

#include "reports/CRvForm.h"
#include "reports/PagedList.h"

#include <optional>
#include <vector>

class CMyADODataBase;

class CMATERIALLISTA_1 : public CRvForm {
public:
    static constexpr std::int32_t kLinesPerCopy = 31;
    // Field numbers of the page; line k (from 0) holds fields kFirstLine + 10 k + 0 ... 4.
    static constexpr std::int32_t kClientName = 10;
    static constexpr std::int32_t kClientKey = 11;
    static constexpr std::int32_t kArchivedNotice = 12;
    static constexpr std::int32_t kFirstLine = 20;
    static constexpr std::int32_t kNewPage = 901;
    static constexpr std::int32_t kRemovePage = 902;
    static constexpr std::int32_t kPrint = 903;

    CMATERIALLISTA_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    // The commands on copy 1, the lines open to edits unless the list is read-only, and the name
    // of the list's client.
    std::int32_t recalculate() override;
    // An edited line leaves the list to be stored; the commands of copy 1 run here.
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    // A click on a command of copy 1 is handed on as its change.
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    // Stores the list; the window closes.
    std::int32_t closing() override;

    // Loads the list of the client chosen on the firm-routines page. Edits of the list shown are
    // stored first, under their own client; when that fails nothing is loaded.
    void loadMateriallista();
    // Stores every line of every copy but `leaveOut` (0: none) under the list's client, all or
    // nothing. True when stored or nothing was left to store; false when nothing was stored: a
    // read-only list, a list without a client, or a failed store (the edits are kept).
    bool saveMateriallista(std::int32_t leaveOut);

private:
    CMyADODataBase* database() const;
    bool isUpToDate() const { return isFormUpToDate(800, 1) != 0; }
    void setUpToDate(bool upToDate) { setFormUpToDate(800, 1, upToDate ? 1 : 0); }
    RWCString listClient() const;
    bool isReadOnly() const;
    // Whether the client is archived; nothing when it could not be read.
    std::optional<bool> archived(CMyADODataBase& db, const RWCString& key) const;
    void loadFor(const RWCString& key);
    // The lines of the list as read or last stored, kept with the report host for every copy's
    // controller; none for an empty key, nor for a list read for another client.
    void keepReading(const RWCString& key, std::vector<class CRekoMateriallistaRec> rows);
    const std::vector<class CRekoMateriallistaRec>* readingOf(const RWCString& key) const;

    CPagedList lines_;
};
