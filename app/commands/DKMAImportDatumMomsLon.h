#pragma once
// "Importera skattedeklarationsdatum från KMA": the months, the year and the kinds of return that
// an import of filed dates takes. OK can be pressed once a month and a year are ticked.

#include "data/dialogs/DialogControls.h"
#include "forms/view/CDialog.h"

#include <array>

class DKMAImportDatumMomsLon : public CDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 749;
    enum Control : int {
        kScope = dlg749::kScope,
        kAllMonths = dlg749::kAllMonths,
        kYear2013 = dlg749::kYear2013,
        kYear2014 = dlg749::kYear2014,
        kVat = dlg749::kVat,
        kPayroll = dlg749::kPayroll,
    };
    // The month boxes in calendar order.
    static constexpr std::array<int, 12> kMonths = {141, 252, 349, 142, 268, 143,
                                                    145, 362, 363, 359, 360, 361};

    explicit DKMAImportDatumMomsLon(QWidget* parent);
    ~DKMAImportDatumMomsLon() override;

    // Presets the dialog: fromForm 0 for the import of all clients (both kinds, 2014, OK off until
    // a month is ticked), else for a status form (2014, the kinds fixed); kind 1 VAT only, 2
    // payroll only, 0 free; a scope text in place of "Samtliga klienter".
    void setChoices(int fromForm, int kind, const RWCString& scope);
    // "2013" or "2014" when only that year is ticked, else "All".
    RWCString getAr();
    // "Jan:Mar:" ... for the ticked months in calendar order.
    RWCString getManader();
    bool getMoms();
    bool getLon();

    void onValjAllaManader();
    void updateOkButton();

private:
    void enable(int id, bool on);
};
