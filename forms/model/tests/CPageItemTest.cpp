/*
 * Checks how a page builds its fields from a control file and how those fields are then found,
 * reset, compared and bound to a view. Most tests write records into a ".ctl" file named after the
 * page key, construct the page with that key, and inspect its fields and the messages the
 * fixture's recorder collected. The file has to exist before the page is constructed, because the
 * constructor reads it. The comparison with the defaults reads it again later, so the file matters
 * after loading too. Other tests append fields to an empty page or build a field directly and need
 * no file.
 */
#include "forms/model/CPageItem.h"
#include "forms/model/FieldTypes.h"

#include "ModelTestSupport.h"
#include "platform/rw/cp1252Literal.h"

#include <ctime>
#include <numeric>

using namespace modeltest;

namespace {

class PageItemTest : public ModelFixture {
protected:
    // The key becomes the file's name, so 180001 gives "180001.ctl", the file that a page
    // constructed with the same key reads.
    void writeControls(int pageKey, const Bytes& b) {
        writePageFile(std::to_string(pageKey) + ".ctl", b.str());
    }

    // Gives the local date as eight digits, so 2 May 2014 becomes "20140502". It must keep the
    // form a date field gets when its default text is expanded, since the two are compared as
    // strings.
    static std::string today() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char buf[16];
        std::strftime(buf, sizeof buf, "%Y%m%d", &local);
        return buf;
    }
};

} // namespace

TEST_F(PageItemTest, FieldsComeInControlFileOrderAndNavigateByNumber) {
    Bytes b;
    // The last argument is the field number. The numbers 5, 1, 9 are out of order on purpose, so
    // that file order and number order give different answers.
    controlRecord(b, 0, 0, 10, 10, TEXT_FIELD, "", 1, 5, 5, 5);
    controlRecord(b, 0, 0, 10, 10, TEXT_FIELD, "", 1, 5, 5, 1);
    controlRecord(b, 0, 0, 10, 10, TEXT_FIELD, "", 1, 5, 5, 9);
    writeControls(180001, b);
    CPageItem page(180001, 0);
    EXPECT_EQ(page.PageNo, 180001);
    ASSERT_EQ(page.NoOfFields, 3);
    std::vector<int> order;
    for (const auto& f : page.fields()) {
        order.push_back(f->FieldNo);
    }
    EXPECT_EQ(order, (std::vector<int>{5, 1, 9}));
    EXPECT_EQ(page.getFirstFieldNo(), 1);
    EXPECT_EQ(page.getLastFieldNo(), 9);
    // The record after 5 in the file is 1, so the answer 9 shows that navigation goes by number
    // and not by position. After the highest number the answer is 0.
    EXPECT_EQ(page.getNextFieldNo(5), 9);
    EXPECT_EQ(page.getNextFieldNo(9), 0);
    EXPECT_EQ(page.findField(9)->FieldNo, 9);
    EXPECT_EQ(page.findField(2), nullptr);
    EXPECT_TRUE(recorder.messages.empty());
}

// A file that exists but holds no records is a valid page without fields, unlike the missing file
// in the next test, which is reported.
TEST_F(PageItemTest, AnEmptyControlFileGivesNoFieldsAndNoMessage) {
    writeControls(180001, Bytes());
    CPageItem page(180001, 0);
    EXPECT_EQ(page.NoOfFields, 0);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(PageItemTest, AMissingControlFileIsReported) {
    // No control file is written for this key. The page is still constructed and usable, with no
    // fields, and the failure reaches the user as a message only.
    CPageItem page(180002, 0);
    EXPECT_EQ(page.NoOfFields, 0);
    // Stops the test here if nothing was reported, as the lines below index the first message.
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "Kan inte hitta fil med fältinformation."_cp);
    EXPECT_EQ(recorder.messages[0].caption, "rovantak");
    EXPECT_EQ(recorder.messages[0].style, MB_ICONERROR);
}

TEST_F(PageItemTest, ABadMarkerKeepsTheFieldsBeforeItAndIsReported) {
    Bytes b;
    controlRecord(b, 0, 0, 10, 10, TEXT_FIELD, "a", 1, 5, 5, 1);
    controlRecord(b, 0, 0, 10, 10, TEXT_FIELD, "b", 1, 5, 5, 2);
    // This byte stands where the next record should begin. Loading stops at it, so the well-formed
    // record for field 3 that follows is not picked up, while fields 1 and 2 stay.
    b.byte(0x7F);
    controlRecord(b, 0, 0, 10, 10, TEXT_FIELD, "c", 1, 5, 5, 3);
    writeControls(180001, b);
    CPageItem page(180001, 0);
    EXPECT_EQ(page.NoOfFields, 2);
    ASSERT_EQ(recorder.messages.size(), 1u);
    // There is just one message, so the general text and the file name must both come from it.
    EXPECT_TRUE(recorder.shown("Något har gått fel vid inläsning av fält från "_cp));
    EXPECT_TRUE(recorder.shown("180001.ctl"));
}

TEST_F(PageItemTest, StartValuesFollowTheTypeCode) {
    // A bitmap button whose text is a bare name gets this folder in front and ".bmp" behind:
    // "logo" becomes folder + "/logo.bmp". A name that already has an extension or a directory
    // part is kept as written, and so is an empty one.
    const std::string folder = programFolder().string();
    // The type code decides what the default text turns into. Numeric fields parse it and skip
    // blanks, so " 1 234.5" gives 1234.5 while the text keeps its blanks. A date field expands
    // exactly "D" or "d" to today's date; "d " with a trailing blank stays as it is. A text field
    // leaves the value 0 even for "3.5".
    struct Case {
        std::uint32_t type;
        const char* text;
        double value;
        std::string startText;
    } cases[] = {
        {LONG_FIELD, "2.5", 2.5, "2.5"}, // unrounded
        {DOUBLE_FIELD | NO_ZERO_PRINT, " 1 234.5", 1234.5, " 1 234.5"},
        {SINGLE_FIELD, "", 0, ""},
        {DATE_FIELD, "D", 0, today()},
        {DATE_FIELD | LONG_DATE, "d", 0, today()},
        {DATE_FIELD, "d ", 0, "d "},
        {BITMAPBUTTON_FIELD, "logo", 0, folder + "/logo.bmp"},
        {BITMAPBUTTON_FIELD, "logo.bmp", 0, "logo.bmp"},
        {BITMAPBUTTON_FIELD, "bilder/logo", 0, "bilder/logo"},
        {BITMAPBUTTON_FIELD, "", 0, ""},
        {TEXT_FIELD, "3.5", 0, "3.5"},
        {CHECK_BOX, "X", 0, "X"},
    };
    Bytes b;
    // Numbering from 0 makes each field number equal to its index in the case table, which the
    // checking loop relies on.
    int number = 0;
    for (const auto& c : cases) {
        controlRecord(b, 0, 0, 1, 1, c.type, c.text, 1, 1, 1, number++);
    }
    writeControls(180001, b);
    CPageItem page(180001, 0);
    ASSERT_EQ(page.NoOfFields, number);
    for (int i = 0; i < number; ++i) {
        SCOPED_TRACE(i);
        const CFieldItem* f = page.findField(i);
        EXPECT_EQ(f->Value, cases[i].value);
        EXPECT_EQ(f->Text, cases[i].startText);
        // The flag bits, such as NO_ZERO_PRINT, have to survive loading together with the type
        // code.
        EXPECT_EQ(f->Type, cases[i].type);
    }
    // Loading left 2.5 in this field, but a later write of the same number is rounded to 3. The
    // double field below takes 2.5 unchanged.
    CFieldItem* longField = page.findField(0);
    longField->setValue(2.5);
    EXPECT_EQ(longField->Value, 3) << "writing a LONG_FIELD rounds half up";
    CFieldItem* doubleField = page.findField(1);
    doubleField->setValue(2.5);
    EXPECT_EQ(doubleField->Value, 2.5);
}

// The text is cut at runs of "x" or "X", and the first two numbers become columns and rows.
// "3XX4x9" thus gives 3 and 4 with the 9 ignored, "x5" gives 5 columns because a leading separator
// counts for nothing, and the negative part of "-3x2" becomes 0.
TEST_F(PageItemTest, TableFieldsTakeTheirSizeFromTheDefaultText) {
    struct Case {
        const char* text;
        std::uint32_t columns, rows;
    } cases[] = {{"12x40", 12, 40}, {"12", 12, 0}, {"3XX4x9", 3, 4},
                 {"x5", 5, 0},      {"", 0, 0},    {"-3x2", 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CFieldItem f(1, 0, c.text, TABLE_FIELD);
        // The table is dereferenced below, so the test must not go on without one.
        ASSERT_TRUE(f.Table);
        EXPECT_EQ(f.Table->columns, c.columns);
        EXPECT_EQ(f.Table->rows, c.rows);
        EXPECT_EQ(f.Table->grid().columnCount(), c.columns);
    }
    // Only the type code creates a table; a text that looks like a size does not.
    EXPECT_FALSE(CFieldItem(1, 0, "2x2", TEXT_FIELD).Table);
}

// A reset goes back to the records by field number. It differs from loading in two ways: a long
// field's default is rounded, so "2.5" gives 3 here but 2.5 after loading, and a date default
// stays the literal "D".
TEST_F(PageItemTest, ResetPutsTheControlFileBackAndClearsRunTimeBits) {
    Bytes b;
    controlRecord(b, 0, 0, 1, 1, LONG_FIELD, "2.5", 1, 1, 1, 1);
    controlRecord(b, 0, 0, 1, 1, DATE_FIELD, "D", 1, 1, 1, 2);
    controlRecord(b, 0, 0, 1, 1, TEXT_FIELD, "start", 1, 1, 1, 3);
    writeControls(180001, b);
    CPageItem page(180001, 0);
    page.findField(1)->setValue(17);
    // Bits set while the form is in use. The reset has to drop them, leaving only the type from
    // the record.
    page.findField(1)->Type |= USER_CHANGED | SHOW_ZERO;
    page.findField(3)->Text = "ny";
    // Field 4 has no record in the control file, so the reset finds no default for it and must
    // leave it alone.
    page.appendField(std::make_unique<CFieldItem>(4, 0, "egen", TEXT_FIELD));
    page.resetToDefaults();
    EXPECT_EQ(page.findField(1)->Value, 3) << "rounded, as the field is a LONG_FIELD";
    EXPECT_EQ(page.findField(1)->Type, LONG_FIELD);
    EXPECT_EQ(page.findField(2)->Text, "D") << "no date expansion on reset";
    EXPECT_EQ(page.findField(3)->Text, "start");
    EXPECT_EQ(page.findField(4)->Text, "egen") << "a field without a record keeps its value";
}

TEST_F(PageItemTest, ComparingWithTheDefaults) {
    Bytes b;
    controlRecord(b, 0, 0, 1, 1, DOUBLE_FIELD, "", 1, 1, 1, 1);
    controlRecord(b, 0, 0, 1, 1, DOUBLE_FIELD, "0", 1, 1, 1, 2);
    controlRecord(b, 0, 0, 1, 1, TEXT_FIELD, "a", 1, 1, 1, 3);
    controlRecord(b, 0, 0, 1, 1, DATE_FIELD, "d", 1, 1, 1, 4);
    writeControls(180001, b);
    writeControls(180002, Bytes());
    {
        // A page can differ from its defaults straight after loading: the expanded date is no
        // longer "d", and a value of 0 does not match the default text "0".
        CPageItem page(180001, 0);
        EXPECT_TRUE(page.textFieldsDiffer()) << "a date loaded from \"d\" holds a date";
        EXPECT_TRUE(page.numericFieldsDiffer()) << "the default text \"0\" differs from the value 0";
    }
    // The same kind of page without those two defaults. An empty default text does match the value
    // 0, so nothing differs until a field is changed.
    Bytes same;
    controlRecord(same, 0, 0, 1, 1, DOUBLE_FIELD, "", 1, 1, 1, 1);
    controlRecord(same, 0, 0, 1, 1, DOUBLE_FIELD, "1.5", 1, 1, 1, 2);
    controlRecord(same, 0, 0, 1, 1, TEXT_FIELD, "a", 1, 1, 1, 3);
    writeControls(180003, same);
    CPageItem page(180003, 0);
    EXPECT_FALSE(page.textFieldsDiffer());
    EXPECT_FALSE(page.numericFieldsDiffer());
    page.findField(2)->setValue(1.25);
    EXPECT_TRUE(page.numericFieldsDiffer());
    page.findField(3)->Text = "b";
    EXPECT_TRUE(page.textFieldsDiffer());
    EXPECT_TRUE(recorder.messages.empty());
    // The comparison reads the control file on each call. With the file gone it answers false and
    // shows a message, although field 3 still holds "b" instead of "a".
    std::filesystem::remove(programFolder() / "180003.ctl");
    EXPECT_FALSE(page.textFieldsDiffer()) << "an unreadable file answers false";
    EXPECT_EQ(recorder.messages.size(), 1u);
}

TEST_F(PageItemTest, TheFieldValueTableBindsTheViewToTheFieldsInPlace) {
    CPageItem page;
    // The references stay usable while more fields are appended, because the page keeps each field
    // as a separate object.
    auto& number =
        page.appendField(std::make_unique<CFieldItem>(3, 1.5, "1.5", DOUBLE_FIELD | NO_ZERO_PRINT));
    auto& text = page.appendField(std::make_unique<CFieldItem>(7, 0, "abc", MEMO_FIELD));
    auto& table = page.appendField(std::make_unique<CFieldItem>(1, 0, "2x2", TABLE_FIELD));
    page.appendField(std::make_unique<CFieldItem>(4, 0, "", NO_DISPLAY)); // no code at all
    page.appendField(std::make_unique<CFieldItem>(7, 0, "second", TEXT_FIELD));
    page.appendField(std::make_unique<CFieldItem>(5000, 0, "", TEXT_FIELD));
    page.appendField(std::make_unique<CFieldItem>(-1, 0, "", TEXT_FIELD));

    CFieldValueTable values;
    // Collects pointers into the fields, one entry per field number, and copies no values. The
    // kind of field decides which pointer is set: number, text or table.
    page.collectFieldValues(values);
    EXPECT_EQ(values.at(3).number, &number.Value);
    EXPECT_EQ(values.at(7).text, &text.Text) << "the first field of a number is bound, as findField finds it";
    EXPECT_EQ(values.at(1).table, table.Table.get());
    EXPECT_FALSE(values.at(4).isBound());
    EXPECT_FALSE(values.at(0).isBound());
    // Asking for a number outside the table's range is allowed and gives an unbound entry.
    EXPECT_FALSE(values.at(5000).isBound()) << "numbers beyond a field id are left out";

    *values.at(3).number = 99;
    *values.at(7).text = "ny";
    // Writes through the table reach the page at once, as the checks below read the same values
    // back through findField.
    values.at(1).table->setCell(1, 1, "cell");
    EXPECT_EQ(page.findField(3)->Value, 99);
    EXPECT_EQ(page.findField(7)->Text, "ny");
    EXPECT_EQ(page.findField(1)->Table->getCell(1, 1), "cell");
}

TEST_F(PageItemTest, AFieldIsFoundByItsNumberAsItIsNowAndTheFirstOfEqualNumbersWins) {
    CPageItem page;
    CFieldItem& first = page.appendField(std::make_unique<CFieldItem>(7, 0, "först", TEXT_FIELD));
    page.appendField(std::make_unique<CFieldItem>(7, 0, "sedan", TEXT_FIELD));
    page.appendField(std::make_unique<CFieldItem>(3, 0, "tre", TEXT_FIELD));
    EXPECT_EQ(page.findField(7), &first);
    EXPECT_EQ(page.findField(3)->Text, "tre");
    // A field given another number after it was found is found by its new number only.
    first.FieldNo = 5;
    // The search must follow the number as it is now. An index kept from the earlier lookups would
    // still lead from 7 to this field and would hide the second field, which is now the only one
    // numbered 7.
    EXPECT_EQ(page.findField(5), &first);
    EXPECT_EQ(page.findField(7)->Text, "sedan");
    page.appendField(std::make_unique<CFieldItem>(900, 0, "ny", TEXT_FIELD));
    EXPECT_EQ(page.findField(900)->Text, "ny");
    page.clearFields();
    EXPECT_EQ(page.findField(3), nullptr);
}

TEST_F(PageItemTest, AFieldOfAnyNumberIsFound) {
    // Numbers beyond a field id's three digits come only from corrupt documents; they are found all
    // the same, the first of equal numbers first.
    const std::int32_t numbers[] = {0, 999, -3, 1000, 70000, 0xFFFF + 1};
    CPageItem page;
    for (std::int32_t n : numbers) {
        page.appendField(std::make_unique<CFieldItem>(n, 0, std::to_string(n), TEXT_FIELD));
    }
    // A second field for each number, with another text, so that the loop below can tell whether
    // the first one is returned.
    for (std::int32_t n : numbers) {
        page.appendField(std::make_unique<CFieldItem>(n, 0, "sedan", TEXT_FIELD));
    }
    for (std::int32_t n : numbers) {
        SCOPED_TRACE(n);
        ASSERT_NE(page.findField(n), nullptr);
        EXPECT_EQ(page.findField(n)->Text, std::to_string(n));
    }
    // Numbers close to existing ones must give null and not a neighbouring field.
    EXPECT_EQ(page.findField(998), nullptr);
    EXPECT_EQ(page.findField(-1), nullptr);
    EXPECT_EQ(page.findField(1001), nullptr);
}

TEST_F(PageItemTest, LoadedAndAppendedFieldsStayWhereTheViewBoundThemAsThePageGrowsAndMoves) {
    Bytes b;
    // Odd numbers become text fields and even ones double fields, so that both a text pointer and
    // a number pointer can be followed through the growth and the move.
    for (int no = 1; no <= 40; ++no) {
        controlRecord(b, 0, 0, 10, 10, no % 2 ? TEXT_FIELD : DOUBLE_FIELD, no % 2 ? "text" : "12", 1, 5, 5,
                      no);
    }
    writeControls(180001, b);
    CPageItem loaded(180001, 0);
    CFieldValueTable values;
    // Bound before the page grows and moves; the same pointers are used afterwards without
    // collecting again.
    loaded.collectFieldValues(values);
    ASSERT_NE(values.at(1).text, nullptr);
    ASSERT_NE(values.at(2).number, nullptr);
    CFieldItem* firstLoaded = loaded.findField(1);

    // Appending many more fields and moving the page keeps every field object where it was.
    for (int no = 41; no <= 400; ++no) {
        loaded.appendField(std::make_unique<CFieldItem>(no, 0, std::to_string(no), TEXT_FIELD));
    }
    CFieldItem* firstAppended = loaded.findField(41);
    // The move must hand over the field objects themselves. Copying them would leave the bound
    // pointers aimed at objects that the new page does not own.
    CPageItem page = std::move(loaded);
    ASSERT_EQ(page.NoOfFields, 400);
    EXPECT_EQ(page.findField(1), firstLoaded);
    EXPECT_EQ(page.findField(41), firstAppended);
    EXPECT_EQ(values.at(1).text, &page.findField(1)->Text);
    EXPECT_EQ(values.at(2).number, &page.findField(2)->Value);
    EXPECT_EQ(*values.at(2).number, 12.0);
    *values.at(1).text = "ändrad"_cp;
    EXPECT_EQ(page.findField(1)->Text, "ändrad"_cp);

    std::vector<int> order;
    for (const auto& f : page.fields()) {
        order.push_back(f->FieldNo);
    }
    std::vector<int> expected(400);
    // Fills in 1 to 400, which is 40 loaded fields followed by 360 appended ones.
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(order, expected) << "the loaded fields first, in control-file order, then the appended ones";
    // Clearing has to remove loaded and appended fields alike, so one field of each sort is looked
    // up below.
    page.clearFields();
    EXPECT_TRUE(page.fields().empty());
    EXPECT_EQ(page.findField(1), nullptr);
    EXPECT_EQ(page.findField(41), nullptr);
}
