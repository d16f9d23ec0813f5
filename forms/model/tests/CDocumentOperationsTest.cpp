// The rules of a document's enclosure numbers and links: renumbering, moving a number, relinking,
// the main form kept last, adding a form behind its companion, removing one, linking and the
// up-to-date mark, and the repair of links that lead nowhere.

#include "forms/model/CDocumentOperations.h"

#include "ModelTestSupport.h"

#include <functional>
#include <vector>

using namespace modeltest;

namespace {

// A form instance's place in the document.
struct Place {
    // encl is the form's number within its serie and link the number of the form it links to, 0
    // for none. Numbers repeat between series, so a number means something only together with its
    // serie. The cases fill these fields by position, so their order must stay.
    std::int32_t form, copy, encl, link, serie;
    friend bool operator==(const Place&, const Place&) = default;
    // Lets GoogleTest print readable places when a comparison fails.
    friend std::ostream& operator<<(std::ostream& out, const Place& p) {
        return out << "{" << p.form << ", " << p.copy << ", " << p.encl << ", " << p.link << ", " << p.serie
                   << "}";
    }
};
using Places = std::vector<Place>;

constexpr std::uint32_t kUpToDate = 0x20000;

// The operations work directly on the fixture's forms, flag and list of added forms. An object
// made by operations() therefore must not outlive the test, and a loop of cases has to reset that
// state itself.
class DocumentOperationsTest : public ModelFixture {
protected:
    // Takes the numbers as given, without renumbering or checking, so that a test can start from
    // gaps, circles and links to missing forms.
    void lay(const Places& places) {
        for (const Place& p : places) {
            auto form = std::make_unique<CFormItem>();
            form->FormNo = p.form;
            form->MultNo = p.copy;
            form->EnclNoInternal = p.encl;
            form->LinkNo = p.link;
            form->SerieNo = p.serie;
            forms.appendForm(std::move(form));
        }
    }
    // Lists the forms in the order of the collection, not by number. Renumbering leaves that order
    // alone, so an expected list may show a main form numbered 4 before a form numbered 3.
    Places places() const {
        Places out;
        for (const auto& f : forms.forms()) {
            out.push_back({f->FormNo, f->MultNo, f->EnclNoInternal, f->LinkNo, f->SerieNo});
        }
        return out;
    }
    // Form 100 goes into serie 2, the forms from 140 to 180 into serie 20, the others into serie 1;
    // form 100 comes with the main form 300 and form 999 may not be in a document.
    CDocumentOperations operations() {
        CDocumentOperations::Rules rules;
        rules.serieOf = [](std::int32_t formNo) {
            return formNo == 100 ? 2 : formNo >= 140 && formNo <= 180 ? 20 : 1;
        };
        rules.mayHold = [](std::int32_t formNo) { return formNo != 999; };
        // 0 means that the form has no companion.
        rules.companionOf = [](std::int32_t, std::int32_t formNo) { return formNo == 100 ? 300 : 0; };
        rules.formAdded = [this](std::int32_t formNo) { added.push_back(formNo); };
        return CDocumentOperations(forms, std::move(rules), &modified);
    }

    CFormCollection forms;
    // A flag rather than a count: adding a form together with its companion still leaves 1.
    std::int32_t modified = 0;
    // Records the order of the formAdded calls, which shows that a companion is added before the
    // form that needs it.
    std::vector<std::int32_t> added;
};

} // namespace

// A change of number has to be applied to the links as well, or they would point at another form.
// Renumbering serie 3 turns 2, 5, 9 into 1, 2, 3, so the links 2 and 5 become 1 and 2, while form
// 160 in serie 1 keeps its 4.
TEST_F(DocumentOperationsTest, NumbersMoveAndTheLinksFollowThem) {
    const struct Case {
        const char* what;
        Places before;
        // setEnclosureNumber takes the old number, the new one and the serie. Moving 1 to 3 in
        // serie 20 gives 1 -> 3, 2 -> 1 and 3 -> 2, and 4 lies outside the range and stays. The
        // links pass through the same mapping. If the new number is unused, as 9 is, only the one
        // form moves and the gap remains.
        std::function<void(CDocumentOperations&)> act;
        // The main form, 300, does not close up like the others. When 125 takes its number 3, it
        // goes on to 4, the link to it follows from 3 to 4, and 295 keeps 2. keepMainFormLast
        // places it one above the highest other number, from 5 to 3 when that is 2, and clears its
        // own link.
        Places after;
        // Tells whether the operation sets the modified flag, not whether places change:
        // keepMainFormLast and relinkForms alter numbers or links and leave the flag at 0.
        bool modifies;
    } cases[] = {
        {"renumbering closes the gaps of the serie only",
         {{145, 1, 2, 0, 3}, {150, 1, 5, 2, 3}, {151, 1, 9, 5, 3}, {160, 1, 4, 0, 1}},
         [](CDocumentOperations& o) { o.renumberEnclosures(3); },
         {{145, 1, 1, 0, 3}, {150, 1, 2, 1, 3}, {151, 1, 3, 2, 3}, {160, 1, 4, 0, 1}},
         true},
        {"renumbering numbers in order changes nothing",
         {{145, 1, 1, 0, 3}, {150, 1, 2, 1, 3}},
         [](CDocumentOperations& o) { o.renumberEnclosures(3); },
         {{145, 1, 1, 0, 3}, {150, 1, 2, 1, 3}},
         false},
        {"a number taken further on: the forms between close up",
         {{145, 1, 1, 0, 20}, {140, 1, 2, 1, 20}, {150, 1, 3, 2, 20}, {180, 1, 4, 0, 20}},
         [](CDocumentOperations& o) { o.setEnclosureNumber(1, 3, 20); },
         {{145, 1, 3, 0, 20}, {140, 1, 1, 3, 20}, {150, 1, 2, 1, 20}, {180, 1, 4, 0, 20}},
         true},
        {"a number taken further back: the forms between move up",
         {{145, 1, 3, 0, 20}, {140, 1, 1, 3, 20}, {150, 1, 2, 1, 20}, {180, 1, 4, 0, 20}},
         [](CDocumentOperations& o) { o.setEnclosureNumber(3, 1, 20); },
         {{145, 1, 1, 0, 20}, {140, 1, 2, 1, 20}, {150, 1, 3, 2, 20}, {180, 1, 4, 0, 20}},
         true},
        {"a free number is taken alone",
         {{145, 1, 1, 0, 20}, {140, 1, 2, 1, 20}, {150, 1, 3, 2, 20}},
         [](CDocumentOperations& o) { o.setEnclosureNumber(2, 9, 20); },
         {{145, 1, 1, 0, 20}, {140, 1, 9, 1, 20}, {150, 1, 3, 9, 20}},
         true},
        {"the main form gives its number and stays last",
         {{125, 1, 1, 0, 1}, {295, 1, 2, 3, 1}, {300, 1, 3, 0, 1}},
         [](CDocumentOperations& o) { o.setEnclosureNumber(1, 3, 1); },
         {{125, 1, 3, 0, 1}, {295, 1, 2, 4, 1}, {300, 1, 4, 0, 1}},
         true},
        {"no form at the number: nothing",
         {{145, 1, 1, 0, 20}},
         [](CDocumentOperations& o) { o.setEnclosureNumber(2, 1, 20); },
         {{145, 1, 1, 0, 20}},
         false},
        {"the main form comes back behind the last form, its links with it",
         {{125, 1, 1, 5, 1}, {295, 1, 2, 0, 1}, {300, 1, 5, 7, 1}},
         [](CDocumentOperations& o) { o.keepMainFormLast(1); },
         {{125, 1, 1, 3, 1}, {295, 1, 2, 0, 1}, {300, 1, 3, 0, 1}},
         false},
        {"a main form before others goes to the end",
         {{300, 1, 1, 0, 1}, {125, 1, 2, 1, 1}},
         [](CDocumentOperations& o) { o.keepMainFormLast(1); },
         {{300, 1, 3, 0, 1}, {125, 1, 2, 3, 1}},
         false},
        {"relinking stays in the serie",
         {{145, 1, 1, 2, 20}, {150, 1, 3, 2, 20}, {125, 1, 1, 2, 1}},
         [](CDocumentOperations& o) { o.relinkForms(2, 7, 20); },
         {{145, 1, 1, 7, 20}, {150, 1, 3, 7, 20}, {125, 1, 1, 2, 1}},
         false},
    };
    // The fixture lives through the whole loop, so the forms and the flag are cleared before each
    // case is laid out.
    for (const Case& c : cases) {
        forms.clear();
        modified = 0;
        lay(c.before);
        CDocumentOperations o = operations();
        c.act(o);
        EXPECT_EQ(places(), c.after) << c.what;
        EXPECT_EQ(modified, c.modifies ? 1 : 0) << c.what;
    }
}

// A new form gets the number after the last ordinary form of its serie. With 300 at 3, form 910
// takes 3, the main form goes to 4 and the link of 295 follows it. In the collection 910 still
// stands last, because forms are appended.
TEST_F(DocumentOperationsTest, AFormIsAddedInItsSerieBehindItsCompanion) {
    const struct Case {
        const char* what;
        Places before;
        std::int32_t form, copy;
        Places after;
        // Empty when the form is refused, either because that copy is present or because the
        // document may not hold it. The check of the modified flag below is derived from this.
        std::vector<std::int32_t> added;
    } cases[] = {
        {"the new form takes the main form's place and the main form moves down with its links",
         {{125, 1, 1, 0, 1}, {295, 1, 2, 3, 1}, {300, 1, 3, 0, 1}},
         910,
         1,
         {{125, 1, 1, 0, 1}, {295, 1, 2, 4, 1}, {300, 1, 4, 0, 1}, {910, 1, 3, 0, 1}},
         {910}},
        {"without a main form the form goes last",
         {{145, 1, 1, 0, 20}},
         145,
         3,
         {{145, 1, 1, 0, 20}, {145, 3, 2, 0, 20}},
         {145}},
        {"the companion comes first, in its own serie, and the form links to it",
         {},
         100,
         1,
         {{300, 1, 1, 0, 1}, {100, 1, 1, 1, 2}},
         {300, 100}},
        {"a companion present is not added again",
         {{300, 1, 1, 0, 1}},
         100,
         1,
         {{300, 1, 1, 0, 1}, {100, 1, 1, 1, 2}},
         {100}},
        {"a copy present: nothing", {{145, 1, 1, 0, 20}}, 145, 1, {{145, 1, 1, 0, 20}}, {}},
        {"a form the document may not hold: nothing", {}, 999, 1, {}, {}},
    };
    for (const Case& c : cases) {
        forms.clear();
        modified = 0;
        added.clear();
        lay(c.before);
        // A temporary object is enough, since the outcome is in the forms and the flag.
        operations().addForm(c.form, c.copy);
        EXPECT_EQ(places(), c.after) << c.what;
        EXPECT_EQ(added, c.added) << c.what;
        EXPECT_EQ(modified, c.added.empty() ? 0 : 1) << c.what;
    }
}

// Removing 125, number 1 in serie 1, clears the links of 295 and 910, which led to it. Form 145
// also has link 1 but is in serie 20 and keeps it. The gap at 1 is not closed: 295 and 910 keep 2
// and 3. The main form stays at 4 and loses its own link.
TEST_F(DocumentOperationsTest, ARemovedFormLeavesItsLinkedFormsAloneAndTheMainFormLast) {
    lay({{125, 1, 1, 0, 1}, {295, 1, 2, 1, 1}, {910, 1, 3, 1, 1}, {300, 1, 4, 2, 1}, {145, 1, 1, 1, 20}});
    // Sets the mark directly, so that the removal has one to take off.
    forms.findForm(300, 1)->Type = kUpToDate;
    CDocumentOperations o = operations();
    // There is no copy 2 of form 125, so the call must fail and leave the flag untouched.
    EXPECT_FALSE(o.removeForm(125, 2));
    EXPECT_EQ(modified, 0);
    EXPECT_TRUE(o.removeForm(125, 1));
    EXPECT_EQ(places(),
              (Places{{295, 1, 2, 0, 1}, {910, 1, 3, 0, 1}, {300, 1, 4, 0, 1}, {145, 1, 1, 1, 20}}));
    EXPECT_FALSE(CDocumentOperations::isFormMarked(forms, 300, 1)) << "the main form is no longer up to date";
    EXPECT_EQ(modified, 1);
}

TEST_F(DocumentOperationsTest, LinkingAFormTakesTheUpToDateMarkOffTheMainForm) {
    lay({{125, 1, 1, 0, 1}, {300, 1, 2, 0, 1}});
    CDocumentOperations o = operations();
    EXPECT_EQ(o.markForm(300, 1, 1), forms.findForm(300, 1));
    EXPECT_TRUE(CDocumentOperations::isFormMarked(forms, 300, 1));
    // A copy that is not in the document gives a null pointer, so callers have to check the
    // result.
    EXPECT_EQ(o.markForm(300, 2, 1), nullptr);
    EXPECT_EQ(modified, 0) << "the mark is no change of the document";

    // No form has number 5, so nothing is linked, and a failed call must leave the main form's
    // mark in place.
    EXPECT_EQ(o.linkForm(5, 2, 1), nullptr);
    EXPECT_TRUE(CDocumentOperations::isFormMarked(forms, 300, 1));
    // The returned form is the one that got the link, found by its number 1, not the one linked
    // to.
    EXPECT_EQ(o.linkForm(1, 2, 1), forms.findForm(125, 1));
    EXPECT_EQ(forms.findForm(125, 1)->LinkNo, 2);
    EXPECT_FALSE(CDocumentOperations::isFormMarked(forms, 300, 1));
    EXPECT_EQ(modified, 1);
}

TEST_F(DocumentOperationsTest, AFormWhoseLinksLeadRoundInACircleIsMadeToStandAlone) {
    // 1 and 2 link to each other, 3 to the main form at 6, 4 to the circle, 5 to a number no form has.
    lay({{125, 1, 1, 2, 1},
         {130, 1, 2, 1, 1},
         {135, 1, 3, 6, 1},
         {137, 1, 4, 1, 1},
         {139, 1, 5, 8, 1},
         {300, 1, 6, 0, 1}});
    CDocumentOperations o = operations();
    // Clearing one link is enough to open the circle: once 125 stands alone, 130 leads to it and
    // ends there, and so does 137. Form 139 is left as it is, since a link to a missing number
    // ends too and does not go round.
    EXPECT_TRUE(o.freeUnreachableForms(1));
    EXPECT_EQ(places(), (Places{{125, 1, 1, 0, 1},
                                {130, 1, 2, 1, 1},
                                {135, 1, 3, 6, 1},
                                {137, 1, 4, 1, 1},
                                {139, 1, 5, 8, 1},
                                {300, 1, 6, 0, 1}}));
    // The second call finds no circle left, so false means that nothing had to be changed.
    EXPECT_FALSE(o.freeUnreachableForms(1));
}

// The main form gives way when its number is wanted, so 2 counts as free in serie 1 although 300
// holds it. The serie matters too: 1 is taken in serie 20 by form 145, while 2 is free there
// because 300 belongs to serie 1.
TEST_F(DocumentOperationsTest, ANumberIsFreeWhenNoFormButTheMainFormHoldsIt) {
    lay({{125, 1, 1, 0, 1}, {300, 1, 2, 0, 1}, {145, 1, 1, 0, 20}});
    const struct {
        std::int32_t number, serie;
        bool free;
    } cases[] = {{3, 1, true}, {2, 1, true}, {1, 1, false}, {1, 20, false}, {2, 20, true}};
    CDocumentOperations o = operations();
    for (const auto& c : cases) {
        EXPECT_EQ(o.isEnclosureFree(c.number, c.serie), c.free) << c.number << " in serie " << c.serie;
    }
}
