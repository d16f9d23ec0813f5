/*
 * Puts form instances into a collection and asks for them again by form, copy, enclosure and serie
 * number, with the pages of a new instance loaded from small control files that the tests write
 * into the program folder. An instance's numbers are public fields that can change behind the
 * collection's back, so many tests look something up, change a number in place and look again.
 * Navigation answers 0 when there is no further value, and several tests compare it with the plain
 * functions of nearest run over the same numbers. Loading errors arrive in the fixture's recorder,
 * which is checked for both silence and expected messages.
 */
#include "forms/model/CFormCollection.h"
#include "forms/model/FieldTypes.h"
#include "forms/model/Nearest.h"
#include "forms/model/PageFiles.h"
#include "platform/kit/StorableStream.h"

#include "ModelTestSupport.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace modeltest;

namespace {

class FormCollectionTest : public ModelFixture {
protected:
    // The file name alone decides which page the record belongs to, and controlNo becomes the
    // number of its single field. Giving each file its own controlNo lets a test see from the
    // field which file a page was loaded from.
    void writeOneFieldPage(const std::string& name, int controlNo) {
        Bytes b;
        controlRecord(b, 0, 0, 1, 1, TEXT_FIELD, "", 1, 1, 1, controlNo);
        writePageFile(name, b.str());
    }
};

} // namespace

// A page key is the form number times 1000 plus the page number, so page 2 of form 180 is 180002
// and its file is 180002.ctl. The ordinal shown to users counts from 1: key 180000 gives 1 and key
// 180002 gives 3.
TEST_F(FormCollectionTest, ANewFormInstanceLoadsTheControlFilesOfItsFormNumber) {
    // Page 2 is written before pages 0 and 1, so the ascending order expected below differs from
    // the order of creation.
    writeOneFieldPage("180002.ctl", 2);
    writeOneFieldPage("180000.ctl", 0);
    writeOneFieldPage("180001.CTL", 1);  // installed from a file system that ignores case
    writeOneFieldPage("1800011.ctl", 9); // four more characters: another form
    // One digit short of a page key, followed by a page of form 181 and a graphics file. None of
    // them may add a page to form 180, and if one did the count of 3 would be exceeded.
    writeOneFieldPage("18000.ctl", 9);
    writeOneFieldPage("181001.ctl", 9);
    writeOneFieldPage("180003.gra", 9);
    CFormCollection c;
    c.addForm(180, 1, 1, 0, 1, 0);
    const CFormItem* form = c.findForm(180, 1);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->NoOfPages, 3);
    std::vector<int> keys;
    for (const auto& p : form->pages()) {
        keys.push_back(p->PageNo);
        EXPECT_EQ(p->NoOfFields, 1);
    }
    EXPECT_EQ(keys, (std::vector<int>{180000, 180001, 180002})) << "pages in ascending page key";
    // The key of page number 0 is 180000 and not 0, which leaves 0 free to mean that there is no
    // such page, as getPrevPage answers for the first one.
    EXPECT_EQ(form->getFirstPage(), 180000) << "page number 0 is a page";
    EXPECT_EQ(form->getNextPage(180000), 180001);
    EXPECT_EQ(form->getPrevPage(180000), 0);
    EXPECT_EQ(form->getLastPage(), 180002);
    EXPECT_EQ(form->findPage(180001)->findField(1)->FieldNo, 1);
    EXPECT_EQ(pageOrdinalOfKey(180002), 3);
    EXPECT_EQ(pageOrdinalOfKey(180000), 1);

    // Form 555 has no files in the folder. The instance still joins the collection, with no pages,
    // and the missing files are not reported as an error.
    c.addForm(555, 1, 2, 0, 1, 0);
    EXPECT_EQ(c.findForm(555, 1)->NoOfPages, 0) << "a form without page files has no pages";
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(FormCollectionTest, PageFilesAreFoundWhateverTheCaseOfTheirNamesAsTheFolderIsNow) {
    // A folder written long enough ago is looked at once; every change of its entries counts.
    const auto age = [&](int hours) {
        // Sets the folder's own write time, not that of a file. The stages use 3, 2 and 1 hours,
        // so the folder has a clearly different time in each of them and yet one that lies well in
        // the past.
        std::filesystem::last_write_time(programFolder(), std::filesystem::file_time_type::clock::now() -
                                                              std::chrono::hours(hours));
    };
    writeOneFieldPage("180001.CTL", 1);
    age(3);
    EXPECT_EQ(pageFilePath(PAGE_CONTROLS, 180001), programFolder() / "180001.CTL");
    // Without a matching file the answer is still a full path, built with the lower case
    // extension, so a path returned here is no proof that the file exists.
    EXPECT_EQ(pageFilePath(PAGE_GRAPHICS, 180001), programFolder() / "180001.gra") << "no such file";
    EXPECT_EQ(findPageKeys(180), (std::vector<int>{180001}));

    // The next question comes before the folder is aged again, while its write time is that of the
    // moment. A listing remembered from the stage before must not hide the new file.
    writeOneFieldPage("180002.Ctl", 2);
    EXPECT_EQ(pageFilePath(PAGE_CONTROLS, 180002), programFolder() / "180002.Ctl") << "a file just added";
    age(2);
    EXPECT_EQ(pageFilePath(PAGE_CONTROLS, 180002), programFolder() / "180002.Ctl");
    EXPECT_EQ(findPageKeys(180), (std::vector<int>{180001, 180002}));

    // Removing the control file takes 180001 out of the page keys although a graphics file of that
    // page is added at once: the keys come from the control files.
    std::filesystem::remove(programFolder() / "180001.CTL");
    writeOneFieldPage("180001.gRA", 1);
    age(1);
    EXPECT_EQ(pageFilePath(PAGE_CONTROLS, 180001), programFolder() / "180001.ctl") << "a file removed";
    EXPECT_EQ(pageFilePath(PAGE_GRAPHICS, 180001), programFolder() / "180001.gRA");
    EXPECT_EQ(findPageKeys(180), (std::vector<int>{180002}));
}

TEST_F(FormCollectionTest, NavigationFindsTheNearestValues) {
    CFormCollection c;
    // The copies are added as 3, 1, 4 so that list order and number order differ. Each has an
    // enclosure number equal to its copy number and belongs to serie 1, while the two copies of
    // form 305 stand in series 2 and 5.
    for (int copy : {3, 1, 4}) {
        c.addForm(180, copy, copy, 0, 1, 0);
    }
    c.addForm(305, 1, 7, 0, 2, 0);
    c.addForm(305, 2, 9, 0, 5, 0);
    // The calls run while the array is initialised, before the first comparison. A start value
    // need not exist: with copies 1, 3 and 4, the copy before 2 is 1, and the copy after 0 is the
    // first one. A result of 0 means none, also for a form that is not there.
    struct Case {
        const char* name;
        int got, expected;
    } cases[] = {
        {"next(1)", c.getNextCopy(180, 1), 3},
        {"prev(4)", c.getPrevCopy(180, 4), 3},
        {"prev(2)", c.getPrevCopy(180, 2), 1},
        {"next(4)", c.getNextCopy(180, 4), 0},
        {"prev(1)", c.getPrevCopy(180, 1), 0},
        {"next(0)", c.getNextCopy(180, 0), 1},
        {"first copy", c.getFirstCopy(180), 1},
        {"last copy", c.getLastCopy(180), 4},
        {"missing form first", c.getFirstCopy(999), 0},
        {"missing form next", c.getNextCopy(999, 0), 0},
        {"missing form prev", c.getPrevCopy(999, 5), 0},
        {"first encl", c.getFirstEncl(1), 1},
        {"next encl", c.getNextEncl(1, 1), 3},
        {"prev encl", c.getPrevEncl(3, 1), 1},
        {"last encl", c.getLastEncl(2), 7},
        {"first serie", c.getFirstSerie(), 1},
        {"last serie", c.getLastSerie(), 5},
        {"next serie", c.getNextSerie(2), 5},
        {"next of the last serie", c.getNextSerie(5), 0},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(t.got, t.expected) << t.name;
    }
    // Enclosure numbers count within a serie. Without a serie the search covers serie 1, so
    // enclosure 7, which form 305 has in serie 2, is not found, while enclosure 9 is found once
    // serie 5 is named.
    EXPECT_EQ(c.findFormByEncl(3)->MultNo, 3);
    EXPECT_EQ(c.findFormByEncl(7), nullptr) << "only serie 1";
    EXPECT_EQ(c.findFormBySerie(9, 5)->MultNo, 2);
    EXPECT_EQ(CFormCollection().getFirstSerie(), 0);
}

// The copy navigation answers as the nearest-value rule over the copies of the form, whatever
// other forms stand between them, with copies below 1, and when an instance's numbers were changed
// after it joined the document.
TEST_F(FormCollectionTest, CopyNavigationFollowsTheNearestValueRuleOverEveryCopy) {
    CFormCollection c;
    for (int copy : {5, -2, 0, 3, -7, 1}) {
        c.addForm(180, copy, 1, 0, 1, 0);
        // Form 181 gets the copies 6, -1, 1, 4, -6 and 2 in between, so an answer that mixed the
        // two forms would show numbers such as 6 or 4 that form 180 does not have.
        c.addForm(181, copy + 1, 1, 0, 1, 0);
    }
    const std::vector<int> copies = {5, -2, 0, 3, -7, 1};
    // Compares every copy question with nearest over the same numbers. The expected count comes
    // from walking until 0, not from the size of the list. As 0 also stands for none, a copy
    // numbered 0 would end such a walk.
    const auto check = [&](const std::vector<int>& values, const char* when) {
        int walked = 0;
        for (int x = nearest::first(values); x != 0; x = nearest::next(values, x)) {
            ++walked;
        }
        EXPECT_EQ(c.countCopies(180), walked) << when;
        EXPECT_EQ(c.getFirstCopy(180), nearest::first(values)) << when;
        EXPECT_EQ(c.getLastCopy(180), nearest::last(values)) << when;
        // The start values run past both ends of the copies, whose lowest is -7 and highest 8, and
        // include numbers that no copy has.
        for (int x = -9; x <= 9; ++x) {
            EXPECT_EQ(c.getNextCopy(180, x), nearest::next(values, x)) << when << " next " << x;
            EXPECT_EQ(c.getPrevCopy(180, x), nearest::previous(values, x)) << when << " prev " << x;
        }
    };
    check(copies, "as added");
    c.removeForm(180, 3);
    // The expected values keep the order of the collection: 3 drops out here, and in the next step
    // 8 stands where 5 stood.
    check({5, -2, 0, -7, 1}, "one removed");
    // Numbers changed in place: the list as it is now answers.
    c.findForm(180, 5)->MultNo = 8;
    check({8, -2, 0, -7, 1}, "a copy renumbered");
    c.removeForm(180, 0);
    check({8, -2, -7, 1}, "no copy 0");
    for (int copy : {-2, -7}) {
        c.removeForm(180, copy);
    }
    // After the removals the form has copies 8 and 1, and renumbering the 8 leaves 5 and 1. The
    // change is again made in the instance, without telling the collection.
    c.findForm(180, 8)->MultNo = 5;
    check({5, 1}, "copies above 0 alone");
    EXPECT_EQ(c.getNextCopy(179, 0), 0) << "no copies of a form not in the document";
}

TEST_F(FormCollectionTest, AddingTwiceKeepsOneInstanceAndRemovingLeavesTheOthers) {
    CFormCollection c;
    c.addForm(180, 2, 5, 0, 1, 0);
    // Form and copy number together identify an instance, so this second call changes nothing:
    // enclosure 6, serie 4 and the finished flag are all dropped, without an error.
    c.addForm(180, 2, 6, 3, 4, FORM_FINISHED);
    ASSERT_EQ(c.NoOfForms, 1);
    EXPECT_EQ(c.findForm(180, 2)->EnclNoInternal, 5) << "the existing instance keeps its numbers";
    EXPECT_EQ(c.findForm(180, 2)->Type, 0u);
    c.addForm(180, 1, 1, 0, 1, 0);
    c.addForm(180, 3, 3, 0, 1, 0);
    c.removeForm(180, 2);
    EXPECT_EQ(c.NoOfForms, 2);
    EXPECT_EQ(c.getNextCopy(180, 1), 3);
    // Removing an instance that has already gone is allowed and leaves the count at 2.
    c.removeForm(180, 2);
    EXPECT_EQ(c.NoOfForms, 2);
    // The count is a public field beside the list itself, so both are checked after clearing; they
    // have to change together.
    c.clear();
    EXPECT_EQ(c.NoOfForms, 0);
    EXPECT_TRUE(c.forms().empty());
    EXPECT_EQ(c.findForm(180, 1), nullptr);
}

TEST_F(FormCollectionTest, AnInstanceIsFoundByItsNumbersAsTheyAreNow) {
    CFormCollection c;
    // Forty copies make the list long enough for a search aid to be worthwhile, and each enclosure
    // number equals the copy number, so it tells which instance was found after a renumbering.
    for (std::int32_t copy = 1; copy <= 40; ++copy) {
        c.addForm(145, copy, copy, 0, 1, 0);
    }
    EXPECT_EQ(c.findForm(145, 33)->EnclNoInternal, 33);
    // Numbers changed in place, as reading an instance does.
    c.findForm(145, 33)->MultNo = 41;
    EXPECT_EQ(c.findForm(145, 33), nullptr);
    EXPECT_EQ(c.findForm(145, 41)->EnclNoInternal, 33);
    c.removeForm(145, 41);
    EXPECT_EQ(c.findForm(145, 41), nullptr);
    // Number 41 is free again once its holder is removed, so this adds a new instance. Enclosure 7
    // shows that it is the new one and not the renumbered copy 33, whose enclosure was 33.
    c.addForm(145, 41, 7, 0, 1, 0);
    EXPECT_EQ(c.findForm(145, 41)->EnclNoInternal, 7);
}

// The instance found for a look-up is found again for the next one of the same numbers only while
// the list would give it first: not after it went, nor after its numbers changed in place.
TEST_F(FormCollectionTest, ALookUpAgainFindsWhatTheListHoldsNow) {
    // The enclosure number serves as the identity of an instance here, since the copy numbers are
    // changed during the test. The -1 for no instance is a value that none of them has.
    const auto encl = [](const CFormItem* f) { return f ? f->EnclNoInternal : -1; };
    CFormCollection c;
    for (std::int32_t copy = 1; copy <= 3; ++copy) {
        c.addForm(145, copy, copy, 0, 1, 0);
    }
    // This look-up has to come first: it gives the collection a result it may remember, which the
    // later steps then make out of date.
    ASSERT_EQ(encl(c.findForm(145, 1)), 1);
    // A further instance of the same numbers stands after the first one.
    auto twin = std::make_unique<CFormItem>();
    twin->FormNo = 145;
    twin->MultNo = 1;
    twin->EnclNoInternal = 11;
    // The collection takes over ownership. Unlike addForm, appendForm accepts an instance whose
    // form and copy number are already present, which is the way to get two equal ones into the
    // list.
    c.appendForm(std::move(twin));
    EXPECT_EQ(encl(c.findForm(145, 1)), 1);
    // One call removes one instance, the first with these numbers. Its twin, with enclosure 11,
    // stays and is found from now on.
    c.removeForm(145, 1);
    EXPECT_EQ(encl(c.findForm(145, 1)), 11) << "the first one went";
    // Two instances swap their numbers in place.
    ASSERT_EQ(encl(c.findForm(145, 2)), 2);
    // The instance with enclosure 2 becomes copy 9 and the one with enclosure 3 becomes copy 2.
    // Looking up copy 2 must therefore give enclosure 3, even though the other instance answered
    // to that number a moment ago.
    c.findForm(145, 2)->MultNo = 9;
    c.findForm(145, 3)->MultNo = 2;
    EXPECT_EQ(encl(c.findForm(145, 2)), 3);
    EXPECT_EQ(encl(c.findForm(145, 9)), 2);
    EXPECT_EQ(c.findForm(145, 3), nullptr);
    c.clear();
    EXPECT_EQ(c.findForm(145, 2), nullptr);
}

TEST_F(FormCollectionTest, AnInstanceReadAnewInPlaceIsFoundByItsNewNumbers) {
    CFormCollection c;
    for (std::int32_t copy = 1; copy <= 40; ++copy) {
        c.addForm(145, copy, copy, 0, 1, 0);
    }
    // A look-up before the change, so that whatever the collection keeps for searching has had a
    // chance to be set up with the old numbers.
    ASSERT_NE(c.findForm(145, 40), nullptr);
    // This item never joins the collection. It supplies the bytes that copy 12 then reads over
    // itself, which turns that copy into number 52 with enclosure 7 while it keeps its place in
    // the list.
    CFormItem renumbered;
    renumbered.FormNo = 145;
    renumbered.MultNo = 52;
    renumbered.EnclNoInternal = 7;
    StorableStream out;
    renumbered.saveGuts(out);
    StorableStream in(out.bytes());
    c.findForm(145, 12)->restoreGuts(in);
    // Looked up by its new numbers first, without a look at its old ones.
    ASSERT_NE(c.findForm(145, 52), nullptr);
    EXPECT_EQ(c.findForm(145, 52)->EnclNoInternal, 7);
    EXPECT_EQ(c.findForm(145, 12), nullptr);
}

// The navigation over the copies of a form, and their count, by the nearest-value rule over the
// copy numbers the list holds, whatever their order, sign and repetitions; and without a pass over
// the list a step.
TEST_F(FormCollectionTest, TheCopiesAreNavigatedAndCountedByTheNearestValueRule) {
    // Covers a form without copies, one copy, equal numbers, a copy 0, and negative numbers with
    // and without a 0 between them and the positive ones.
    const std::vector<std::vector<std::int32_t>> cases = {
        {}, {1}, {1, 2, 5}, {3, 3, 1}, {0}, {0, 1, 2}, {-2, -1, 0, 4}, {-3, 2}, {5, -1, 7, -4}};
    for (const auto& copies : cases) {
        SCOPED_TRACE(::testing::PrintToString(copies));
        CFormCollection c;
        // Another form stands before the copies and one more after them, so the copies of form 145
        // do not begin or end the list.
        c.addForm(180, 1, 0, 0, 1, 0);
        for (std::int32_t copy : copies) {
            auto form = std::make_unique<CFormItem>();
            form->FormNo = 145;
            form->MultNo = copy;
            // Added with appendForm because addForm would keep just one of the two copies numbered
            // 3.
            c.appendForm(std::move(form));
        }
        c.addForm(300, 2, 0, 0, 1, 0);
        const std::vector<int> values(copies.begin(), copies.end());
        EXPECT_EQ(c.getFirstCopy(145), nearest::first(values));
        EXPECT_EQ(c.getLastCopy(145), nearest::last(values));
        for (std::int32_t x = -5; x <= 8; ++x) {
            EXPECT_EQ(c.getNextCopy(145, x), nearest::next(values, x)) << x;
            EXPECT_EQ(c.getPrevCopy(145, x), nearest::previous(values, x)) << x;
        }
        std::int32_t visited = 0;
        // The walk steps from number to number, not from instance to instance. For 3, 3, 1 it
        // visits 1 and 3 and then gets 0, so the count is 2 although three instances are held.
        for (std::int32_t copy = c.getFirstCopy(145); copy != 0; copy = c.getNextCopy(145, copy)) {
            ++visited;
        }
        EXPECT_EQ(c.countCopies(145), visited);
    }
}

// Compares the number of list passes for two sizes instead of expecting a fixed number. The visit
// may cost some passes, but not more of them when there are more copies.
TEST_F(FormCollectionTest, AVisitOfThirtyCopiesPassesOverTheListAsOftenAsOneOfThree) {
    const auto passesOfVisit = [](std::int32_t copies) {
        CFormCollection c;
        for (std::int32_t copy = 1; copy <= copies; ++copy) {
            c.addForm(145, copy, copy, 0, 1, 0);
        }
        // The counter is static and therefore runs on across collections. Taking the difference
        // from here leaves out the passes spent on adding the copies.
        const std::size_t before = CFormCollection::listPasses();
        std::int32_t visited = 0;
        for (std::int32_t copy = c.getFirstCopy(145); copy != 0; copy = c.getNextCopy(145, copy)) {
            visited += c.findForm(145, copy) ? 1 : 0;
        }
        EXPECT_EQ(visited, copies);
        // The step backwards belongs to the measured part too, as the difference is taken after
        // it.
        EXPECT_EQ(c.getPrevCopy(145, copies), copies - 1);
        return CFormCollection::listPasses() - before;
    };
    EXPECT_EQ(passesOfVisit(3), passesOfVisit(30));
}

TEST_F(FormCollectionTest, ACopyRenumberedInPlaceIsVisitedByItsNewNumber) {
    CFormCollection c;
    for (std::int32_t copy = 1; copy <= 5; ++copy) {
        c.addForm(145, copy, copy, 0, 1, 0);
    }
    // Asked once before the change, so that an answer kept from this call would be caught when
    // copy 5 becomes copy 9.
    EXPECT_EQ(c.getLastCopy(145), 5);
    c.findForm(145, 5)->MultNo = 9;
    EXPECT_EQ(c.getLastCopy(145), 9);
    EXPECT_EQ(c.getNextCopy(145, 4), 9);
}

// Serie 2 holds forms 180, 300 and 305 and answers 300, which is neither first nor last by
// position, form number or enclosure. Serie 3 holds form 305 alone and answers 0, the same as
// serie 9, which has no forms.
TEST_F(FormCollectionTest, TheFormThreeHundredOfASerie) {
    CFormCollection c;
    c.addForm(180, 1, 3, 0, 2, 0);
    c.addForm(300, 1, 2, 0, 2, 0);
    c.addForm(305, 1, 1, 0, 2, 0);
    c.addForm(305, 2, 1, 0, 3, 0);
    EXPECT_EQ(findFormNoInGroup(c, 2), 300);
    EXPECT_EQ(findFormNoInGroup(c, 3), 0);
    EXPECT_EQ(findFormNoInGroup(c, 9), 0);
}

TEST_F(FormCollectionTest, FormEntriesNameTheCopyTheFormAndThePage) {
    // The files must exist for the page number to appear in the entry: with them key 305002 gives
    // 3, while form 180 has none and key 180001 falls back to 1.
    writeOneFieldPage("305000.ctl", 1);
    writeOneFieldPage("305001.ctl", 1);
    writeOneFieldPage("305002.ctl", 1);
    EXPECT_EQ(formEntryToString(305, 2, 305002), "Nr2-STATUSMOMS-3");
    EXPECT_EQ(formEntryToString(305, 1, 0), "STATUSMOMS");
    EXPECT_EQ(formEntryToString(180, 1, 180001), "KLIENTBLAD-1") << "no page files: the first ordinal";
    // Copy 1 has no prefix and higher copies get Nr and their number. A form number without a name
    // still keeps that prefix and its hyphen.
    EXPECT_EQ(formEntryToString(999, 3, 0), "Nr3-");
    CFormModelEnvironment noCatalogue = formModelEnvironment();
    noCatalogue.formNoToString = nullptr;
    // The scope object puts the environment without a name function into force and has to live
    // across the call below. The entry is then empty instead of failing on the null function.
    CFormModelEnvironmentScope scope(noCatalogue);
    EXPECT_EQ(formEntryToString(305, 1, 0), "");
}

namespace {

// What a page's fields are, in list order: number, text, value, type word and table size.
std::vector<std::tuple<int, std::string, double, std::uint32_t, std::uint32_t>>
fieldsOf(const CPageItem& page) {
    std::vector<std::tuple<int, std::string, double, std::uint32_t, std::uint32_t>> seen;
    for (const auto& f : page.fields()) {
        // A table counts by its number of rows, and 0 stands for no table. The cell contents are
        // not part of the comparison and are checked separately where they matter.
        seen.emplace_back(f->FieldNo, f->Text.std(), f->Value, f->Type, f->Table ? f->Table->rows : 0);
    }
    return seen;
}

} // namespace

TEST_F(FormCollectionTest, EveryCopyStartsWithTheFieldsOfItsPageFilesWhateverTheCopiesBeforeItHold) {
    // The field numbers run 4, 2, 3, 1, 4, so the test sees both that the file's order is kept and
    // that a search for the repeated 4 gives the first record.
    Bytes first;
    controlRecord(first, 0, 0, 1, 1, TEXT_FIELD, "start", 1, 1, 1, 4);
    controlRecord(first, 0, 0, 1, 1, LONG_FIELD, "7", 1, 1, 1, 2);
    controlRecord(first, 0, 0, 1, 1, TABLE_FIELD, "2x3", 1, 1, 1, 3);
    controlRecord(first, 0, 0, 1, 1, DATE_FIELD, "d", 1, 1, 1, 1);
    controlRecord(first, 0, 0, 1, 1, TEXT_FIELD, "andra fyran", 1, 1, 1, 4);
    writePageFile("180000.ctl", first.str());
    writeOneFieldPage("180001.ctl", 9);
    CFormCollection c;
    c.addForm(180, 1, 1, 0, 1, 0);
    CFormItem* one = c.findForm(180, 1);
    // Copy 1 is changed in each way that could leak into later copies: a text, a value, a type
    // bit, a table cell and an added field. Anything shared between copies instead of being their
    // own would show up in the comparisons.
    one->findPage(180000)->findField(4)->Text = "ändrad";
    one->findPage(180000)->findField(2)->setValue(99);
    one->findPage(180000)->findField(2)->Type |= USER_CHANGED;
    one->findPage(180000)->findField(3)->Table->setCell(1, 1, "cell");
    one->findPage(180001)->appendField(std::make_unique<CFieldItem>(8, 0, "egen", TEXT_FIELD));

    // The later copies are compared with pages loaded afresh from the files.
    const CPageItem fresh0(180000, 0), fresh1(180001, 0);
    // The cases run in this order on one collection. The pointer to copy 1 is used to clear its
    // pages in the second case and must not be used after the third has removed that copy.
    struct Case {
        const char* name;
        std::function<void()> before;
        int copyNo;
    } cases[] = {
        {"a second copy", [] {}, 2},
        {"a copy after copy 1's pages were cleared", [&] { one->clearPages(); }, 3},
        {"a copy after copy 1 alone was removed", [&] { c.removeForm(180, 1); }, 4},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        t.before();
        c.addForm(180, t.copyNo, t.copyNo, 0, 1, 0);
        const CFormItem* copy = c.findForm(180, t.copyNo);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->NoOfPages, 2);
        EXPECT_EQ(copy->getFirstPage(), 180000);
        EXPECT_EQ(copy->getNextPage(180000), 180001);
        EXPECT_EQ(fieldsOf(*copy->findPage(180000)), fieldsOf(fresh0));
        EXPECT_EQ(fieldsOf(*copy->findPage(180001)), fieldsOf(fresh1));
        EXPECT_EQ(copy->findPage(180000)->NoOfFields, 5);
        EXPECT_EQ(copy->findPage(180000)->findField(4)->Text, "start") << "the first of equal numbers";
        EXPECT_EQ(copy->findPage(180000)->findField(3)->Table->getCell(1, 1), "");
        // Equal contents are not enough: the field must be an object of its own, or a change in
        // one page would reach the other.
        EXPECT_NE(copy->findPage(180000)->findField(4), fresh0.findField(4));
    }
    EXPECT_TRUE(recorder.messages.empty());
}

// The file holds one whole record and then a stray byte. The field read before that byte is kept,
// and the message comes again for each of the three copies, so a page loaded earlier must not
// silence the report for a later one.
TEST_F(FormCollectionTest, AControlFileThatCannotBeReadWholeIsReportedForEveryCopy) {
    Bytes b;
    controlRecord(b, 0, 0, 10, 10, TEXT_FIELD, "a", 1, 5, 5, 1);
    b.byte(0x7F);
    writePageFile("180000.ctl", b.str());
    CFormCollection c;
    for (int copy = 1; copy <= 3; ++copy) {
        c.addForm(180, copy, copy, 0, 1, 0);
        EXPECT_EQ(c.findForm(180, copy)->findPage(180000)->NoOfFields, 1);
    }
    EXPECT_EQ(recorder.messages.size(), 3u);
}
