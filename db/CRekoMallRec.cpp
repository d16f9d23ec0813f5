/*
 * Copies a template row by the column rules, then sets the penalty clause from the source's
 * amount.
 */
#include "db/CRekoMallRec.h"

#include "core/NumberText.h"
#include "platform/rw/cp1252Literal.h"

void CRekoMallRec::copyFrom(CRekoMallRec source) {
    copyByRules(source, false);
    const double amount = source.number(Nr41);
    if (amount != 0) {
        // The source's own clause is dropped here; an amount of 5000 ends the new one with "5000
        // kr".
        setText(ViteText,
                "Den part som bryter mot denna sekretesskyldighet är skyldig att betala ett vite på "_cp +
                    doubleToString(amount, 0) + " kr");
    } else {
        setText(ViteText, source.text(ViteText));
    }
}
