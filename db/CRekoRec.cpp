/*
 * Copies an engagement letter by the column rules, then rewrites its clause texts from the source,
 * so the rule copy must come first.
 */
#include "db/CRekoRec.h"

#include "core/NumberText.h"
#include "platform/rw/cp1252Literal.h"

void CRekoRec::copyFrom(CRekoRec source) {
    copyByRules(source, false);

    static constexpr const char* standardClause[3] = {
        "Löpande redovisning senast 14 dagar före inlämning"_cp,
        "Material för bokslut och deklaration senast 60 dagar före inlämning"_cp,
        "",
    };
    // standardClause, clause and days are parallel, matched by index k.
    const TextColumn clause[3] = {Matlev1, Matlev2, Matlev3};
    const NumberColumn days[3] = {Matlevdagar1, Matlevdagar2, Matlevdagar3};
    for (int k = 0; k < 3; ++k) {
        const RWCString text = source.text(clause[k]);
        const double count = source.number(days[k]);
        // isNull is true for zero length, so an empty clause takes the standard text whatever its
        // day count.
        if (text.isNull()) {
            setText(clause[k], standardClause[k]);
        } else if (count > 0) {
            // Text "Bokslut" with count 30 becomes "Bokslut senast 30 dagar före inlämning".
            setText(clause[k], text + " senast " + doubleToString(count, 0) + " dagar före inlämning"_cp);
        } else {
            setText(clause[k], text);
        }
    }

    const RWCString vite = source.text(ViteText);
    setText(ViteText, vite.isNull() ? RWCString("Den part som bryter mot denna sekretesskyldighet är "_cp
                                                "skyldig att betala ett vite på "_cp)
                                    : vite);
    // A fee text already present is kept, whatever sum it names.
    const RWCString fee = source.text(Paminnelse2);
    setText(Paminnelse2,
            fee.isNull() ? RWCString("Vid betalningspåminnelse utgår en avgift (50kr)"_cp) : fee);
}
