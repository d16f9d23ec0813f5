#pragma once
// "Programval": the firm's other programs per area of work, each a name shown in the clients'
// program lists and the path of the program: three for bookkeeping, two each for invoicing,
// accounts payable, payroll, closing of accounts and tax returns (settings forvaltprogram). The
// program uses no invoicing or accounts-payable programs: the dialog leaves those rows out and
// their settings as they are. Written only by OK.

#include "forms/view/CDialog.h"

#include <array>

class CProgramSettings;

class DProgramval : public CDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 734;
    static constexpr int kRows = 13;
    // The ids of row n (1 ... 13).
    static constexpr int textId(int row) { return 460 + row; }
    static constexpr int programId(int row) { return 473 + row; }
    static constexpr int browseId(int row) { return 486 + row; }
    static constexpr int clearId(int row) { return 499 + row; }
    static constexpr int kHelp = 144;

    DProgramval(QWidget* parent, CProgramSettings& settings);
    ~DProgramval() override;

    // The 26 fields from their settings.
    void loadSettings();
    // The row's program from a chosen program file, its name from the file's title.
    int onBladdra(int row);
    int onRensa(int row);
    // The path of the program the user chose in the file dialog, empty when none (or not a file).
    RWCString pickProgram();
    // Writes the settings of the rows the dialog offers; 0.
    int onOK();

private:
    static bool inUse(int row) { return row < 4 || row > 7; }

    CProgramSettings& settings_;
    std::array<RWCString, kRows> texts_;
    std::array<RWCString, kRows> programs_;
};
