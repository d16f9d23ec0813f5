#pragma once
// The controller of form 701, the firm-routines page: a chosen client with the state of the firm's
// quality routine and the programs that handle it, a grid of the staff member's open reminders
// that pages through one query's rows, and the buttons that open the firm-routine forms,
// dialogs and programs.

#include "reports/CRvForm.h"

#include <vector>

class CListReads;
class CMyADODataBase;
struct SettingKey;

class CBYRARUTINER_1 : public CRvForm {
public:
    static constexpr std::int32_t kGridRows = 14;

    CBYRARUTINER_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t closing() override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;

    // Runs the notes query ordered by `column` ("ExtraText1" or "Kommentar") in `direction`
    // ("ASC" or "DESC") and shows its first rows; both directions are flipped afterwards.
    void fillNotesList(const RWCString& column, const RWCString& direction);
    // "firstPage", "onePageUp", "oneRowUp", "lastPage", "onePageDown" or "oneRowDown" over the
    // rows of the last fill, in the positions of a keyset cursor on them.
    void pageNotes(const RWCString& step);
    // The pictures of the programs that handle the chosen client.
    void showProgramIcons();

    // The grid's state, for those who watch it.
    std::int32_t rowCount() const { return rowCount_; }
    std::int32_t recordCount() const { return recordCount_; }
    bool cursorOnLastRow() const { return cursorOnLastRow_; }
    const RWCString& sortColumn() const { return sortColumn_; }

private:
    struct CNoteRow {
        RWCString reminderDate;
        RWCString matter;
        RWCString reminderTime;
        RWCString key;
    };

    CMyADODataBase* database() const;
    void showProgramIcons(CListReads* reads);
    bool clientChosen() const;
    bool requireClient(bool byNumber = false) const;
    bool requireStaff() const;
    void refillInOrder();
    void showSortArrows();
    void writeGridRow(std::int32_t row, const CNoteRow& note, bool withButtons);
    void emptyGridRow(std::int32_t row, bool withButtons);
    void addNote();
    void changeNote(const RWCString& key);
    void deleteNote(const RWCString& key);
    void openPeriods(std::int32_t formNo);
    void openMaterialList();
    void openClientDocuments();
    void editBusinessInfo();
    void editAgreedServices();
    void openToDoList();
    void openNotesList();
    void openReconciliation();
    void openTemplateServer();
    void startSibling(const RWCString& program);
    void openWebAddress(const RWCString& address, const SettingKey& key, const RWCString& what);

    // The rows of the open query and the cursor on them: 1 ... n, 0 before the first, n + 1
    // past the last.
    std::vector<CNoteRow> notes_;
    std::int32_t position_ = 0;
    std::int32_t rowCount_ = 0;
    std::int32_t recordCount_ = 0;
    bool cursorOnLastRow_ = false;
    bool listsReady_ = false;
    RWCString sortColumn_ = "ExtraText1";
    RWCString dateSortDirection_;
    RWCString textSortDirection_;
};
