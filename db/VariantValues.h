#pragma once
// Field values as the table operations read them, and the one rule they follow for a NULL.
//
// A NULL in a column that an operation reads:
// - read by name as a text or a number (fieldText, fieldNumber, variantToDouble), it cannot be
//   converted and raises the COM error: the operation shows its error box and returns its default
//   result, like after any other failure of its read;
// - read through a record binding, it leaves the column's member cleared with the status
//   adFldNull, and both kinds of write store NULL there again, so a record read and written back
//   changes nothing it did not mean to change;
// - read by a list reader (CListReading), the row goes into no list, never as a blank entry; the
//   rows after it are read all the same, and after the last one the operation's error box says
//   how many rows were left out.

#include "platform/ado/Ado.h"
#include "platform/rw/RWCString.h"

class CMyADODataBase;

// A double as it is; anything else by the variant conversion to a double, which raises the COM
// error for NULL and for a text that is no number.
inline double variantToDouble(const _variant_t& value) {
    return static_cast<double>(value);
}

// The named field of the current row as text or as a number; NULL raises the COM error.
RWCString fieldText(const _RecordsetPtr& recordset, const char* column);
double fieldNumber(const _RecordsetPtr& recordset, const char* column);
// The named field as text where NULL is expected (an aggregate over no rows, a column that rows
// of an earlier version lack): NULL is the empty text.
RWCString fieldTextOrEmpty(const _RecordsetPtr& recordset, const char* column);

// Reads the values of a list: a NULL field is counted instead of read, and report() tells the
// user afterwards.
class CListReading {
public:
    // False for NULL (counted); else true with the field's text.
    bool text(const _RecordsetPtr& recordset, const char* column, RWCString& value);
    int nullRows() const { return nullRows_; }
    // The error box of `operation` when rows were left out; nothing otherwise.
    void report(CMyADODataBase& database, const RWCString& operation) const;

private:
    int nullRows_ = 0;
    const char* column_ = "";
};
