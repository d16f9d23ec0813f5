#pragma once
// The controller of form 818, the engagement notification to the Tax Agency: the firm's clients,
// 33 a copy and a page per reporting staff member, each with the kinds of information its member
// reports. It fills from the agreed engagements, loads, saves and deletes notifications by name,
// adds and removes clients and writes the XML file uppdragsanmalan.xml.

#include "reports/CRvForm.h"
#include "reports/PagedList.h"

#include "db/NotificationRows.h"
#include "reports/LongListWork.h"
#include "taxagency/NotificationXml.h"

#include <optional>

class CFieldItem;
class CPageItem;

class CMyADODataBase;

class CUPPDRAGSANMALAN_1 : public CRvForm {
public:
    static constexpr std::int32_t kFormNo = 818;
    static constexpr std::int32_t kRows = kNotificationPageRows;
    // The field id of field number n, and of field k (0 ... 11) of row r.
    static constexpr std::int32_t id(std::int32_t n) { return kFormNo * 1000000 + n; }
    static constexpr std::int32_t rowId(std::int32_t r, std::int32_t k) { return id(29 + 20 * r + k); }

    CUPPDRAGSANMALAN_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    // A notification whose rows differ from those stored under its name (or that has rows and no
    // name) asks "Vill du spara Uppdragsanmälan till databasen?" once, on its first copy: Ja saves,
    // Nej lets it go, Avbryt (or a save that did not happen) keeps the window open.
    std::int32_t closing() override;

    // Replaces the pages by the clients of the agreed engagements; the notification is new (no name).
    void importAvtaladeUppdrag(NotificationFill fill, const RWCString& chosenStaff);
    // Replaces the pages by the notification saved under the name. A name that has no rows leaves
    // one empty copy and says so. False when nothing was loaded.
    bool loadUppdragsanmalan(const RWCString& name);
    // Saves every included row under the name (asked for when `askName` or when the form has none).
    // A blank name is refused. True when saved.
    bool saveUppdragsanmalan(bool askName);
    // "Vill du spara Uppdragsanmälan till databasen?" and the save on Ja.
    void askSave();
    // "Välj uppdragsanmälan": the question whether a saved notification is to be shown, the choice
    // among several, and the load of the chosen one; "Nej" loads the rows saved without a name when
    // there are any and otherwise keeps the form as it is. True when a notification was loaded.
    bool chooseAndLoad();
    // The question of that choice over the number of saved names; from the menu it adds the line
    // that "Nej" makes a new notification with the guide.
    static RWCString savedNotificationsQuestion(int names, bool fromMenu);
    void deleteSavedUppdragsanmalan();
    // Whether a field of the form was changed through this object; a save does not clear it.
    bool modified() const { return modified_; }
    // Whether the included rows differ from those stored under the notification's name; rows without
    // a name are not stored.
    bool hasUnsavedRows() const;

    // Adds the client to the own copy's staff member, on its first free row; a client the
    // notification holds already is refused with a message. True when added.
    bool addKlient(const RWCString& key);
    // Writes the XML file into the chosen folder; the form is marked as written only when the file
    // is in place. Many copies are read under the progress dialog, whose Avbryt writes no file and
    // leaves the form as it was. True when written.
    bool exportXmlFile();
    // Prints the notification into a PDF file and, when the user asked for it, opens the file.
    void printToPdf();

    // The notification as the XML file and the database see it.
    std::vector<CNotificationCopy> xmlCopies() const;
    // The same, told the rows read before each copy; false (and the copies incomplete) when `step`
    // answered false.
    bool readXmlCopies(std::vector<CNotificationCopy>& out, const CListStep& step) const;
    CSavedNotification savedNotification() const;
    // The whole file for the filer of the settings and the namespace base of the setting.
    std::string xmlText(const CNotificationFiler& filer, const std::string& namespaceBase,
                        const std::string& createdTime) const;

private:
    // The text fields of one copy's page, found once for the many rows a fill, a count or the file
    // reads and writes; a field that is missing or not a text goes through the checked calls, which
    // report it.
    class CopyFields {
    public:
        CopyFields(const CUPPDRAGSANMALAN_1& form, std::int32_t copyNo);
        const RWCString& text(std::int32_t fieldId) const;
        // A text made for the field is taken over.
        void set(std::int32_t fieldId, RWCString text);

    private:
        CFieldItem* field(std::int32_t fieldId) const;
        const CUPPDRAGSANMALAN_1& form_;
        std::int32_t copyNo_;
        const CPageItem* page_;
        mutable RWCString checked_;
    };

    CMyADODataBase* database() const;
    // What the header of the first page with included rows lacks of what the file takes from it,
    // Personnr and Medlemskap, as the message that refuses the file; empty when every such page
    // names them.
    RWCString missingMemberHeader() const;
    // Replaces the copies by the pages; a fill shows its progress and each client's name.
    void writePages(const std::vector<CNotificationPage>& pages, bool showProgress = false);
    void writeClient(std::int32_t copyNo, std::int32_t row, const CNotificationClient& client);
    CNotificationClient clientOf(std::int32_t copyNo, std::int32_t row) const;
    void countKindTotals();
    void updateClientCounts();
    void updateRowStates();
    void removeRow(std::int32_t row);
    void setStatusOnEveryCopy(const char* written, const char* notWritten, const char* approved);
    std::vector<std::int32_t> copies() const;
    int box(const RWCString& text, unsigned style, const RWCString& caption = "Dizoro") const;

    CPagedList list_;
    bool exporting_ = false;
    bool filling_ = false;
    bool modified_ = false;
};
