#pragma once
// Beräkningshjälp: a small calculation sheet attached to one numeric field of one form copy, with a
// heading, eight lines of a text and an amount, and notes. The sum of the amounts becomes the
// field's value. The sheets are rows of a table field of a storage form of the document (form 948),
// keyed by the field id (column 1) and the copy number (column 20), so they are saved with it.

#include "forms/view/CDialog.h"

#include <array>
#include <cstdint>

class CFormCollection;

class DBerakningshjalp : public CDialog {
    Q_OBJECT
public:
    explicit DBerakningshjalp(QWidget* parent);

    // The field's sheet into the controls: its row, -1 when the field has none yet, or -2 when the
    // storage form cannot be added to the document.
    std::int32_t load(std::int32_t fieldId, std::int32_t copyNo, std::int32_t tableFieldId);
    // The controls into the sheet's row (or the removal of the sheet, when that is ticked), the sum
    // into the field, and the field's calculation-help mark. The row written becomes the dialog's.
    void store(std::int32_t fieldId, std::int32_t copyNo, std::int32_t row, std::int32_t tableFieldId);
    // The sum of the eight amounts, shown in Summa.
    double recalculateSum();
    // Empties the row's 20 cells and clears the field's calculation-help mark.
    void clearRow(std::int32_t fieldId, std::int32_t copyNo, std::int32_t row, std::int32_t tableFieldId);
    // Skriv ut: stores the sheet as OK would, then prints it.
    void print();

    CFormCollection* collection = nullptr;
    RWCString versionText;
    std::int32_t fieldId = 0;
    std::int32_t copyNo = 0;
    std::int32_t tableFieldId = 948000001;
    std::int32_t row = -1;

protected:
    // Leaving an amount brings Summa up to date.
    int onControl(int id) override;

private:
    RWCString notes_;
    RWCString heading_;
    std::array<RWCString, 8> texts_;
    std::array<double, 8> amounts_{};
    double sum_ = 0;
    int remove_ = 0;
};

// The calculation help of the field: shows the dialog unless the storage form cannot be had, and
// stores the sheet when the user confirms it.
void runBerakningshjalpDialog(QWidget* parent, CFormCollection& collection, const RWCString& versionText,
                              std::int32_t fieldId, std::int32_t copyNo, std::int32_t tableFieldId);
