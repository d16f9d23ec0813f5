/*
 * Checks how a form reads, writes, copies, sums and clears its fields, addressed by a field id and
 * an optional copy number. The fixture supplies a document with two copies of a page, and the
 * recorder collects messages and sounds. Misuse never throws here: the operation shows a message,
 * returns a neutral result and changes nothing. The quiet and raw operations show nothing, and the
 * tests pin down which operations fall in which group. Several checks depend on the fixture's
 * start values, such as 1.5 and 3 in the double field of copies 1 and 2.
 */
#include "forms/model/CTqForm.h"

#include "TqFormTestSupport.h"

#include "core/NumberText.h"
#include "platform/rw/cp1252Literal.h"

#include <climits>
#include <functional>

using namespace tqformtest;

namespace {

class TqFormFieldsTest : public TqFormFixture {
protected:
    // The one message the last operation showed ("" for none), checked for its style and sound.
    RWCString lastMessage() {
        // Expects at most one message since the recorder was last cleared, so a test that provokes
        // several has to clear it in between.
        if (recorder.messages.empty()) {
            return "";
        }
        EXPECT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages.back().style, MB_ICONERROR);
        EXPECT_EQ(recorder.messages.back().caption, "rovantak");
        EXPECT_EQ(recorder.sounds.size(), recorder.messages.size()) << "each message comes with its sound";
        return recorder.messages.back().text;
    }
};

// Turns numeric results into text, so that one column of the case table can hold the result of
// every operation.
RWCString number(double v) {
    return doubleToString(v, 1);
}

} // namespace

// A message names the operation, the reason and the location. The last three digits of the id are
// the field number, so 305001002 ends in ",2". The prefix "Nr3-" appears when the call names copy
// 3, and it is absent when no copy is given.
TEST_F(TqFormFieldsTest, MisuseShowsTheOperationsMessageWithTheFieldsLocationAndGivesTheNeutralResult) {
    struct Case {
        const char* operation;
        const char* check;
        std::function<RWCString(CTqForm&)> run; // the result, or for a write the state it leaves
        RWCString result;
        RWCString message;
    };
    CTqForm& f = form;
    const Case cases[] = {
        {"getField", "form", [](CTqForm& t) { return number(t.getField(id(F_DOUBLE), 3)); }, "0",
         "getField anropas med icke existerande blankett. (Nr3-STATUSMOMS-1,2)"},
        {"getField", "page", [](CTqForm& t) { return number(t.getField(305001002)); }, "0",
         "getField anropas med icke existerande sidanummer. (STATUSMOMS-1,2)"},
        {"getField", "field", [](CTqForm& t) { return number(t.getField(id(99))); }, "0",
         "getField anropas med icke existerande fältnummer. (STATUSMOMS-1,99)"_cp},
        {"getField", "kind", [](CTqForm& t) { return number(t.getField(id(F_AMOUNT), 2)); }, "0",
         "getField anropas med icke numerisk fältattribut. (Nr2-STATUSMOMS-1,12)"_cp},
        {"setField (number)", "form",
         [](CTqForm& t) {
             // The write cases make the faulty call first and then read a valid field, so the
             // result shows that nothing was changed. Here copy 9 does not exist and the own copy
             // still holds 1.5.
             t.setField(id(F_DOUBLE), 5.0, 9);
             return number(t.getField(id(F_DOUBLE)));
         },
         "1.5", "setField anropas med icke existerande blankett. (Nr9-STATUSMOMS-1,2)"},
        {"setField (number)", "kind",
         [&f](CTqForm& t) {
             // A number written to a text field is refused, not converted, so the field stays
             // empty.
             t.setField(id(F_AMOUNT), 5.0);
             return f.getXField(id(F_AMOUNT));
         },
         "", "setField anropas med icke numerisk fältattribut. (STATUSMOMS-1,12)"_cp},
        {"setField (text)", "page",
         [](CTqForm& t) {
             // The page does not exist, and the field with the same number on the existing page
             // must not be written in its place.
             t.setField(305002001, RWCString("x"));
             return t.getXField(id(F_TEXT));
         },
         "abc", "setField anropas med icke existerande sidanummer. (STATUSMOMS-1,1)"},
        {"setField (text)", "field",
         [](CTqForm& t) {
             // With no such field there is nothing to read back, so only the message counts.
             t.setField(id(98), RWCString("x"));
             return RWCString();
         },
         "", "setField anropas med icke existerande fältnummer. (STATUSMOMS-1,98)"_cp},
        {"setField (text)", "kind",
         [](CTqForm& t) {
             // The reverse of the number case: a text for a numeric field is refused even if it
             // could be parsed, and copy 2 keeps its 3.
             t.setField(id(F_DOUBLE), RWCString("7"), 2);
             return number(t.getField(id(F_DOUBLE), 2));
         },
         "3", "setField anropas med numerisk fältattribut. (Nr2-STATUSMOMS-1,2)"_cp},
        {"getXField", "form", [](CTqForm& t) { return t.getXField(180000001); }, "",
         "getXField anropas med icke existerande blankett. (KLIENTBLAD-1,1)"},
        {"getXField", "kind", [](CTqForm& t) { return t.getXField(id(F_LONG)); }, "",
         "getXField anropas med numerisk fältattribut. (STATUSMOMS-1,3)"_cp},
        {"setTableField", "field",
         [](CTqForm& t) {
             t.setTableField(id(97), 1, 1, "x");
             return RWCString();
         },
         "", "setTableField anropas med icke existerande fältnummer. (STATUSMOMS-1,97)"_cp},
        {"setTableField", "kind",
         [](CTqForm& t) {
             // Cell access is refused for a field that is not a table, and its ordinary text
             // stays.
             t.setTableField(id(F_TEXT), 1, 1, "x");
             return t.getXField(id(F_TEXT));
         },
         "abc", "setTableField anropas med numerisk fältattribut. (STATUSMOMS-1,1)"_cp},
        {"setTableField", "table",
         [](CTqForm& t) {
             // This field passes the check of its kind but has no table behind it, which is
             // reported with a reason of its own.
             t.setTableField(id(F_BARE_TABLE), 1, 1, "x");
             return RWCString();
         },
         "", "setTableField anropas med icke existerande tabell. (STATUSMOMS-1,7)"},
        {"getTableField", "kind", [](CTqForm& t) { return t.getTableField(id(F_DOUBLE), 1, 1); }, "",
         "getTableField anropas med numerisk fältattribut. (STATUSMOMS-1,2)"_cp},
        {"getTableField", "table", [](CTqForm& t) { return t.getTableField(id(F_BARE_TABLE), 1, 1, 2); }, "",
         "getTableField anropas med icke existerande tabell. (Nr2-STATUSMOMS-1,7)"},
        {"getTableNoOfRows", "form", [](CTqForm& t) { return number(t.getTableNoOfRows(id(F_TABLE), 4)); },
         "0", "getTableNoOfRows anropas med icke existerande blankett. (Nr4-STATUSMOMS-1,4)"},
        {"getTableNoOfRows", "kind", [](CTqForm& t) { return number(t.getTableNoOfRows(id(F_CHECK))); }, "0",
         "getTableNoOfRows anropas med numerisk fältattribut. (STATUSMOMS-1,5)"_cp},
        {"getTableNoOfColumns", "page", [](CTqForm& t) { return number(t.getTableNoOfColumns(305001004)); },
         "0", "getTableNoOfColumns anropas med icke existerande sidanummer. (STATUSMOMS-1,4)"},
        {"getTableNoOfColumns", "table",
         [](CTqForm& t) { return number(t.getTableNoOfColumns(id(F_BARE_TABLE))); }, "0",
         "getTableNoOfColumns anropas med icke existerande tabell. (STATUSMOMS-1,7)"},
        {"isXSet", "kind", [](CTqForm& t) { return number(t.isXSet(id(F_DOUBLE))); }, "0",
         "isXSet anropas med numerisk värde."_cp},
        {"isXSet", "field", [](CTqForm& t) { return number(t.isXSet(id(96))); }, "0",
         "getXField anropas med icke existerande fältnummer. (STATUSMOMS-1,96)"_cp},
        {"isFieldEmpty", "field", [](CTqForm& t) { return number(t.isFieldEmpty(id(96))); }, "1",
         "getXField anropas med icke existerande fältnummer. (STATUSMOMS-1,96)"_cp},
        {"isFieldSet", "field", [](CTqForm& t) { return number(t.isFieldSet(id(96))); }, "0",
         "getXField anropas med icke existerande fältnummer. (STATUSMOMS-1,96)"_cp},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty recorder, so the first message belongs to the call under
        // test.
        recorder.clear();
        const RWCString result = c.run(form);
        // The result is read after the message was taken, so reads made to observe a write add none.
        EXPECT_EQ(result, c.result) << c.operation << " / " << c.check;
        // The lines below take the first message and the first sound, which must exist.
        ASSERT_FALSE(recorder.messages.empty()) << c.operation << " / " << c.check;
        EXPECT_EQ(recorder.messages.front().text, c.message) << c.operation << " / " << c.check;
        EXPECT_EQ(recorder.messages.front().style, MB_ICONERROR);
        EXPECT_EQ(recorder.messages.front().caption, "rovantak");
        EXPECT_EQ(recorder.sounds.front(), SoundKind::Default);
    }
}

// A write without a copy number goes to the object's own copy, and an explicit number picks
// another one. The long field rounds on writing: 2.5 becomes 3 and -7.25 becomes -7.
TEST_F(TqFormFieldsTest, NumbersTextsAndCellsAreReadAndWrittenByFieldIdAndCopy) {
    form.setField(id(F_DOUBLE), 2.5);
    form.setField(id(F_LONG), 2.5);
    form.setField(id(F_LONG), -7.25, 2);
    form.setField(id(F_TEXT), RWCString("Kund Å"_cp), 2);
    EXPECT_EQ(form.getField(id(F_DOUBLE)), 2.5);
    EXPECT_EQ(form.getField(id(F_LONG)), 3.0) << "a long field rounds half up";
    EXPECT_EQ(form.getField(id(F_LONG), 2), -7.0);
    EXPECT_EQ(form.getField(id(F_DOUBLE), 2), 3.0) << "copy 2 kept its own value";
    EXPECT_EQ(form.getXField(id(F_TEXT)), "abc");
    EXPECT_EQ(form.getXField(id(F_TEXT), 2), "Kund Å"_cp);
    EXPECT_EQ(field(F_TEXT, 2).Text, "Kund Å"_cp) << "written into the document itself";

    // Copy 0 is the object's own copy, for an object on copy 2 as well.
    CTqForm second(collection, kPage, 2);
    EXPECT_EQ(second.getXField(id(F_TEXT)), "Kund Å"_cp);
    // The object was made for copy 2, so the value must land there while copy 1 keeps its 0.
    second.setField(id(F_FLOAT), 0.125);
    EXPECT_EQ(field(F_FLOAT, 2).Value, 0.125);
    EXPECT_EQ(field(F_FLOAT, 1).Value, 0.0);

    // A cell beyond the grid grows it; a cell never written reads "".
    form.setTableField(id(F_TABLE), 4, 2, "d2");
    // Writes to copy 2 only. Each copy has a grid of its own, so the growth to four columns in
    // copy 1 leaves copy 2 at three.
    form.setTableField(id(F_TABLE), 1, 1, "a1", 2);
    EXPECT_EQ(form.getTableNoOfColumns(id(F_TABLE)), 4);
    EXPECT_EQ(form.getTableNoOfRows(id(F_TABLE)), 2);
    EXPECT_EQ(form.getTableField(id(F_TABLE), 4, 2), "d2");
    EXPECT_EQ(form.getTableField(id(F_TABLE), 2, 2), "");
    EXPECT_EQ(form.getTableField(id(F_TABLE), 1, 1), "") << "copy 1's cell";
    EXPECT_EQ(form.getTableField(id(F_TABLE), 1, 1, 2), "a1");
    EXPECT_EQ(form.getTableNoOfColumns(id(F_TABLE), 2), 3);

    // The text of a table field is its size text: writing it leaves the grid as it was.
    form.setField(id(F_TABLE), RWCString("9x9"));
    EXPECT_EQ(form.getXField(id(F_TABLE)), "9x9");
    EXPECT_EQ(form.getTableNoOfColumns(id(F_TABLE)), 4);
    EXPECT_EQ(form.getTableField(id(F_TABLE), 4, 2), "d2");

    form.clearTableField(id(F_TABLE));
    EXPECT_EQ(form.getTableField(id(F_TABLE), 4, 2), "");
    EXPECT_EQ(form.getTableNoOfRows(id(F_TABLE)), 2) << "cleared at its size";
    EXPECT_EQ(form.getTableField(id(F_TABLE), 1, 1, 2), "a1") << "copy 2 untouched";
    // Clearing a field that has no table, or that does not exist, does nothing and shows no
    // message, unlike the other table operations.
    form.clearTableField(id(F_TEXT));
    form.clearTableField(id(F_BARE_TABLE));
    form.clearTableField(id(95));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(TqFormFieldsTest, RawTextAccessTakesAnyFieldAndTheCopyAsGiven) {
    // Page, copy and field number are given separately, and the kind of the field is not checked,
    // so even a double field takes a text.
    form.setFieldTextRaw(kPage, 2, F_DOUBLE, "12");
    EXPECT_EQ(field(F_DOUBLE, 2).Text, "12");
    EXPECT_EQ(form.getFieldTextRaw(kPage, 2, F_DOUBLE), "12");
    // Here 0 is not replaced by the object's own copy. The write is dropped without a message, and
    // copy 1 still reads "abc".
    form.setFieldTextRaw(kPage, 0, F_TEXT, "none");
    EXPECT_EQ(form.getFieldTextRaw(kPage, 0, F_TEXT), "") << "copy 0 names no instance here";
    EXPECT_EQ(form.getFieldTextRaw(kPage, 1, F_TEXT), "abc");
    EXPECT_EQ(form.getFieldTextRaw(305001, 1, F_TEXT), "");
    EXPECT_EQ(form.getFieldTextRaw(kPage, 1, 99), "");

    RWCString text = "kept";
    // The return value tells whether the field exists: 1 with the text filled in, or 0 with the
    // caller's text untouched. The text is empty because the raw write above went to copy 2.
    EXPECT_EQ(form.getFieldText(id(F_DOUBLE), &text), 1);
    EXPECT_EQ(text, "") << "a numeric field's text";
    text = "kept";
    EXPECT_EQ(form.getFieldText(id(99), &text), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(TqFormFieldsTest, FormatBlocksAreWrittenWithTheirValuesAndReadBackPlain) {
    form.setXFieldFormatted(id(F_AMOUNT), "Arial", 80, 255, 0, 700, 0, 0, 0, "leftUp", 0, "Summa", 2);
    // A block is the sign "¤" and a blank, followed by the values joined with "##". The text to
    // show comes last, and it is the only part that the plain reading returns.
    EXPECT_EQ(form.getXField(id(F_AMOUNT), 2), "¤ Arial##80##255##0##700##0##0##0##leftUp##0##Summa"_cp);
    EXPECT_EQ(form.getXFieldPlain(id(F_AMOUNT), 2), "Summa");
    EXPECT_EQ(form.getXFieldPlain(id(F_TEXT)), "abc") << "a plain text comes back unchanged";
    // The byte A4 is the sign "¤" in code page 1252. A text holding only that sign is no block and
    // has to come back whole.
    form.setField(id(F_TEXT), RWCString("\xA4"));
    EXPECT_EQ(form.getXFieldPlain(id(F_TEXT)), "\xA4") << "a value the program wrote as it stands";
}

// Only a text the program formatted is painted by its block: a value written as it stands (a
// client's name with the whole shape of a block) is marked plain, wherever the program writes it,
// and a copy keeps the mark of its source; the page's own texts are no plain values.
TEST_F(TqFormFieldsTest, AValueWrittenAsItStandsIsMarkedPlainAndAFormattedOneIsNot) {
    // It has eleven parts like a real block, so its shape alone cannot tell a name from
    // formatting. Without the mark, the plain reading would shorten it to "Ek AB".
    const RWCString name = "¤ A##9##0##0##0##0##0##0##l##0##Ek AB"_cp;
    EXPECT_FALSE(field(F_TEXT).PlainText) << "the page's own text";
    form.setField(id(F_TEXT), name);
    EXPECT_TRUE(field(F_TEXT).PlainText);
    EXPECT_EQ(form.getXFieldPlain(id(F_TEXT)), name);
    // Formatted writing has to leave the mark off, or the block itself would be shown as text.
    form.setXFieldFormatted(id(F_AMOUNT), "Arial", 80, 0, 0, 700, 0, 0, 0, "leftUp", 0, "Summa");
    EXPECT_FALSE(field(F_AMOUNT).PlainText);
    EXPECT_EQ(form.getXFieldPlain(id(F_AMOUNT)), "Summa");

    // The target comes first and the source second, and the copy numbers follow in the same order:
    // from copy 1 of the text field to copy 2 of the amount field.
    form.copyField(id(F_AMOUNT), id(F_TEXT), 2, 1);
    EXPECT_TRUE(field(F_AMOUNT, 2).PlainText) << "a copied name stays whole";
    form.setXFieldFormatted(id(F_TEXT), "Arial", 80, 0, 0, 700, 0, 0, 0, "leftUp", 0, "Rubrik", 2);
    form.copyField(id(F_AMOUNT), id(F_TEXT), 2, 2);
    EXPECT_FALSE(field(F_AMOUNT, 2).PlainText) << "a copied block stays formatted";
    EXPECT_EQ(form.getXFieldPlain(id(F_AMOUNT), 2), "Rubrik");

    // Raw writing sets the mark as well, here on a field that held a formatted block just before.
    form.setFieldTextRaw(kPage, 2, F_AMOUNT, name);
    EXPECT_TRUE(field(F_AMOUNT, 2).PlainText);
    EXPECT_EQ(form.getXFieldPlain(id(F_AMOUNT), 2), name);
}

TEST_F(TqFormFieldsTest, QuietOperationsSilenceMisuseAlsoWhenNested) {
    // The overrides misuse fields on purpose, so that a quiet call has something to silence.
    class QuietForm : public CTqForm {
    public:
        using CTqForm::CTqForm;
        std::int32_t recalculate() override {
            // The amount field holds text, so this number is refused, with a message unless a
            // quiet operation is running.
            setField(id(F_AMOUNT), 5.0);
            busyInside = busy();
            return 7;
        }
        std::int32_t fieldChanged(std::int32_t fieldId) override {
            CTqForm::fieldChanged(fieldId);
            // Starts a quiet operation inside another. When the inner one returns it must not end
            // the silence of the outer one.
            recalculateQuiet();
            getField(id(99)); // after the inner quiet operation has returned
            return 9;
        }
        std::int32_t busyInside = 0;
    };
    QuietForm quiet(collection, kPage, 1);
    EXPECT_EQ(quiet.recalculateQuiet(), 7);
    // busy() is 1 while the quiet operation runs and 0 again after it returns.
    EXPECT_EQ(quiet.busyInside, 1);
    EXPECT_EQ(quiet.busy(), 0);
    EXPECT_EQ(quiet.getXField(id(F_AMOUNT)), "") << "nothing changed";
    EXPECT_EQ(quiet.fieldChangedQuiet(id(F_TEXT)), 9);
    EXPECT_EQ(quiet.busy(), 0);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_TRUE(recorder.sounds.empty());

    // The same override called directly does report, which shows that the silence came from the
    // quiet call and not from the override.
    quiet.recalculate();
    EXPECT_EQ(lastMessage(), "setField anropas med icke numerisk fältattribut. (STATUSMOMS-1,12)"_cp);
}

TEST_F(TqFormFieldsTest, CopyingAndSummingFollowTheKindsOfTheFields) {
    form.copyField(id(F_LONG), id(F_DOUBLE), 1, 2); // 3.0 from copy 2
    EXPECT_EQ(form.getField(id(F_LONG)), 3.0);
    form.copyField(id(F_AMOUNT), id(F_TEXT), 2, 1);
    EXPECT_EQ(form.getXField(id(F_AMOUNT), 2), "abc");
    // A text target makes the copy use the text reading, which is refused for a double source and
    // gives "". That empty text is then written, so there is one message and not two.
    form.copyField(id(F_AMOUNT), id(F_DOUBLE));
    EXPECT_EQ(lastMessage(), "getXField anropas med numerisk fältattribut. (STATUSMOMS-1,2)"_cp)
        << "the target's kind decides, each half reports its own misuse";
    EXPECT_EQ(form.getXField(id(F_AMOUNT)), "");
    recorder.clear();

    form.setField(id(F_FLOAT), 0.5);
    // Adds 1.5 and 0.5. The long field holds 3, so the sum would be 5 if the list were read beyond
    // the -1.
    EXPECT_EQ(form.sumFields({id(F_DOUBLE), id(F_TEXT), id(F_FLOAT), id(99), -1, id(F_LONG)}), 2.0)
        << "text and missing fields are skipped, nothing after -1 is read";
    EXPECT_EQ(form.sumFields({}), 0.0);
    EXPECT_TRUE(recorder.messages.empty());

    EXPECT_EQ(form.sumFieldRange(id(F_DOUBLE), id(F_LONG), 1, 2), 3.0);
    // A step of 6 from the double field lands on the float field, so only those two values are
    // added.
    EXPECT_EQ(form.sumFieldRange(id(F_DOUBLE), id(F_FLOAT), 6), 1.5 + 0.5);
    EXPECT_EQ(form.sumFieldRange(id(F_LONG), id(F_DOUBLE), 1), 0.0) << "first above last reads nothing";
    // A step of zero or less could never reach the end of the range, so it has to yield 0 at once.
    EXPECT_EQ(form.sumFieldRange(id(F_DOUBLE), id(F_LONG), 0), 0.0) << "a step of 0 ends at once";
    EXPECT_EQ(form.sumFieldRange(id(F_DOUBLE), id(F_LONG), -3), 0.0);
    EXPECT_TRUE(recorder.messages.empty());
    // A range reaching the largest id ends (its ids have no form here: one message per id read).
    form.sumFieldRange(INT_MAX - 2, INT_MAX, 1);
    EXPECT_EQ(recorder.messages.size(), 3u);
}

TEST_F(TqFormFieldsTest, EmptySetAndTickedTests) {
    struct Case {
        std::int32_t fieldNo;
        double value;
        // A null text marks a case that writes the number instead. For numbers, anything other
        // than 0 counts as set, even -0.01. For texts, a single blank counts as set, but only a
        // capital "X" counts as ticked.
        const char* text;
        std::int32_t empty, set, ticked;
    };
    const Case cases[] = {
        {F_DOUBLE, 0.0, nullptr, 1, 0, 0}, {F_DOUBLE, -0.01, nullptr, 0, 1, 0}, {F_CHECK, 0, "", 1, 0, 0},
        {F_CHECK, 0, "X", 0, 1, 1},        {F_CHECK, 0, "x", 0, 1, 0},          {F_CHECK, 0, " ", 0, 1, 0},
    };
    for (const Case& c : cases) {
        if (c.text) {
            form.setField(id(c.fieldNo), RWCString(c.text));
        } else {
            form.setField(id(c.fieldNo), c.value);
        }
        EXPECT_EQ(form.isFieldEmpty(id(c.fieldNo)), c.empty) << c.fieldNo << " " << (c.text ? c.text : "");
        EXPECT_EQ(form.isFieldSet(id(c.fieldNo)), c.set) << c.fieldNo << " " << (c.text ? c.text : "");
        // isXSet is asked for text cases only, since a numeric field would make it show a message.
        if (c.text) {
            EXPECT_EQ(form.isXSet(id(c.fieldNo)), c.ticked) << c.text;
        }
    }
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(TqFormFieldsTest, TickingAndClearingGroupsOfFields) {
    // Joins the three boxes of one copy with "|", so "|X|" means that only the middle one is
    // ticked.
    const auto ticks = [&](std::int32_t copy) {
        return form.getXField(id(F_CHECK), copy) + "|" + form.getXField(id(F_CHECK2), copy) + "|" +
               form.getXField(id(F_CHECK3), copy);
    };
    // The copy comes first, then the box to tick, then the group. The other boxes of the group are
    // emptied, and -1 may end the list.
    form.setXExclusive(2, id(F_CHECK2), {id(F_CHECK), id(F_CHECK2), id(F_CHECK3), -1});
    EXPECT_EQ(ticks(2), "|X|");
    EXPECT_EQ(ticks(1), "||");
    // Copy 0 means the object's own copy, so copy 1 changes. The box to tick need not be in the
    // list.
    form.setXExclusive(0, id(F_CHECK3), {id(F_CHECK), id(F_CHECK2)});
    EXPECT_EQ(ticks(1), "||X");

    form.setField(id(F_CHECK), RWCString("X"));
    // This call ticks nothing itself: it keeps the first box as it is and empties the rest, here
    // the third box ticked above.
    form.setXGroup(id(F_CHECK), {id(F_CHECK2), id(F_CHECK3), -1});
    EXPECT_EQ(ticks(1), "X||") << "the first box stays ticked, the others are emptied";
    form.setField(id(F_CHECK), RWCString());
    form.setField(id(F_CHECK2), RWCString("X"));
    form.setXGroup(id(F_CHECK), {id(F_CHECK2), id(F_CHECK3)});
    EXPECT_EQ(ticks(1), "||") << "an empty first box leaves the whole group empty";

    form.setField(id(F_FLOAT), 4.0, 2);
    // Each field is cleared according to its kind, numbers to 0 and texts to "", and only in copy
    // 2, so the text in copy 1 is still "abc".
    form.clearFields(2, {id(F_FLOAT), id(F_TEXT), id(F_CHECK2), -1, id(F_DOUBLE)});
    EXPECT_EQ(form.getField(id(F_FLOAT), 2), 0.0);
    EXPECT_EQ(form.getXField(id(F_TEXT), 2), "");
    EXPECT_EQ(form.getXField(id(F_CHECK2), 2), "");
    EXPECT_EQ(form.getField(id(F_DOUBLE), 2), 3.0) << "nothing after -1";
    EXPECT_EQ(form.getXField(id(F_TEXT)), "abc");
    EXPECT_TRUE(recorder.messages.empty());
}
