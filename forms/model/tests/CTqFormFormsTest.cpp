/*
 * Drives a CTqForm over a shared collection of form copies, pages and fields, and checks both what
 * the calls answer and what they leave behind in the items. What goes beyond the form is observed
 * in two places: the recorder keeps messages, status texts and progress, the window keeps requests
 * and posted messages. Steps within a test build on each other, so a moved row or call changes
 * what later expectations see. The copy number is the recurring trap: some calls read 0 as the
 * form's own copy, others find no instance for it.
 */
#include "forms/model/CTqForm.h"

#include "TqFormTestSupport.h"
#include "platform/rw/cp1252Literal.h"

#include <fstream>

using namespace tqformtest;

namespace {

// Adds the help file to the shared fixture. getFieldHelpText finds it in the program folder under
// the name textinfo.txt, so a test has to write it before asking for a text.
class TqFormFormsTest : public TqFormFixture {
protected:
    void writeHelpFile(const std::string& content) const {
        modeltest::writeFile(programFolder() / "textinfo.txt", content);
    }
};

} // namespace

TEST_F(TqFormFormsTest, CopiesSeriesAndEnclosuresOfTheDocument) {
    // The last three arguments are copy, enclosure and serie: copy 5 gets enclosure 8 in serie 2.
    // The gap at copies 3 and 4 makes getNextCopy jump from 2 to 5 instead of counting up.
    addForm(collection, kForm, 5, 8, 2);
    EXPECT_EQ(form.getNoOfCopies(kForm), 3) << "copies 1, 2 and 5";
    EXPECT_EQ(form.getFirstCopy(kForm), 1);
    EXPECT_EQ(form.getNextCopy(kForm, 2), 5);
    // 0 means that no copy follows, or for getPrevCopy that none precedes, so a walk over the
    // copies can use it as its end test.
    EXPECT_EQ(form.getNextCopy(kForm, 5), 0);
    EXPECT_EQ(form.getPrevCopy(kForm, 5), 2);
    EXPECT_EQ(form.getPrevCopy(kForm, 1), 0);
    EXPECT_EQ(form.getNoOfCopies(180), 0);

    EXPECT_EQ(form.formExists(kForm), 1) << "copy 0 is the own copy";
    EXPECT_EQ(form.formExists(kForm, 3), 0);
    EXPECT_EQ(form.getEnclNo(kForm, 5), 8);
    EXPECT_EQ(form.getSerieNo(kForm, 5), 2);
    EXPECT_EQ(form.getSerieNo(kForm, 4), 0);
    // Copy 0 is resolved to the own copy, so the serie lands on copy 1, as the collection shows
    // below. Copy 4 in the later setEnclNo call has no instance, and that call passes without a
    // message.
    form.setSerieNo(kForm, 0, 3);
    form.setEnclNo(kForm, 2, 6);
    form.setEnclNo(kForm, 4, 9);
    EXPECT_EQ(collection.findForm(kForm, 1)->SerieNo, 3);
    EXPECT_EQ(form.getEnclNo(kForm, 2), 6);

    // Serie 1 now holds copy 2 (enclosure 6) alone, serie 2 copy 5 (enclosure 8).
    addForm(collection, 180, 1, 2, 1);
    addForm(collection, 180, 2, 9, 1);
    // Serie 1 holds the enclosures 2, 6 and 9, spread over two form numbers. The walk crosses from
    // form 180 to kForm and back: 2, 6, 9, then 0. Enclosure 8 is left out because its copy is in
    // serie 2.
    EXPECT_EQ(form.getFirstEnclNo(1), 2);
    EXPECT_EQ(form.getLastEnclNo(1), 9);
    EXPECT_EQ(form.getNextEnclNo(2, 1), 6);
    EXPECT_EQ(form.getPrevEnclNo(9, 1), 6);
    EXPECT_EQ(form.getNextEnclNo(9, 1), 0);

    // Copy 2 of form 180 is already there with enclosure 9, and adding it again must not overwrite
    // that. The call for form 181 below finds nothing and creates the instance.
    form.addForm(180, 2, 1, 0, 1, 0);
    EXPECT_EQ(form.getEnclNo(180, 2), 9) << "an existing instance is kept";
    form.addForm(181, 1, 10, 0, 1, 0);
    EXPECT_EQ(form.formExists(181, 1), 1);
    form.removeForm(kForm, 2);
    EXPECT_EQ(form.getNoOfCopies(kForm), 2);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(TqFormFormsTest, FormMarksTakeTheCopyAsGivenAndOnlyTheStatesZeroAndOne) {
    // Pairs a setter and a getter, as member function pointers, with the bit of Type they share,
    // so that one sequence of steps can run for the three marks.
    struct Mark {
        void (CTqForm::*set)(std::int32_t, std::int32_t, std::int32_t);
        std::int32_t (CTqForm::*is)(std::int32_t, std::int32_t) const;
        std::uint32_t bit;
    };
    const Mark marks[] = {
        {&CTqForm::setFormUpToDate, &CTqForm::isFormUpToDate, FORM_UP_TO_DATE},
        {&CTqForm::setFormPrintMarked, &CTqForm::isFormPrintMarked, FORM_PRINT_MARK},
        {&CTqForm::setFormFlag25, &CTqForm::isFormFlag25, FORM_FINISHED},
    };
    for (const Mark& m : marks) {
        // The reference stays on copy 2 while the changes go through the form. Comparing Type with
        // the bit alone needs Type to be 0 at the start of a round, so copy 2 has to be cleared
        // again before the round ends.
        CFormItem& instance = *collection.findForm(kForm, 2);
        (form.*m.set)(kForm, 2, 1);
        EXPECT_EQ(instance.Type, m.bit);
        EXPECT_EQ((form.*m.is)(kForm, 2), 1);
        (form.*m.set)(kForm, 2, 2);
        EXPECT_EQ((form.*m.is)(kForm, 2), 1) << "state 2 changes nothing";
        (form.*m.set)(kForm, 0, 0);
        // The number is looked up as it stands here, whereas formExists and setSerieNo turn 0 into
        // the own copy. A caller has to pass 1 to reach that copy's marks.
        EXPECT_EQ((form.*m.is)(kForm, 0), 0) << "copy 0 names no instance";
        (form.*m.set)(kForm, 1, 1);
        EXPECT_EQ((form.*m.is)(kForm, 1), 1);
        (form.*m.set)(kForm, 2, 0);
        EXPECT_EQ(instance.Type, 0u);
        (form.*m.set)(kForm, 1, 0);
        (form.*m.set)(kForm, 7, 1);
        EXPECT_EQ((form.*m.is)(kForm, 7), 0);
    }
}

TEST_F(TqFormFormsTest, PageAndFieldWalksEndOnEveryInput) {
    CFormItem& instance = *collection.findForm(kForm, 2);
    // Page 305003 is added before 305002, yet 305002 follows kPage and 305003 is last: the walk
    // goes by page number and not by the order of insertion.
    addPage(instance, 305003);
    CPageItem& sparse = addPage(instance, 305002);
    for (std::int32_t no : {7, 0, 4}) {
        addField(sparse, no, TEXT_FIELD);
    }
    EXPECT_EQ(form.getNoOfPages(kForm, 2), 3);
    EXPECT_EQ(form.getFirstPage(kForm, 2), kPage);
    EXPECT_EQ(form.getNextPage(kPage, kForm, 2), 305002);
    EXPECT_EQ(form.getNextPage(305003, kForm, 2), 0);
    EXPECT_EQ(form.getNextPage(305003, kForm, 9), 0) << "no instance: no next page, so a walk ends";
    EXPECT_EQ(form.getFirstPage(kForm, 9), 0);
    EXPECT_EQ(form.getNoOfPages(kForm, 9), 0);

    std::vector<std::int32_t> ids;
    // A field id is the page number times 1000 plus the field number, so field 4 of page 305002 is
    // 305002004. Field 0 becomes 305002000, which is not 0, so the loop does not take it for the
    // end.
    for (std::int32_t f = form.getFirstFieldId(305002, 2); f != 0; f = form.getNextFieldId(f, 305002, 2)) {
        ids.push_back(f);
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{305002000, 305002004, 305002007})) << "field 0 is walked too";
    EXPECT_EQ(form.getNoOfFields(305002, 2), 3);
    EXPECT_EQ(form.getFirstFieldId(305003, 2), 0) << "a page without fields";
    // A missing copy or page answers like the last field does, so a loop whose page has gone stops
    // instead of running on.
    EXPECT_EQ(form.getNextFieldId(305002004, 305002, 9), 0) << "no instance";
    EXPECT_EQ(form.getNextFieldId(305002004, 305009, 2), 0) << "no page";
    EXPECT_EQ(form.getNoOfFields(305009, 2), 0);
    EXPECT_EQ(form.getFirstFieldId(kPage), id(F_TEXT)) << "the own copy";
}

TEST_F(TqFormFormsTest, FieldMarksAndTypeTestsAnswerZeroForMissingFields) {
    // For calculation help and the hidden mark, copy 0 means the own copy. The user-changed mark
    // further down takes the copy literally, so 0 has no effect there.
    form.setFieldCalcHelp(id(F_DOUBLE), 0, 1);
    EXPECT_EQ(form.hasFieldCalcHelp(id(F_DOUBLE)), 1);
    form.setFieldCalcHelp(id(F_DOUBLE), 1, 5);
    EXPECT_EQ(form.hasFieldCalcHelp(id(F_DOUBLE)), 1) << "state 5 changes nothing";
    form.setFieldCalcHelp(id(F_DOUBLE), 1, 0);
    // Clearing takes away the mark's own bit and leaves the field type: Type is back to the bare
    // DOUBLE_FIELD.
    EXPECT_EQ(field(F_DOUBLE).Type, DOUBLE_FIELD);

    form.setFieldUserChanged(id(F_TEXT), 0, 1);
    EXPECT_EQ(form.isFieldUserChanged(id(F_TEXT)), 0) << "copy 0 names no instance here";
    form.setFieldUserChanged(id(F_TEXT), 2, 1);
    EXPECT_EQ(form.isFieldUserChanged(id(F_TEXT), 2), 1);
    // Marking copy 1 by its number is what the getter without a copy argument then sees. That
    // getter falls back to the own copy although the setter above does not accept 0 for it.
    form.markFieldUserChanged(id(F_TEXT), 1);
    EXPECT_EQ(form.isFieldUserChanged(id(F_TEXT)), 1);

    // Without a copy argument the toggle acts on the own copy; the same field in copy 2 stays
    // unmarked.
    form.toggleFieldMark(id(F_LONG));
    EXPECT_EQ(form.isFieldMarked(id(F_LONG)), 1);
    EXPECT_EQ(form.isFieldMarked(id(F_LONG), 2), 0);
    form.toggleFieldHidden(id(F_LONG));
    form.setFieldHidden(id(F_LONG), 2, 1);
    EXPECT_EQ(form.isFieldHidden(id(F_LONG)), 1);
    EXPECT_EQ(form.isFieldHidden(id(F_LONG), 2), 1);
    form.setFieldHidden(id(F_LONG), 0, 0);
    EXPECT_EQ(form.isFieldHidden(id(F_LONG)), 0);

    // One row holds the answers in the order of the calls in the loop below. isTextField is 1
    // wherever isNumericField is 0, so date, table and memo fields count as text, and so does the
    // missing field 99. A missing field also answers 0 for isZeroPrinted, unlike an ordinary
    // field.
    struct Case {
        std::int32_t fieldNo;
        int date, numeric, table, isFloat, isDouble, memo, isLong, text, zeroPrinted;
    };
    // The bit is added to those already set, so the field is still a float while its isZeroPrinted
    // answer turns to 0.
    field(F_FLOAT).Type |= NO_ZERO_PRINT;
    addField(*collection.findForm(kForm, 1)->findPage(kPage), 20, MEMO_FIELD);
    const Case cases[] = {
        {F_DATE, 1, 0, 0, 0, 0, 0, 0, 1, 1},  {F_DOUBLE, 0, 1, 0, 0, 1, 0, 0, 0, 1},
        {F_FLOAT, 0, 1, 0, 1, 0, 0, 0, 0, 0}, {F_LONG, 0, 1, 0, 0, 0, 0, 1, 0, 1},
        {F_TABLE, 0, 0, 1, 0, 0, 0, 0, 1, 1}, {20, 0, 0, 0, 0, 0, 1, 0, 1, 1},
        {99, 0, 0, 0, 0, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        const std::int32_t f = id(c.fieldNo);
        EXPECT_EQ(form.isDateField(f), c.date) << c.fieldNo;
        EXPECT_EQ(form.isNumericField(f), c.numeric) << c.fieldNo;
        EXPECT_EQ(form.isTableField(f), c.table) << c.fieldNo;
        EXPECT_EQ(form.isFloatField(f), c.isFloat) << c.fieldNo;
        EXPECT_EQ(form.isDoubleField(f), c.isDouble) << c.fieldNo;
        EXPECT_EQ(form.isMemoField(f), c.memo) << c.fieldNo;
        EXPECT_EQ(form.isLongField(f), c.isLong) << c.fieldNo;
        EXPECT_EQ(form.isTextField(f), c.text) << c.fieldNo;
        EXPECT_EQ(form.isZeroPrinted(f), c.zeroPrinted) << c.fieldNo;
    }
    EXPECT_EQ(form.hasFieldCalcHelp(id(99)), 0);
    // There is no field to change here, and the expectation after it makes sure that the call is
    // silent as well.
    form.toggleFieldMark(id(99));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(TqFormFormsTest, TheViewsFlagRequestsTestAndToggleTheFieldsMarks) {
    // The rows run in order on one field, and the typeAfter of a row is where the next one starts.
    // The second row sets SHOW_ZERO, the third reads it as 1, and the fourth clears it but still
    // answers 1, because a toggle's answer is not the new state.
    struct Case {
        std::uint32_t code;
        std::int32_t answer;
        std::uint32_t typeAfter;
    };
    const Case cases[] = {
        {PROCESS_IS_FIELD_MARKED, 0, DOUBLE_FIELD},
        {PROCESS_TOGGLE_FIELD_MARK, 1, DOUBLE_FIELD | SHOW_ZERO},
        {PROCESS_IS_FIELD_MARKED, 1, DOUBLE_FIELD | SHOW_ZERO},
        {PROCESS_TOGGLE_FIELD_MARK, 1, DOUBLE_FIELD},
        {PROCESS_TOGGLE_FIELD_HIDDEN, 1, DOUBLE_FIELD | NO_DISPLAY},
        {PROCESS_IS_FIELD_HIDDEN, 1, DOUBLE_FIELD | NO_DISPLAY},
        {PROCESS_HAS_CALC_HELP, 0, DOUBLE_FIELD | NO_DISPLAY},
        {PROCESS_CLICK, 0, DOUBLE_FIELD | NO_DISPLAY},
    };
    for (const Case& c : cases) {
        ProcessRecord r;
        r.code = c.code;
        // The record carries the bare field number and the form applies it to its own page. Direct
        // calls such as fieldFlagRequest below take the full field id instead.
        r.id = F_DOUBLE;
        EXPECT_EQ(form.dispatchProcess(&r), c.answer) << c.code;
        EXPECT_EQ(field(F_DOUBLE).Type, c.typeAfter) << c.code;
    }
    field(F_DOUBLE).Type |= CALC_HELP;
    EXPECT_EQ(form.fieldFlagRequest(id(F_DOUBLE), PROCESS_HAS_CALC_HELP), 1);
    EXPECT_EQ(form.fieldFlagRequest(id(99), PROCESS_TOGGLE_FIELD_MARK), 1) << "a toggle answers 1 regardless";
    EXPECT_EQ(field(F_DOUBLE, 2).Type, DOUBLE_FIELD) << "the own copy only";
}

TEST_F(TqFormFormsTest, AChangedFieldIsMarkedAndTheStartPageIsNoLongerUpToDate) {
    // Form 300 in the own copy's serie plays the start page. It begins as up to date so that a
    // change which clears the state can be seen.
    addForm(collection, 300, 1, 3, 1).Type = FORM_UP_TO_DATE;
    form.fieldChanged(id(F_TEXT));
    EXPECT_EQ(form.isFormUpToDate(300, 1), 0);
    EXPECT_EQ(form.isFieldUserChanged(id(F_TEXT)), 1);

    // The first change cleared the state. Without setting it again, the next expectation would
    // hold whatever fieldChangedQuiet did.
    form.setFormUpToDate(300, 1, 1);
    // The quiet variant separates the two effects: the start page still loses its state, but the
    // field gets no user-changed mark.
    form.fieldChangedQuiet(id(F_AMOUNT));
    EXPECT_EQ(form.isFormUpToDate(300, 1), 0);
    EXPECT_EQ(form.isFieldUserChanged(id(F_AMOUNT)), 0) << "not while busy";

    // Form 300 in another serie is no start page.
    collection.findForm(300, 1)->SerieNo = 2;
    form.setFormUpToDate(300, 1, 1);
    form.fieldChanged(id(F_TEXT));
    EXPECT_EQ(form.isFormUpToDate(300, 1), 1);
}

// The change after a handled click marks the field as any change does; the form class's own
// change handler is not run.
TEST_F(TqFormFormsTest, TheChangeAfterAHandledClickMarksTheFieldWithoutTheFormsHandler) {
    // Counts the calls of the virtual handler and passes them on. The field and the start page end
    // up the same either way, so the counter is what tells the two paths apart.
    struct Form : CTqForm {
        using CTqForm::CTqForm;
        std::int32_t fieldChanged(std::int32_t fieldId) override {
            ++changes;
            return CTqForm::fieldChanged(fieldId);
        }
        int changes = 0;
    } clicked(collection, form.getFormKey(), 1);
    addForm(collection, 300, 1, 3, 1).Type = FORM_UP_TO_DATE;
    ProcessRecord record;
    record.code = PROCESS_FIELD_CHANGED;
    record.id = F_TEXT;
    // With this flag set, the mark and the outdated start page must come about without the virtual
    // fieldChanged; going through the override would raise changes to 1.
    record.afterHandledClick = true;
    clicked.dispatchProcess(&record);
    EXPECT_EQ(clicked.changes, 0);
    EXPECT_EQ(clicked.isFieldUserChanged(id(F_TEXT)), 1);
    EXPECT_EQ(clicked.isFormUpToDate(300, 1), 0);
    // The same record without the flag does reach the override, which shows that the 0 above was
    // not due to a handler that is never called.
    record.afterHandledClick = false;
    clicked.dispatchProcess(&record);
    EXPECT_EQ(clicked.changes, 1);
}

TEST_F(TqFormFormsTest, RequestsGoThroughTheMainWindow) {
    window.enabled[id(F_DATE)] = 1;
    EXPECT_EQ(form.isFieldEnabled(id(F_DATE)), 1);
    ASSERT_EQ(window.requests.size(), 1u);
    EXPECT_EQ(window.requests[0].id, REQUEST_IS_FIELD_ENABLED);
    EXPECT_EQ(window.requests[0].data, id(F_DATE));
    EXPECT_EQ(window.requests[0].extra, 0);

    // The value -1 ends the list. F_DATE and F_TEXT give two requests on top of the earlier one,
    // three in total, and F_LONG behind the -1 is not sent.
    form.enableFields(0, {id(F_DATE), id(F_TEXT), -1, id(F_LONG)});
    ASSERT_EQ(window.requests.size(), 3u);
    EXPECT_EQ(window.requests[1].id, REQUEST_ENABLE_FIELD);
    EXPECT_EQ(window.requests[2].data, id(F_TEXT));
    EXPECT_EQ(window.requests[2].extra, 0);
    EXPECT_EQ(form.isFieldEnabled(id(F_DATE)), 0);
    form.enableField(id(F_DATE), 1);
    EXPECT_EQ(form.isFieldEnabled(id(F_DATE)), 1);

    // These four calls post a message instead of asking for an answer, which makes the four
    // entries counted below. In a posted entry, first is the copy and second the field id.
    form.notifyFieldChanged(id(F_TEXT));
    form.notifyFieldChanged(180000300, 2);
    form.requestShowField(id(F_TEXT), 2, 0);
    form.gotoField(id(F_TEXT), 1);
    ASSERT_EQ(window.posted.size(), 4u);
    EXPECT_EQ(window.posted[0].message, MESSAGE_SHOW_FIELD);
    EXPECT_EQ(window.posted[0].first, 1) << "copy 0 is sent as the own copy";
    EXPECT_EQ(window.posted[0].second, id(F_TEXT));
    EXPECT_EQ(window.posted[1].first, 2);
    EXPECT_EQ(window.posted[1].second, 180000300);

    // Notifies from inside recalculate, because recalculateQuiet makes the form busy for just the
    // time of that call. The count of posted messages therefore has to stay at 4.
    class Quiet : public CTqForm {
    public:
        using CTqForm::CTqForm;
        std::int32_t recalculate() override {
            notifyFieldChanged(id(F_TEXT));
            return 0;
        }
    } quiet(collection, kPage, 1);
    quiet.recalculateQuiet();
    EXPECT_EQ(window.posted.size(), 4u) << "nothing is posted while busy";

    form.setStatusText("Uppdaterar rapport. Var god dröj..."_cp);
    form.setProgress(42.5f);
    EXPECT_EQ(recorder.statusTexts, std::vector<RWCString>{"Uppdaterar rapport. Var god dröj..."_cp});
    // 42.5 has an exact float value, so it survives the widening to double and can be compared for
    // equality; 42.1 would not.
    EXPECT_EQ(recorder.progressValues, std::vector<double>{42.5});

    // Without a main window every request answers 0 and nothing is sent.
    CMainWindowRequests* previous = setMainWindowRequests(nullptr);
    EXPECT_EQ(form.isFieldEnabled(id(F_DATE)), 0);
    form.enableField(id(F_DATE), 0);
    form.notifyFieldChanged(id(F_TEXT));
    EXPECT_EQ(form.getClientName(), "");
    // The setter handed back the former window, which is put back here so that later users of the
    // fixture find it. The unchanged count of 4 shows that nothing reached it in the meantime.
    setMainWindowRequests(previous);
    EXPECT_EQ(window.posted.size(), 4u);
}

TEST_F(TqFormFormsTest, TheClientOfTheOpenDocument) {
    EXPECT_EQ(form.getClientPersonNo(), "") << "no document";
    EXPECT_EQ(form.getClientExtra27(), 0.0);
    CPrivatePart client;
    client.PersonNo = "556036-0793";
    client.Name = "Åkerier AB"_cp;
    client.setExtraNumber(27, 12);
    // The window holds a pointer to this local object, so the client has to live until the last
    // call below has been made.
    window.client = &client;
    EXPECT_EQ(form.getClientPersonNo(), "556036-0793");
    EXPECT_EQ(form.getClientName(), "Åkerier AB"_cp);
    EXPECT_EQ(form.getClientExtra27(), 12.0);
    EXPECT_EQ(form.getMainTaxForm("556036-0793"), "INK2");
}

TEST_F(TqFormFormsTest, HelpTextsComeFromTheHelpFileByFormPageAndField) {
    // A key ends in the page and field number. Leading blanks, missing blanks around the equals
    // sign, a missing equals sign and a missing closing quote are accepted. Text behind the
    // closing quote is dropped, a lower-case key does not match, and the first of two lines with
    // the same key wins. A _cp suffix on some pieces applies to the whole joined literal.
    writeHelpFile("P_STATUSMOMS_1_1 = \"Kundens namn\" rest\r\n"
                  "   P_STATUSMOMS_1_2=\"Direkt efter\"\n"
                  "p_statusmoms_1_3 = \"fel skiftläge\"\n"_cp
                  "P_STATUSMOMS_1_12 \"utan lika med\n"
                  "P_STATUSMOMS_1_120 = \"ett annat fält\"\n"_cp
                  "P_STATUSMOMS_1_1 = \"den andra raden\"\n");
    struct Case {
        std::int32_t fieldNo;
        std::int32_t answer;
        RWCString text;
    };
    // F_DATE has no line in the help file. Its text is the built-in date hint, which depends on
    // the window reporting the field as enabled.
    window.enabled[id(F_DATE)] = 1;
    const Case cases[] = {
        {F_TEXT, 1, "Kundens namn"},
        {F_DOUBLE, 1, "Direkt efter"},
        {F_LONG, 0, "unchanged"},
        {F_AMOUNT, 1, "utan lika med"},
        {F_DATE, 1, "Format åååå-mm-dd. Skriv 'D' för dagens datum."_cp},
    };
    for (const Case& c : cases) {
        // Filled anew for each row, so that F_LONG, whose key is in the wrong case, shows that an
        // answer of 0 leaves the caller's text untouched.
        RWCString text = "unchanged";
        EXPECT_EQ(form.getFieldHelpText(id(c.fieldNo), &text), c.answer) << c.fieldNo;
        EXPECT_EQ(text, c.text) << c.fieldNo;
    }
    window.enabled[id(F_DATE)] = 0;
    RWCString text;
    EXPECT_EQ(form.getFieldHelpText(id(F_DATE), &text), 0) << "a disabled date field gets no hint";

    // The view asks through the dispatch; entering a field shows its help text in the status line.
    ProcessRecord r;
    r.code = PROCESS_HELP_TEXT;
    r.id = F_DOUBLE;
    r.text = &text;
    EXPECT_EQ(form.dispatchProcess(&r), 1);
    EXPECT_EQ(text, "Direkt efter");
    // The first argument is the field being entered. F_TEXT sends its help text, F_LONG has none
    // and sends an empty text that clears the former one, and the call with 0 as its last argument
    // sends nothing: two status texts, not three.
    form.fieldEntered(id(F_TEXT), id(F_DOUBLE), 1);
    form.fieldEntered(id(F_LONG), id(F_TEXT), 1);
    form.fieldEntered(id(F_DOUBLE), id(F_LONG), 0);
    EXPECT_EQ(recorder.statusTexts, (std::vector<RWCString>{"Kundens namn", ""}));

    // Removing the file takes effect at the next question, so a text that was found earlier is not
    // kept between calls.
    std::filesystem::remove(programFolder() / "textinfo.txt");
    window.enabled[id(F_DATE)] = 1;
    EXPECT_EQ(form.getFieldHelpText(id(F_TEXT), &text), 0);
    EXPECT_EQ(form.getFieldHelpText(id(F_DATE), &text), 1) << "only the date hint remains";
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(TqFormFormsTest, ChecksOfEnteredValuesWarnAndEmptyOrKeepTheField) {
    // after is the text of the field once the check has run. A bad date and a malformed or
    // reversed period empty the field, while a wrong person number and a too long year give a
    // warning but stay as entered.
    struct Case {
        const char* check;
        const char* entered;
        const char* message; // "" for none
        const char* after;
    };
    // 2012 is a leap year and 2013 is not. For 556036079 the weights 2, 1, 2 and so on give
    // 1+5+3+0+6+6+0+7+9 = 37, so the check digit is 3: 5560360793 is accepted and gets its hyphen,
    // 5560360794 is not. The period 20130101-20140710 runs past eighteen months.
    const Case cases[] = {
        {"date", "20130229", "Felaktigt datum (ÅÅÅÅ-MM-DD)."_cp, ""},
        {"date", "2013-02-29", "Felaktigt datum (ÅÅÅÅ-MM-DD)."_cp, ""},
        {"date", "2012-02-29", "", "2012-02-29"},
        {"date", "", "", ""},
        {"person", "5560360793", "", "556036-0793"},
        {"person", "556036-0793", "", "556036-0793"},
        {"person", "5560360794", "Felaktigt person/organisationsnummer.", "5560360794"},
        {"person", "", "", ""},
        {"year", "20130101-20131231", "", "20130101-20131231"},
        {"year", "", "", ""},
        {"year", "2013-0101", "Felaktigt datum (ÅÅÅÅMMDD-ÅÅÅÅMMDD)."_cp, ""},
        {"year", "20131231-20130101", "Räkenskapsårets slutdag är före räkenskapsårets startdag."_cp, ""},
        {"year", "20130101-20140710", "För långt räkenskapsår"_cp, "20130101-20140710"},
    };
    for (const Case& c : cases) {
        // Cleared before the check, so that a warning left from the former row cannot be taken for
        // one of this row.
        recorder.clear();
        form.setField(id(F_DATE), RWCString(c.entered));
        // Held as a std::string so that the comparisons below look at the text and not at
        // pointers.
        const std::string check = c.check;
        if (check == "date") {
            form.validateDate(id(F_DATE));
        } else if (check == "person") {
            form.validatePersonNo(id(F_DATE));
        } else {
            form.validateFiscalYear(id(F_DATE));
        }
        EXPECT_EQ(form.getXField(id(F_DATE)), c.after) << c.check << " " << c.entered;
        // Without a message this becomes an empty text, which equals the "" in the table, so one
        // comparison covers both a warning and silence.
        const RWCString shown = recorder.messages.empty() ? RWCString() : recorder.messages[0].text;
        EXPECT_EQ(shown, c.message) << c.check << " " << c.entered;
        if (!recorder.messages.empty()) {
            EXPECT_EQ(recorder.messages[0].style, MB_ICONWARNING);
        }
    }

    // While busy the checks still act, silently.
    class Quiet : public CTqForm {
    public:
        using CTqForm::CTqForm;
        std::int32_t recalculate() override {
            validateDate(id(F_DATE), 2);
            return 0;
        }
    } quiet(collection, kPage, 1);
    recorder.clear();
    // Month 13 makes this no date. It is put into copy 2, the copy that recalculate passes to the
    // check, so the emptied field shows that the check acts on the copy it is given.
    form.setField(id(F_DATE), RWCString("20131301"), 2);
    quiet.recalculateQuiet();
    EXPECT_EQ(form.getXField(id(F_DATE), 2), "");
    EXPECT_TRUE(recorder.messages.empty());
}
