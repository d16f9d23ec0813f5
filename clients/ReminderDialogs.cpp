/*
 * Edits the shared reminder texts in one dialog and a single client's active reminders in the
 * other. Both loop over item positions 1 to 15 and translate them into control ids, so the screen
 * order can differ from the stored order. A client's row is looked up by personal number, reminder
 * text, interval and year, which makes the texts in the fields part of the key. The shared texts
 * are stored on OK, but a client's box is stored at the click, so cancelling does not take that
 * back.
 */
#include "clients/ReminderDialogs.h"

#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "data/dialogs/DialogControls.h"
#include "db/CMyADODataBase.h"
#include "db/CStatusRecKund.h"
#include "db/ReminderTexts.h"
#include "platform/rw/cp1252Literal.h"

#include <QWidget>

#include <cstdlib>

namespace {

constexpr int kPositions = 15;
constexpr int kHelp = 144;

// The rows of "Påminnelser för kund:" by screen row: box, text, interval.
constexpr DPaminnKund::Row kClientRows[kPositions] = {
    {141, 513, 146}, {252, 514, 148}, {349, 515, 108}, {142, 516, 149}, {364, 547, 151},
    {268, 517, 150}, {143, 518, 152}, {145, 519, 153}, {362, 520, 154}, {365, 548, 155},
    {363, 521, 156}, {359, 522, 157}, {360, 525, 158}, {361, 543, 159}, {366, 549, 165},
};

int programYear() {
    return std::atoi(kProgramYear);
}

// The four letters "NULL" stored as text count as no reminder, just like an empty text.
bool isReminder(const RWCString& text) {
    return !text.isNull() && text != "NULL";
}

} // namespace

// Items 1 to 12 fill four rows per interval and skip every fifth: 4 stays in row 4, 5 goes to 5 +
// 1 = 6, and 12 to 12 + 2 = 14. Items 13 to 15 take the skipped rows: 14 gives (14 - 13) * 5 + 5 =
// 10.
int reminderScreenRow(int position) {
    if (position >= 13) {
        return (position - 13) * 5 + 5;
    }
    return position + (position - 1) / 4;
}

RWCString reminderRowInterval(int screenRow) {
    if (screenRow <= 5) {
        return "Månadsvis"_cp;
    }
    return screenRow <= 10 ? RWCString("Kvartalsvis") : RWCString("Årsvis"_cp);
}

DPaminnelser::DPaminnelser(QWidget* parent, int resourceId)
    : CKlientDialog(parent, resourceId), database_(std::make_unique<CMyADODataBase>(kProgramYear)) {
    for (int position = 1; position <= kPositions; ++position) {
        limitText(textField(position), 20);
        limitText(intervalField(position), 50);
        setButtonFace(intervalField(position));
        setField(intervalField(position), reminderRowInterval(reminderScreenRow(position)));
    }
    onButton(IDOK, [this](int) { return onOk(); });
    onButton(kHelp, [](int) { return 1; });
    loadTexts();
}

// Defined here, where CMyADODataBase is a complete type; the header only declares that class, and
// unique_ptr needs the full type to delete it.
DPaminnelser::~DPaminnelser() = default;

// Items 1 to 12 have their texts in 513 to 524 and their intervals in 525 to 536. From item 13 on,
// text and interval ids alternate: 537 and 538, 539 and 540, 541 and 542.
int DPaminnelser::textField(int position) {
    return position <= 12 ? 512 + position : 537 + 2 * (position - 13);
}

int DPaminnelser::intervalField(int position) {
    return position <= 12 ? 524 + position : 538 + 2 * (position - 13);
}

void DPaminnelser::loadTexts() {
    // Each text goes to the row of its own position, whatever positions the table lacks.
    for (const CReminderText& row : getPaminnelseTexter(*database_)) {
        if (!isReminder(row.text)) {
            continue;
        }
        setField(textField(row.position), row.text);
        // Remembers the text as loaded, so that onOk can hand over old and new side by side. The
        // index relies on positions from 1 to 15.
        loaded_[static_cast<std::size_t>(row.position - 1)] = row.text;
    }
}

// Sends all fifteen positions, including unchanged and empty ones, with their loaded and present
// texts.
int DPaminnelser::onOk() {
    std::vector<CReminderTextChange> positions;
    for (int position = 1; position <= kPositions; ++position) {
        positions.push_back({position, loaded_[static_cast<std::size_t>(position - 1)],
                             getXField(textField(position)), getXField(intervalField(position))});
    }
    if (!setPaminnelseTexter(*database_, positions)) {
        return stayOpen();
    }
    // The remembered texts move on only after a successful store. After a failure they must still
    // name what the database holds, or a second OK would compare with the wrong old text.
    for (const CReminderTextChange& p : positions) {
        loaded_[static_cast<std::size_t>(p.position - 1)] = p.text;
    }
    return 0;
}

DPaminnKund::DPaminnKund(QWidget* parent, int resourceId)
    : CKlientDialog(parent, resourceId), database_(std::make_unique<CMyADODataBase>(kProgramYear)) {
    for (int position = 1; position <= kPositions; ++position) {
        const Row row = rowOf(position);
        // The handler captures the item position, not the screen row, because onAktivToggled
        // translates it itself.
        onButton(row.check, [this, position](int) {
            onAktivToggled(position);
            return 0;
        });
        if (zControl* box = control(row.check)) {
            box->widget()->setAccessibleName(QStringLiteral("Aktiv %1").arg(reminderScreenRow(position)));
        }
    }
    for (zControl* c : controls()) {
        if (c->kind() == zControlKind::Edit) {
            limitText(c->id(), 30);
            setButtonFace(c->id());
        }
    }
    onButton(IDOK, [this](int) {
        onOk();
        return 0;
    });
    onButton(kHelp, [](int) { return 1; });
}

DPaminnKund::~DPaminnKund() = default;

// Item 5 stands in screen row 6 and so gets entry 5 of the table, {268, 517, 150}; item 13 stands
// in row 5 and gets {364, 547, 151}.
DPaminnKund::Row DPaminnKund::rowOf(int position) {
    return kClientRows[reminderScreenRow(position) - 1];
}

// Two years on either side of the program year: 2013 gives 2011 to 2015.
std::vector<RWCString> DPaminnKund::incomeYears() {
    std::vector<RWCString> years;
    for (int year = programYear() - 2; year <= programYear() + 2; ++year) {
        years.push_back(intToString(year));
    }
    return years;
}

// Needs personalNo to be set. Every box is first cleared and disabled, so an item without a text
// ends up as a row that cannot be ticked.
void DPaminnKund::loadRows() {
    for (int position = 1; position <= kPositions; ++position) {
        setCField(rowOf(position).check, 0);
        setControlEnabled(rowOf(position).check, false);
    }
    for (const CReminderText& item : getPaminnelseTexter(*database_)) {
        if (!isReminder(item.text)) {
            continue;
        }
        const Row row = rowOf(item.position);
        setField(row.text, item.text);
        setField(row.interval, item.interval);
        setControlEnabled(row.check, true);
        // The tick reflects the program year's row alone; the other income years are not
        // consulted.
        const CStatusRecKund stored =
            database_->getStatusRecKund(personalNo, item.text, item.interval, kProgramYear);
        setCField(row.check, stored.number(CStatusRecKund::Status1) == 1 ? 1 : 0);
    }
    setField(dlg736::kPersonOrgnr, "Person/Orgnr: " + personalNo);
    setField(dlg736::kNamn, "Namn: " + database_->getNameFromPersonalNo(personalNo));
}

void DPaminnKund::onAktivToggled(int position) {
    const Row row = rowOf(position);
    const RWCString text = getXField(row.text);
    const RWCString interval = getXField(row.interval);
    const bool active = getCField(row.check) != 0;
    const CStatusRecKund current = database_->getStatusRecKund(personalNo, text, interval, kProgramYear);
    for (const RWCString& year : incomeYears()) {
        // A year that has its own row keeps the dates recorded in it; the others take the
        // program year's.
        CStatusRecKund rec = current;
        if (active) {
            const CStatusRecKund own = database_->getStatusRecKund(personalNo, text, interval, year);
            if (!own.text(CStatusRecKund::PersonalNo).isNull()) {
                rec = own;
            }
        }
        // Copied before the edits below, so that setSatusRecKund receives the row as read together
        // with the row as wanted.
        const CStatusRecKund read = rec;
        rec.setText(CStatusRecKund::PersonalNo, personalNo);
        rec.setText(CStatusRecKund::Paminnelse1, text);
        rec.setText(CStatusRecKund::Intervall1, interval);
        rec.setNumber(CStatusRecKund::Status1, active ? 1 : 0);
        // Paminnelse2 holds the income year. Setting it is what turns a copy of the program year's
        // row into the row of this year.
        rec.setText(CStatusRecKund::Paminnelse2, year);
        database_->setSatusRecKund(rec, read);
    }
}

// Unlike a click, this writes the program year only for ticked items, while unticked ones go to
// deletePaminnelseKund, which is given no year.
void DPaminnKund::onOk() {
    for (int position = 1; position <= kPositions; ++position) {
        const Row row = rowOf(position);
        const RWCString text = getXField(row.text);
        const RWCString interval = getXField(row.interval);
        if (getCField(row.check) == 0) {
            deletePaminnelseKund(*database_, personalNo, text, interval);
            continue;
        }
        const CStatusRecKund read = database_->getStatusRecKund(personalNo, text, interval, kProgramYear);
        CStatusRecKund rec = read;
        rec.setText(CStatusRecKund::PersonalNo, personalNo);
        rec.setText(CStatusRecKund::Paminnelse1, text);
        rec.setText(CStatusRecKund::Intervall1, interval);
        rec.setNumber(CStatusRecKund::Status1, 1);
        // The program year's row, also when it has gone meanwhile.
        rec.setText(CStatusRecKund::Paminnelse2, kProgramYear);
        database_->setSatusRecKund(rec, read);
    }
}

void runPaminnelser(QWidget* parent) {
    DPaminnelser dialog(parent);
    dialog.runModal();
}

bool runPaminnKund(QWidget* parent, const RWCString& key) {
    DPaminnKund dialog(parent);
    // The client must be set before loadRows, which uses it in its lookups and headings.
    dialog.personalNo = key;
    dialog.loadRows();
    return dialog.runModal() == IDOK;
}
