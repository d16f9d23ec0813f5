/*
 * Lets one typed test body run against every record class. A single macro list feeds both the
 * gtest type list and the compile-time loop, so the two cannot drift apart. The traits and the
 * table names hold what differs between classes, while filling and comparing go by column position
 * through each class's columns() and need no code per class. A class added to the list also needs
 * its recordTable specialization, because the general template is declared without a body.
 */
#pragma once
// The record classes as a list for typed tests, with the table each binds and filled test values.

#include "db/CAnstandRec.h"
#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/CByraRec.h"
#include "db/CContactOld.h"
#include "db/CContactRec.h"
#include "db/CFaabRec.h"
#include "db/CFlikInstRec.h"
#include "db/CHandlaggareRec.h"
#include "db/CMall.h"
#include "db/CRekoChecklistaantagandeRec.h"
#include "db/CRekoChecklistabetaluppdragRec.h"
#include "db/CRekoDokumentRec.h"
#include "db/CRekoMallRec.h"
#include "db/CRekoMateriallistaRec.h"
#include "db/CRekoRec.h"
#include "db/CSkatteDekRec.h"
#include "db/CStatusRec.h"
#include "db/CStatusRecKund.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

// Fits a class whose copyFrom takes only the source; a class that differs gets a specialization
// below.
template <class R> struct RecordTraits {
    static constexpr bool hasCopyFrom = true;
    static void copyFrom(R& target, const R& source) { target.copyFrom(source); }
};
// copyFrom takes a second argument here, so the wrapper fixes it to false and tests can copy this
// class like the others.
template <> struct RecordTraits<CAppDataRec> {
    static constexpr bool hasCopyFrom = true;
    static void copyFrom(CAppDataRec& target, const CAppDataRec& source) { target.copyFrom(source, false); }
};
// There is no copyFrom to call here. A test has to branch on hasCopyFrom with if constexpr, since
// a plain if would still compile the call for this class.
template <> struct RecordTraits<CContactOld> { static constexpr bool hasCopyFrom = false; };

// The table a record class binds (for CContactOld the older layout's first columns of HISTORIK).
template <class R> constexpr const char* recordTable();
// Each use defines a full specialization, which has to stand before the first code that calls
// recordTable for that class.
#define KELMO_RECORD_TABLE(R, name)                                                                          \
    template <> constexpr const char* recordTable<R>() {                                                     \
        return name;                                                                                         \
    }
KELMO_RECORD_TABLE(CBasinfoRec, "BASINFO")
KELMO_RECORD_TABLE(CAppDataRec, "APPDATA")
KELMO_RECORD_TABLE(CHandlaggareRec, "HANDLAGGARE")
KELMO_RECORD_TABLE(CByraRec, "BYRAUPPGIFTER")
KELMO_RECORD_TABLE(CFlikInstRec, "FLIKINST")
KELMO_RECORD_TABLE(CFaabRec, "FAAB")
KELMO_RECORD_TABLE(CAnstandRec, "ANSTAND")
KELMO_RECORD_TABLE(CContactRec, "HISTORIK")
KELMO_RECORD_TABLE(CContactOld, "HISTORIK")
KELMO_RECORD_TABLE(CStatusRec, "STATUS")
KELMO_RECORD_TABLE(CStatusRecKund, "PAMINNELSESTATUS")
KELMO_RECORD_TABLE(CSkatteDekRec, "SKATTEDEK")
KELMO_RECORD_TABLE(CMall, "FOLJEBREV")
KELMO_RECORD_TABLE(CRekoRec, "REKO1")
KELMO_RECORD_TABLE(CRekoMallRec, "MALLAR")
KELMO_RECORD_TABLE(CRekoDokumentRec, "DOKUMENT")
KELMO_RECORD_TABLE(CRekoMateriallistaRec, "MATERIALLISTA")
KELMO_RECORD_TABLE(CRekoChecklistaantagandeRec, "CHECKLISTAANTAGANDE")
KELMO_RECORD_TABLE(CRekoChecklistabetaluppdragRec, "CHECKLISTABETALUPPDRAG")
#undef KELMO_RECORD_TABLE

#define KELMO_ALL_RECORDS                                                                                    \
    CBasinfoRec, CAppDataRec, CHandlaggareRec, CByraRec, CFlikInstRec, CFaabRec, CAnstandRec, CContactRec,   \
        CContactOld, CStatusRec, CStatusRecKund, CSkatteDekRec, CMall, CRekoRec, CRekoMallRec,               \
        CRekoDokumentRec, CRekoMateriallistaRec, CRekoChecklistaantagandeRec, CRekoChecklistabetaluppdragRec
using AllRecordTypes = testing::Types<KELMO_ALL_RECORDS>;

// Calls f.template operator()<R>() for every record class R.
template <class F> void forEachRecordClass(F&& f) {
    // The null tuple pointer is never dereferenced. Only its type matters: it lets the lambda
    // deduce the pack R without creating a record. The comma fold makes the calls in list order.
    [&]<class... R>(std::tuple<R...>*) {
        (f.template operator()<R>(), ...);
    }(static_cast<std::tuple<KELMO_ALL_RECORDS>*>(nullptr));
}

struct RecordTypeNames {
    template <class R> static std::string GetName(int) {
        std::string name = recordTable<R>();
        // CContactOld and CContactRec share a table, so the suffix keeps their test names apart:
        // HISTORIK_old and HISTORIK.
        return std::is_same_v<R, CContactOld> ? name + "_old" : name;
    }
};

// A record whose every column holds a value of its own, different for each seed: texts with CP1252
// letters, up to 40 characters or, with full, as long as the column allows.
template <class R> R filledRecord(char seed, bool full = false) {
    R rec;
    const ColumnTableView t = R::columns();
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        const ColumnDef& c = t.columns[i];
        // An alias column gets no value of its own but still uses up an index, so the numbers
        // below are positions in the full column table.
        if (c.isAlias()) {
            continue;
        }
        switch (c.kind) {
        case ColumnKind::Text: {
            // Seed 'a' and column 12 start as a12 and one more letter. Padding stops at the column
            // width or at 40, whichever is less, or at the width alone with full. A column of
            // width 3 needs no padding and the cut below leaves a12.
            RWCString v = RWCString(seed) + std::to_string(i) + "\xE5";
            while (v.length() < c.declaredWidth() && (full || v.length() < 40)) {
                v += "\xC4";
            }
            rec.setTextAt(i, v.subString(0, c.declaredWidth()));
            break;
        }
        case ColumnKind::Number:
            // Seed 'a' is 97, so column 3 gets 97003.25. The quarter is exact in binary, so the
            // value can be compared without a tolerance.
            rec.setNumberAt(i, seed * 1000.0 + static_cast<double>(i) + 0.25);
            break;
        case ColumnKind::Integer:
            // Seeds lie 1000 apart: 'a' gives 97003 for column 3 and 'b' gives 98003, so
            // neighbouring seeds do not meet below 1000 columns.
            rec.setIntegerAt(i, seed * 1000 + static_cast<int>(i));
            break;
        }
    }
    return rec;
}

// The column's kind picks the accessor, and numbers must match exactly. The index must be below
// the column count, as nothing checks it here.
template <class R> bool sameValue(const R& a, const R& b, std::size_t i) {
    switch (R::columns().columns[i].kind) {
    case ColumnKind::Text:
        return a.textAt(i) == b.textAt(i);
    case ColumnKind::Number:
        return a.numberAt(i) == b.numberAt(i);
    case ColumnKind::Integer:
        return a.integerAt(i) == b.integerAt(i);
    }
    // Reached only for a kind outside the three above; answering false makes such a column fail a
    // comparison instead of passing unnoticed.
    return false;
}
