/*
 * Edits a client's engagement services and carries them between the dialog's check boxes,
 * engagement row "1", the staff and program choices and the VAT data. runUppdrag() sets the
 * client's number before updateFromKlient() loads the boxes, since the lookups go by that number.
 * Clicks keep dependent boxes consistent, and VAT choices go through DMomsperiod. Months and VAT
 * periods are written at the click, so they remain when the dialog is cancelled; the rest waits
 * for saveUppdrag(), reached from OK and both letter buttons.
 */
#include "clients/DUppdrag.h"

#include "clients/DMomsperiod.h"
#include "clients/KlientNotebookHost.h"
#include "clients/TextListEntries.h"
#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "core/Dates.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "db/CAppDataRec.h"
#include "db/CDataBase.h"
#include "db/CRekoRec.h"
#include "db/CSkatteDekRec.h"
#include "forms/model/CFormCollection.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "reports/CRvForm.h"

#include <cstdlib>

namespace {

// Row names of the client's bookkeeping and payroll programs. loadLists() reads with them and
// saveUppdrag() writes with them, so a changed name would no longer find the choices already
// stored.
constexpr const char* kBookkeepingRow = "pravik";
constexpr const char* kPayrollRow = "tumlar";

// The services and the column of the client's engagement row each is stored in ("X" ticked).
struct Service {
    int id;
    TextColumn column;
};
// The position in this table is also the index into checks_. Loading and saving both walk it, so a
// service added here is bound, shown and stored without further code, unless it depends on another
// box as the VAT and periodic ones do.
const Service kServices[] = {
    {417, CRekoRec::Lopande},         {418, CRekoRec::Momsredovisning},
    {445, CRekoRec::Manadsmoms},      {446, CRekoRec::Kvartalsmoms},
    {447, CRekoRec::Arsmoms},         {419, CRekoRec::Periodisk},
    {448, CRekoRec::Manadsvis},       {449, CRekoRec::Kvartalsvis},
    {420, CRekoRec::Kundfakturor},    {421, CRekoRec::Levfakturor},
    {431, CRekoRec::Paminnelse},      {432, CRekoRec::Avenbetalning},
    {422, CRekoRec::Ekrapporter},     {423, CRekoRec::Bokslut},
    {444, CRekoRec::Arsredovisning},  {424, CRekoRec::Deklaration},
    {425, CRekoRec::Loneadmin},       {442, CRekoRec::Skattedek},
    {426, CRekoRec::Skatter},         {427, CRekoRec::Ekradgivning},
    {428, CRekoRec::Arkiveringraken}, {455, CRekoRec::Kontrolluppgifter},
    {456, CRekoRec::Punktskatter},    {457, CRekoRec::Foraavrakning},
    {429, CRekoRec::Ovrigt},
};
constexpr std::size_t kServiceCount = sizeof(kServices) / sizeof(kServices[0]);

const RWCString kNoKey = "Person/organisationsnummer saknas. Lägg till på fliken Basinformation!"_cp;

int programYear() {
    return std::atoi(kProgramYear);
}

// The current calendar month as a period YYYYMM.
int currentMonth() {
    // Takes the first six characters of the date: "20240315" gives 202403.
    return stringToInt(getToday()(0, 6));
}

} // namespace

std::vector<RWCString> CUppdragHost::bookkeepingPrograms() {
    return firmProgramTexts(database_, {"bokforing1", "bokforing2", "bokforing3"});
}

std::vector<RWCString> CUppdragHost::payrollPrograms() {
    return firmProgramTexts(database_, {"lon1", "lon2"});
}

// Without a database or a client number nothing is written. The program's path is looked up from
// the chosen text, so text and path in the row belong together.
void CUppdragHost::addAppDataIfMissing(const RWCString& key, const RWCString& text,
                                       const RWCString& program) {
    if (!database_ || key.isNull()) {
        return;
    }
    writeAppDataRow(*database_, key, program, text, firmProgramPath(database_, text));
}

// Nothing to do here for a chosen range; the casts only mark the parameters as deliberately
// unused.
void CUppdragHost::vatRangeChosen(const RWCString& fran, const RWCString& till) {
    static_cast<void>(fran);
    static_cast<void>(till);
}

// Puts the range into form 816, copy 1, and into the settings, converted to periods once so that
// both hold the same text. If the document lacks the form, the settings are left alone too.
void showVatRangeInDocument(CFormCollection& document, CProgramSettings& settings, const RWCString& fran,
                            const RWCString& till) {
    CRvForm form(document, 816000, 1);
    if (!form.formExists(816, 1)) {
        return;
    }
    const RWCString first = CRvForm::monthTextToPeriod(fran);
    const RWCString last = CRvForm::monthTextToPeriod(till);
    form.setField(816000613, first, 1);
    form.setField(816000614, last, 1);
    settings.setSettingBasuppgifterMomsperiodfran(first);
    settings.setSettingBasuppgifterMomsperiodtill(last);
}

// With no host given, host_ points to the dialog's own member, so later code can call it without a
// null test. checks_ gets its full size here because the check boxes are bound to the addresses of
// its elements; growing it later could move them.
DUppdrag::DUppdrag(QWidget* parent, CDataBase* database, CUppdragHost* host, int resourceId)
    : CKlientDialog(parent, resourceId), database_(database), host_(host ? host : &ownHost_),
      ownHost_(database), reko_(std::make_unique<CRekoRec>()), checks_(kServiceCount, 0) {
    bindText(kNamn, &namn_);
    bindText(kOrgNr, &personalNo_);
    for (std::size_t i = 0; i < kServiceCount; ++i) {
        bindCheck(kServices[i].id, &checks_[i]);
    }
    bindText(kOvrigttext, &ovrigttext_);
    bindText(kSpec1, &spec1_);
    bindText(kSpec2, &spec2_);
    bindText(kSpec3, &spec3_);
    setReadOnlyLook(kNamn);
    setReadOnlyLook(kOrgNr);
    // The three VAT type boxes stay disabled for the dialog's whole life: they display a type that
    // is chosen in DMomsperiod. The button that opens it is enabled once VAT reporting is ticked.
    for (int id : {kManadsmoms, kKvartalsmoms, kArsmoms, kAndraTypPeriod}) {
        setControlEnabled(id, false);
    }
    // The resource's radio groups of earlier versions: nothing reads them.
    for (int id = 437; id <= 441; ++id) {
        setCField(id, 0);
        setControlEnabled(id, false);
        setControlShown(id, false);
    }

    // These services need the client to have months. The handler does not look at the box, so
    // unticking also creates them if they are absent.
    for (int id : {kLopande, kLoneadmin, kSkattedek}) {
        onButton(id, [this](int) {
            onPeriodService();
            return 0;
        });
    }
    onButton(kMomsredovisning, [this](int) {
        onMomsredovisning();
        return 0;
    });
    onButton(kAndraTypPeriod, [this](int) {
        onAndraTypPeriod();
        return 1;
    });
    onButton(kPeriodisk, [this](int) {
        onPeriodisk();
        return 0;
    });
    onButton(kManadsvis, [this](int) {
        onPair(kManadsvis, kKvartalsvis);
        return 0;
    });
    onButton(kKvartalsvis, [this](int) {
        onPair(kKvartalsvis, kManadsvis);
        return 0;
    });
    onButton(IDOK, [this](int) { return onOk(); });
    onButton(kGaTillBrev, [this](int) { return onLetterButton(kRequestLetter); });
    onButton(kExterntBrev, [this](int) { return onLetterButton(kRequestExternal); });
}

DUppdrag::~DUppdrag() = default;

void DUppdrag::setNamn(const RWCString& name) {
    showValue(kNamn, namn_, name);
}

void DUppdrag::setPersonalNo(const RWCString& key) {
    showValue(kOrgNr, personalNo_, key);
}

void DUppdrag::setBox(int id, bool ticked) {
    setCField(id, ticked ? 1 : 0);
}

// Reads the control itself and not checks_, so the answer is current even before storeData(); a
// control that does not exist counts as unticked.
bool DUppdrag::box(int id) {
    zControl* c = control(id);
    return c && c->checkState() != 0;
}

void DUppdrag::loadLists() {
    RWCString bookkeeping, payroll;
    CTextList staff;
    if (database_) {
        database_->getHandBokLon(personalNo_, bookkeeping, payroll);
        database_->getHandlaggareTableList(staff);
    }
    fillList(kHandlaggareBokforing, textsOf(staff), true);
    fillList(kHandlaggareLoner, textsOf(staff), true);
    // A stored value is shown as it is stored, also one the list lacks, so that OK keeps it.
    chooseExactly(kHandlaggareBokforing, bookkeeping);
    chooseExactly(kHandlaggareLoner, payroll);

    const RWCString bookkeepingProgram =
        database_ ? database_->getAppDataRec(personalNo_, kBookkeepingRow).text(CAppDataRec::ProgramText)
                  : RWCString();
    const RWCString payrollProgram =
        database_ ? database_->getAppDataRec(personalNo_, kPayrollRow).text(CAppDataRec::ProgramText)
                  : RWCString();
    // The lists come from the host, while the choice comes from the client's own rows read above.
    fillList(kProgramBokforing, host_->bookkeepingPrograms(), true);
    fillList(kProgramLoner, host_->payrollPrograms(), true);
    chooseExactly(kProgramBokforing, bookkeepingProgram);
    chooseExactly(kProgramLoner, payrollProgram);
}

// Loads in layers: first the boxes as the engagement row has them, then the VAT and periodic
// groups, whose boxes depend on each other. The closing storeData() brings the bound variables in
// line with what was set in the controls.
void DUppdrag::updateFromKlient(bool showLetterButtons) {
    loadLists();

    *reko_ = database_ ? database_->getRekoRecord(personalNo_, "1") : CRekoRec();
    const bool hasRow = !reko_->text(CRekoRec::PersonalNo).isNull();
    const RWCString external = reko_->text(CRekoRec::Externtbrev);
    // 1 means letter 1 is the client's letter. If row "1" is absent or marked external, an
    // existing row "2" gives 2, and otherwise there is no letter, 0. For example, row "1" with "X"
    // and no row "2" gives 0 and the button text for creating a letter.
    if (hasRow && external.isNull()) {
        letterKind_ = 1;
    } else if (!hasRow || external == "X") {
        const bool hasLetter2 =
            database_ && !database_->getRekoRecord(personalNo_, "2").text(CRekoRec::PersonalNo).isNull();
        letterKind_ = hasLetter2 ? 2 : 0;
    } else {
        letterKind_ = 0;
    }
    if (letterKind_ == 0) {
        setField(kGaTillBrev, RWCString("Skapa uppdragsbrev"));
        setField(kBrevText, RWCString("Uppdragsbrev saknas i Dizoro"));
    }
    if (!showLetterButtons) {
        setControlShown(kGaTillBrev, false);
        setControlShown(kExterntBrev, false);
        setControlShown(kBrevText, false);
    }

    for (const Service& s : kServices) {
        setBox(s.id, reko_->text(s.column) == "X");
    }
    setField(kOvrigttext, reko_->text(CRekoRec::Ovrigttext));
    setField(kSpec1, reko_->text(CRekoRec::Spec1));
    setField(kSpec2, reko_->text(CRekoRec::Spec2));
    setField(kSpec3, reko_->text(CRekoRec::Spec3));

    if (reko_->text(CRekoRec::Momsredovisning) == "X") {
        setBox(kMomsredovisning, true);
        setControlEnabled(kAndraTypPeriod, true);
        // This month's period takes precedence over the letter: a letter marked quarterly with
        // period code "1" is shown as monthly. The codes are the ones saveUppdrag() keeps in
        // vatCode_.
        const RWCString code =
            database_ ? database_->getMomsTypFromDatabase(personalNo_, intToString(currentMonth()))
                      : RWCString();
        // Without a period row of this month the letter's own VAT type is shown, so that OK keeps it.
        if (code == "1" || code == "2" || code == "0") {
            setBox(kManadsmoms, code == "1");
            setBox(kKvartalsmoms, code == "2");
            setBox(kArsmoms, code == "0");
        }
    } else {
        for (int id : {kMomsredovisning, kManadsmoms, kKvartalsmoms, kArsmoms}) {
            setBox(id, false);
        }
        setControlEnabled(kAndraTypPeriod, false);
    }

    if (reko_->text(CRekoRec::Periodisk) == "X") {
        setBox(kPeriodisk, true);
        setControlEnabled(kManadsvis, true);
        setControlEnabled(kKvartalsvis, true);
        // One of the two is always shown for a periodic service: without the monthly mark it
        // counts as quarterly, and saveUppdrag() uses the same rule.
        const bool monthly = reko_->text(CRekoRec::Manadsvis) == "X";
        setBox(kManadsvis, monthly);
        setBox(kKvartalsvis, !monthly);
    } else {
        for (int id : {kPeriodisk, kManadsvis, kKvartalsvis}) {
            setBox(id, false);
        }
        setControlEnabled(kManadsvis, false);
        setControlEnabled(kKvartalsvis, false);
    }
    storeData();
}

void DUppdrag::saveUppdrag() {
    storeData();
    if (!database_ || personalNo_.isNull()) {
        return;
    }
    database_->updateHandlaggareBokLon(personalNo_, listText(kHandlaggareBokforing),
                                       listText(kHandlaggareLoner));
    host_->addAppDataIfMissing(personalNo_, listText(kProgramBokforing), kBookkeepingRow);
    host_->addAppDataIfMissing(personalNo_, listText(kProgramLoner), kPayrollRow);

    // Working on a copy keeps the columns the dialog does not show, and leaves reko_ as the loaded
    // row to hand over beside the new one. reko_ is replaced only after a successful update, so a
    // failed save does not pass for the stored state.
    CRekoRec row = *reko_;
    row.setText(CRekoRec::PersonalNo, personalNo_);
    for (const Service& s : kServices) {
        row.setText(s.column, box(s.id) ? "X" : "");
    }
    row.setText(CRekoRec::Ovrigttext, ovrigttext_);
    // 3 stands for no VAT type and remains when VAT reporting is unticked or no type box is
    // ticked; monthly is 1, quarterly 2 and yearly 0.
    vatCode_ = 3;
    if (box(kMomsredovisning)) {
        row.setText(CRekoRec::Momsredovisning, "X");
        const struct {
            int id;
            TextColumn column;
            int code;
        } types[] = {{kManadsmoms, CRekoRec::Manadsmoms, 1},
                     {kKvartalsmoms, CRekoRec::Kvartalsmoms, 2},
                     {kArsmoms, CRekoRec::Arsmoms, 0}};
        // Each ticked type rewrites all three columns, so at most one mark survives. If quarterly
        // and yearly were both ticked, the later yearly would win with code 0.
        for (const auto& t : types) {
            if (box(t.id)) {
                for (const auto& other : types) {
                    row.setText(other.column, other.id == t.id ? "X" : "");
                }
                vatCode_ = t.code;
            }
        }
    } else {
        for (TextColumn c :
             {CRekoRec::Momsredovisning, CRekoRec::Manadsmoms, CRekoRec::Kvartalsmoms, CRekoRec::Arsmoms}) {
            row.setText(c, "");
        }
    }
    if (box(kPeriodisk)) {
        const bool monthly = box(kManadsvis);
        row.setText(CRekoRec::Periodisk, "X");
        row.setText(CRekoRec::Manadsvis, monthly ? "X" : "");
        row.setText(CRekoRec::Kvartalsvis, monthly ? "" : "X");
    } else {
        for (TextColumn c : {CRekoRec::Periodisk, CRekoRec::Manadsvis, CRekoRec::Kvartalsvis}) {
            row.setText(c, "");
        }
    }
    row.setText(CRekoRec::Spec1, spec1_);
    row.setText(CRekoRec::Spec2, spec2_);
    row.setText(CRekoRec::Spec3, spec3_);
    // Kinds 0 and 2 both mark row "1" with "X", meaning that it holds the services but is not the
    // client's letter. hasLetter1() and updateFromKlient() read the mark the same way, so the kind
    // survives a save and reload.
    row.setText(CRekoRec::Externtbrev, letterKind_ == 1 ? "" : "X");
    if (database_->updateClientReko(row, "1", *reko_)) {
        *reko_ = row;
    }

    // The VAT type is kept in the December row of the program year. The key columns are set again
    // in case no such row was found.
    CSkatteDekRec vat = database_->getSkatteDek(personalNo_, "Dec", kProgramYear);
    vat.setText(CSkatteDekRec::PersonalNo, personalNo_);
    vat.setText(CSkatteDekRec::Month, "Dec");
    vat.setText(CSkatteDekRec::Year, kProgramYear);
    vat.setNumber(CSkatteDekRec::MomsMonth, vatCode_);
    if (database_->databaseKind() == 1) {
        database_->updateSkatteDek(vat);
    } else {
        database_->updateSkatteDekSQLServer(vat);
    }
    // A ticked VAT service needs nothing here, as changePeriods() has written its range already.
    if (!box(kMomsredovisning)) {
        database_->updateMomsPeriod(personalNo_, "", "", "");
    }
}

void DUppdrag::onPeriodService() {
    // A client without a number gets no periods: they would belong to no one.
    if (!database_ || personalNo_.isNull() || database_->periodExist(personalNo_)) {
        return;
    }
    // With program year 2024 this is 202401 to 202612, the same 36 months that DMomsperiod lists
    // without the previous year. A client who already has periods never gets here.
    database_->createPeriod(personalNo_, intToString(programYear() * 100 + 1),
                            intToString((programYear() + 2) * 100 + 12), "", true, false);
}

// True for a row "1" that is not marked external; a row that merely stores the services does not
// count as a letter.
bool DUppdrag::hasLetter1() {
    if (!database_) {
        return false;
    }
    const CRekoRec letter = database_->getRekoRecord(personalNo_, "1");
    return !letter.text(CRekoRec::PersonalNo).isNull() && letter.text(CRekoRec::Externtbrev) != "X";
}

// Repeats until the range is in order or the user cancels, which gives nullopt. Each round builds
// a new dialog, so after a refusal the preset type and default range are back.
std::optional<DUppdrag::VatChoice> DUppdrag::chooseVatPeriod(const RWCString& presetName) {
    while (true) {
        DMomsperiod dialog(this);
        dialog.setDataBase(database_);
        dialog.setPersonalNo(personalNo_);
        dialog.setTypeId(DMomsperiod::typeIdOfName(presetName));
        dialog.fillPeriodLists();
        if (dialog.runModal() != IDOK) {
            return std::nullopt;
        }
        // Equal periods pass, giving a range of one month. 202405 to 202403 is refused, while
        // "Tillsvidare" as the end passes because it counts as later than the listed months.
        if (DMomsperiod::periodNumber(dialog.fran()) <= DMomsperiod::periodNumber(dialog.till())) {
            return VatChoice{dialog.typeId(), dialog.fran(), dialog.till()};
        }
        services().messageBox("Perioden Från får inte vara senare än perioden Till"_cp, kBoxCaption,
                              MB_ICONWARNING);
    }
}

// Creates the missing months first and then writes the type over the range, so that the months
// just added are there for the update. The host hears of the range even when there is no database
// or client number.
void DUppdrag::changePeriods(const VatChoice& choice, bool showType) {
    const RWCString type = DMomsperiod::typeTextOf(choice.typeId);
    if (database_ && !personalNo_.isNull()) {
        // Every month of the range once: those the client lacks are added, all or none; a client
        // without months also gets the previous year's.
        database_->createPeriod(personalNo_, choice.fran, choice.till, type,
                                !database_->periodExist(personalNo_), true);
        database_->updateMomsPeriod(personalNo_, choice.fran, choice.till, type);
    }
    host_->vatRangeChosen(choice.fran, choice.till);
    if (showType) {
        setMomstyp(DMomsperiod::typeNameOf(choice.typeId));
    }
}

// A name that is not in the type table counts as "Ej moms" and unticks VAT reporting together with
// all three types.
void DUppdrag::setMomstyp(const RWCString& name) {
    const int typeId = DMomsperiod::typeIdOfName(name);
    setBox(kMomsredovisning, typeId != DMomsperiod::kEjMoms);
    setBox(kManadsmoms, typeId == DMomsperiod::kManad);
    setBox(kKvartalsmoms, typeId == DMomsperiod::kKvartals);
    setBox(kArsmoms, typeId == DMomsperiod::kEttars);
    storeData();
}

// The names have to be the ones DMomsperiod::typeIdOfName() knows, or the dialog would open with
// "Ej moms" preset.
RWCString DUppdrag::presetFromBoxes() {
    if (box(kManadsmoms)) {
        return "Månad"_cp;
    }
    if (box(kKvartalsmoms)) {
        return "Kvartals";
    }
    if (box(kArsmoms)) {
        return "Ettårs"_cp;
    }
    return "Ej moms";
}

// Ticking presets monthly before the period dialog opens, and cancelling that dialog leaves the
// preset in place. Unticking clears the types without opening it.
void DUppdrag::onMomsredovisning() {
    const bool ticked = box(kMomsredovisning);
    setBox(kManadsmoms, ticked);
    setBox(kKvartalsmoms, false);
    setBox(kArsmoms, false);
    setControlEnabled(kAndraTypPeriod, ticked);
    storeData();
    if (ticked) {
        if (const std::optional<VatChoice> choice = chooseVatPeriod("Månad"_cp)) {
            changePeriods(*choice, true);
        }
    }
    // The box is read again because choosing "Ej moms" in the period dialog unticks it through
    // setMomstyp(). The warning thus covers that choice as well as a direct untick.
    if (!box(kMomsredovisning) && hasLetter1()) {
        services().messageBox("Kontrollera uppdragsbrevet! Momsredovisning stämmer inte med det nu valda."_cp,
                              kBoxCaption, MB_ICONWARNING);
    }
}

void DUppdrag::onAndraTypPeriod() {
    if (const std::optional<VatChoice> choice = chooseVatPeriod(presetFromBoxes())) {
        // The boxes show the type in force now, so a range that has already ended does not change
        // them: in March 2024 an end of 202402 is below 202403 and updates the periods alone.
        changePeriods(*choice, DMomsperiod::periodNumber(choice->till) >= currentMonth());
    }
}

// Ticking starts with monthly; unticking clears and disables both intervals.
void DUppdrag::onPeriodisk() {
    const bool ticked = box(kPeriodisk);
    setControlEnabled(kManadsvis, ticked);
    setControlEnabled(kKvartalsvis, ticked);
    setBox(kManadsvis, ticked);
    setBox(kKvartalsvis, false);
    storeData();
}

// Makes two check boxes act as a radio pair. The clicked one is set again on purpose: a click on a
// ticked box would otherwise clear it and leave neither chosen.
void DUppdrag::onPair(int clicked, int other) {
    setBox(clicked, true);
    setBox(other, false);
    storeData();
}

int DUppdrag::onOk() {
    storeData();
    // Nothing of the dialog can be stored for a client without a number.
    if (personalNo_.isNull()) {
        services().messageBox(kNoKey, kBoxCaption, MB_ICONWARNING);
        return stayOpen();
    }
    saveUppdrag();
    return 0;
}

// Saves like OK, then closes through confirm() with request_ telling the caller what to open next.
// Without a client number it returns before confirm(), and neither the request nor the data is
// kept.
int DUppdrag::onLetterButton(std::uint16_t request) {
    storeData();
    if (personalNo_.isNull()) {
        services().messageBox(kNoKey, kBoxCaption, MB_ICONWARNING);
        return 1;
    }
    if (request == kRequestLetter) {
        // The client's engagement letter 2 stays the letter it goes to; otherwise letter 1.
        letterKind_ = letterKind_ == 2 ? 2 : 1;
    }
    request_ = request;
    saveUppdrag();
    confirm();
    return 1;
}

CUppdragEnd runUppdrag(QWidget* parent, CDataBase* database, CUppdragHost* host, const RWCString& name,
                       const RWCString& key, bool showLetterButtons) {
    DUppdrag dialog(parent, database, host);
    dialog.setNamn(name);
    dialog.setPersonalNo(key);
    dialog.updateFromKlient(showLetterButtons);
    // Any ending other than OK returns a default result; the request and letter kind are passed on
    // after a confirmed dialog alone.
    if (dialog.runModal() != IDOK) {
        return {};
    }
    return {true, dialog.request(), dialog.letterKind()};
}
