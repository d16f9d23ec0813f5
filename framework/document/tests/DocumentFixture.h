#pragma once
// The world of a document test: a temporary settings home, program folder (with hand-made page files)
// and data folder, the program's file named "rovantak", a recorder in place of the user, and an
// engine over the parts of a main window, configured as this program configures it.

#include "framework/document/CSaveRetrieveEngine.h"

#include "core/CProgramSettings.h"
#include "core/ProgramYear.h"
#include "db/CMyADODataBase.h"
#include "forms/model/FieldTypes.h"
#include "forms/model/FormModelEnvironment.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"
#include "platform/win/WinFiles.h"
#include "platform/win/tests/TestHome.h"
#include "reports/FormCatalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace doctest {

// Little-endian bytes written by hand, as page files and documents hold them.
class Bytes {
public:
    Bytes& byte(std::uint8_t v) {
        s_ += static_cast<char>(v);
        return *this;
    }
    Bytes& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            s_ += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
        return *this;
    }
    Bytes& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    Bytes& text(std::string_view t) {
        u32(static_cast<std::uint32_t>(t.size()));
        s_ += t;
        return *this;
    }
    Bytes& raw(std::string_view t) {
        s_ += t;
        return *this;
    }
    const std::string& str() const { return s_; }

private:
    std::string s_;
};

// One control record of a page file: a field of that type and control number.
inline Bytes& field(Bytes& b, std::uint32_t type, std::string_view text, std::int32_t controlNo) {
    return b.byte(0x3A).i32(0).i32(0).i32(10).i32(10).u32(type).text(text).i32(1).i32(20).i32(20).i32(
        controlNo);
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the running program's file `path` for the object's lifetime.
class ModuleFileScope {
public:
    explicit ModuleFileScope(const RWCString& path) { winSetModuleFileName(path); }
    ~ModuleFileScope() { winSetModuleFileName(""); }
    ModuleFileScope(const ModuleFileScope&) = delete;
    ModuleFileScope& operator=(const ModuleFileScope&) = delete;
};

// Every value of a document, one line per item: what a read must give back field by field.
inline std::string describe(const CFormCollection& c) {
    std::ostringstream out;
    out << "collection " << c.Type << ' ' << c.ModelNo << ' ' << c.NoOfForms << '\n';
    for (const auto& f : c.forms()) {
        out << "form " << f->Type << ' ' << f->FormNo << ' ' << f->MultNo << ' ' << f->EnclNoInternal << ' '
            << f->LinkNo << ' ' << f->SerieNo << ' ' << f->NoOfPages << '\n';
        for (const auto& p : f->pages()) {
            out << " page " << p->Type << ' ' << p->PageNo << ' ' << p->NoOfFields << '\n';
            for (const auto& fi : p->fields()) {
                out << "  field " << fi->Type << ' ' << fi->FieldNo << ' ' << fi->Value << " [" << fi->Text
                    << ']';
                if (fi->Table) {
                    const CCellGrid& g = fi->Table->grid();
                    out << " table " << g.columnCount() << 'x' << g.rowCount();
                    for (std::uint32_t r = 1; r <= g.rowCount(); ++r) {
                        for (std::uint32_t col = 1; col <= g.columnCount(); ++col) {
                            out << " (" << g.getCell(col, r) << ')';
                        }
                    }
                }
                out << '\n';
            }
        }
    }
    return out.str();
}

inline std::string describe(const CPrivatePart& p) {
    std::ostringstream out;
    for (const RWCString* t : {&p.PersonNo, &p.Name, &p.StreetAdress, &p.ZipCode, &p.City, &p.TelephoneNo,
                               &p.CustomNo, &p.MainForm, &p.Comments, &p.Kommun, &p.Forsamling, &p.LfkKod,
                               &p.ExportedSRUDate, &p.Handlaggare, &p.ExtraData}) {
        out << '[' << *t << ']';
    }
    for (double d : {p.KommunSkatt, p.EgenKommunalSkatt, p.EgenForsamlingsSkatt, p.NoAdressFormat,
                     p.MedlemISvenskaKyrkan, p.Civilstand, p.NoterasIRovanta}) {
        out << ' ' << d;
    }
    return out.str();
}

class DocumentFixture : public testing::Test {
protected:
    DocumentFixture() {
        std::filesystem::create_directories(programFolder());
        std::filesystem::create_directories(dataFolder());
        std::filesystem::create_directories(tempFolder());
        CFormModelEnvironment env;
        env.programFolder = programFolder();
        env.tempFolder = tempFolder();
        env.caption = "rovantak";
        env.formNoToString = [](const int* formNo) { return formNoToString(formNo); };
        environment_.emplace(env);
        writePages();
        settings.setSettingMapparData(RWCString(dataFolder().string()));
        engine.lowestConvertibleVersion = 991;
        engine.programVersion = kProgramVersion;
        engine.ownerOperations.getText = [](int index) -> RWCString {
            static const std::map<int, RWCString> texts = {
                {0, "Klienter"},
                {1, "*.mdb"},
                {2, "Filen är ingen klientfil."_cp},
                {3, "Problem uppstod vid lagring av din klientfil."_cp},
                {5, "Klientfilen har ändrats. Vill du spara ändringarna?"_cp},
                {6, "Klientfilen är redan öppnad och inläst."_cp}};
            const auto it = texts.find(index);
            return it == texts.end() ? RWCString() : it->second;
        };
        engine.ownerOperations.closeDocument = [this] {
            ++closes;
            engine.unlockCurrentDocument();
            currentPath = RWCString();
            client = CPrivatePart();
            forms.clear();
            return true;
        };
        engine.ownerOperations.makeDatabase = [this](const RWCString&) {
            ++databaseRequests;
            return std::unique_ptr<CMyADODataBase>();
        };
    }
    ~DocumentFixture() override { environment_.reset(); }

    std::filesystem::path root() const { return folder_.path(); }
    std::filesystem::path programFolder() const { return root() / "program"; }
    std::filesystem::path dataFolder() const { return root() / "data"; }
    std::filesystem::path tempFolder() const { return root() / "tmp"; }
    RWCString inData(const std::string& name) const { return RWCString((dataFolder() / name).string()); }

    // Form 180 with two pages, form 998 with one.
    void writePages() const {
        Bytes p0;
        field(p0, TEXT_FIELD, "", 300);
        field(p0, LONG_FIELD, "", 1);
        field(p0, TABLE_FIELD, "3x2", 2);
        writeFile(programFolder() / "180000.ctl", p0.str());
        Bytes p1;
        field(p1, DATE_FIELD, "", 5);
        field(p1, DOUBLE_FIELD, "", 6);
        writeFile(programFolder() / "180001.ctl", p1.str());
        Bytes q;
        field(q, TEXT_FIELD, "", 1);
        field(q, CHECK_BOX, "", 2);
        writeFile(programFolder() / "998000.ctl", q.str());
    }

    // A document of two copies of form 180 and one of form 998, with values of every kind.
    static void fill(CFormCollection& c, CPrivatePart& p, const RWCString& tag) {
        c.clear();
        c.ModelNo = 7;
        c.Type = 2;
        c.addForm(180, 1, 1, 0, 1, 0);
        c.addForm(180, 2, 2, 1, 1, FORM_PRINT_MARK);
        c.addForm(998, 1, 3, 0, 1, 0);
        CFormItem& first = *c.findForm(180, 1);
        first.findPage(180000)->findField(300)->Text = "556677-8899 Åsa "_cp + tag;
        first.findPage(180000)->findField(1)->setValue(41.6);
        first.findPage(180000)->findField(2)->Table->setCell(3, 2, "sista " + tag);
        first.findPage(180000)->findField(2)->Table->setCell(1, 1, "första"_cp);
        first.findPage(180001)->findField(5)->Text = "20131231";
        c.findForm(180, 2)->findPage(180001)->findField(6)->setValue(-0.25);
        c.findForm(998, 1)->findPage(998000)->findField(2)->Text = "X";
        p = CPrivatePart();
        p.PersonNo = "19121212-1212";
        p.Name = "Tolvan Tolvansson " + tag;
        p.Kommun = "Göteborg"_cp;
        p.KommunSkatt = 32.1;
        p.setRakenAr("20130101-20131231");
        p.setStatus(4);
    }

    CPublicPart ownHeader{"rovantak", kProgramVersion, 18};

private:
    testhome::TempHome home_;
    CTempFolder folder_{"dokument-"};
    ModuleFileScope module_{RWCString(home_.root + "/bin/rovantak")};
    CEnvScope programFolderVariable_{"KELMO_PROGRAM_FOLDER", (folder_.path() / "program").c_str()};
    std::optional<CFormModelEnvironmentScope> environment_;

protected:
    CRecordingServices recorder;
    CServicesScope scope_{recorder};
    CProgramSettings settings{kProgramYear, ".mdb", "Klienthanteringsfil", "Dizoro"};
    int modified = 0;
    RWCString currentPath;
    RWCString pendingName;
    RWCString backupPath;
    CPrivatePart client;
    CFormCollection forms;
    int closes = 0;
    int databaseRequests = 0;
    CSaveRetrieveEngine engine{modified,   "Dizoro", kProgramYear, ".mdb", currentPath, pendingName,
                               backupPath, &client,  &ownHeader,   &forms, &settings};
};

} // namespace doctest
