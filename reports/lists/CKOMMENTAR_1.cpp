/*
 * Supplies the list of comments with its statement, taking the comment from the client's basic
 * data or from a program's row, and has the list filled again after a row is edited.
 */
#include "reports/lists/CKOMMENTAR_1.h"

namespace {

constexpr std::int32_t kForm = 150;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

} // namespace

CKOMMENTAR_1::CKOMMENTAR_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CProgramClientList(collection, formKey, copyNo,
                         {kForm, {5, 6, 7, 8}, {kBasicData, "Kelmo Skatt", "Kelmo Bokslut"}, true}) {
    // The fields the page must hold besides the rows.
    static_assert(id(700) == 150000700 && id(701) == 150000701 && id(910) == 150000910);
}

RWCString CKOMMENTAR_1::statement(bool basicMode) const {
    if (basicMode) {
        return "SELECT BASINFO.CustomNo, BASINFO.PersonalNo, BASINFO.Name, BASINFO.Comments FROM BASINFO "
               "WHERE BASINFO.Arkiverad = 0";
    }
    // Both statements give the same four columns in the same order, so rows can be read alike in
    // either mode; only the source of the comment differs.
    return "SELECT BASINFO.CustomNo, BASINFO.PersonalNo, BASINFO.Name, APPDATA.Comments FROM BASINFO, "
           "APPDATA "
           "WHERE BASINFO.PersonalNo = APPDATA.PersonalNo AND BASINFO.Arkiverad = 0 AND " +
           programEquals();
}

void CKOMMENTAR_1::afterRowEdit() {
    setFormUpToDate(kForm, getCopyNo(), 0);
    recalculate();
}
