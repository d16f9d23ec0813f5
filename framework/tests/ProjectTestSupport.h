#pragma once
// Fixtures of the project manager's tests: a program folder with page files and a serie template,
// the form model's environment over the real catalogue (or keys of the test's own), recorded
// services, a main window whose document operations move, link and remove form instances of
// a collection as the framework's main frame does, and the mouse and outline of a project pane.

#include "forms/model/CFormCollection.h"
#include "forms/model/FormModelEnvironment.h"
#include "framework/projectmanager/CProjectManagerHost.h"
#include "framework/projectmanager/CProjectPane.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"
#include "reports/FormCatalogue.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace projecttest {

// The tree below an item as an outline: one line per item, two blanks per level.
inline std::string outline(const CProjectItem& item, int depth = 0) {
    // Goes depth first: a child's line, then its subtree one level deeper. The item passed in is
    // not listed itself, and folded items are, since collapsed is not looked at. At depth 2 a text
    // gets four blanks in front.
    std::string text;
    for (const auto& child : item.children) {
        text += std::string(static_cast<std::size_t>(2 * depth), ' ') + child->text.std() + "\n";
        text += outline(*child, depth + 1);
    }
    return text;
}

// The centre of an item's box in the pane's client area.
inline zPoint centreOf(CProjectPane& pane, const CProjectItem* item) {
    // The rectangle is asked for at the time of the call, so a point kept from before a fold or a
    // move may hit another row.
    const zRect r = pane.itemRect(item);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A mouse event of the left button at a point of the pane's client area, with those buttons held.
inline void sendMouse(CProjectPane& pane, QEvent::Type type, zPoint at, Qt::MouseButtons buttons) {
    // The event goes to the viewport, so the point is in the viewport's coordinates and is mapped
    // to the screen from there.
    const QPointF point(at.x, at.y);
    // The left button is named as the cause for all types; what is held down comes from the
    // caller. A release therefore passes NoButton, as Qt reports the state after the event.
    QMouseEvent event(type, point, pane.viewport()->mapToGlobal(point), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    // sendEvent delivers at once and does not take the event over, so it can live on the stack and
    // the effect can be checked on the next line.
    QCoreApplication::sendEvent(pane.viewport(), &event);
}

// Keys the test gives some forms in place of the catalogue's.
inline std::map<int, std::string>& ownKeys() {
    // A static of an inline function is one object for the whole program, so keys set in one
    // source file are seen by the others.
    static std::map<int, std::string> keys;
    return keys;
}
// Has the signature the environment's formNoToString pointer needs. The argument is read without a
// test, so it must point to a number.
inline const char* testKeys(const int* formNo) {
    const auto found = ownKeys().find(*formNo);
    if (found != ownKeys().end()) {
        // The pointer leads into the map's string and holds until that entry is changed or the map
        // is cleared.
        return found->second.c_str();
    }
    return formNoToString(formNo);
}

// A program folder with an empty first page file for each form, and the model's environment on it.
class ProgramFolder {
public:
    // The members are built in the order of their declaration: folder_ must come first, since both
    // the variable and the model's environment take their path from it.
    explicit ProgramFolder(const std::vector<int>& forms)
        : env_("KELMO_PROGRAM_FOLDER", folder_.path().string().c_str()), model_(environment()) {
        for (int form : forms) {
            // Opening the stream creates the file and the temporary closes it again at once. Form
            // 300 gives 300001.ctl.
            std::ofstream(folder_.path() / (std::to_string(form) + "001.ctl"));
        }
    }
    // Without this, keys set by one test would still replace the catalogue's in the next.
    ~ProgramFolder() { ownKeys().clear(); }

    void writeFile(const std::string& name, const std::string& text) const {
        // Binary mode keeps line ends as the test wrote them, which matters for outlines with
        // "\r\n". An existing file is replaced.
        std::ofstream(folder_.path() / name, std::ios::binary) << text;
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    // Runs while the object is still being constructed and may therefore use folder_ but not
    // model_.
    CFormModelEnvironment environment() const {
        CFormModelEnvironment env;
        env.programFolder = folder_.path();
        env.caption = "rovantak";
        env.formNoToString = &testKeys;
        return env;
    }

    CTempFolder folder_{"program"};
    CEnvScope env_;
    CFormModelEnvironmentScope model_;
};

// An instance in serie 1 without pages.
inline CFormItem& addInstance(CFormCollection& forms, int formNo, int copyNo, int enclNo, int linkNo,
                              int serieNo = 1) {
    auto item = std::make_unique<CFormItem>();
    item->FormNo = formNo;
    item->MultNo = copyNo;
    item->EnclNoInternal = enclNo;
    item->LinkNo = linkNo;
    item->SerieNo = serieNo;
    // The collection owns the instance from here on; the reference returned is good as long as the
    // form stays in it.
    return forms.appendForm(std::move(item));
}

// The main window's document operations, done on the collection.
class FakeMainWindow {
public:
    // Keeps a reference, so the collection must outlive this object. Methods that also take a
    // collection look up single forms in this one, so pass the same collection to them.
    explicit FakeMainWindow(CFormCollection& forms) : forms_(forms) {}

    CFormItem* at(int enclNo, int serie) const { return forms_.findFormBySerie(enclNo, serie); }
    CFormItem* mainForm(int serie) const {
        for (const auto& form : forms_.forms()) {
            // The main form is copy 1 of form 300 in the serie. Other copies do not count, and a
            // serie without it gives null.
            if (form->SerieNo == serie && form->FormNo == 300 && form->MultNo == 1) {
                return form.get();
            }
        }
        return nullptr;
    }
    int highest(int serie) const { return forms_.getLastEncl(serie); }

    // Points the links of one serie from one enclosure number to another; the numbers themselves
    // and other series stay as they are.
    void relinkForms(CFormCollection& forms, int from, int to, int serie) {
        for (const auto& form : forms.forms()) {
            if (form->SerieNo == serie && form->LinkNo == from) {
                form->LinkNo = to;
            }
        }
    }
    // Gives the main form the number after the others and unlinks it. Links to its old number
    // follow it.
    void placeMainFormLast(CFormCollection& forms, int serie) {
        CFormItem* main = mainForm(serie);
        if (!main) {
            return;
        }
        main->LinkNo = 0;
        const int old = main->EnclNoInternal;
        // higher is the largest number among the other forms, lower the largest of those below the
        // main form's old number.
        int higher = 0;
        int lower = 0;
        for (const auto& form : forms.forms()) {
            if (form.get() != main && form->SerieNo == serie) {
                higher = std::max(higher, form->EnclNoInternal);
                if (form->EnclNoInternal < old) {
                    lower = std::max(lower, form->EnclNoInternal);
                }
            }
        }
        // With others at 1, 2 and 5 and the main form at 3 it gets 6. With others at 1 and 2 and
        // the main form at 7 it gets 3, which closes the gap. Alone in its serie it gets 1.
        main->EnclNoInternal = higher > old ? higher + 1 : lower + 1;
        if (main->EnclNoInternal != old) {
            relinkForms(forms, old, main->EnclNoInternal, serie);
        }
    }
    void moveEnclosure(CFormCollection& forms, int from, int to, int serie) {
        // Counts calls, also those that find no form.
        ++moves;
        CFormItem* form = at(from, serie);
        if (!form) {
            return;
        }
        CFormItem* main = mainForm(serie);
        if (main && main != form && main->EnclNoInternal == to) {
            // The main form stands on the wanted number, so it is parked past the highest one.
            // Moving 1 to 3 with the main form at 3 sends it to 4 first.
            const int spare = highest(serie) + 1;
            // Has to happen before the moved form takes the number; afterwards links to the two
            // forms could not be told apart.
            relinkForms(forms, to, spare, serie);
            main->EnclNoInternal = spare;
        }
        form->EnclNoInternal = to;
        // Forms without a link have LinkNo 0. Relinking from 0 would tie all of them in the serie
        // to the moved form.
        if (from != 0) {
            relinkForms(forms, from, to, serie);
        }
        placeMainFormLast(forms, serie);
        modified = 1;
    }
    // Renumbers from 1 without gaps. The numbers are collected first, because the moves change
    // them. In ascending order distinct numbers move down to places already free.
    void sortEnclosuresByNumber(CFormCollection& forms, int serie) {
        std::vector<int> numbers;
        for (const auto& form : forms.forms()) {
            if (form->SerieNo == serie && form->EnclNoInternal != 0) {
                numbers.push_back(form->EnclNoInternal);
            }
        }
        std::sort(numbers.begin(), numbers.end());
        int k = 0;
        for (int number : numbers) {
            // The main form may have moved by its turn. From 2, 5 and a main form at 7, the first
            // two moves give 1 and 2 and bring it to 3; the last call finds nothing at 7 but is
            // counted.
            moveEnclosure(forms, number, ++k, serie);
        }
    }
    // Sets the link of the form with that number; the number itself stays. The call is logged even
    // when no such form exists.
    void changeEnclosureNumber(int enclNo, int linkNo, int serie) {
        if (CFormItem* form = at(enclNo, serie)) {
            form->LinkNo = linkNo;
            modified = 1;
        }
        links.push_back({enclNo, linkNo});
    }
    // Does no renumbering or relinking of its own.
    void removeForm(int formNo, int copyNo) {
        removed.push_back({formNo, copyNo});
        forms_.removeForm(formNo, copyNo);
        modified = 1;
    }
    void addForm(int formNo, int copyNo) {
        added.push_back({formNo, copyNo});
        // The new form goes into serie 1 behind the highest number and is not linked.
        addInstance(forms_, formNo, copyNo, highest(1) + 1, 0);
    }
    void printForms(int formNo, int copyNo, int a, int b) { printed.push_back({formNo, copyNo, a, b}); }
    void openFormWindow(int formNo, int copyNo, int pageKey, int fieldNo) {
        opened.push_back({formNo, copyNo, pageKey, fieldNo});
    }
    RWCString getFormTitle(int formNo, int copyNo) {
        return formEntryToString(formNo, copyNo, 0) + " " + RWCString(std::to_string(formNo));
    }
    void getFormItemInfo(int formNo, int copyNo, int& kind, std::uint32_t& colour, RWCString& title,
                         int& printMarked, int& finished) {
        // The kind depends on the form number alone: 4 for any copy of form 300, otherwise 1.
        kind = formNo == 300 ? 4 : 1;
        colour = 0x00FFFFFF;
        title = getFormTitle(formNo, copyNo);
        printMarked = 0;
        finished = 0;
    }
    void setStatusText(const RWCString& text) { statusTexts.push_back(text); }

    std::int32_t modified = 0;
    int moves = 0;
    std::vector<std::pair<int, int>> links;
    std::vector<std::pair<int, int>> removed;
    std::vector<std::pair<int, int>> added;
    // The inner vectors hold a call's four arguments in their order.
    std::vector<std::vector<int>> printed;
    std::vector<std::vector<int>> opened;
    std::vector<RWCString> statusTexts;

private:
    CFormCollection& forms_;
};

// The dialogs answer from queues; printing is recorded.
class TestHost : public CProjectManagerHost {
public:
    bool askEnclosureNumber(std::int32_t current, std::int32_t& newNumber, std::int32_t) override {
        shownNumbers.push_back(current);
        // An empty queue plays a cancelled dialog: newNumber is left alone, though the number
        // shown has been recorded.
        if (numbers.empty()) {
            return false;
        }
        newNumber = numbers.front();
        numbers.pop_front();
        return true;
    }
    bool askFormEntry(const RWCString& hint1, const RWCString& hint2, RWCString& entry,
                      std::int32_t) override {
        // entry comes in as the proposal and goes out as the answer, so it is recorded before it
        // is overwritten.
        proposals.push_back(entry);
        // Replaced at each call, so the hints of the last question remain.
        hints = {hint1, hint2};
        if (entries.empty()) {
            return false;
        }
        entry = entries.front();
        entries.pop_front();
        return true;
    }
    int askSortChoice() override { return sortChoice; }
    RWCString defaultPrinter() override { return printer; }
    bool printPane(CProjectPane&, const RWCString& name, const RWCString& jobName, std::int32_t) override {
        printJobs.push_back({name, jobName});
        return true;
    }

    // One answer is used up per question; what is left over goes to the next one.
    std::deque<int> numbers;
    std::vector<int> shownNumbers;
    std::deque<RWCString> entries;
    std::vector<RWCString> proposals;
    std::vector<RWCString> hints;
    int sortChoice = 0;
    RWCString printer;
    std::vector<std::pair<RWCString, RWCString>> printJobs;
};

} // namespace projecttest
