#pragma once
// IsListVRowModel: the row model of a table over a reference-table file (.ARR) in the program
// folder: fixed-length records without header or separators, record n (from 1) at (n - 1) x L,
// read on demand; each field a CP1252 text up to its first zero byte. A table asks it for the text
// of a cell by (column, row); callers also use it without a table, to find a row and copy its
// record. A trailing partial record is no row, so a truncated file never gives a garbage row.

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

// One field of a record layout.
struct ArrField {
    int offset;
    int width;
};

class IsListVRowModel {
public:
    IsListVRowModel(int columns, int rows, const RWCString& fileName);
    virtual ~IsListVRowModel();
    IsListVRowModel(const IsListVRowModel&) = delete;
    IsListVRowModel& operator=(const IsListVRowModel&) = delete;

    // Opens the program folder's file and counts its records; 1 on success, 0 after a message
    // ("Filen <name> finns inte", ...). After a failure the model is empty and closed.
    int openFile(const RWCString& name);
    void closeFile();
    int isOpen() const { return open_; }

    // Reads the record of a row (from 1) and makes its cells; 0 when the file is closed, the row
    // lies beyond the records or the file cannot be positioned (after a message).
    virtual int loadRow(int row) = 0;
    virtual int recordLength() const { return 0; }

    int columnCount() const { return columns_; }
    int rowCount() const { return rows_; }
    std::uint64_t fileSize() const { return fileSize_; }
    // The text of a cell (columns and rows from 1), the row loaded when it is not held; the empty
    // text outside the table.
    RWCString cellText(int column, int row);

    // Binary search on column 1 (the file is sorted on it by compareSwedish): 1 and the first row
    // that compares equal to the key; otherwise 0 and the insertion point. A closed file gives 0 and
    // leaves the row; an empty key or an empty file give 0 and row 1.
    int findFirstRowByColumn1(int& row, const RWCString& key);

protected:
    // Reads the record of a row into `record`; false (after a message on a positioning failure)
    // when there is none.
    bool readRecord(int row, std::string& record);
    // Reads the row and makes one cell per field of the layout.
    int loadFields(int row, const ArrField* fields, int count);
    // The text of a field: the bytes up to the first zero inside it.
    static RWCString fieldText(const std::string& record, ArrField field);
    // Copies cell texts of a row into a zeroed record buffer, each at most its field's width (a
    // text that fills its field is stored without a terminating zero, as the file holds it).
    void copyCells(char* record, std::size_t length, int row, const ArrField* fields, int count);
    void setCell(int column, int row, const RWCString& text);

private:
    void resetCells();

    int open_ = 0;
    int columns_;
    int rows_;
    std::uint64_t fileSize_ = 0;
    std::FILE* file_ = nullptr;
    // The rows held for the table: at most a buffer's worth, the oldest given up first.
    std::map<int, std::vector<RWCString>> cells_;
    std::deque<int> held_;
};
