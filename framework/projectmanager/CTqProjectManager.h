#pragma once
// The form manager "Blanketthanteraren": an MDI child of the main window that shows the forms of
// the open document as a tree, one serie at a time. From it the user opens a form at a page,
// creates forms and copies, changes and sorts enclosure numbers, links forms to each other by
// dragging one onto another, marks forms for printing or as finished, prints one form or the tree,
// and deletes forms by dragging them onto the trash. It owns no document data: it reads the
// document's forms and client, and every change goes through the handlers the main window sets,
// except the link repairs of the document check and the two marks, which it writes itself.

#include "platform/kit/qt/zGeometry.h"
#include "platform/kit/qt/zMDIChildFrame.h"

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CCreateChild;
class CDragAndDropChild;
class CFormCollection;
class CFormItem;
class CPrivatePart;
class CProjectManagerHost;
class CProjectPane;
class QMenu;
class QTabBar;
class QWidget;
struct CMouseEvent;
struct zColor;

class CTqProjectManager : public zMDIChildFrame {
public:
    // Builds the window in the main frame's MDI area (see the layout in the source), checks the
    // document's links and shows the tree, maximised. The host (not owned) may be null: then
    // nothing is asked and the system's printers are used.
    CTqProjectManager(zMDIAppFrame* mainWindow, const RWCString& title, const RWCString& documentPath,
                      const RWCString& documentKind, CPrivatePart& privatePart, CFormCollection& forms,
                      CProjectManagerHost* host = nullptr);
    ~CTqProjectManager() override;

    // --- The main window's operations, each empty until set. ---
    using StatusTextHandler = std::function<void(const RWCString& text)>;
    using FormTitleHandler = std::function<RWCString(std::int32_t formNo, std::int32_t copyNo)>;
    using FormInfoHandler = std::function<void(std::int32_t formNo, std::int32_t copyNo, std::int32_t& kind,
                                               std::uint32_t& colour, RWCString& title,
                                               std::int32_t& printMarked, std::int32_t& finished)>;
    using FormHandler = std::function<void(std::int32_t formNo, std::int32_t copyNo)>;
    using MoveEnclosureHandler = std::function<void(CFormCollection& forms, std::int32_t oldNo,
                                                    std::int32_t newNo, std::int32_t serieNo)>;
    using SerieHandler = std::function<void(CFormCollection& forms, std::int32_t serieNo)>;
    using LinkHandler = std::function<void(std::int32_t enclNo, std::int32_t linkNo, std::int32_t serieNo)>;
    using PrintFormHandler = std::function<void(std::int32_t formNo, std::int32_t copyNo,
                                                std::int32_t printFlag, std::int32_t allCopies)>;
    using OpenFormHandler = std::function<void(std::int32_t formNo, std::int32_t copyNo, std::int32_t pageKey,
                                               std::int32_t fieldNo)>;

    void setStatusTextHandler(StatusTextHandler handler) { statusText_ = std::move(handler); }
    void setFormTitleHandler(FormTitleHandler handler) { formTitle_ = std::move(handler); }
    void setFormInfoHandler(FormInfoHandler handler) { formInfo_ = std::move(handler); }
    void setAddFormHandler(FormHandler handler) { addForm_ = std::move(handler); }
    void setMoveEnclosureHandler(MoveEnclosureHandler handler) { moveEnclosure_ = std::move(handler); }
    void setSortByNumberHandler(SerieHandler handler) { sortByNumber_ = std::move(handler); }
    void setPlaceMainFormHandler(SerieHandler handler) { placeMainForm_ = std::move(handler); }
    void setRemoveFormHandler(FormHandler handler) { removeForm_ = std::move(handler); }
    void setLinkHandler(LinkHandler handler) { link_ = std::move(handler); }
    void setPrintFormHandler(PrintFormHandler handler) { printForm_ = std::move(handler); }
    void setOpenFormHandler(OpenFormHandler handler) { openForm_ = std::move(handler); }
    // The same from an object and one of its member functions; nothing is set unless both are.
    template <class T, class M> void setStatusTextHandler(T* object, M method) {
        setStatusTextHandler(memberHandler<StatusTextHandler>(object, method));
    }
    template <class T, class M> void setFormTitleHandler(T* object, M method) {
        setFormTitleHandler(memberHandler<FormTitleHandler>(object, method));
    }
    template <class T, class M> void setFormInfoHandler(T* object, M method) {
        setFormInfoHandler(memberHandler<FormInfoHandler>(object, method));
    }
    template <class T, class M> void setAddFormHandler(T* object, M method) {
        setAddFormHandler(memberHandler<FormHandler>(object, method));
    }
    template <class T, class M> void setRemoveFormHandler(T* object, M method) {
        setRemoveFormHandler(memberHandler<FormHandler>(object, method));
    }
    template <class T, class M> void setMoveEnclosureHandler(T* object, M method) {
        setMoveEnclosureHandler(memberHandler<MoveEnclosureHandler>(object, method));
    }
    template <class T, class M> void setSortByNumberHandler(T* object, M method) {
        setSortByNumberHandler(memberHandler<SerieHandler>(object, method));
    }
    template <class T, class M> void setPlaceMainFormHandler(T* object, M method) {
        setPlaceMainFormHandler(memberHandler<SerieHandler>(object, method));
    }
    template <class T, class M> void setLinkHandler(T* object, M method) {
        setLinkHandler(memberHandler<LinkHandler>(object, method));
    }
    template <class T, class M> void setPrintFormHandler(T* object, M method) {
        setPrintFormHandler(memberHandler<PrintFormHandler>(object, method));
    }
    template <class T, class M> void setOpenFormHandler(T* object, M method) {
        setOpenFormHandler(memberHandler<OpenFormHandler>(object, method));
    }

    // --- What the opener sets. ---
    void setModifiedFlag(std::int32_t* flag) { modifiedFlag_ = flag; }
    void setHelpContext(std::int32_t context) { helpContext_ = context; }
    std::int32_t helpContext() const { return helpContext_; }
    void setCreateHints(const RWCString& first, const RWCString& second) {
        createHint1_ = first;
        createHint2_ = second;
    }
    std::pair<RWCString, RWCString> createHints() const { return {createHint1_, createHint2_}; }
    // The print-job dialog's resource and the main window's printer ("name,driver,port"; empty
    // for the default printer).
    void setPrintJobDialogId(std::int32_t id) { printJobDialogId_ = id; }
    void setPrinter(const RWCString& printer) { printer_ = printer; }

    // --- The tree and its document. ---
    // The check and repair of the current serie's numbers and links.
    void checkDocument(bool useTemplate);
    void refreshTree();
    std::int32_t currentSerie() const { return currentSerie_; }
    void setCurrentSerie(std::int32_t serie);
    // The series with a tab, in ascending order; empty with fewer than two.
    const std::vector<std::int32_t>& listedSeries() const { return tabSeries_; }
    CProjectPane* pane() const { return pane_; }
    CDragAndDropChild* trashButton() const { return trash_; }
    CDragAndDropChild* printerButton() const { return printer601_; }
    CCreateChild* createButton(std::int32_t id) const;

    // The key of an item text: the text before its first blank, empty for the root and the headings.
    RWCString itemKeyOf(const RWCString& text) const;
    // The form instance an item text names; null when its key does not parse.
    CFormItem* formOfItem(const RWCString& text, std::int32_t* pageKey = nullptr) const;

    // --- Commands. ---
    // Answered by the handlers the command table names for the project manager, the window's
    // own first, then its tree's.
    std::int32_t handleCommand(RequestRecord& event) override;
    const zCommandHandlers& commandHandlers() const { return commandHandlers_; }
    // The handlers of the window that the command table does not name; none when all is well.
    const QStringList& unknownCommandHandlers() const { return unknownCommandHandlers_; }
    // The context menu for an item text (blank: an empty place); null when none opens there. Its
    // actions carry the command ids as data.
    std::unique_ptr<QMenu> buildContextMenu(const RWCString& text);
    void showContextMenu(zPoint point, const RWCString& text);

    // --- Enclosure numbers, links and forms. ---
    virtual void sortEnclosures();
    virtual void deleteSelectedForms();
    void askNewEnclosureNumber();
    bool isEnclosureFree(std::int32_t number) const;
    void moveEnclosure(std::int32_t from, std::int32_t to);
    void sortEnclosuresByNumber();
    void sortEnclosuresByName();
    int compareEnclosures(std::int32_t a, std::int32_t b) const;
    void swapEnclosures(std::int32_t a, std::int32_t b);
    void onItemDropped(const RWCString& draggedText, const RWCString& targetText);
    void createNewForm();
    void addForm(std::int32_t formNo, std::int32_t copyNo);
    void printForm(const RWCString& text);
    void printTree();

    // --- The pane's callbacks. ---
    void onItemRemoved(const RWCString& text);
    void onItemInfo(const RWCString& text, std::int32_t& kind, zColor& colour, RWCString& title,
                    bool& printMarked, bool& finished);
    RWCString formNameOfItem(const RWCString& text) const;
    void onDroppedOnTarget(CMouseEvent& event, const RWCString& text);
    void onItemOpened(CMouseEvent& event, const RWCString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    std::int32_t onIsProjectManager(RequestRecord& event);
    std::int32_t onGoToPage(RequestRecord& event);
    std::int32_t onOpenSelected(RequestRecord& event);
    std::int32_t onContextMenu(RequestRecord& event);
    std::int32_t onCreateNew(RequestRecord& event);
    std::int32_t onChangeEnclosureNumber(RequestRecord& event);
    std::int32_t onSortEnclosures(RequestRecord& event);
    std::int32_t onPrintSelected(RequestRecord& event);
    std::int32_t onPrintTree(RequestRecord& event);
    std::int32_t onDeleteSelected(RequestRecord& event);
    std::int32_t onPrintMark(RequestRecord& event);
    std::int32_t onFinishedMark(RequestRecord& event);
    std::int32_t onExpandCollapse(RequestRecord& event);
    std::int32_t onSelectionMoved(RequestRecord& event);
    void buildSerieList();
    void layOut();
    void writeTreeLists();
    void writeTreeLine(std::string& out, std::int32_t depth, std::int32_t enclNo) const;
    void writeLinkedBelow(std::string& out, std::int32_t parentEncl, std::int32_t depth,
                          std::vector<std::int32_t>& path) const;
    void showItemInStatusLine(const RWCString& text);
    void setStatusText(const RWCString& text);
    bool openItem(const RWCString& text, int pagePosition);
    void toggleMark(std::uint32_t mark);
    CFormItem* formAt(std::int32_t enclNo) const;
    CFormItem* mainForm() const;
    RWCString titleOf(const CFormItem* form) const;
    std::int32_t highestNumber() const;
    void breakLinkCycles(bool& repaired);
    RWCString caption() const;
    CProjectManagerHost& host() const;

    zCommandHandlers commandHandlers_;
    QStringList unknownCommandHandlers_;
    RWCString title_;
    RWCString documentPath_;
    RWCString documentKind_;
    CPrivatePart& privatePart_;
    CFormCollection& forms_;
    CProjectManagerHost* host_;
    std::int32_t helpContext_ = 0;
    RWCString createHint1_;
    RWCString createHint2_;
    std::int32_t printJobDialogId_ = 0;
    RWCString printer_;
    std::int32_t* modifiedFlag_ = nullptr;
    std::int32_t currentSerie_ = 1;
    std::vector<std::int32_t> tabSeries_;

    QWidget* client_;
    QObject* treeKeys_ = nullptr;
    QTabBar* tabs_ = nullptr;
    CProjectPane* pane_ = nullptr;
    std::vector<CCreateChild*> createButtons_;
    CDragAndDropChild* printer601_ = nullptr;
    CDragAndDropChild* trash_ = nullptr;
    int buttonGap_ = 0;

    StatusTextHandler statusText_;
    FormTitleHandler formTitle_;
    FormInfoHandler formInfo_;
    FormHandler addForm_;
    MoveEnclosureHandler moveEnclosure_;
    SerieHandler sortByNumber_;
    SerieHandler placeMainForm_;
    FormHandler removeForm_;
    LinkHandler link_;
    PrintFormHandler printForm_;
    OpenFormHandler openForm_;

    // The handler that calls the object's member function with its arguments and gives back its
    // answer as the handler's result; empty unless both are set.
    template <class Handler, class T, class M> static Handler memberHandler(T* object, M method) {
        using Result = typename Handler::result_type;
        if (!object || !method) {
            return Handler();
        }
        return Handler([object, method](auto&&... args) -> Result {
            return Result((object->*method)(std::forward<decltype(args)>(args)...));
        });
    }
};
