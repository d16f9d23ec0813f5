/*
 * Lets the user choose a text and a program for each row of the firm's program list. The
 * constructor binds the rows in use and then loads their settings into the controls. Browse and
 * clear change only the controls of their row, and onOK writes the settings from there. Rows count
 * from 1, while the slots and member arrays count from 0.
 */
#include "app/commands/DProgramval.h"

#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <QPalette>

namespace {

// The areas by their rows (first row, number of rows), in the order their keys are written.
constexpr int kAreas[6][2] = {{1, 3}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}};

// The keys of a row's text and program: the slots are in the order of the rows.
const SettingKey& textKey(int row) {
    // Row 1 is slot 0, so a row below 1 would wrap round to a huge index.
    return programSlots()[static_cast<std::size_t>(row - 1)].text;
}
const SettingKey& programKey(int row) {
    return programSlots()[static_cast<std::size_t>(row - 1)].program;
}

void paint(zControl* control, const QColor& colour) {
    if (!control) {
        return;
    }
    QPalette palette = control->widget()->palette();
    // Base is the background Qt uses for text entry, so the program field turns grey without being
    // disabled.
    palette.setColor(QPalette::Base, colour);
    control->widget()->setPalette(palette);
}

} // namespace

DProgramval::DProgramval(QWidget* parent, CProgramSettings& settings)
    : CDialog(parent, kResource), settings_(settings) {
    for (int row = 1; row <= kRows; ++row) {
        if (!inUse(row)) {
            continue;
        }
        // The binding takes the address of the element, so the arrays must stay in place while the
        // dialog lives.
        bindText(textId(row), &texts_[static_cast<std::size_t>(row - 1)]);
        bindText(programId(row), &programs_[static_cast<std::size_t>(row - 1)]);
        // onBladdra answers 0, and the added 1 marks the click as handled.
        onButton(browseId(row), [this, row](int) { return onBladdra(row) + 1; });
        onButton(clearId(row), [this, row](int) { return onRensa(row) + 1; });
        paint(control(programId(row)), QColor(192, 192, 192));
    }
    onButton(IDOK, [this](int) {
        onOK();
        confirm();
        return 1;
    });
    loadSettings();
}

DProgramval::~DProgramval() = default;

void DProgramval::loadSettings() {
    for (int row = 1; row <= kRows; ++row) {
        if (!inUse(row)) {
            continue;
        }
        texts_[static_cast<std::size_t>(row - 1)] = settings_.getSettingString(textKey(row));
        programs_[static_cast<std::size_t>(row - 1)] = settings_.getSettingString(programKey(row));
    }
    showData();
}

RWCString DProgramval::pickProgram() {
    CFileChoice choice;
    choice.title = "Hämta sökväg"_cp;
    choice.initialPath = "/usr/bin";
    choice.filters = {{"Program (*)", "*"}};
    RWCString chosen;
    // A cancelled dialog and a name that does not exist both end as an empty path, which onBladdra
    // takes as no change.
    if (services().chooseFile(choice, chosen) && fileExists(chosen)) {
        return chosen;
    }
    return RWCString();
}

int DProgramval::onBladdra(int row) {
    const RWCString path = pickProgram();
    if (!path.isNull()) {
        setField(programId(row), path);
        // A new program replaces the row's text as well, even one the user typed.
        setField(textId(row), fileTitleOfPath(path));
    }
    return 0;
}

int DProgramval::onRensa(int row) {
    // The empty texts reach the settings only with OK.
    setField(textId(row), RWCString());
    setField(programId(row), RWCString());
    return 0;
}

int DProgramval::onOK() {
    // The areas the dialog does not offer keep what is stored for them.
    for (const auto& [first, count] : kAreas) {
        // The first row decides for its whole area.
        if (!inUse(first)) {
            continue;
        }
        // All texts of an area are written before its programs: the area {4, 2} gives text 4, text
        // 5, program 4, program 5.
        for (int row = first; row < first + count; ++row) {
            settings_.setSettingString(textKey(row), getXField(textId(row)));
        }
        for (int row = first; row < first + count; ++row) {
            settings_.setSettingString(programKey(row), getXField(programId(row)));
        }
    }
    return 0;
}
