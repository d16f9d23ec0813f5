#pragma once
// What the project manager asks of the program around it besides the main window's document
// operations: the main window's command slot, the three dialogs of enclosure numbers, new forms
// and sorting, and the printing of its tree. The program's main window gives the manager an
// implementation; the one here answers as a program without those dialogs would (nothing chosen)
// and prints on the system's printers through Qt.

#include "platform/kit/zEvH.h"
#include "platform/rw/RWCString.h"

#include <cstdint>

class CProjectPane;

class CProjectManagerHost {
public:
    virtual ~CProjectManagerHost() = default;

    // A request to the main window's command slot; the answer. The framework answers request 10058
    // (is this serie listed?) with 1, and so does this one.
    virtual std::int32_t sendRequest(RequestRecord& request);

    // The dialog "Ändra bilagenummer" (template 323): shows the current number; true and the new
    // number when the user chose OK.
    virtual bool askEnclosureNumber(std::int32_t current, std::int32_t& newNumber, std::int32_t helpContext);
    // The dialog "Skapa ny blankett" (template 322) with its two hints; the entry text comes in as
    // the proposal and goes out as typed. True when the user chose OK.
    virtual bool askFormEntry(const RWCString& hint1, const RWCString& hint2, RWCString& entry,
                              std::int32_t helpContext);
    // The dialog "Sortera bilagor": 1 by enclosure number, 2 by enclosure name, 0 cancelled.
    virtual int askSortChoice();

    // The default printer as "name,driver,port" (the driver and port may be empty); empty when the
    // system has no printer.
    virtual RWCString defaultPrinter();
    // Prints the pane's tree as one job on the printer; true when the job was sent.
    virtual bool printPane(CProjectPane& pane, const RWCString& printer, const RWCString& jobName,
                           std::int32_t jobDialogId);
};
