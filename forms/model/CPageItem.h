#pragma once
// One page of a form instance: its page key and its field items, loaded from the page's control file
// or read from a document. Field items never move while they live, so the view can bind to them.
// The fields loaded from a control file stand in one block of the page's own, so that a list of a
// hundred copies makes a hundred blocks rather than an object for every field.

#include "forms/model/CFieldItem.h"
#include "forms/model/GrowableArrays.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CControlData;
class StorableStream;
template <class Record> struct CPageFileContents;

// The page's fields in order; the page owns them.
using CField2Dlist = std::vector<CFieldItem*>;

// Where the view reads and writes one field's value: its number, its text or its table.
struct CFieldValueRef {
    double* number = nullptr;
    RWCString* text = nullptr;
    CFieldTable* table = nullptr;
    // Beside a text: whether the program wrote it as a plain value (CFieldItem::PlainText).
    const bool* plainText = nullptr;
    bool isBound() const { return number || text || table; }
};
// The page's field-value table, indexed by field number; a missing field reads as an unbound entry.
using CFieldValueTable = CGrowableArray<CFieldValueRef>;

class CPageItem {
public:
    static constexpr std::int32_t maxFieldNo = 999;

    // Key 0, no fields: the page a stream is read into.
    CPageItem() = default;
    // Stores the key and type, then loads the fields from the page's control file.
    CPageItem(std::int32_t pageKey, std::int32_t type);
    // Stores the key and type, then makes the fields from a reading of the page's control file
    // taken before (readControls).
    CPageItem(std::int32_t pageKey, std::int32_t type, const CPageFileContents<CControlData>& controls);

    // The page's control file as it is now, shared with its other readers; shows the loader's
    // message when it cannot be read whole.
    static std::shared_ptr<const CPageFileContents<CControlData>> readControls(std::int32_t pageKey);

    std::int32_t PageNo = 0;
    std::int32_t Type = 0;
    std::int32_t NoOfFields = 0;

    const CField2Dlist& fields() const { return fields_; }
    // Appends a field item (the loaders and readers build the list this way).
    CFieldItem& appendField(std::unique_ptr<CFieldItem> field);
    void clearFields();

    // The first field item with that number, or null.
    CFieldItem* findField(std::int32_t fieldNo) const;
    std::int32_t getFirstFieldNo() const;
    std::int32_t getLastFieldNo() const;
    std::int32_t getNextFieldNo(std::int32_t fieldNo) const;

    // Binds one entry per field number (0 .. 999) to the field's number, text or table; a field whose
    // type code is none of the fifteen codes stays unbound. With several fields of one number, the
    // first is bound, as findField finds it.
    CFieldValueTable& collectFieldValues(CFieldValueTable& table);

    // Puts the start values of the control file back into the fields and clears their run-time bits.
    void resetToDefaults();
    // True when a non-numeric field's text, or a numeric field's value as text, differs from the
    // default text of its record.
    bool textFieldsDiffer() const;
    bool numericFieldsDiffer() const;

    // Type, page key and field count, then the field records.
    void saveGuts(StorableStream& stream) const;
    void restoreGuts(StorableStream& stream);

private:
    void loadFields(const CPageFileContents<CControlData>& controls);
    void buildIndex() const;

    // Fields made in place, one after the other, in storage taken at once for all of them.
    class FieldBlock {
    public:
        FieldBlock() = default;
        explicit FieldBlock(std::size_t capacity);
        ~FieldBlock();
        FieldBlock(FieldBlock&& other) noexcept;
        FieldBlock& operator=(FieldBlock&& other) noexcept;
        // Makes the next field; at most `capacity` of them.
        template <class Text>
        CFieldItem& emplace(std::int32_t fieldNo, double value, Text&& text, std::uint32_t type) {
            CFieldItem* item =
                std::construct_at(items_ + size_, fieldNo, value, std::forward<Text>(text), type);
            ++size_;
            return *item;
        }

    private:
        void release() noexcept;
        CFieldItem* items_ = nullptr;
        std::size_t capacity_ = 0;
        std::size_t size_ = 0;
    };

    CField2Dlist fields_;
    // The owners of the fields: the block of those loaded from the control file, and each one
    // appended since.
    FieldBlock loaded_;
    std::vector<std::unique_ptr<CFieldItem>> appended_;
    // For each number 0 ... maxFieldNo the place in the list (from 1; 0 for none) of the first
    // field of that number, made at the first look-up after a change of the list; a look-up the
    // index does not answer, or answers with a field whose number changed since, searches the list.
    mutable std::vector<std::uint16_t> index_;
    mutable bool indexed_ = false;
};
