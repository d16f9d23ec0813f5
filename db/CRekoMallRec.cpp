#include "db/CRekoMallRec.h"

#include "core/NumberText.h"

void CRekoMallRec::copyFrom(CRekoMallRec source) {
    copyByRules(source, false);
    const double amount = source.number(Nr41);
    if (amount != 0)
        setText(ViteText,
                "Den part som bryter mot denna sekretesskyldighet \xE4r skyldig att betala ett vite p\xE5 " +
                    doubleToString(amount, 0) + " kr");
    else
        setText(ViteText, source.text(ViteText));
}
