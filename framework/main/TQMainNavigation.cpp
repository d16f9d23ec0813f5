// Moving about the document and scaling its pages: the navigation popup over a form page, the four
// tab rows and the navigation tree of a form window, and the zoom commands, texts and settings.

#include "data/ui/CommandIds.h"
#include "framework/main/TQMain.h"

#include "core/CProgramSettings.h"
#include "core/NumberText.h"
#include "forms/model/CTqForm.h"
#include "forms/model/PageFiles.h"
#include "forms/view/CFormExterior.h"
#include "forms/view/CTreeCtrl.h"
#include "framework/main/TQMainFormWindow.h"
#include "framework/main/core/FrameSettings.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zFont.h"
#include "platform/kit/qt/zToolbar.h"
#include "platform/rw/cp1252Literal.h"
#include "reports/FormCatalogue.h"

#include <QMenu>

#include <algorithm>
#include <array>

using namespace framesettings;

namespace {

// The command by which the frame asks its own handler whether a serie gets a tab.
constexpr std::uint16_t kSerieShown = cmd::kSerieVisad;
// The main form of a serie.
constexpr std::int32_t kMainForm = 300;
// The pictures of the tree: a serie's node and a form with forms linked to it (closed, open), and a
// form with none.
constexpr int kPictureNode = 11019;
constexpr int kPictureNodeOpen = 11020;
constexpr int kPictureForm = 11021;
// The percentages of the zoom commands 413 to 430; 413 is the page width.
constexpr std::array<int, 18> kZoomPercentages = {0,   80,  85,  90,  95,  100, 105, 110, 115,
                                                  120, 125, 130, 135, 140, 160, 180, 200, 220};

// The serie of the firm's routines (the firm-routines page, the checklists, the material list and
// the engagement letters).
constexpr std::int32_t kRoutinesSerie = 60;

// Whether the serie gets a tab and a branch of the tree: the frame's handler must show it and the
// serie must have its tab rows.
bool serieShown(TQMain& frame, std::int32_t serie) {
    RequestRecord ask;
    ask.data = serie;
    ask.id = kSerieShown;
    // The handler is asked first, and the tab rows are tried only when it answers 1. The serie
    // number itself is passed where other callers give a page key.
    return frame.handleCommand(ask) == 1 && setTabRowsForPage(serie) != 0;
}

} // namespace

TQMainFormWindow* TQMain::activeFormExterior() const {
    // The result is null both without an active form window and when that window is of another
    // type, so callers must test it.
    return dynamic_cast<TQMainFormWindow*>(getActiveFormWindow());
}

// --- The tab rows. ---

void TQMain::buildTabRows(CFormExterior& window, std::int32_t pageKey, std::int32_t copyNo) {
    // Page key 806002 splits into form 806 here and page 2 where the page labels are made.
    const std::int32_t formNo = pageKey / 1000;
    std::int32_t serie = formNoToGroup(1, formNo);
    // The firm's routines have no serie tab: over their forms the tabs of the other series would
    // name series the window does not show.
    const bool routines = serie == kRoutinesSerie;
    // A serie without tab rows gives way to the serie of the active window's page, and that one to
    // serie 1 if it has none either or no window is active.
    if (setTabRowsForPage(serie) == 0) {
        const CFrameFormWindow* active = getActiveFormWindow();
        serie = active ? formNoToGroup(1, active->pageKey() / 1000) : 1;
        if (!active || setTabRowsForPage(serie) == 0) {
            serie = 1;
        }
    }
    window.currentSerie = serie;

    // Each row is cleared before it is filled, because openFormWindow also calls this for a window
    // that already shows a page.
    window.clearSeriesLabels();
    for (std::int32_t s = forms_.getFirstSerie(); s != 0; s = forms_.getNextSerie(s)) {
        RWCString text = formNoToTitle(s);
        // A serie without a title is named by its number, so serie 12 becomes "12".
        if (text.isNull()) {
            text = intToString(s);
        }
        // For the routines the first test settles it: the handler is not asked, and the series row
        // stays empty.
        if (!routines && serieShown(*this, s)) {
            window.addSeriesLabel(text, s);
        }
    }

    // The form row names the forms of the shown form's own serie: a form of a serie without tabs
    // shown in another serie's window would otherwise sit under the tabs of forms it is not among.
    const CFormItem* shown = forms_.findForm(formNo, copyNo);
    // The item's own serie goes first, since a form can be added to a serie other than its
    // catalogue group; the group serves only when the copy is not in the document.
    const std::int32_t formSerie = shown ? shown->SerieNo : formNoToGroup(1, formNo);
    // The main form leads the row, whatever its enclosure number.
    window.clearFormLabels();
    // The serie is walked twice, and the comparison with mainPass picks the forms: form 300 passes
    // in the first round only, a form such as 310 in the second only. Forms whose first page has
    // no tab rows are left out of both.
    for (const bool mainPass : {true, false}) {
        for (std::int32_t encl = forms_.getFirstEncl(formSerie); encl != 0;
             encl = forms_.getNextEncl(encl, formSerie)) {
            const CFormItem* form = forms_.findFormBySerie(encl, formSerie);
            if (!form || (form->FormNo == kMainForm) != mainPass ||
                setTabRowsForPage(form->getFirstPage()) == 0) {
                continue;
            }
            // A form without a title of its own is named by its first page's, and only a form
            // with neither by its key.
            RWCString text = formNoToTitle(form->FormNo);
            if (text.isNull()) {
                text = formNoToTitle(form->FormNo * 1000);
            }
            if (text.isNull()) {
                text = formEntryToString(form->FormNo, 0, 0);
            }
            window.addFormLabel(text, form->FormNo);
        }
    }

    // The pages the program folder holds for the form, whatever pages the document's copy has.
    window.clearPageLabels();
    // The counter follows the position in the list, not the page number, and titled pages count
    // too. Two untitled pages become "Sida 1" and "2", while an untitled page after a titled one
    // is just "2". The value behind the label is the page part of the key.
    int n = 1;
    for (const int key : findPageKeys(formNo)) {
        RWCString text = formNoToTitle(key);
        if (text.isNull()) {
            text = n == 1 ? RWCString("Sida 1") : intToString(n);
        }
        window.addPageLabel(text, key % 1000);
        ++n;
    }

    window.clearNumberLabels();
    // Only the first label carries the word: copies 1 and 3 become "Nummer 1" and "3". The value
    // behind each is the copy number, not the position.
    n = 1;
    for (std::int32_t copy = forms_.getFirstCopy(formNo); copy != 0;
         copy = forms_.getNextCopy(formNo, copy), ++n) {
        window.addNumberLabel(n == 1 ? "Nummer " + intToString(copy) : intToString(copy), copy);
    }
}

// --- The navigation tree. ---

namespace {

// Joins two pictures in one icon, under Qt's Normal and Selected modes, so that the tree changes
// the picture with the selection and no code has to follow it. Every size a picture offers is
// copied; a picture without sizes adds nothing.
QIcon treePicture(const zResources& resources, int picture, int selectedPicture) {
    QIcon icon;
    const QIcon normal = resources.icon(picture);
    const QIcon selected = resources.icon(selectedPicture);
    for (const QSize& size : normal.availableSizes()) {
        icon.addPixmap(normal.pixmap(size), QIcon::Normal);
    }
    for (const QSize& size : selected.availableSizes()) {
        icon.addPixmap(selected.pixmap(size), QIcon::Selected);
    }
    return icon;
}

// The item returned has no parent yet; the caller must put it in the tree or under another item,
// which then owns it. Page 0 and copy 0 mark a branch heading that stands for no page.
CTreeItem* makeTreeItem(const zResources& resources, const RWCString& text, std::int32_t pageKey,
                        std::int32_t copyNo, int picture, int selectedPicture) {
    auto* item = new CTreeItem(text, pageKey, copyNo, picture, selectedPicture);
    item->setIcon(0, treePicture(resources, picture, selectedPicture));
    return item;
}

} // namespace

void TQMain::buildNavigationTree(CTreeCtrl& tree) {
    tree.setIconSize(QSize(16, 16));
    // This halves the indentation the tree has now, and the items below are appended, so the tree
    // should be new: a second run would turn 20 into 5 and repeat the branches.
    tree.setIndentation(tree.indentation() / 2);
    zFontDesc desc;
    desc.face = "Arial";
    desc.height = -zFontFactory::printerPointsToPixels(90, tree.logicalDpiY());
    desc.weight = 400;
    tree.setFont(zFontFactory::qfont(desc));

    for (std::int32_t serie = forms_.getFirstSerie(); serie != 0; serie = forms_.getNextSerie(serie)) {
        if (!serieShown(*this, serie)) {
            continue;
        }
        // The first walk only finds out which branches are needed: the first main form calls for
        // the linked branch, and any other form with link number 0 for the free-standing one.
        const CFormItem* main = nullptr;
        bool freeStanding = false;
        for (std::int32_t encl = forms_.getFirstEncl(serie); encl != 0;
             encl = forms_.getNextEncl(encl, serie)) {
            const CFormItem* form = forms_.findFormBySerie(encl, serie);
            if (!form) {
                continue;
            }
            if (form->FormNo == kMainForm) {
                main = main ? main : form;
            } else if (form->LinkNo == 0) {
                freeStanding = true;
            }
        }
        // Both branches share this list, so a form placed under the main form is not repeated
        // among the free-standing ones.
        std::vector<const CFormItem*> shown;
        if (main) {
            auto* node = makeTreeItem(resources(), formNoToTitle(serie) + " - Kopplade", 0, 0, kPictureNode,
                                      kPictureNodeOpen);
            tree.addTopLevelItem(node);
            std::int32_t picture = 0;
            std::uint32_t colour = 0;
            RWCString title;
            std::int32_t printMark = 0;
            std::int32_t secondMark = 0;
            // Only the title is used here; the other results are required by the call, and the
            // pictures are chosen by this code.
            getFormItemInfo(kMainForm, main->MultNo, picture, colour, title, printMark, secondMark);
            auto* item = makeTreeItem(resources(), title, main->getFirstPage(), main->MultNo, kPictureNode,
                                      kPictureNodeOpen);
            node->addChild(item);
            shown.push_back(main);
            // Links point to enclosure numbers: the children are the forms whose LinkNo equals the
            // main form's EnclNoInternal.
            addLinkedTreeItems(tree, item, serie, main->EnclNoInternal, shown);
        }
        if (freeStanding) {
            auto* node = makeTreeItem(resources(), formNoToTitle(serie) + " - Fristående"_cp, 0, 0,
                                      kPictureNode, kPictureNodeOpen);
            tree.addTopLevelItem(node);
            // Link number 0 picks the forms linked to nothing, and the forms linked to those
            // follow below them.
            addLinkedTreeItems(tree, node, serie, 0, shown);
        }
    }
}

void TQMain::addLinkedTreeItems(CTreeCtrl& tree, QTreeWidgetItem* parent, std::int32_t serieNo,
                                std::int32_t linkNo) {
    // Starts with an empty list, so forms shown in other branches are not held back; a caller that
    // fills several branches should pass a list of its own.
    std::vector<const CFormItem*> shown;
    addLinkedTreeItems(tree, parent, serieNo, linkNo, shown);
}

// Adds the forms linked to linkNo under the parent and then, for each, the forms linked to it.
// With form A at enclosure 2 and link 0, and form B at enclosure 5 and link 2, a call with 0 adds
// A, and the call it makes with 2 puts B under A. Main forms are passed over at every level.
void TQMain::addLinkedTreeItems(CTreeCtrl& tree, QTreeWidgetItem* parent, std::int32_t serieNo,
                                std::int32_t linkNo, std::vector<const CFormItem*>& shownForms) {
    for (std::int32_t encl = forms_.getFirstEncl(serieNo); encl != 0;
         encl = forms_.getNextEncl(encl, serieNo)) {
        const CFormItem* form = forms_.findFormBySerie(encl, serieNo);
        if (!form || form->LinkNo != linkNo || form->FormNo == kMainForm ||
            std::find(shownForms.begin(), shownForms.end(), form) != shownForms.end()) {
            continue;
        }
        // A form linked to itself, or forms linked round in a ring, are shown once.
        shownForms.push_back(form);
        // Looks ahead through the serie for a form linked to this one and stops at the first. Only
        // numbers are compared, not the list of shown forms, so a form linked to itself gets the
        // node picture without having a child.
        bool hasLinked = false;
        for (std::int32_t other = forms_.getFirstEncl(serieNo); other != 0 && !hasLinked;
             other = forms_.getNextEncl(other, serieNo)) {
            const CFormItem* linked = forms_.findFormBySerie(other, serieNo);
            hasLinked = linked && linked->LinkNo == encl;
        }
        std::int32_t picture = 0;
        std::uint32_t colour = 0;
        RWCString title;
        std::int32_t printMark = 0;
        std::int32_t secondMark = 0;
        getFormItemInfo(form->FormNo, form->MultNo, picture, colour, title, printMark, secondMark);
        auto* item = makeTreeItem(resources(), title, form->getFirstPage(), form->MultNo,
                                  hasLinked ? kPictureNode : kPictureForm,
                                  hasLinked ? kPictureNodeOpen : kPictureForm);
        parent->addChild(item);
        // The form's enclosure number becomes the link number of the next level. The list is
        // passed on by reference, which is what ends the recursion in a ring.
        addLinkedTreeItems(tree, item, serieNo, encl, shownForms);
    }
}

// --- The navigation popup. ---

std::int32_t TQMain::showNavigationPopup(const CFormFrameButton& event) {
    // Other buttons give 0 and no popup. Once the popup has been shown the result is 1, whether or
    // not anything was chosen.
    if (event.button != 2) {
        return 0;
    }
    const CFrameFormWindow* window = getActiveFormWindow();
    if (!window) {
        return 0;
    }
    const std::int32_t pageKey = window->pageKey();
    const std::int32_t copyNo = window->copyNo();
    const std::int32_t formNo = pageKey / 1000;
    // The copy may be missing from the document; the page items are then left out and the rest of
    // the popup is still built.
    const CFormItem* form = forms_.findForm(formNo, copyNo);
    const std::int32_t fieldId = window->currentFieldId();

    QMenu popup(this);
    if (form) {
        int n = 1;
        // The command tells the page by its position, not its key: the third page gets 303. The
        // handler must therefore count the pages in this same order. The page now shown is listed
        // but disabled.
        for (std::int32_t key = form->getFirstPage(); key != 0; key = form->getNextPage(key), ++n) {
            addMenuItem(&popup, 300 + n,
                        RWCString("Gå till sida "_cp) + formEntryToString(formNo, copyNo, key),
                        key != pageKey ? 1 : 0);
        }
    }
    popup.addSeparator();
    // An id of 0 means that the frame has no such command, and the item is left out.
    if (const int id = getMenuId(0); id != 0) {
        addMenuItem(&popup, id, "Gå till..."_cp, 1);
    }

    QMenu* further = popup.addMenu(QStringLiteral("Gå till utökat"));
    CTqForm scratch(forms_, 0, 0);
    if (form) {
        // The previous and next items are disabled also when they would only lead where the first
        // and last items lead. With four pages, page 2 has "Första sidan" enabled but "Föregående
        // sida" disabled, and page 3 has both enabled. Copies and enclosures below follow the same
        // rule.
        const std::int32_t first = form->getFirstPage();
        const std::int32_t last = form->getLastPage();
        const std::int32_t before = form->getPrevPage(pageKey);
        const std::int32_t after = form->getNextPage(pageKey);
        addMenuItem(further, 10018, "Första sidan"_cp, pageKey != first ? 1 : 0);
        addMenuItem(further, 10016, "Föregående sida"_cp, pageKey != first && before != first ? 1 : 0);
        addMenuItem(further, 10017, "Nästa sida"_cp, pageKey != last && after != last ? 1 : 0);
        addMenuItem(further, 10019, "Sista sidan", pageKey != last ? 1 : 0);
        further->addSeparator();
    }
    const std::int32_t lowest = scratch.getFirstCopy(formNo);
    const std::int32_t highest = forms_.getLastCopy(formNo);
    const std::int32_t previousCopy = scratch.getPrevCopy(formNo, copyNo);
    const std::int32_t nextCopy = scratch.getNextCopy(formNo, copyNo);
    addMenuItem(further, 10022, "Första exemplaret"_cp, copyNo != lowest ? 1 : 0);
    addMenuItem(further, 10020, "Föregående exemplar"_cp, copyNo != lowest && previousCopy != lowest ? 1 : 0);
    addMenuItem(further, 10021, "Nästa exemplar"_cp, copyNo != highest && nextCopy != highest ? 1 : 0);
    addMenuItem(further, 10023, "Sista exemplaret", copyNo != highest ? 1 : 0);
    further->addSeparator();
    // The enclosure neighbours are sought within the serie of the copy shown, so these items do
    // not lead into another serie.
    const std::int32_t serie = scratch.getSerieNo(formNo, copyNo);
    const std::int32_t encl = scratch.getEnclNo(formNo, copyNo);
    const std::int32_t lowestEncl = scratch.getFirstEnclNo(serie);
    const std::int32_t highestEncl = scratch.getLastEnclNo(serie);
    const std::int32_t previousEncl = scratch.getPrevEnclNo(encl, serie);
    const std::int32_t nextEncl = scratch.getNextEnclNo(encl, serie);
    addMenuItem(further, 10027, "Första bilagan"_cp, encl != lowestEncl ? 1 : 0);
    addMenuItem(further, 10025, "Föregående bilaga"_cp,
                encl != lowestEncl && previousEncl != lowestEncl ? 1 : 0);
    addMenuItem(further, 10026, "Nästa bilaga"_cp, encl != highestEncl && nextEncl != highestEncl ? 1 : 0);
    addMenuItem(further, 10028, "Sista bilagan", encl != highestEncl ? 1 : 0);

    if (const int id = getMenuId(13); id != 0) {
        addMenuItem(&popup, id, getText(13), 1);
    }
    popup.addSeparator();
    // These ids match the zoom table, where 413 is the first entry: 418 is five places on, at 100,
    // and 422 nine places on, at 120.
    addMenuItem(&popup, 418, "Zoom 100 %", 1);
    addMenuItem(&popup, 422, "Zoom 120 %", 1);
    addMenuItem(&popup, 413, "Zoom bredd", 1);
    popup.addSeparator();
    addMenuItem(&popup, 10050, "Skriv ut", 1);
    // Field 0 means that there is no current field, and the two questions about it are then not
    // asked.
    if (fieldId != 0 && scratch.isFieldEnabled(fieldId) != 0 &&
        scratch.isNumericField(fieldId, copyNo) != 0) {
        popup.addSeparator();
        addMenuItem(&popup, 435, "Beräkningshjälp"_cp, 1);
    }
    // The menu runs its own event loop, in which the chosen command may close or replace the
    // window; the window and form pointers must not be used after this.
    execPopupMenu(popup, event.globalPosition);
    return 1;
}

QAction* TQMain::execPopupMenu(QMenu& menu, const QPoint& globalPosition) {
    // Qt gives the chosen action, or null when the menu is dismissed. The action is also triggered
    // in the ordinary way, which is why the popup above can ignore the result.
    return menu.exec(globalPosition);
}

// --- Zoom. ---

std::int32_t TQMain::setZoom(RequestRecord& command) {
    // The first id of the run is no degree.
    const int n = static_cast<int>(command.id) - (cmd::kZoomgrad + 1);
    // A command outside the table's 18 entries returns 0 and leaves the zoom as it was. Otherwise
    // only the two members change; no window is told here.
    if (n < 0 || n >= static_cast<int>(kZoomPercentages.size())) {
        return 0;
    }
    zoomX_ = static_cast<float>(kZoomPercentages[static_cast<std::size_t>(n)]);
    zoomY_ = zoomX_;
    return 1;
}

void TQMain::applyZoomText(const RWCString& text) {
    // A horizontal zoom of 0 marks a fitted page, and the vertical value tells which fit: 1 for
    // the width, 0 for the whole page. Any other text is read as a percentage, so "120" becomes
    // 1.2 both ways.
    if (text == "Bredd") {
        zoomX_ = 0.0F;
        zoomY_ = 1.0F;
    } else if (text == "Sida") {
        zoomX_ = 0.0F;
        zoomY_ = 0.0F;
    } else {
        zoomX_ = static_cast<float>(roundToDecimals(2, stringToDouble(text) / 100.0));
        zoomY_ = zoomX_;
    }
    // Without a form window the values are only kept; openFormWindow hands them to the next window
    // it creates.
    if (TQMainFormWindow* window = activeFormExterior()) {
        window->setZoom(zoomX_, zoomY_);
    }
}

void TQMain::storeZoom(const RWCString& text) {
    if (!settings_) {
        return;
    }
    // For the two fitted zooms the marks 0 and 1 are stored as they are, not times 100.
    if (text == "Bredd") {
        writeInt(*settings_, keys::kZoomSkalFaktorX, 0);
        writeInt(*settings_, keys::kZoomSkalFaktorY, 1);
    } else if (text == "Sida") {
        writeInt(*settings_, keys::kZoomSkalFaktorX, 0);
        writeInt(*settings_, keys::kZoomSkalFaktorY, 0);
    } else {
        // The text is not read here: the number stored comes from the members, so applyZoomText
        // must have run first. Rounding is needed because a float such as 1.15 lies just under its
        // decimal value, and a plain cast of 114.99999 would store 114 instead of 115.
        writeInt(*settings_, keys::kZoomSkalFaktorX,
                 static_cast<int>(roundHalfUp(static_cast<double>(zoomX_) * 100.0)));
        writeInt(*settings_, keys::kZoomSkalFaktorY,
                 static_cast<int>(roundHalfUp(static_cast<double>(zoomY_) * 100.0)));
    }
}

int TQMain::getToolbarHeight() const {
    // A toolbar that is missing or switched off takes no room.
    return toolbar_ && toolbarShown_ ? toolbar_->height() : 0;
}
