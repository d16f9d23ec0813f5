#pragma once
// The 32-bit type word of a field and of a control record (type code, option bits, run-time bits)
// and the marks of a form instance's type word. Type tests are plain bit tests on the word.

#include <cstdint>

// Type codes: a well-formed word has exactly one of these bits.
inline constexpr std::uint32_t TEXT_FIELD = 0x1;
inline constexpr std::uint32_t DOUBLE_FIELD = 0x2;
inline constexpr std::uint32_t FLOAT_FIELD = 0x4;
inline constexpr std::uint32_t LONG_FIELD = 0x8;
inline constexpr std::uint32_t MEMO_FIELD = 0x10;
inline constexpr std::uint32_t CHECK_BOX = 0x20;
inline constexpr std::uint32_t PATH_FIELD = 0x40;
inline constexpr std::uint32_t TABLE_FIELD = 0x80;
inline constexpr std::uint32_t BITMAPBUTTON_FIELD = 0x2000;
inline constexpr std::uint32_t GRAPHICS_FIELD = 0x4000;
inline constexpr std::uint32_t SINGLE_FIELD = 0x8000000;
inline constexpr std::uint32_t DATE_FIELD = 0x10000000;
inline constexpr std::uint32_t COMBOBOX_FIELD = 0x20000000;
inline constexpr std::uint32_t BUTTON_FIELD = 0x40000000;
inline constexpr std::uint32_t COMBOBOXFULL_FIELD = 0x80000000;

inline constexpr std::uint32_t FIELD_TYPE_CODE_MASK = 0xF80060FF;
inline constexpr std::uint32_t FIELD_NUMERIC_MASK = 0x0800000E;
inline constexpr std::uint32_t FIELD_TEXT_MASK = 0xF00060F1;

// Option bits, set in the control record of a field.
inline constexpr std::uint32_t OPTION_1 = 0x100;
inline constexpr std::uint32_t BITMAP_FIELD = 0x1000;
inline constexpr std::uint32_t PRINTER_DISPLAY = 0x8000;
inline constexpr std::uint32_t FIELD_PRINT_MODE = 0x20000;
inline constexpr std::uint32_t DEFAULT_FILTER = 0x40000;
inline constexpr std::uint32_t TAB_MARK = 0x80000;
inline constexpr std::uint32_t NO_DISPLAY = 0x200000;
inline constexpr std::uint32_t SCREEN_DISPLAY = 0x400000;
inline constexpr std::uint32_t LONG_DATE = 0x800000;
inline constexpr std::uint32_t NO_ZERO_PRINT = 0x1000000;
inline constexpr std::uint32_t HYPERLINK_FIELD = 0x2000000;
inline constexpr std::uint32_t FORCE_DECIMALS = 0x4000000;
// A text field whose value is a password: shown and printed only as dots, typed unseen.
inline constexpr std::uint32_t PASSWORD_FIELD = 0x800;
// The dot that stands for each character of a password (CP1252 bullet).
inline constexpr char kPasswordDot = '\x95';

// Run-time bits of a field: never in a definition file, stored with the field in a document.
inline constexpr std::uint32_t CALC_HELP = 0x200;
inline constexpr std::uint32_t USER_CHANGED = 0x10000;
inline constexpr std::uint32_t SHOW_ZERO = 0x100000;

// Marks of a form instance's type word (the same values mean other things in a field's word).
inline constexpr std::uint32_t FORM_UP_TO_DATE = 0x20000;
inline constexpr std::uint32_t FORM_PRINT_MARK = 0x1000000;
inline constexpr std::uint32_t FORM_FINISHED = 0x2000000;

inline constexpr std::uint32_t fieldTypeCode(std::uint32_t word) {
    return word & FIELD_TYPE_CODE_MASK;
}
// Both classifications test for any bit of their mask, not for equality of the code.
inline constexpr bool isNumericType(std::uint32_t word) {
    return (word & FIELD_NUMERIC_MASK) != 0;
}
inline constexpr bool isTextValuedType(std::uint32_t word) {
    return (word & FIELD_TEXT_MASK) != 0;
}

// The fifteen codes with the letter of the one-line definition text, in code order.
struct CFieldTypeLetter {
    std::uint32_t bit;
    char letter;
};
inline constexpr CFieldTypeLetter kFieldTypeLetters[] = {
    {TEXT_FIELD, 'X'},         {DOUBLE_FIELD, 'D'},   {FLOAT_FIELD, 'F'},        {LONG_FIELD, 'L'},
    {MEMO_FIELD, 'M'},         {CHECK_BOX, 'C'},      {PATH_FIELD, 'P'},         {TABLE_FIELD, 'T'},
    {BITMAPBUTTON_FIELD, 'I'}, {GRAPHICS_FIELD, 'G'}, {SINGLE_FIELD, 'S'},       {DATE_FIELD, 'A'},
    {COMBOBOX_FIELD, 'O'},     {BUTTON_FIELD, 'B'},   {COMBOBOXFULL_FIELD, 'E'},
};
// The option letters of the definition text, in the order they are written.
inline constexpr CFieldTypeLetter kFieldOptionLetters[] = {
    {NO_ZERO_PRINT, 'Z'},  {DEFAULT_FILTER, 'F'},  {TAB_MARK, 'T'},         {NO_DISPLAY, 'N'},
    {SCREEN_DISPLAY, 'S'}, {PRINTER_DISPLAY, 'P'}, {FIELD_PRINT_MODE, 'R'}, {HYPERLINK_FIELD, 'H'},
    {BITMAP_FIELD, 'B'},   {LONG_DATE, 'L'},       {OPTION_1, '1'},         {FORCE_DECIMALS, 'D'},
    {PASSWORD_FIELD, 'W'},
};
