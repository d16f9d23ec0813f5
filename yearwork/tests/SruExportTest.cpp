// The SRU files of a deferral application written by the main window's export: byte for byte as
// the reference files beside the tests, both files or neither (a form file with nothing to hold,
// a full disk), and the export date only after both are in place.

#include "yearwork/SruExport.h"

#include "taxagency/DeferralExport.h"

#include "core/CProgramSettings.h"
#include "core/Dates.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CPrivatePart.h"
#include "forms/model/FieldTypes.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A page of the document without its page file.
std::unique_ptr<CPageItem> pageOf(std::int32_t pageKey) {
    auto page = std::make_unique<CPageItem>();
    page->PageNo = pageKey;
    return page;
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string reference(const char* name) {
    return readBytes(std::filesystem::path(KELMO_TEST_DATA) / "sru" / name);
}

// A deferral form 110 of the document: its copies with the given fields of page 110000.
void addDeferralCopy(CFormCollection& forms, std::int32_t copy,
                     std::initializer_list<std::pair<int, const char*>> fields) {
    auto form = std::make_unique<CFormItem>();
    form->FormNo = 110;
    form->MultNo = copy;
    form->SerieNo = 2;
    form->EnclNoInternal = copy;
    CPageItem& page = form->appendPage(pageOf(110000));
    for (int n : {3, 7, 95, 98, 99}) {
        page.appendField(std::make_unique<CFieldItem>(n, 0, "", TEXT_FIELD));
    }
    for (int n = 10; n <= 82; n += 4) {
        page.appendField(std::make_unique<CFieldItem>(n, 0, "", TEXT_FIELD));
    }
    for (const auto& [n, text] : fields) {
        page.findField(n)->Text = text;
    }
    forms.appendForm(std::move(form));
}

void addMainForm(CFormCollection& forms) {
    auto main = std::make_unique<CFormItem>();
    main->FormNo = 300;
    main->MultNo = 1;
    main->SerieNo = 1;
    main->EnclNoInternal = 1;
    forms.appendForm(std::move(main));
}

class SruExport : public testing::Test {
protected:
    void SetUp() override {
        settings.moduleTitle = "rovantak";
        settings.initYearKeys();
        settings.setSettingString(keys::kBasuppgifterOrganisationsnummer, "556677-8899");
        settings.setSettingString(keys::kBasuppgifterNamn, "Byrån i Göteborg AB"_cp);
        settings.setSettingString(keys::kBasuppgifterSRUOrganisationsnummer, "556036-0793");
        settings.setSettingString(keys::kBasuppgifterSRUForetag,
                                  "Medieleverantören i Västra Götaland AB X"_cp);
        settings.setSettingString(keys::kBasuppgifterSRUGatuadress, "Storgatan 1");
        settings.setSettingString(keys::kBasuppgifterSRUPostnummer, "411 01");
        settings.setSettingString(keys::kBasuppgifterSRUPostort, "Mölndal-Kållered Syd"_cp);
        settings.setSettingString(keys::kBasuppgifterSRUNamn, "Bo Ek");
        settings.setSettingString(keys::kBasuppgifterSRUEmail, "bo@example.se");
        settings.setSettingString(keys::kBasuppgifterSRUTelefon, "031-1");
        settings.setSettingString(keys::kBasuppgifterSRUExportDatum, "20120101");
        client.PersonNo = "121212-1212";
        client.Name = "Klienten";
    }
    RWCString exportDate() { return settings.getSettingString(keys::kBasuppgifterSRUExportDatum); }
    std::string file(const char* name) { return readBytes(folder.path() / name); }

    CTempFolder home{"kelmo-sru-"};
    CEnvScope config{"XDG_CONFIG_HOME", home.path().string()};
    CEnvScope state{"XDG_STATE_HOME", home.path().string()};
    CTempFolder folder{"kelmo-sru-out-"};
    CProgramSettings settings{"2013"};
    CPrivatePart client;
    CFormCollection forms;
    CRecordingServices boxes;
    CServicesScope scope{boxes};
    CClockScope clock{2013, 3, 14, 9, 5, 7};
};

TEST_F(SruExport, BothFilesAreTheReferenceFilesByteForByte) {
    addMainForm(forms);
    addDeferralCopy(forms, 1,
                    {{3, "031-123456"},
                     {7, "Anna Ek"},
                     {95, "Skatteverket Göteborg"_cp},
                     {10, "460315-1236"},
                     {14, "556036-0793"},
                     {99, "20130501"}});
    addDeferralCopy(forms, 2, {{10, "120315-1237"}, {95, "Ingen alls"}});
    CCommandFeedback feedback;
    std::vector<RWCString> statuses;
    feedback.status = [&](const RWCString& text) { statuses.push_back(text); };

    EXPECT_EQ(exportSruToEnhet(settings, client, forms, folder.text(), 110, 1, feedback), 1);

    EXPECT_EQ(file("BLANKETTER.ANST"), reference("blanketter.anst"));
    EXPECT_EQ(file("INFO.ANST"), reference("info.anst"));
    EXPECT_EQ(exportDate(), "20130314");
    EXPECT_EQ(statuses, (std::vector<RWCString>{"Export av SRU filer pågår "_cp, ""}));
    // The document's client record stays the client's.
    EXPECT_EQ(client.PersonNo, "121212-1212");
    // No temporary file is left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
    EXPECT_TRUE(boxes.messages.empty());
}

// The clients of an application over many copies come copy by copy in ascending copy number,
// whatever order the document holds the copies in, and each copy once.
TEST_F(SruExport, TheClientsComeInTheOrderOfTheirCopies) {
    addMainForm(forms);
    addDeferralCopy(forms, 3, {{10, "120315-1237"}});
    addDeferralCopy(forms, 1, {{10, "460315-1236"}, {82, "556036-0793"}});
    addDeferralCopy(forms, 2, {{14, "121212+1212"}});

    ASSERT_EQ(exportSruToEnhet(settings, client, forms, folder.text(), 110, 0), 1);

    std::vector<std::string> rows;
    std::istringstream lines(file("BLANKETTER.ANST"));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("#UPPGIFT 4 ", 0) == 0) {
            rows.push_back(line.substr(11, line.size() - 12));
        }
    }
    EXPECT_EQ(rows,
              (std::vector<std::string>{"194603151236", "165560360793", "191212121212", "201203151237"}));
}

// A value typed over two lines stays on its line in both files, a break giving one blank, and a
// person number of ten digits without a dash takes its century as with the dash.
TEST_F(SruExport, EveryValueStaysOnItsLineAndUndashedNumbersGetTheirCentury) {
    settings.setSettingString(keys::kBasuppgifterOrganisationsnummer, "4603151236");
    settings.setSettingString(keys::kBasuppgifterNamn, "Byrån\r\ni Göteborg"_cp);
    settings.setSettingString(keys::kBasuppgifterSRUOrganisationsnummer, "1203151237");
    settings.setSettingString(keys::kBasuppgifterSRUGatuadress, "Storgatan 1\nUppgång B"_cp);
    settings.setSettingString(keys::kBasuppgifterSRUPostort, "Mölndal\r"_cp);
    settings.setSettingString(keys::kBasuppgifterSRUNamn, "Örjan\nÄng"_cp);
    addMainForm(forms);
    addDeferralCopy(forms, 1,
                    {{3, "031-12\n34 56"},
                     {7, "Örjan\nÄng"_cp},
                     {10, "1203151237"},
                     {14, "4603151236"},
                     {18, "121212+1212"},
                     {98, "20130415\r\n"}});

    EXPECT_EQ(exportSruToEnhet(settings, client, forms, folder.text(), 110, 1), 1);

    EXPECT_EQ(file("BLANKETTER.ANST"), reference("blanketter-en-rad.anst"));
    EXPECT_EQ(file("INFO.ANST"), reference("info-en-rad.anst"));
    for (const char* name : {"BLANKETTER.ANST", "INFO.ANST"}) {
        const std::string bytes = file(name);
        std::size_t breaks = 0;
        for (std::size_t at = bytes.find_first_of("\r\n"); at != std::string::npos;
             at = bytes.find_first_of("\r\n", at + 2)) {
            EXPECT_EQ(bytes.compare(at, 2, "\r\n"), 0) << name << ": a bare break at " << at;
            ++breaks;
        }
        EXPECT_EQ(breaks, static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'))) << name;
    }
}

// Control bytes typed into a value (TAB, BEL, ESC, FF, the old end-of-file mark) are blanks in
// both files, whichever line carries them: only text and the CR LF line ends reach the disk.
TEST_F(SruExport, ControlBytesInAValueAreBlanksInBothFiles) {
    settings.setSettingString(keys::kBasuppgifterNamn, "Byrån\ti\aGöteborg"_cp);
    settings.setSettingString(keys::kBasuppgifterSRUForetag, "Medie\x1b"
                                                             "leverantören\x1a"_cp);
    settings.setSettingString(keys::kBasuppgifterSRUNamn, "Bo\fEk");
    settings.setSettingString(keys::kBasuppgifterSRUPostort, "M\x7f"
                                                             "lndal");
    addMainForm(forms);
    addDeferralCopy(forms, 1, {{3, "031\t12"}, {7, "Anna\aEk"}, {10, "460315-1236"}, {98, "2013\x1a"}});

    EXPECT_EQ(exportSruToEnhet(settings, client, forms, folder.text(), 110, 1), 1);

    const std::string blanketter = file("BLANKETTER.ANST");
    const std::string info = file("INFO.ANST");
    for (const std::string* bytes : {&blanketter, &info}) {
        for (std::size_t at = 0; at < bytes->size(); ++at) {
            const auto b = static_cast<unsigned char>((*bytes)[at]);
            if (b == '\r') {
                EXPECT_EQ(bytes->compare(at, 2, "\r\n"), 0) << at;
                ++at;
            } else {
                EXPECT_TRUE(b >= 0x20 && b != 0x7F) << "byte " << int(b) << " at " << at;
            }
        }
    }
    for (const RWCString line : {"#NAMN Byrån i Göteborg\r\n"_cp, "#UPPGIFT 2 Anna Ek\r\n"_cp,
                                 "#UPPGIFT 3 031 12\r\n"_cp, "#UPPGIFT 15 2013 \r\n"_cp}) {
        EXPECT_NE(blanketter.find(line.std()), std::string::npos) << line.data();
    }
    for (const RWCString line :
         {"#NAMN Medie leverantören \r\n"_cp, "#KONTAKT Bo Ek\r\n"_cp, "#POSTORT M lndal\r\n"_cp}) {
        EXPECT_NE(info.find(line.std()), std::string::npos) << line.data();
    }
}

// Without a copy of the form neither file is written and the export says so; the form block
// needs the deferral form, not the client form 300 in series 1.
TEST_F(SruExport, WithoutTheFormNeitherFileIsWritten) {
    addMainForm(forms);
    EXPECT_EQ(exportSruToEnhet(settings, client, forms, folder.text(), 110, 1), 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_EQ(exportDate(), "20120101");

    CFormCollection withoutMainForm;
    addDeferralCopy(withoutMainForm, 1, {{10, "460315-1236"}});
    EXPECT_EQ(exportSruToEnhet(settings, client, withoutMainForm, folder.text(), 110, 0), 1);
    EXPECT_NE(file("BLANKETTER.ANST").find("#UPPGIFT 4 194603151236\r\n"), std::string::npos);
    EXPECT_NE(file("INFO.ANST").find("#FILNAMN BLANKETTER.ANST\r\n"), std::string::npos);
}

// A file that cannot be written whole (a full disk) or put in place leaves the folder as it was,
// the other file included, and the export date as it was: both files or neither.
TEST_F(SruExport, AFileThatFailsLeavesNeitherFileAndKeepsTheDate) {
    addMainForm(forms);
    addDeferralCopy(forms, 1, {{10, "460315-1236"}});
    const struct {
        const char* file;
        CTaxFileFailureScope::Step step;
    } cases[] = {
        {"BLANKETTER.ANST", CTaxFileFailureScope::Writing},
        {"INFO.ANST", CTaxFileFailureScope::Writing},
        {"BLANKETTER.ANST", CTaxFileFailureScope::Renaming},
        {"INFO.ANST", CTaxFileFailureScope::Renaming},
    };
    for (const auto& c : cases) {
        for (const std::int32_t append : {0, 1}) {
            SCOPED_TRACE(std::string(c.file) +
                         (c.step == CTaxFileFailureScope::Writing ? " writing" : " renaming") +
                         (append ? " appending" : ""));
            const CTempFolder out{"kelmo-sru-full-"};
            {
                const CTaxFileFailureScope full(c.file, c.step);
                EXPECT_EQ(exportSruToEnhet(settings, client, forms, out.text(), 110, append), 0);
            }
            EXPECT_TRUE(std::filesystem::is_empty(out.path()));
            EXPECT_EQ(exportDate(), "20120101");

            // A folder of an earlier export keeps both its files as they were.
            ASSERT_EQ(exportSruToEnhet(settings, client, forms, out.text(), 110, 0), 1);
            settings.setSettingString(keys::kBasuppgifterSRUExportDatum, "20120101");
            const std::string forms1 = readBytes(out.path() / "BLANKETTER.ANST");
            const std::string info1 = readBytes(out.path() / "INFO.ANST");
            {
                const CTaxFileFailureScope full(c.file, c.step);
                const CClockScope later{2013, 3, 14, 10, 0, 0};
                EXPECT_EQ(exportSruToEnhet(settings, client, forms, out.text(), 110, append), 0);
            }
            EXPECT_EQ(readBytes(out.path() / "BLANKETTER.ANST"), forms1);
            EXPECT_EQ(readBytes(out.path() / "INFO.ANST"), info1);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()), {}), 2);
            EXPECT_EQ(exportDate(), "20120101");
        }
    }
}

TEST_F(SruExport, EmptySenderFieldsLeaveTheirOptionalLinesOut) {
    for (const SettingKey& key :
         {keys::kBasuppgifterSRUGatuadress, keys::kBasuppgifterSRUNamn, keys::kBasuppgifterSRUEmail,
          keys::kBasuppgifterSRUTelefon, keys::kBasuppgifterSRUForetag, keys::kBasuppgifterSRUPostort}) {
        settings.setSettingString(key, "");
    }
    addMainForm(forms);
    addDeferralCopy(forms, 1, {{10, "460315-1236"}});
    exportSruToEnhet(settings, client, forms, folder.text(), 110, 1);
    EXPECT_EQ(file("INFO.ANST"),
              "#DATABESKRIVNING_START\r\n#PRODUKT ANST\r\n#SKAPAD 20130314 090507\r\n"
              "#PROGRAM Kelmo Dizoro 2013.12.102 Ostvall\r\n#FILNAMN BLANKETTER.ANST\r\n"
              "#DATABESKRIVNING_SLUT\r\n#MEDIELEV_START\r\n#ORGNR 165560360793\r\n#NAMN \r\n"
              "#POSTNR 41101\r\n#POSTORT \r\n#MEDIELEV_SLUT\r\n");
    // An office the table lacks leaves its line out; empty dates give 0.
    const std::string blanketter = file("BLANKETTER.ANST");
    EXPECT_EQ(blanketter.find("#UPPGIFT 1 "), std::string::npos);
    EXPECT_NE(blanketter.find("#UPPGIFT 4 194603151236\r\n#UPPGIFT 15 0\r\n#UPPGIFT 16 0\r\n#BLANKETTSLUT\r\n"
                              "#FIL_SLUT\r\n"),
              std::string::npos);
}

TEST_F(SruExport, AppendingAddsABlockAndAFolderThatCannotTakeFilesKeepsEverything) {
    addMainForm(forms);
    addDeferralCopy(forms, 1, {{10, "460315-1236"}});
    exportSruToEnhet(settings, client, forms, folder.text(), 110, 1);
    const std::string first = file("BLANKETTER.ANST");
    exportSruToEnhet(settings, client, forms, folder.text(), 110, 1);
    EXPECT_EQ(file("BLANKETTER.ANST"), first + first);

    settings.setSettingString(keys::kBasuppgifterSRUExportDatum, "20120101");
    EXPECT_EQ(exportSruToEnhet(settings, client, forms, (folder.text() + "/saknas"), 110, 1), 0);
    EXPECT_EQ(exportDate(), "20120101");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "saknas"));
}

// The files bear the names the format gives them, in upper case, whatever case the folder has.
TEST_F(SruExport, TheFilesAreNamedAsTheFormatSpellsThem) {
    addMainForm(forms);
    addDeferralCopy(forms, 1, {{10, "460315-1236"}});
    const std::filesystem::path mixed = folder.path() / "Etjänst Mapp";
    std::filesystem::create_directory(mixed);
    EXPECT_EQ(exportSruToEnhet(settings, client, forms, utf8ToCp1252(mixed.string()), 110, 0), 1);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(mixed)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"BLANKETTER.ANST", "INFO.ANST"}));
}

// The tax office is the one whose whole number was stored with the choice, not the first office
// whose name begins with field 95's text nor one whose number begins with the stored text; without
// such a number only the exact name counts.
TEST_F(SruExport, TheTaxOfficeIsFoundByItsStoredNumberOrItsExactName) {
    addMainForm(forms);
    const struct {
        const char* stored;
        const char* field95;
        const char* line; // "" for none
    } cases[] = {
        {"10180", "Skatteverket Göteborg", "#UPPGIFT 1 10180\r\n"},
        {"24880", "", "#UPPGIFT 1 24880\r\n"},
        // Part of a number is no office's: the name decides, or there is none.
        {"1480", "Skatteverket Göteborg", "#UPPGIFT 1 14800\r\n"},
        {"1018", "", ""},
        {"1", "", ""},
        {"", "Skatteverket Göteborg", "#UPPGIFT 1 14800\r\n"},
        {"", "Skatteverket", ""},
        {"", "Skatteverket G", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field95 + std::string(" / ") + c.stored);
        CFormCollection document;
        addMainForm(document);
        addDeferralCopy(document, 1, {{10, "460315-1236"}});
        document.findForm(110, 1)->findPage(110000)->findField(95)->Text = utf8ToCp1252(c.field95);
        settings.setSettingString(keys::kBasuppgifterSkattekontoretsAdress4, c.stored);
        const CTempFolder out{"kelmo-sru-office-"};
        exportSruToEnhet(settings, client, document, out.text(), 110, 0);
        const std::string blanketter = readBytes(out.path() / "BLANKETTER.ANST");
        if (*c.line) {
            EXPECT_NE(blanketter.find(c.line), std::string::npos) << blanketter;
        } else {
            EXPECT_EQ(blanketter.find("#UPPGIFT 1 "), std::string::npos) << blanketter;
        }
    }
}

// The field lengths keep one character less than the limit, as the files have always been read:
// 29 of a name, 14 of a town, 49 of an e-mail address.
TEST_F(SruExport, LongValuesKeepOneCharacterLessThanTheirLimit) {
    settings.setSettingString(keys::kBasuppgifterSRUForetag, RWCString(std::string(40, 'N')));
    settings.setSettingString(keys::kBasuppgifterSRUPostort, RWCString(std::string(20, 'P')));
    settings.setSettingString(keys::kBasuppgifterSRUEmail, RWCString(std::string(60, 'e')));
    addDeferralCopy(forms, 1, {{10, "460315-1236"}});
    ASSERT_EQ(exportSruToEnhet(settings, client, forms, folder.text(), 110, 0), 1);
    const std::string info = file("INFO.ANST");
    EXPECT_NE(info.find("#NAMN " + std::string(29, 'N') + "\r\n"), std::string::npos);
    EXPECT_NE(info.find("#POSTORT " + std::string(14, 'P') + "\r\n"), std::string::npos);
    EXPECT_NE(info.find("#EMAIL " + std::string(49, 'e') + "\r\n"), std::string::npos);
}

} // namespace
