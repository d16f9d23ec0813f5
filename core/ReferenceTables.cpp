/*
 * Serves table cells from a file of fixed-length records, reading a row when it is first asked for
 * and holding a limited number of rows in memory. openFile derives the row count from the file
 * size and the recordLength() of the derived class. After that cellText is the way in: for a row
 * not held it calls loadRow, which in a derived class can use loadFields to read the record, cut
 * it into fields and store them with setCell. The search and copyCells also go through cellText,
 * so they fill and displace the same held rows.
 */
#include "core/ReferenceTables.h"

#include "core/FilesAndPaths.h"
#include "core/SwedishText.h"
#include "platform/rw/RegularFile.h"
#include "platform/services/CServices.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr std::size_t kRowBuffer = 100;

void tell(const RWCString& text, const RWCString& caption) {
    services().messageBox(text, caption, MB_OK);
}

} // namespace

// The file name is not used here: during this constructor a virtual call reaches only this class's
// recordLength(), which is 0. Derived constructors call openFile themselves, and that replaces the
// row count given here.
IsListVRowModel::IsListVRowModel(int columns, int rows, const RWCString&) : columns_(columns), rows_(rows) {}

IsListVRowModel::~IsListVRowModel() {
    closeFile();
}

int IsListVRowModel::openFile(const RWCString& name) {
    closeFile();
    resetCells();
    fileSize_ = 0;
    rows_ = 0;
    const RWCString path = getProgramFolder() + "/" + name;
    if (!fileExists(path)) {
        tell("Filen " + name + " finns inte", "Fel");
        return 0;
    }
    file_ = rwOpenRegularStream(winSystemPath(path), "rb");
    if (!file_) {
        tell("Unable to open file", "Fel");
        return 0;
    }
    const char* failure = nullptr;
    long size = -1;
    if (std::fseek(file_, 0, SEEK_END) != 0) {
        failure = "Unable to fseek end of file";
    } else if ((size = std::ftell(file_)) < 0) {
        failure = "Unable to ftell end of file";
    } else if (std::fseek(file_, 0, SEEK_SET) != 0) {
        failure = "Unable to fseek start of file";
    }
    if (failure) {
        tell(failure, "Fel");
        closeFile();
        return 0;
    }
    fileSize_ = static_cast<std::uint64_t>(size);
    const int length = recordLength();
    // Integer division drops a partial last record: 200 bytes in records of 82 give 2 rows. A
    // record length of 0 gives no rows instead of a division by zero.
    const std::uint64_t records = length > 0 ? fileSize_ / static_cast<std::uint64_t>(length) : 0;
    rows_ = static_cast<int>(std::min<std::uint64_t>(records, INT_MAX));
    open_ = 1;
    return 1;
}

// The row count and the held cells stay, so cellText can still answer for held rows after closing;
// openFile clears both.
void IsListVRowModel::closeFile() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    open_ = 0;
}

void IsListVRowModel::resetCells() {
    cells_.clear();
    held_.clear();
}

bool IsListVRowModel::readRecord(int row, std::string& record) {
    const int length = recordLength();
    if (!open_ || length <= 0 || row < 1 || row > rows_) {
        return false;
    }
    const long at = static_cast<long>(row - 1) * length;
    if (std::fseek(file_, at, SEEK_SET) != 0) {
        services().messageBox("Unable to fseek on file", "Error", MB_OK);
        return false;
    }
    record.assign(static_cast<std::size_t>(length), '\0');
    return std::fread(record.data(), 1, record.size(), file_) == record.size();
}

RWCString IsListVRowModel::fieldText(const std::string& record, ArrField field) {
    if (field.offset < 0 || field.width <= 0 || static_cast<std::size_t>(field.offset) >= record.size()) {
        return RWCString();
    }
    const std::string_view bytes = std::string_view(record).substr(static_cast<std::size_t>(field.offset),
                                                                   static_cast<std::size_t>(field.width));
    // A field without a zero byte is taken in full, since find then returns npos.
    return RWCString(bytes.substr(0, bytes.find('\0')));
}

int IsListVRowModel::loadFields(int row, const ArrField* fields, int count) {
    std::string record;
    if (!readRecord(row, record)) {
        return 0;
    }
    // Fields beyond the model's columns are skipped; columns beyond the fields stay empty, as
    // setCell sizes the row to all columns.
    for (int c = 0; c < count && c < columns_; ++c) {
        setCell(c + 1, row, fieldText(record, fields[c]));
    }
    return 1;
}

void IsListVRowModel::setCell(int column, int row, const RWCString& text) {
    auto [it, added] = cells_.try_emplace(row);
    if (added) {
        held_.push_back(row);
        // The 101st row pushes out the one loaded first, however recently that one was read. The
        // new row stands last in held_, so it is never the one removed. cells_ and held_ must
        // change together.
        if (held_.size() > kRowBuffer) {
            cells_.erase(held_.front());
            held_.pop_front();
        }
    }
    auto& cells = cells_[row];
    if (cells.size() < static_cast<std::size_t>(columns_)) {
        cells.resize(static_cast<std::size_t>(columns_));
    }
    if (column >= 1 && column <= columns_) {
        cells[static_cast<std::size_t>(column - 1)] = text;
    }
}

RWCString IsListVRowModel::cellText(int column, int row) {
    if (column < 1 || column > columns_ || row < 1 || row > rows_) {
        return RWCString();
    }
    auto it = cells_.find(row);
    if (it == cells_.end()) {
        // The second lookup is needed because loadRow may succeed without having stored a cell.
        if (!loadRow(row) || (it = cells_.find(row)) == cells_.end()) {
            return RWCString();
        }
    }
    return it->second[static_cast<std::size_t>(column - 1)];
}

void IsListVRowModel::copyCells(char* record, std::size_t length, int row, const ArrField* fields,
                                int count) {
    std::memset(record, 0, length);
    if (!open_) {
        return;
    }
    for (int c = 0; c < count; ++c) {
        const RWCString text = cellText(c + 1, row);
        // A field's offset must lie within length, or this unsigned subtraction wraps around.
        const auto room = std::min<std::size_t>(static_cast<std::size_t>(fields[c].width),
                                                length - static_cast<std::size_t>(fields[c].offset));
        std::memcpy(record + fields[c].offset, text.data(), std::min(text.length(), room));
    }
}

int IsListVRowModel::findFirstRowByColumn1(int& row, const RWCString& key) {
    if (!open_) {
        return 0;
    }
    if (key.isNull() || rows_ == 0) {
        row = 1;
        return 0;
    }
    int low = 1, high = rows_;
    bool found = false;
    // Rows before low sort below the key and rows after high do not, so a match does not end the
    // search but moves it left. With A, B, B, C and key B it tries row 2, then row 1, and ends
    // with low = 2.
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const int c = compareSwedish(cellText(1, middle), key);
        if (c < 0) {
            low = middle + 1;
        } else {
            found = found || c == 0;
            high = middle - 1;
        }
    }
    if (found && low <= rows_ && compareSwedish(cellText(1, low), key) == 0) {
        while (low > 1 && compareSwedish(cellText(1, low - 1), key) == 0) {
            --low;
        }
        row = low;
        return 1;
    }
    // When all names sort below the key this is the row count plus 1, so it is not always a
    // readable row.
    row = low;
    return 0;
}
