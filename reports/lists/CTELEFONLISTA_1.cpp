/*
 * Supplies the form number, row fields and query of the telephone list and leaves the rest to
 * CProgramClientList.
 */
#include "reports/lists/CTELEFONLISTA_1.h"

namespace {

constexpr std::int32_t kForm = 140;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

} // namespace

CTELEFONLISTA_1::CTELEFONLISTA_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CProgramClientList(collection, formKey, copyNo,
                         {kForm, {5, 6, 7, 8, 9, 10}, {"Kelmo Skatt", "Kelmo Bokslut"}, false}) {
    // The fields the page must hold besides the rows.
    static_assert(id(910) == 140000910 && id(500) == 140000500 && id(690) == 140000690);
}

// The mode argument is ignored. The query selects six columns, as many as the row fields 5 to 10,
// and programEquals() completes the WHERE clause after the final AND.
RWCString CTELEFONLISTA_1::statement(bool) const {
    return "SELECT BASINFO.CustomNo, BASINFO.PersonalNo, BASINFO.Name, APPDATA.Handlaggare, "
           "BASINFO.TelephoneNo, "
           "BASINFO.TelephoneNoArb FROM BASINFO, APPDATA WHERE BASINFO.PersonalNo = APPDATA.PersonalNo AND "
           "BASINFO.Arkiverad = 0 AND " +
           programEquals();
}
