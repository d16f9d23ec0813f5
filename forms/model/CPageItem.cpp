/*
 * Builds a page's fields from its control file or from a stream, finds them by number, and
 * compares, resets, collects and saves them. Fields from the control file lie together in the
 * block loaded_, those added later are owned one by one in appended_, and fields_ points to both
 * in page order. index_ is a shortcut from field number to place, made anew at the first lookup
 * after the list has changed. Whatever adds or removes fields must keep fields_, NoOfFields and
 * indexed_ in step.
 */
#include "forms/model/CPageItem.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/Dates.h"

#include "forms/model/FieldTypes.h"
#include "forms/model/FormModelEnvironment.h"
#include "forms/model/Nearest.h"
#include "forms/model/PageFiles.h"

#include "core/NumberText.h"
#include "platform/kit/StorableStream.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <ctime>

namespace {

// Every field record takes at least its type word, number, value and text count.
constexpr std::uint64_t kMinFieldRecord = 4 + 4 + 8 + 4;

void reportMissingControlFile() {
    services().messageBox("Kan inte hitta fil med fältinformation."_cp, formModelEnvironment().caption,
                          MB_ICONERROR);
}

void reportBadControlFile(const RWCString& name) {
    services().messageBox("Något har gått fel vid inläsning av fält från "_cp + name,
                          formModelEnvironment().caption, MB_ICONERROR);
}

// Reads the page's control file; shows the loader's message when it cannot be read.
std::shared_ptr<const CPageFileContents<CControlData>> readPageControls(std::int32_t pageKey) {
    const RWCString name = pageFileRWName(PAGE_CONTROLS, pageKey);
    auto contents = readSharedControlFile(name);
    if (!contents->readable) {
        reportMissingControlFile();
    } else if (contents->badReference) {
        // The contents are still returned after this message, and the page is made from the
        // records they hold.
        reportBadControlFile(name);
    }
    return contents;
}

// A name without folder and extension: a picture in the program folder.
bool isBareFileTitle(const RWCString& text) {
    // "logo" passes; "logo.bmp", "pics/logo" and an empty text do not.
    return !text.isNull() && text.view().find_first_of("/\\:.") == std::string_view::npos;
}

// The value a numeric record starts with (the default text as a number), 0 for the others.
double defaultValue(const CControlData& record) {
    return isNumericType(record.Type) ? stringToDouble(record.getText()) : 0.0;
}

} // namespace

CPageItem::CPageItem(std::int32_t pageKey, std::int32_t type) : PageNo(pageKey), Type(type) {
    loadFields(*readPageControls(PageNo));
}

// Reads no file and shows no message, so many copies of a page can be made from one reading.
CPageItem::CPageItem(std::int32_t pageKey, std::int32_t type, const CPageFileContents<CControlData>& controls)
    : PageNo(pageKey), Type(type) {
    loadFields(controls);
}

// The result can be kept and handed to the constructor above, once per copy; a message about the
// file appears here and not again for each copy.
std::shared_ptr<const CPageFileContents<CControlData>> CPageItem::readControls(std::int32_t pageKey) {
    return readPageControls(pageKey);
}

// Expects a page without fields, as both constructors have it: assigning loaded_ destroys the
// former block, into which fields_ would still point.
void CPageItem::loadFields(const CPageFileContents<CControlData>& controls) {
    const std::size_t count = controls.records.size();
    // Room for all the fields is taken at once, so the addresses put into fields_ stay valid while
    // the block fills.
    loaded_ = FieldBlock(count);
    fields_.reserve(fields_.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        const CControlData& record = controls.records[i];
        const RWCString& text = record.text();
        const std::uint32_t code = fieldTypeCode(record.Type);
        const double value = defaultValue(record);
        if (code == BITMAPBUTTON_FIELD && isBareFileTitle(text)) {
            // With the program folder C:\App, the text "logo" becomes C:\App/logo.bmp. A text that
            // already has a folder or extension goes to the last branch unchanged.
            fields_.push_back(&loaded_.emplace(record.ControlNo, value,
                                               utf8ToCp1252(formModelEnvironment().programFolder.string()) +
                                                   "/" + text + ".bmp",
                                               record.Type));
        } else if (code == DATE_FIELD && (text == "d" || text == "D")) {
            // The date is taken when the page is made and stored as the field's text; it does not
            // follow the calendar afterwards.
            fields_.push_back(&loaded_.emplace(record.ControlNo, value, getToday(), record.Type));
        } else {
            fields_.push_back(&loaded_.emplace(record.ControlNo, value, text, record.Type));
        }
    }
    NoOfFields = static_cast<std::int32_t>(fields_.size());
    // Indexed while the new fields are still at hand: a list form looks up every field of every
    // copy it makes.
    buildIndex();
}

// Takes raw memory only; no field is constructed yet. A capacity of 0 takes none and leaves a null
// pointer.
CPageItem::FieldBlock::FieldBlock(std::size_t capacity)
    : items_(capacity ? std::allocator<CFieldItem>().allocate(capacity) : nullptr), capacity_(capacity) {}

CPageItem::FieldBlock::~FieldBlock() {
    release();
}

// The fields themselves do not move, so pointers to them stay valid. The source is left empty, and
// its destructor then has nothing to free.
CPageItem::FieldBlock::FieldBlock(FieldBlock&& other) noexcept
    : items_(std::exchange(other.items_, nullptr)), capacity_(std::exchange(other.capacity_, 0)),
      size_(std::exchange(other.size_, 0)) {}

CPageItem::FieldBlock& CPageItem::FieldBlock::operator=(FieldBlock&& other) noexcept {
    if (this != &other) {
        // The block's own fields must go before its pointer is overwritten, or they would leak.
        release();
        items_ = std::exchange(other.items_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void CPageItem::FieldBlock::release() noexcept {
    // Only the first size_ places hold constructed fields: a block for 10 with 7 in it destroys 7
    // but gives back the memory of 10.
    std::destroy_n(items_, size_);
    if (items_) {
        std::allocator<CFieldItem>().deallocate(items_, capacity_);
    }
    // Leaves a valid empty block, so that a second release does nothing.
    items_ = nullptr;
    capacity_ = size_ = 0;
}

// Takes ownership; the field must not be null. The reference returned holds until clearFields or
// the end of the page.
CFieldItem& CPageItem::appendField(std::unique_ptr<CFieldItem> field) {
    // Taken before the move, which leaves `field` null.
    CFieldItem* added = field.get();
    appended_.push_back(std::move(field));
    fields_.push_back(added);
    indexed_ = false;
    NoOfFields = static_cast<std::int32_t>(fields_.size());
    return *added;
}

// Ends the life of every field, so pointers and references handed out earlier, also those in a
// value table, are no longer valid.
void CPageItem::clearFields() {
    fields_.clear();
    appended_.clear();
    loaded_ = FieldBlock();
    indexed_ = false;
    NoOfFields = 0;
}

void CPageItem::buildIndex() const {
    // Stays -1 when no field has a usable number, which makes the index empty. Numbers above
    // maxFieldNo are left out so that one huge number cannot blow up its size.
    std::int32_t highest = -1;
    for (const CFieldItem* f : fields_) {
        if (f->FieldNo <= maxFieldNo) {
            highest = std::max(highest, f->FieldNo);
        }
    }
    index_.assign(static_cast<std::size_t>(highest + 1), 0);
    // A place beyond what a slot holds is left to the search.
    const std::size_t places = std::min<std::size_t>(fields_.size(), 0xFFFF);
    // A slot holds the place plus 1, and 0 means none. Fields numbered 3, 7, 3 give 8 slots with
    // slot 3 = 1 and slot 7 = 2; the last field is passed over. The highest place indexed is
    // 65534, stored as 65535, which just fits 16 bits.
    for (std::size_t place = 0; place < places; ++place) {
        const std::int32_t n = fields_[place]->FieldNo;
        // The first of several fields of one number is the one found, as by the search.
        if (n >= 0 && n <= maxFieldNo && index_[static_cast<std::size_t>(n)] == 0) {
            index_[static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(place + 1);
        }
    }
    indexed_ = true;
}

// Although const, the first lookup after a change writes the index.
CFieldItem* CPageItem::findField(std::int32_t fieldNo) const {
    if (!indexed_) {
        buildIndex();
    }
    if (fieldNo >= 0 && static_cast<std::size_t>(fieldNo) < index_.size()) {
        if (const std::uint16_t place = index_[static_cast<std::size_t>(fieldNo)]; place != 0) {
            CFieldItem* indexed = fields_[place - 1u];
            // FieldNo can be changed without the index being told, so the hit is checked; a stale
            // one falls through to the search, which goes by the present numbers.
            if (indexed->FieldNo == fieldNo) {
                return indexed;
            }
        }
    }
    for (CFieldItem* f : fields_) {
        if (f->FieldNo == fieldNo) {
            return f;
        }
    }
    return nullptr;
}

namespace {

// Numbers in page order, duplicates kept, collected afresh for each call so that renumbered fields
// count.
std::vector<int> fieldNumbers(const CField2Dlist& fields) {
    std::vector<int> numbers;
    numbers.reserve(fields.size());
    for (const auto& f : fields) {
        numbers.push_back(f->FieldNo);
    }
    return numbers;
}

} // namespace

std::int32_t CPageItem::getFirstFieldNo() const {
    return nearest::first(fieldNumbers(fields_));
}

std::int32_t CPageItem::getLastFieldNo() const {
    return nearest::last(fieldNumbers(fields_));
}

std::int32_t CPageItem::getNextFieldNo(std::int32_t fieldNo) const {
    return nearest::next(fieldNumbers(fields_), fieldNo);
}

// The table receives pointers into the fields, not copies: it shows later changes of value and
// must not be used after the fields are gone.
CFieldValueTable& CPageItem::collectFieldValues(CFieldValueTable& table) {
    table.setIncrement(static_cast<std::uint32_t>(NoOfFields));
    for (const auto& f : fields_) {
        // Field numbers beyond a field id's three digits can only come from a corrupt document.
        if (f->FieldNo < 0 || f->FieldNo > maxFieldNo) {
            // As an unsigned table index, -1 would become 4294967295.
            continue;
        }
        CFieldValueRef ref;
        switch (fieldTypeCode(f->Type)) {
        case DOUBLE_FIELD:
        case FLOAT_FIELD:
        case LONG_FIELD:
        case SINGLE_FIELD:
            ref.number = &f->Value;
            break;
        case TABLE_FIELD:
            ref.table = f->Table.get();
            break;
        case TEXT_FIELD:
        case MEMO_FIELD:
        case CHECK_BOX:
        case PATH_FIELD:
        case BITMAPBUTTON_FIELD:
        case GRAPHICS_FIELD:
        case DATE_FIELD:
        case COMBOBOX_FIELD:
        case BUTTON_FIELD:
        case COMBOBOXFULL_FIELD:
            ref.text = &f->Text;
            ref.plainText = &f->PlainText;
            break;
        default:
            break;
        }
        CFieldValueRef& slot = table[static_cast<std::uint32_t>(f->FieldNo)];
        // The first binding wins, both among fields of one number on this page and against
        // whatever the table already held.
        if (!slot.isBound()) {
            slot = ref;
        }
    }
    return table;
}

void CPageItem::resetToDefaults() {
    const auto contents = readPageControls(PageNo);
    if (!contents->readable) {
        // Without a readable file the fields keep their present values.
        return;
    }
    for (const CControlData& record : contents->records) {
        CFieldItem* field = findField(record.ControlNo);
        if (!field) {
            // Records without a field on the page are passed over, and fields without a record
            // keep their values.
            continue;
        }
        const double value = defaultValue(record);
        field->Value = fieldTypeCode(field->Type) == LONG_FIELD ? roundHalfUp(value) : value;
        field->Text = record.getText();
        field->PlainText = false;
        field->Type = record.Type;
    }
}

bool CPageItem::textFieldsDiffer() const {
    const auto contents = readPageControls(PageNo);
    for (const CControlData& record : contents->records) {
        if (isNumericType(record.Type)) {
            continue;
        }
        const CFieldItem* field = findField(record.ControlNo);
        // A record whose field is not on the page does not count as a difference.
        if (field && field->Text != record.getText()) {
            return true;
        }
    }
    return false;
}

bool CPageItem::numericFieldsDiffer() const {
    const auto contents = readPageControls(PageNo);
    for (const CControlData& record : contents->records) {
        if (!isNumericType(record.Type)) {
            continue;
        }
        const CFieldItem* field = findField(record.ControlNo);
        if (field && doubleToString(field->Value, 0) != record.getText()) {
            return true;
        }
    }
    return false;
}

// The order of type, page number, count and fields is the one restoreGuts reads; the two must
// change together.
void CPageItem::saveGuts(StorableStream& stream) const {
    stream.putInt32(Type);
    stream.putInt32(PageNo);
    stream.putInt32(static_cast<std::int32_t>(fields_.size()));
    for (const auto& f : fields_) {
        if (!stream.good()) {
            break;
        }
        f->saveGuts(stream);
    }
}

// Fields read are added after those the page already has; nothing is cleared here.
void CPageItem::restoreGuts(StorableStream& stream) {
    std::int32_t type = 0, pageNo = 0, count = 0;
    stream.getInt32(type);
    stream.getInt32(pageNo);
    stream.getInt32(count);
    Type = type;
    PageNo = pageNo;
    if (!stream.expectRecords(count, kMinFieldRecord)) {
        // A refused count leaves the page with its new type and number but no added fields.
        return;
    }
    for (std::int32_t i = 0; i < count && stream.good(); ++i) {
        auto field = std::make_unique<CFieldItem>();
        // A field whose record is cut short keeps its default values and ends the reading.
        field->restoreGuts(stream);
        appendField(std::move(field));
    }
}
