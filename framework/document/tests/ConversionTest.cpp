// Documents of older versions: the conversion file of the version and its rules, and the conversion
// of such a document into the open one, within one income year and into a new one.

#include "DocumentFixture.h"

#include "framework/document/CConversion.h"

#include "core/Dates.h"
#include "core/NumberText.h"

#include <sys/stat.h>

using namespace doctest;

namespace {

// A conversion file written by hand: the info record, then one object entry per rule.
struct Rule {
    // Ids are read as form, page and field: 999000010 is field 10 on page 999000 of form 999. The
    // order from, to, kind is also the order in which conversionFile writes them.
    std::int32_t from, to, kind;
};
// The flag is the first number of the info record. The tests use 0 for a conversion within one
// income year, where a field without a rule is kept, and 1 for a change of year, where it is
// dropped.
std::string conversionFile(std::int32_t flag, const std::vector<Rule>& rules) {
    Bytes b;
    // The number of rules closes the info record and must match the entries that follow, since a
    // count beyond the data makes the reader refuse the file.
    b.i32(flag).i32(1).i32(2).i32(3).text("ett").text("").text("tre").i32(
        static_cast<std::int32_t>(rules.size()));
    std::int32_t number = 1;
    for (const Rule& r : rules) {
        // The first byte marks an object entry, and the 3 is the length of the class name with its
        // closing zero. The string_view needs that explicit length, because built from the bare
        // literal it would end before the zero.
        b.byte(1).i32(number++).i32(3).raw(std::string_view("Ci\0", 3)).i32(r.from).i32(r.to).i32(r.kind);
    }
    return b.str();
}

// A controller that notes the quiet field changes the replay hands it.
class NotingController : public CFormControl {
public:
    // The vector is held by reference, so the controllers of several forms append to one list and
    // the order of calls across forms can be checked.
    NotingController(std::int32_t pageKey, std::int32_t copyNo, std::vector<std::int32_t>& seen)
        : CFormControl(pageKey, copyNo), seen_(seen) {}
    std::int32_t fieldChangedQuiet(std::int32_t fieldId) override {
        seen_.push_back(fieldId);
        return 0;
    }

private:
    std::vector<std::int32_t>& seen_;
};

// Fixture that installs the new layout and the engine's hooks, so a test only has to write its
// rules, write an old document and open it, in that order. What the hooks note ends up in replayed
// and progress.
class ConversionTest : public DocumentFixture {
protected:
    ConversionTest() {
        // The new layout of form 999: a number with the start value 100, a text, two numbers, a text.
        Bytes page;
        // The start value 100 shows whether a rule adds or overwrites: field 12 carries 5 and its
        // rule has kind 1, so 105 is expected here.
        field(page, DOUBLE_FIELD, "100", 1);
        field(page, TEXT_FIELD, "", 2);
        field(page, DOUBLE_FIELD, "", 3);
        field(page, TEXT_FIELD, "", 4);
        field(page, DOUBLE_FIELD, "", 5);
        // The layout file is named by its page, 999000, and describes only fields 1 to 5. The old
        // fields 10 to 16 are not in it and reach the new page through rules.
        writeFile(programFolder() / "999000.ctl", page.str());
        engine.ownerOperations.createFormController = [this](std::int32_t pageKey, std::int32_t copyNo,
                                                             CFormCollection&) {
            CConversionController made;
            made.controller = std::make_unique<NotingController>(pageKey, copyNo, replayed);
            made.entry = &CFormControl::dispatchProcess;
            return made;
        };
        engine.ownerOperations.setProgress = [this](float percent) { progress.push_back(percent); };
    }

    // The file name is the version alone, for example 3.cnv, which is how CConversion finds it
    // when it is given no path. Write it before the document is opened.
    void writeRules(std::int32_t version, std::int32_t flag, const std::vector<Rule>& rules) {
        writeFile(programFolder() / (std::to_string(version) + ".cnv"), conversionFile(flag, rules));
    }
    // Field 13 is the source of two rules, so one value must fill two destinations, the second on
    // another form. Field 300 of form 180 has no rule, which is what tells the two values of the
    // flag apart.
    static const std::vector<Rule>& rules() {
        static const std::vector<Rule> r = {{999000010, 999000003, 0}, {999000011, 999000004, 0},
                                            {999000012, 999000001, 1}, {999000013, 999000002, 0},
                                            {999000013, 998000001, 0}, {999000015, 999000005, 0}};
        return r;
    }

    // A document of the old layout: form 999 with fields 10-15 (and 16 when a date is given), form
    // 180 with its client key, and the client's fiscal year.
    RWCString writeOldDocument(std::int32_t version, const RWCString& fiscalYear = "20130101-20131231",
                               const RWCString& date = RWCString()) {
        // The old document is put together by hand because its field numbers belong to a layout
        // that the installed page file does not describe.
        CFormCollection old;
        auto form = std::make_unique<CFormItem>();
        form->FormNo = 999;
        form->MultNo = 1;
        form->EnclNoInternal = 1;
        form->Type = FORM_PRINT_MARK;
        auto page = std::make_unique<CPageItem>();
        page->PageNo = 999000;
        page->Type = 5;
        page->appendField(std::make_unique<CFieldItem>(10, 0, "12.5", TEXT_FIELD));
        // The number 7 has no text of its own and carries USER_CHANGED, so one field shows both
        // that a number turns into text and that state bits survive a change of type.
        page->appendField(std::make_unique<CFieldItem>(11, 7, "", DOUBLE_FIELD | USER_CHANGED));
        page->appendField(std::make_unique<CFieldItem>(12, 5, "", DOUBLE_FIELD));
        page->appendField(std::make_unique<CFieldItem>(13, 0, "två"_cp, TEXT_FIELD));
        // This field is empty, so its rule changes nothing in 999000005 and that id is absent from
        // the expected replay.
        page->appendField(std::make_unique<CFieldItem>(15, 0, "", DOUBLE_FIELD));
        if (!date.isNull()) {
            page->appendField(std::make_unique<CFieldItem>(16, 0, date, TEXT_FIELD));
        }
        form->appendPage(std::move(page));
        old.appendForm(std::move(form));
        auto sheet = std::make_unique<CFormItem>();
        sheet->FormNo = 180;
        sheet->MultNo = 1;
        sheet->EnclNoInternal = 2;
        auto keyPage = std::make_unique<CPageItem>();
        keyPage->PageNo = 180000;
        keyPage->appendField(std::make_unique<CFieldItem>(300, 0, "121212-1212", TEXT_FIELD));
        sheet->appendPage(std::move(keyPage));
        old.appendForm(std::move(sheet));

        CPrivatePart c;
        c.PersonNo = "121212-1212";
        c.setRakenAr(fiscalYear);
        // Status, dates and the SRU values are filled on purpose: a conversion within the year has
        // to leave the status at 4, while a change of year has to clear them.
        c.setStatus(4);
        c.setDatumFardig("20131120");
        c.setSruLamnad(1);
        c.ExportedSRUDate = "20131201";
        StorableStream out;
        CPublicPart header{"rovantak", version, 18};
        // The stream has no index, so the order header, client, forms is part of the format. The
        // version in the header is what later selects the conversion file.
        header.persist(out);
        c.persist(out);
        old.saveGuts(out);
        const RWCString path = inData("gammal.mdb");
        writeFile(winSystemPath(path), out.bytes());
        return path;
    }
    // Reads into the fixture's own client and forms, which the tests then inspect. The result is 1
    // for an opened document and 0 for a refused one.
    int open(const RWCString& path) {
        CPublicPart header;
        return engine.openDocumentFile(path, header, client, forms, 0);
    }
    // Looks only at copy 1 of the form and gives nullptr if the form, the page or the field is
    // missing. The id 999000003 is looked up as form 999, page 999000, field 3.
    const CFieldItem* fieldOf(std::int32_t id) const {
        const CFormItem* form = forms.findForm(formNoOfFieldId(id), 1);
        const CPageItem* page = form ? form->findPage(pageNoOfFieldId(id)) : nullptr;
        return page ? page->findField(fieldNoOfFieldId(id)) : nullptr;
    }

    std::vector<std::int32_t> replayed;
    std::vector<float> progress;
};

} // namespace

TEST_F(ConversionTest, TheFileOfTheDocumentsVersionIsChosen) {
    // Versions 2 and 4 lie on both sides of 3, so picking a neighbouring file instead of the exact
    // one would show.
    for (int v : {2, 3, 4}) {
        writeRules(v, 0, {{v, v, 0}});
    }
    CConversion three(3, 10, RWCString());
    EXPECT_TRUE(three.isLoaded());
    EXPECT_EQ(three.file, RWCString((programFolder() / "3.cnv").string()));
    EXPECT_TRUE(three.needsConversion());
    // Without a file of its version a document keeps every field as it is.
    CConversion five(5, 10, RWCString());
    // A missing file is no error: the conversion counts as loaded, with an empty file name. A file
    // that is there but broken is not loaded.
    EXPECT_TRUE(five.isLoaded());
    EXPECT_TRUE(five.file.isNull());
    std::int32_t id = 123, kind = 9;
    EXPECT_TRUE(five.mapId(id, kind, 0));
    EXPECT_EQ(id, 123);
    // The last argument counts the destinations of an id. An id that keeps itself has just one, so
    // asking for the second gives false.
    EXPECT_FALSE(five.mapId(id, kind, 1));
    // A version 0 is always converted; a document of the program's version is not.
    EXPECT_TRUE(CConversion(0, 10, RWCString()).needsConversion());
    EXPECT_FALSE(CConversion(10, 10, RWCString()).needsConversion());
    // A path names its own file.
    EXPECT_EQ(CConversion(99, 10, RWCString((programFolder() / "4.CNV").string())).file,
              RWCString((programFolder() / "4.cnv").string()));
}

TEST_F(ConversionTest, AnIdMapsByItsRulesInTheirOrder) {
    writeRules(7, 0, {{100, 200, 1}, {100, 300, 4}, {101, 0, 0}});
    writeRules(8, 1, {{100, 200, 1}});
    const CConversion keep(7, 10, RWCString());
    const CConversion drop(8, 10, RWCString());
    struct Case {
        const CConversion* conversion;
        // The id is the source and n the index among its rules: 100 gives 200 for n 0, 300 for n 1
        // and false for n 2. A rule to 0, as for 101, also gives false.
        std::int32_t id, n;
        bool result;
        std::int32_t mapped, kind;
    } cases[] = {
        {&keep, 100, 0, true, 200, 1}, {&keep, 100, 1, true, 300, 4}, {&keep, 100, 2, false, 0, 0},
        {&keep, 555, 0, true, 555, 0}, {&keep, 555, 1, false, 0, 0},  {&keep, 101, 0, false, 0, 0},
        {&drop, 555, 0, false, 0, 0},  {&drop, 100, 0, true, 200, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.n));
        // mapId overwrites both arguments, even when it gives false and sets them to 0, so it
        // works on a copy of the id. The -1 proves that the kind is written in each case.
        std::int32_t id = c.id, kind = -1;
        EXPECT_EQ(c.conversion->mapId(id, kind, c.n), c.result);
        EXPECT_EQ(id, c.mapped);
        EXPECT_EQ(kind, c.kind);
    }
    EXPECT_FALSE(keep.isYearChange());
    EXPECT_TRUE(drop.isYearChange());
    EXPECT_EQ(keep.info()->text3, "tre");
}

TEST_F(ConversionTest, ABrokenFileIsRefusedWhole) {
    const std::string good = conversionFile(0, {{1, 2, 0}, {3, 4, 0}});
    // The info record without its count, so that each case can add a count and entry of its own
    // and be wrong in one respect only.
    const std::string header = Bytes().i32(0).i32(0).i32(0).i32(0).text("").text("").text("").str();
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 3)},
        {"a reference", header + Bytes().i32(1).byte(0).i32(1).i32(1).i32(2).i32(0).str()},
        {"no object", header + Bytes().i32(1).byte(2).i32(1).str()},
        {"another class", header +
                              Bytes().i32(1).byte(1).i32(1).i32(3).raw(std::string_view("Cx\0", 3)).str() +
                              Bytes().i32(1).i32(2).i32(0).str()},
        {"a count beyond the file", header + Bytes().i32(0x7FFFFFFF).str()},
        {"a negative count", header + Bytes().i32(-1).str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by the cases, and without this the check for exactly one message
        // would also count those of earlier rounds.
        recorder.clear();
        writeFile(programFolder() / "6.cnv", c.bytes);
        const CConversion conversion(6, 10, RWCString());
        EXPECT_FALSE(conversion.isLoaded());
        // Version 6 is older than 10, yet a refused file reports no need of conversion. Callers
        // must therefore ask isLoaded first, or a broken file looks like a current document.
        EXPECT_FALSE(conversion.needsConversion());
        EXPECT_EQ(recorder.messages.size(), 1u);
        EXPECT_TRUE(recorder.shown("Något har gått fel vid konvertering från "_cp +
                                   RWCString((programFolder() / "6.cnv").string())));
    }
}

TEST_F(ConversionTest, AFifoInPlaceOfAConversionFileIsRefusedWithoutWaitingOnIt) {
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here. A plain
    // open would hang, hence the time limit around the constructor.
    ASSERT_EQ(::mkfifo((programFolder() / "6.cnv").c_str(), 0600), 0);
    EXPECT_TRUE(testhome::finishesWithin(10, [&] {
        const CConversion conversion(6, 10, RWCString());
        return !conversion.isLoaded() && recorder.messages.size() == 1 &&
               recorder.shown("Något har gått fel vid konvertering från "_cp +
                              RWCString((programFolder() / "6.cnv").string()));
    }));
}

TEST_F(ConversionTest, ADocumentOfTheSameIncomeYearKeepsTheFieldsWithoutRules) {
    writeRules(201310101, 0, rules());
    ASSERT_EQ(open(writeOldDocument(201310101)), 1)
        << (recorder.messages.empty() ? RWCString() : recorder.messages[0].text);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(currentPath, inData("gammal.mdb")) << "the converted document keeps its path until it is saved";
    EXPECT_EQ(fieldOf(999000003)->Value, 12.5) << "a text into a number";
    EXPECT_EQ(fieldOf(999000004)->Text, "7") << "a number into a text";
    EXPECT_NE(fieldOf(999000004)->Type & USER_CHANGED, 0u) << "the source's state bits come along";
    EXPECT_EQ(fieldOf(999000004)->Type & FIELD_TYPE_CODE_MASK, TEXT_FIELD)
        << "the destination keeps its type";
    // 100 from the layout plus 5 from field 12.
    EXPECT_EQ(fieldOf(999000001)->Value, 105) << "added onto the start value";
    EXPECT_EQ(fieldOf(999000002)->Text, "två"_cp);
    EXPECT_EQ(fieldOf(998000001)->Text, "två"_cp) << "a second rule fills a second field";
    EXPECT_EQ(fieldOf(180000300)->Text, "121212-1212") << "a field without rule keeps its id and value";
    EXPECT_EQ(forms.findForm(999, 1)->findPage(999000)->Type, 5);
    EXPECT_NE(forms.findForm(999, 1)->Type & FORM_PRINT_MARK, 0u);
    // Every changed value reaches its form's controller; an unchanged copy does not.
    EXPECT_EQ(replayed,
              (std::vector<std::int32_t>{999000003, 999000004, 999000001, 999000002, 998000001, 180000300}));
    // Progress counts source fields, not rules: five on form 999 and one on form 180 make six
    // steps, the first at 100/6, and a final 0 ends the display.
    ASSERT_EQ(progress.size(), 7u);
    EXPECT_FLOAT_EQ(progress.front(), 100.0f / 6);
    EXPECT_FLOAT_EQ(progress[5], 100.0f);
    EXPECT_EQ(progress.back(), 0.0f);
    EXPECT_EQ(client.getStatus(), 4);
    EXPECT_EQ(client.getRakenAr(), "20130101-20131231");
}

TEST_F(ConversionTest, ADocumentOfTheYearBeforeStartsTheNewYear) {
    writeRules(201212102, 1, rules());
    // The clock is set before the document is opened, because the start date written during the
    // conversion is today's date, here 20140203.
    CClockScope clock(2014, 2, 3);
    ASSERT_EQ(open(writeOldDocument(201212102)), 1);
    EXPECT_EQ(forms.findForm(180, 1), nullptr)
        << "a field without rule is dropped, and a form of such fields";
    EXPECT_EQ(fieldOf(999000003)->Value, 12.5);
    EXPECT_EQ(forms.findForm(999, 1)->Type & FORM_PRINT_MARK, 0u);
    // The new fiscal year is the document's own, 20130101-20131231, moved on by one year.
    EXPECT_EQ(client.getRakenAr(), "20140101-20141231");
    EXPECT_EQ(client.getStatus(), 0);
    EXPECT_EQ(client.getDatumPoborjad(), "20140203");
    EXPECT_EQ(client.getDatumFardig(), "");
    EXPECT_EQ(client.getDatumEjPoborjad(), "");
    EXPECT_EQ(client.getSruLamnad(), 0);
    EXPECT_EQ(client.ExportedSRUDate, "");
}

// Six-digit dates of an older document get their century by the same window as typed dates: 12
// and 13 are 2012 and 2013, 70 is 1970, and the fiscal year moves on from there.
TEST_F(ConversionTest, SixDigitDatesGetTheCenturyOfTheirWindow) {
    std::vector<Rule> withDate = rules();
    // 999000004 already receives the 7 of field 11. Field 16 and its rule come later, so its date
    // is the text that remains.
    withDate.push_back({999000016, 999000004, 8});
    writeRules(201212102, 1, withDate);
    CClockScope clock(2013, 2, 3);
    ASSERT_EQ(open(writeOldDocument(201212102, "120501-130430", "700101")), 1);
    // 120501-130430 is first read as 20120501-20130430 and then moved on by one year.
    EXPECT_EQ(client.getRakenAr(), "20130501-20140430");
    ASSERT_NE(fieldOf(999000004), nullptr);
    EXPECT_EQ(fieldOf(999000004)->Text, "19700101");
}

TEST_F(ConversionTest, AConvertedTemporaryDocumentIsMarkedNotStarted) {
    writeRules(201212102, 1, rules());
    CClockScope clock(2014, 2, 3);
    const RWCString path = writeOldDocument(201212102);
    CPublicPart header;
    CPrivatePart other;
    CFormCollection otherForms;
    // Reading, unlike opening, does not make the document the current one, so it gets its own
    // client and forms and currentPath must stay null. The converted client then has status 32 and
    // today's date as DatumEjPoborjad, where opening gives 0 and DatumPoborjad.
    ASSERT_EQ(engine.readDocumentFile(path, header, other, otherForms, 0), 1);
    EXPECT_EQ(other.getStatus(), 32);
    EXPECT_EQ(other.getDatumEjPoborjad(), "20140203");
    EXPECT_EQ(other.getDatumPoborjad(), "");
    EXPECT_TRUE(currentPath.isNull());
}

TEST_F(ConversionTest, ABrokenConversionFileKeepsTheDocumentClosedWithOneMessage) {
    // Four bytes are only enough for the first number of the info record, so reading fails before
    // any rule.
    writeFile(programFolder() / "201212102.cnv", "kort");
    EXPECT_EQ(open(writeOldDocument(201212102)), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_TRUE(recorder.shown("Något har gått fel vid konvertering från"_cp));
    // The refusal must leave nothing half converted behind that could be taken for an open
    // document.
    EXPECT_TRUE(forms.forms().empty());
    EXPECT_TRUE(currentPath.isNull());
}

TEST_F(ConversionTest, TheInstalledConversionFilesAreReadWhole) {
    const std::filesystem::path installed(KELMO_BUILD_SHARE);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(installed)) {
        if (entry.path().extension() != ".cnv") {
            continue;
        }
        ++files;
        SCOPED_TRACE(entry.path().string());
        // The version comes from the file name, and the path is passed as well so that the
        // installed file is read rather than one in the program folder.
        const CConversion conversion(stringToInt(RWCString(entry.path().stem().string())), kProgramVersion,
                                     RWCString(entry.path().string()));
        EXPECT_TRUE(conversion.isLoaded());
        ASSERT_NE(conversion.rules(), nullptr);
        EXPECT_FALSE(conversion.rules()->empty());
    }
    // Without this count an empty folder would pass, as the loop would have checked nothing.
    EXPECT_GT(files, 0u) << "the conversion files are built into " << installed.string();
    EXPECT_TRUE(recorder.messages.empty());
}
