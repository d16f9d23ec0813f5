// What a print request prints: the print menu's choices and presets, the collection a request
// gathers from the document, whether it holds something to print, and the names of the files a
// print to PDF or an export writes (on both engines, for the client's own folder).

#include "yearwork/PrintRequests.h"

#include "core/CProgramSettings.h"
#include "db/tests/DbTestSupport.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/FieldTypes.h"
#include "platform/rw/cp1252Literal.h"
#include "reports/FormCatalogue.h"

#include <gtest/gtest.h>

using namespace dbtest;

namespace {

// A page of the document without its page file.
std::unique_ptr<CPageItem> pageOf(std::int32_t pageKey) {
    auto page = std::make_unique<CPageItem>();
    page->PageNo = pageKey;
    return page;
}

std::unique_ptr<CFormItem> formItem(std::int32_t formNo, std::int32_t copy, std::int32_t serie,
                                    std::int32_t encl) {
    auto form = std::make_unique<CFormItem>();
    form->FormNo = formNo;
    form->MultNo = copy;
    form->SerieNo = serie;
    form->EnclNoInternal = encl;
    return form;
}

// A document of the forms (number, copy, serie).
void fill(CFormCollection& document, std::initializer_list<std::array<std::int32_t, 3>> forms) {
    std::int32_t encl = 0;
    for (const auto& [formNo, copy, serie] : forms) {
        document.appendForm(formItem(formNo, copy, serie, ++encl));
    }
}

// The copy of the save/retrieve engine, without the field values the tests do not look at.
const CFormCopier kCopier = [](const CFormCollection& source, std::int32_t formNo, std::int32_t copyNo,
                               CFormCollection& target) {
    const CFormItem* from = source.findForm(formNo, copyNo);
    if (from && !target.findForm(formNo, copyNo)) {
        auto copy = formItem(formNo, copyNo, from->SerieNo, from->EnclNoInternal);
        copy->Type = from->Type;
        target.appendForm(std::move(copy));
    }
};

// The printed forms as "form/copy" in the collection's order, each in serie 1 and marked.
std::vector<std::string> printedForms(const CFormCollection& printed) {
    std::vector<std::string> out;
    for (const auto& f : printed.forms()) {
        std::string entry = std::to_string(f->FormNo) + "/" + std::to_string(f->MultNo);
        if (f->SerieNo != 1) {
            entry += " serie " + std::to_string(f->SerieNo);
        }
        if ((f->Type & FORM_PRINT_MARK) == 0) {
            entry += " unmarked";
        }
        out.push_back(entry);
    }
    return out;
}

TEST(PrintMenu, ChoicesGiveTheirKindsTitlesAndForms) {
    EXPECT_EQ(reportRequest(110, 3).kind, printkind::AddressList);
    EXPECT_EQ(reportRequest(110, 3).copies, 3);
    EXPECT_EQ(reportRequest(114, 1).title, "Klientförteckning"_cp);
    EXPECT_EQ(reportRequest(printchoice::NoReports, 1).kind, printkind::None);
    const CReportChoice* labels = reportChoice(120);
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->forms[0], 200);
    EXPECT_EQ(labels->groups[1], 40);
    EXPECT_EQ(formChoiceRequest(printchoice::AllForms, 1).kind, printkind::AllForms);
    EXPECT_EQ(formChoiceRequest(printchoice::DeferralSpread, 1).title, "Anståndsfördelning"_cp);
    EXPECT_EQ(formChoiceRequest(printchoice::NoForms, 1).kind, printkind::None);
    EXPECT_EQ(oneFormTitle(111, "2604-1"), "Alla blanketter av 2604");
    EXPECT_EQ(oneFormTitle(100, "2600-1"), "blankett 2600-1");

    const CPrintMenuPreset address = printMenuPreset(145);
    EXPECT_EQ(address.formChoice, printchoice::NoForms);
    EXPECT_EQ(address.reportChoice, 110);
    EXPECT_EQ(printMenuPreset(125).formChoice, printchoice::DeferralSpread);
    const CPrintMenuPreset letter = printMenuPreset(220);
    EXPECT_EQ(letter.formChoice, printchoice::OneForm);
    EXPECT_TRUE(letter.showsPageText);
}

TEST(PrintCollection, WhatIsPrintableByKind) {
    CFormCollection document;
    fill(document, {{145, 1, 20}, {300, 1, 1}});
    EXPECT_TRUE(isPrintable(document, printkind::AllForms, 0, 0, 0));
    EXPECT_FALSE(isPrintable(document, printkind::Marked, 0, 0, 0));
    document.findForm(300, 1)->Type |= FORM_PRINT_MARK;
    EXPECT_TRUE(isPrintable(document, printkind::Marked, 0, 0, 0));
    EXPECT_TRUE(isPrintable(document, printkind::OneForm, 145, 1, 0));
    EXPECT_FALSE(isPrintable(document, printkind::OneForm, 145, 2, 0));
    document.findForm(145, 1)->appendPage(pageOf(145000));
    EXPECT_TRUE(isPrintable(document, printkind::Pages, 145, 1, 145000));
    EXPECT_FALSE(isPrintable(document, printkind::Pages, 145, 1, 145001));
    EXPECT_FALSE(isPrintable(document, printkind::AddressList, 145, 1, 0));
}

TEST(PrintCollection, EachRequestGathersItsFormsInSerieOne) {
    struct Case {
        std::int32_t kind;
        std::int32_t formNo;
        std::int32_t firstPageKey;
        std::int32_t shownCopy;
        bool built;
        std::int32_t kindAfter;
        std::vector<std::string> printed;
    } cases[] = {
        // The whole document and nothing are printed from the document itself.
        {printkind::AllForms, 0, 0, 0, false, printkind::AllForms, {}},
        {printkind::None, 0, 0, 0, false, printkind::None, {}},
        {printkind::AddressList, 0, 0, 0, true, printkind::Marked, {"145/1"}},
        {printkind::AllDeferralForms, 0, 0, 0, true, printkind::Marked, {"100/1", "110/1", "110/2"}},
        // Labels: serie 20, then serie 40 in its place.
        {printkind::Labels, 0, 0, 0, true, printkind::Marked, {"201/1"}},
        // One copy of a form of serie 60 joins; of form 814 only the copy shown.
        {printkind::OneForm, 830, 830000, 0, true, printkind::Marked, {"830/1"}},
        {printkind::OneForm, 814, 814000, 2, true, printkind::Marked, {"814/2"}},
        // Named pages of a deferral form print those pages.
        {printkind::Pages, 110, 110000, 0, true, printkind::Pages, {"110/1", "110/2"}},
        {printkind::OneForm, 100, 100005, 0, true, printkind::OneForm, {"100/1"}},
        {printkind::ClientSheet, 0, 0, 0, true, printkind::Marked, {"190/1"}},
    };
    for (const Case& c : cases) {
        CFormCollection document;
        fill(document, {{300, 1, 1},
                        {100, 1, 2},
                        {110, 1, 2},
                        {110, 2, 2},
                        {145, 1, 20},
                        {140, 1, 20},
                        {190, 1, 20},
                        {200, 1, 50},
                        {201, 1, 40},
                        {830, 1, 60},
                        {814, 1, 60},
                        {814, 2, 60}});
        CFormCollection printed;
        std::int32_t kind = c.kind;
        EXPECT_EQ(
            buildPrintCollection(document, kind, c.formNo, c.firstPageKey, c.shownCopy, kCopier, printed),
            c.built)
            << c.kind << " " << c.formNo;
        EXPECT_EQ(kind, c.kindAfter) << c.kind << " " << c.formNo;
        EXPECT_EQ(printedForms(printed), c.printed) << c.kind << " " << c.formNo;
        EXPECT_TRUE(isPrintable(printed, kind, c.formNo, 1, c.firstPageKey) || c.printed.empty() ||
                    kind == printkind::Pages)
            << c.kind << " " << c.formNo;
    }
}

class OutputFileNames : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        database = std::make_unique<CDataBase>("2013");
        settings = std::make_unique<CProgramSettings>(database->makeSettings());
        data = settings->getSettingMapparData();
        env().addClient("460315-1236", "Anna");
        env().addClient("556036-0793", "Bolaget");
        env().run({RWCString("UPDATE BASINFO SET ExtraText1 = '") + env().root() +
                       "/Bolaget' WHERE PersonalNo = '556036-0793'",
                   "UPDATE BASINFO SET ExtraText1 = '/tmp/../etc' WHERE PersonalNo = '460315-1236'"});
    }
    RWCString name(const char* title, std::int32_t pageKey, COutputExtension ext, const char* key,
                   const char* given = "") {
        return makeOutputFileName(*database, *settings, document, title, pageKey, ext, key, given);
    }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CProgramSettings> settings;
    RWCString data;
    CFormCollection document;
};

TEST_P(OutputFileNames, ByPageKeyTitleAndTheClientsOwnFolder) {
    const RWCString own = env().root() + "/Bolaget";
    // Before anything was printed: the catalogue title of the page, in the data folder.
    EXPECT_EQ(name("", 145000, COutputExtension::Xml, ""), data + "/" + formNoToTitle(145000) + ".xml");
    // The labelled pages: in the client's folder, or in the data folder (a folder that leaves
    // the plain path counts as none).
    EXPECT_EQ(name("Adresslista", 220000, COutputExtension::Pdf, "556036-0793"),
              own + "/Uppdragsbrev 1 556036-0793.pdf");
    EXPECT_EQ(name("Adresslista", 190000, COutputExtension::Pdf, "460315-1236"),
              data + "/Status enskilt program  460315-1236.pdf");
    EXPECT_EQ(name("Adresslista", 820000, COutputExtension::None, "556036-0793"),
              own + "/Redovisning  556036-0793");
    // Other pages: the name, the last title in lower case and the key in the client's folder;
    // without one in the data folder, with the key when a name was given, else the title alone.
    EXPECT_EQ(name("Adresslista", 145000, COutputExtension::Pdf, "556036-0793", "Brev"),
              own + "/Brev adresslista 556036-0793.pdf");
    EXPECT_EQ(name("Adresslista", 145000, COutputExtension::Pdf, "460315-1236", "Brev"),
              data + "/Brev adresslista 460315-1236.pdf");
    EXPECT_EQ(name("Adresslista", 145000, COutputExtension::Pdf, "460315-1236"), data + "/adresslista.pdf");
    // Two named checklists of one page and client are two files; unnamed, the page's label.
    EXPECT_EQ(name("Start", 802000, COutputExtension::Pdf, "556036-0793", "Start"),
              own + "/Start start 556036-0793.pdf");
    EXPECT_EQ(name("Slut", 802000, COutputExtension::Pdf, "460315-1236", "Slut"),
              data + "/Slut slut 460315-1236.pdf");
    EXPECT_EQ(name("Start", 802000, COutputExtension::Pdf, "556036-0793"),
              own + "/Materiallista 556036-0793.pdf");
    // A checklist is printed with its client's key as the title: the key stands once.
    EXPECT_EQ(name("556036-0793", 807000, COutputExtension::Pdf, "556036-0793", "Möte"_cp),
              own + "/Möte 556036-0793.pdf"_cp);
    EXPECT_EQ(name("460315-1236", 802000, COutputExtension::Pdf, "460315-1236", "Årsgenomgång"_cp),
              data + "/Årsgenomgång 460315-1236.pdf"_cp);
    // A key or title with folder separators names a file, never another folder.
    EXPECT_EQ(name("Adresslista", 230000, COutputExtension::Pdf, "../../x"),
              data + "/Uppdragsbrev 2 .. .. x.pdf");
    EXPECT_EQ(name("Adresslista", 145000, COutputExtension::Pdf, "556036-0793", "a/b"),
              own + "/a b adresslista 556036-0793.pdf");
}

TEST_P(OutputFileNames, TheClientSheetsGiveTheirClient) {
    auto sheet = formItem(180, 1, 20, 1);
    CPageItem& page = sheet->appendPage(pageOf(180000));
    page.appendField(std::make_unique<CFieldItem>(11, 0, "556036-0793", TEXT_FIELD));
    document.appendForm(std::move(sheet));
    EXPECT_EQ(name("x", 180000, COutputExtension::Pdf, ""),
              env().root() + "/Bolaget/Status alla program  556036-0793.pdf");
}

// A client checklist printed from the menu names the page's own client and checklist, so that two
// clients' checklists are two files.
TEST_P(OutputFileNames, AChecklistPrintedFromTheMenuGivesItsClientAndName) {
    const struct {
        std::int32_t formNo;
        const char* key;
        const char* checklist;
        bool ownFolder;
        const char* file;
    } cases[] = {
        {802, "556036-0793", "", true, "Materiallista 556036-0793.pdf"},
        {807, "556036-0793", "Möte"_cp, true, "Möte checklista 556036-0793.pdf"_cp},
        {802, "460315-1236", "", false, "Materiallista 460315-1236.pdf"},
    };
    for (const auto& c : cases) {
        CFormCollection checklists;
        auto form = formItem(c.formNo, 1, 20, 1);
        CPageItem& page = form->appendPage(pageOf(c.formNo * 1000));
        page.appendField(std::make_unique<CFieldItem>(10, 0, c.key, TEXT_FIELD));
        page.appendField(std::make_unique<CFieldItem>(913, 0, c.checklist, TEXT_FIELD));
        checklists.appendForm(std::move(form));
        const RWCString folder = c.ownFolder ? env().root() + "/Bolaget" : data;
        EXPECT_EQ(makeOutputFileName(*database, *settings, checklists, "Checklista", c.formNo * 1000,
                                     COutputExtension::Pdf, "", ""),
                  folder + "/" + c.file)
            << c.formNo << " " << c.key;
    }
}

KELMO_ON_BOTH_ENGINES(OutputFileNames);

} // namespace
