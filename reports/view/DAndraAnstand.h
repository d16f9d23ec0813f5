#pragma once
// "Ändra inlämnat anstånd": the client and its recorded deferral on the left, the new date and
// exported mark on the right. A new date is normalised to YYYY-MM-DD when the field is left; a
// text that is no date is refused and emptied.

#include "reports/DeferralHost.h"

#include "forms/view/CDialog.h"

class DAndraAnstand : public CDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 714;

    explicit DAndraAnstand(QWidget* parent);

    // Shows the client, its current date and mark; the new mark starts as the current one.
    void setValues(const CDeferralChange& change);
    // What the dialog holds: the new date (empty for no change) and the new mark.
    CDeferralChange values();
    // Normalises the new date; false (after "Felaktigt datum.") when it was refused and emptied.
    bool checkDate();

protected:
    int onControl(int id) override;

private:
    CDeferralChange change_;
};
