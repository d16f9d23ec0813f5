// A deferral application sent as files, from the guide's transfer into form 110 to the two SRU
// files of a new dated folder: byte for byte the files written out by hand from the format, a
// second export of the same second in a folder of its own, the dates registered only after a
// written export, and neither the completion message nor the Tax Agency's page after a failure.

#include "reports/tests/DeferralSupport.h"

#include "reports/DeferralHost.h"
#include "reports/deferral/C2604_1.h"
#include "reports/deferral/DeferralGuide.h"
#include "taxagency/DeferralExport.h"

#include "core/CProgramSettings.h"
#include "db/CMyADODataBase.h"
#include "platform/rw/cp1252.h"
#include "platform/testing/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace deferraltest;
using namespace dbtest;

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string reference(const char* name) {
    return bytesOf(std::filesystem::path(KELMO_TEST_DATA) / "sru" / name);
}

class CRecordingDeferralHost : public CDeferralHost {
public:
    bool chooseTaxOffice(TaxOfficeRecord&) override { return false; }
    void openTaxAgencyWebPage() override { ++webPages; }
    void showWebGuide() override {}
    bool changeDeferral(CDeferralChange&) override { return false; }
    void showBusy(bool on) override { busy.push_back(on); }
    int webPages = 0;
    std::vector<bool> busy;
};

constexpr const char* kDone = "Exporten av filerna Info.anst och Blanketter.anst";

class DeferralExport : public DeferralDatabase {
protected:
    void SetUp() override {
        DeferralDatabase::SetUp();
        if (IsSkipped()) {
            return;
        }
        env().setSetting(keys::kBasuppgifterSRUOrganisationsnummer, "556036-0793");
        env().setSetting(keys::kBasuppgifterSRUForetag, "Medieleverantören i Västra Götaland AB"_cp);
        env().setSetting(keys::kBasuppgifterSRUGatuadress, "Storgatan 1");
        env().setSetting(keys::kBasuppgifterSRUPostnummer, "411 01");
        env().setSetting(keys::kBasuppgifterSRUPostort, "Mölndal-Kållered Syd"_cp);
        env().setSetting(keys::kBasuppgifterSRUNamn, "Bo Ek");
        env().setSetting(keys::kBasuppgifterSRUEmail, "bo@example.se");
        env().setSetting(keys::kBasuppgifterSRUTelefon, "031-1");
        env().setSetting(keys::kAlternativOkToExportSRU, "1");
        etjanst = std::filesystem::path(env().root()) / "Etjänst";
        env().setSetting(keys::kBasuppgifterSRUBibliotekEtjanst, utf8ToCp1252(etjanst.string()).std());
        addFortyFive();
        // The start page of the open document, which the form file needs in series 1.
        auto start = std::make_unique<CFormItem>();
        start->FormNo = 300;
        start->MultNo = 1;
        start->SerieNo = 1;
        start->EnclNoInternal = 1;
        document->collection.appendForm(std::move(start));
        transferGuideClients(document->collection, CSendWay::Files, 1, false, "Alla handläggare"_cp);
        form = std::make_unique<C2604_1>(document->collection, 110000, 1);
    }
    void TearDown() override {
        form.reset();
        DeferralDatabase::TearDown();
    }
    bool boxShown(const char* start) const {
        for (const RWCString& text : boxTexts()) {
            if (text.std().starts_with(utf8ToCp1252(start).std())) {
                return true;
            }
        }
        return false;
    }
    long registered() { return env().count("SELECT PersonalNo FROM ANSTAND WHERE Exported = 1"); }

    std::filesystem::path etjanst;
    CRecordingDeferralHost deferrals;
    CDeferralHostScope deferralScope{deferrals};
    std::unique_ptr<C2604_1> form;
};

TEST_P(DeferralExport, TheTwoFilesGoIntoANewDatedFolderAsWrittenByHand) {
    boxes.answerNext(IDNO);
    ASSERT_TRUE(form->exportFiles());
    const std::filesystem::path first = etjanst / "Filöverföring 20130314 090507";
    EXPECT_EQ(bytesOf(first / "BLANKETTER.ANST"), reference("ansokan-45-BLANKETTER.ANST"));
    EXPECT_EQ(bytesOf(first / "INFO.ANST"), reference("ansokan-45-INFO.ANST"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(first), {}), 2);
    EXPECT_TRUE(boxShown(kDone));
    EXPECT_EQ(deferrals.webPages, 0);
    // The files are written under the wait cursor, which is gone before the closing message.
    EXPECT_EQ(deferrals.busy, (std::vector<bool>{true, false}));

    // Another export in the same second: a folder of its own, the first one untouched. "Ja" goes
    // on to the Tax Agency's page, locks the export and leaves the registration to the closing.
    boxes.answerNext(IDYES);
    ASSERT_TRUE(form->exportFiles());
    const std::filesystem::path second = etjanst / "Filöverföring 20130314 090507 (2)";
    EXPECT_EQ(bytesOf(second / "BLANKETTER.ANST"), reference("ansokan-45-BLANKETTER.ANST"));
    EXPECT_EQ(bytesOf(first / "BLANKETTER.ANST"), reference("ansokan-45-BLANKETTER.ANST"));
    EXPECT_EQ(deferrals.webPages, 1);
    EXPECT_FALSE(form->datesHandled());
    EXPECT_EQ(registered(), 0);

    // "Nej" to the closing question registers nothing and leaves it to be asked again.
    deferrals.busy.clear();
    const std::size_t asked = boxTexts().size();
    boxes.answerNext(IDNO);
    form->closing();
    EXPECT_EQ(boxTexts().size(), asked + 1);
    EXPECT_EQ(registered(), 0);
    EXPECT_FALSE(form->datesHandled());
    EXPECT_TRUE(deferrals.busy.empty());

    // "Ja" registers the clients under the wait cursor, and the question is answered.
    boxes.answerNext(IDYES);
    form->closing();
    EXPECT_EQ(registered(), 45);
    EXPECT_EQ(deferrals.busy, (std::vector<bool>{true, false}));
    EXPECT_TRUE(form->datesHandled());
    const std::size_t answered = boxTexts().size();
    form->closing();
    EXPECT_EQ(boxTexts().size(), answered);
}

TEST_P(DeferralExport, AFolderThatCannotBeMadeGivesItsMessageAndRegistersNothing) {
    // The e-service folder is a file: no folder can be made below it.
    std::ofstream(etjanst.string()) << "ingen mapp";
    EXPECT_FALSE(form->exportFiles());
    EXPECT_TRUE(boxShown("Biblioteket "));
    EXPECT_FALSE(boxShown(kDone));
    EXPECT_EQ(deferrals.webPages, 0);
    EXPECT_TRUE(form->datesHandled());
    form->closing();
    EXPECT_EQ(registered(), 0);
    EXPECT_EQ(boxTexts().size(), 1U);
}

TEST_P(DeferralExport, AFailedFileIsNeverFollowedByTheCompletionMessageOrTheWebPage) {
    // The document lost the form's copies: there is no form block to write.
    for (std::int32_t c = form->getFirstCopy(110); c != 0; c = form->getFirstCopy(110)) {
        document->collection.removeForm(110, c);
    }
    EXPECT_FALSE(form->exportFiles());
    EXPECT_TRUE(boxShown("Filerna Info.anst och Blanketter.anst kunde inte skrivas"));
    EXPECT_FALSE(boxShown(kDone));
    EXPECT_EQ(deferrals.webPages, 0);
    form->closing();
    EXPECT_EQ(registered(), 0);
}

// A disk that fills while the files are written: the message says that nothing was exported, and
// nothing was: no file, no folder, no export date, no client registered.
TEST_P(DeferralExport, AFullDiskLeavesNoFolderAndNoExportDate) {
    env().setSetting(keys::kBasuppgifterSRUExportDatum, "20120101");
    for (const char* file : {"BLANKETTER.ANST", "INFO.ANST"}) {
        SCOPED_TRACE(file);
        const CTaxFileFailureScope full(file, CTaxFileFailureScope::Writing);
        EXPECT_FALSE(form->exportFiles());
        EXPECT_TRUE(boxShown("Filerna Info.anst och Blanketter.anst kunde inte skrivas"));
        EXPECT_FALSE(boxShown(kDone));
        EXPECT_TRUE(std::filesystem::is_empty(etjanst));
        EXPECT_EQ(CMyADODataBase("2013").makeSettings().getSettingString(keys::kBasuppgifterSRUExportDatum),
                  "20120101");
    }
    EXPECT_EQ(deferrals.webPages, 0);
    form->closing();
    EXPECT_EQ(registered(), 0);
}

KELMO_ON_BOTH_ENGINES(DeferralExport);

} // namespace
