/*
 * Copies the fields of the engagement letters between the form, the client's letter row and a
 * template row. Each of the four copying functions walks kColumns, skips the entries that do not
 * concern it, builds the field id from the letter's form number and chooses number or text access
 * by the kind of the letter column. That kind also governs the access to the template column, so
 * both columns of an entry must be of the same kind. The table is constant and the functions keep
 * no state between calls.
 */
#include "reports/letters/EngagementLetterColumns.h"

namespace {

namespace r = columns_reko;
namespace m = columns_mallar;
// Stands in the entries for fields 1 to 16 and for 5080, which have no place in a template.
constexpr std::size_t kNone = kNoTemplateColumn;

// clang-format off
constexpr CLetterColumn kColumns[] = {
    // The first sheet: the client and the firm, as the register held them at the store.
    {1, r::PersonalNo, kNone, false},   {2, r::Falt2, kNone, false},      {3, r::Falt3, kNone, false},
    {4, r::Falt4, kNone, false},        {5, r::Falt5, kNone, false},      {6, r::Falt6, kNone, false},
    {7, r::Falt7, kNone, false},        {10, r::Falt10, kNone, false},    {11, r::Falt11, kNone, false},
    {12, r::Falt12, kNone, false},      {13, r::Falt13, kNone, false},    {14, r::Falt14, kNone, false},
    {15, r::Falt15, kNone, false},      {16, r::Falt16, kNone, false},
    // The services.
    {20, r::Lopande, m::Fritext1, false},          {21, r::Momsredovisning, m::Fritext2, false},
    {22, r::Kundfakturor, m::Fritext3, false},     {23, r::Levfakturor, m::Fritext4, false},
    {24, r::Ekrapporter, m::Fritext5, false},      {25, r::Bokslut, m::Fritext6, false},
    {26, r::Deklaration, m::Fritext7, false},      {27, r::Loneadmin, m::Fritext8, false},
    {28, r::Skatter, m::Fritext9, false},          {29, r::Ekradgivning, m::Fritext10, false},
    {30, r::Arkiveringraken, m::Fritext11, false}, {31, r::Ovrigt, m::Nr17, false},
    {32, r::Ovrigttext, m::Nr21, false},           {34, r::Periodisk, m::Fritext18, true},
    {35, r::Kontrolluppgifter, m::Kontrolluppgifter, true},
    {36, r::Punktskatter, m::Punktskatter, true},  {37, r::Foraavrakning, m::Foraavrakning, true},
    {41, r::Manadsmoms, m::Fritext12, false},      {42, r::Paminnelse, m::Fritext13, false},
    {43, r::Avenbetalning, m::Fritext14, false},   {44, r::Manadsvis, m::Fritext20, true},
    {45, r::Arsredovisning, m::Arsredovisning, true},
    {47, r::Skattedek, m::Fritext15, false},       {51, r::Kvartalsmoms, m::Fritext16, false},
    {54, r::Kvartalsvis, m::Fritext21, true},      {61, r::Arsmoms, m::Fritext17, false},
    // Specification lines, the client's material, the term of the agreement.
    {70, r::Spec1, m::Nr7, false},      {71, r::Spec2, m::Nr8, false},    {72, r::Spec3, m::Nr9, false},
    {80, r::Matlev1, m::Nr10, false},   {90, r::Matlev2, m::Nr11, false}, {100, r::Matlev3, m::Nr12, false},
    {110, r::Avtaletgaller, m::Nr18, false},       {111, r::Avtaletgallerfrom, m::Nr1, false},
    {112, r::Fromdatum, m::Nr2, false},            {113, r::Tomdatum, m::Nr4, false},
    {120, r::Tillsvidarefrom, m::Nr19, false},     {121, r::Tillsvidarefromdatum, m::Nr3, false},
    {130, r::Falt130, m::Nr20, false},             {131, r::Falt131, m::Nr5, false},
    {140, r::Falt140, m::Nr6, false},
    // The second sheet.
    {5010, r::Falt5010, m::Nr22, false}, {5011, r::Falt5011, m::Nr23, false},
    {5020, r::Falt5020, m::Nr24, false}, {5021, r::Falt5021, m::Nr25, false},
    {5022, r::Falt5022, m::Nr26, false}, {5023, r::Falt5023, m::Nr27, false},
    {5024, r::Periodisktext, m::Fritext19, false},
    {5030, r::Falt5030, m::Nr28, false}, {5040, r::Falt5040, m::Nr29, false},
    {5041, r::Falt5041, m::Nr30, false}, {5042, r::Falt5042, m::Nr31, false},
    {5050, r::Falt5050, m::Nr32, false}, {5051, r::Falt5051, m::Nr36, false},
    {5052, r::Falt5052, m::Nr37, false}, {5053, r::Falt5053, m::Nr38, false},
    {5054, r::Falt5054, m::Nr33, false}, {5055, r::Falt5055, m::Nr34, false},
    {5056, r::Falt5056, m::Nr35, false}, {5057, r::Falt5057, m::Nr39, false},
    {5058, r::Falt5058, m::Nr40, false}, {5059, r::Paminnelse2, m::Paminnelse2, false},
    {5060, r::ViteText, m::ViteText, false},
    {5061, r::Falt5061, m::Nr42, false}, {5062, r::Falt5062, m::Nr43, false},
    {5070, r::Falt5070, m::Nr44, false}, {5071, r::Falt5071, m::Nr45, false},
    {5072, r::Falt5072, m::Nr46, false},
    // A template leaves the next field empty and stores the place and date empty.
    {5080, r::Falt5080, kNone, false},   {5081, r::Falt5081, m::Nr47, false},
    {5082, r::Ortdatum, m::Nr48, false},
};
// clang-format on

std::int32_t formOf(std::int32_t letter) {
    // Any value but 1 is taken as the second letter, as belongsTo also does.
    return letter == 1 ? 220 : 230;
}

} // namespace

std::span<const CLetterColumn> letterColumns() {
    // The span points into the constant table, so callers may keep it for the whole run.
    return kColumns;
}

namespace letterfields {

bool isNumberColumn(std::size_t letterColumn) {
    // The argument indexes the column list directly and has to be a column number of the letter
    // row, not of a template row and not a field number.
    return columns_reko::table.columns[letterColumn].kind == ColumnKind::Number;
}

// Client and firm fields are not skipped here, unlike in rowToFields: the row keeps them as they
// stood on the page when it was stored.
void fieldsToRow(const CTqForm& form, std::int32_t letter, CRekoRec& row) {
    for (const CLetterColumn& c : kColumns) {
        // For the second letter this passes over 34 to 37, 44, 45 and 54, the entries marked as
        // belonging to the first letter only.
        if (!belongsTo(c, letter)) {
            continue;
        }
        // Second-sheet fields share the form number of the first sheet: field 5010 of the first
        // letter is 220005010.
        const std::int32_t id = idOf(formOf(letter), c.field);
        if (isNumberColumn(c.letterColumn)) {
            row.setNumberAt(c.letterColumn, form.getField(id, 1));
        } else {
            row.setTextAt(c.letterColumn, form.getXField(id, 1));
        }
    }
}

void rowToFields(CTqForm& form, std::int32_t letter, const CRekoRec& row) {
    for (const CLetterColumn& c : kColumns) {
        // The client fields keep what the form shows, so an older row cannot bring back an
        // outdated name or address.
        if (!belongsTo(c, letter) || isClientField(c.field)) {
            continue;
        }
        const std::int32_t id = idOf(formOf(letter), c.field);
        if (isNumberColumn(c.letterColumn)) {
            form.setField(id, row.numberAt(c.letterColumn));
        } else {
            form.setField(id, row.textAt(c.letterColumn));
        }
    }
}

// Overwrites every field of the letter outside 1 to 16, also where the template is empty, so
// nothing of the previous contents is mixed with the template.
void templateToFields(CTqForm& form, std::int32_t letter, const CRekoMallRec& mall) {
    for (const CLetterColumn& c : kColumns) {
        if (!belongsTo(c, letter) || isClientField(c.field)) {
            continue;
        }
        const std::int32_t id = idOf(formOf(letter), c.field);
        // Only 5080 gets here, since the client fields were skipped above. It is emptied so that
        // the text of the earlier letter does not stay beside the template's.
        if (c.templateColumn == kNoTemplateColumn) {
            form.setField(id, RWCString());
        } else if (isNumberColumn(c.letterColumn)) {
            form.setField(id, mall.numberAt(c.templateColumn));
        } else {
            form.setField(id, mall.textAt(c.templateColumn));
        }
    }
}

void fieldsToTemplate(const CTqForm& form, std::int32_t letter, CRekoMallRec& mall) {
    for (const CLetterColumn& c : kColumns) {
        // Fields 1 to 16 drop out through their missing template column, so no separate test for
        // client fields is needed. 5082 does have a column, but it is left as the caller's record
        // holds it, which keeps the place and date of one letter out of the template.
        if (!belongsTo(c, letter) || c.templateColumn == kNoTemplateColumn || c.field == 5082) {
            continue;
        }
        const std::int32_t id = idOf(formOf(letter), c.field);
        if (isNumberColumn(c.letterColumn)) {
            mall.setNumberAt(c.templateColumn, form.getField(id, 1));
        } else {
            mall.setTextAt(c.templateColumn, form.getXField(id, 1));
        }
    }
}

} // namespace letterfields
