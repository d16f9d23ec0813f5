#pragma once
// Where each field of the two engagement letters is stored: its column of the client's letter row
// (REKO1 for the first letter, REKO2 for the second) and of a template row (MALLAR). The one table
// every load, store and template operation of both letters and their second sheets walks.

#include "db/CRekoMallRec.h"
#include "db/CRekoRec.h"
#include "forms/model/CTqForm.h"

#include <cstddef>
#include <cstdint>
#include <span>

struct CLetterColumn {
    // The field within its form: the number on the first sheet, 5000 + the number on the second.
    std::int32_t field;
    // The column of the letter row; whether it is a number column gives the field's kind.
    std::size_t letterColumn;
    // The column of a template row; kNoTemplateColumn when a template does not carry the field.
    std::size_t templateColumn;
    // Only the first letter has the field.
    bool firstLetterOnly;
};

inline constexpr std::size_t kNoTemplateColumn = static_cast<std::size_t>(-1);

// Every field of both letters, the first sheet's before the second's.
std::span<const CLetterColumn> letterColumns();

namespace letterfields {

// The field id of a table entry on form 220 or 230.
constexpr std::int32_t idOf(std::int32_t formNo, std::int32_t field) {
    return formNo * 1000000 + field;
}
// Whether the entry belongs to the letter of form 220 (1) or 230 (2).
constexpr bool belongsTo(const CLetterColumn& c, std::int32_t letter) {
    return letter == 1 || !c.firstLetterOnly;
}
// The client and firm fields 1-16, which the letter always shows as the register holds them.
constexpr bool isClientField(std::int32_t field) {
    return field >= 1 && field <= 16;
}
bool isNumberColumn(std::size_t letterColumn);

// Every field of the letter (copy 1) into its column of the row; texts are cut to the column.
void fieldsToRow(const CTqForm& form, std::int32_t letter, CRekoRec& row);
// Every field of the letter, but the client fields, from its column of the row (own copy).
void rowToFields(CTqForm& form, std::int32_t letter, const CRekoRec& row);
// Every field that a template carries, from (own copy) or into (copy 1) its column.
void templateToFields(CTqForm& form, std::int32_t letter, const CRekoMallRec& mall);
void fieldsToTemplate(const CTqForm& form, std::int32_t letter, CRekoMallRec& mall);

} // namespace letterfields
