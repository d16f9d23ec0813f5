#pragma once
// The short names of form instances and pages in the user interface (ADRESSLISTA, Nr2-ADRESSLISTA,
// 2604-3) and the document utilities around them: page positions from the installed page files,
// the parsers of entry texts and ranges, which forms a document serie accepts, the year texts of
// file names, and the extended client record. Free functions and plain classes, without windows.

#include "forms/model/CFormCollection.h"
#include "forms/model/CPrivatePart.h"

#include "platform/rw/RWCString.h"

#include <array>
#include <cstdint>
#include <vector>

// The 1-based position of the page among the page files of its form in the program folder.
std::int32_t pageOrdinalOfPageKey(std::int32_t pageKey);
// The page key of the form's page at that position; 0 when there is none.
std::int32_t pageKeyOfOrdinal(std::int32_t formNo, std::int32_t position);
// The page keys of the form instance's pages, in ascending order.
std::vector<std::int32_t> sortedPageKeys(const CFormItem& form);

// Parses [Nr<copy>-]<report key>[-<page position>[-<field number>]]; the text is upper-cased in
// place. True when a page was found and the copy is 1 or the form allows copies.
bool parseFormEntry(RWCString& text, std::int32_t& formNo, std::int32_t& copyNo, std::int32_t& pageKey,
                    std::int32_t& fieldNo);
// As parseFormEntry; namesPage tells whether the text named a page.
bool parseFormEntryWithPage(RWCString& text, std::int32_t& formNo, std::int32_t& copyNo,
                            std::int32_t& pageKey, bool& namesPage);
// A range "first..last" of pages of one form (both ends full entry texts), or one entry.
bool parseFormEntryRange(RWCString& text, std::int32_t& formNo, std::int32_t& copyNo,
                         std::int32_t& firstPageKey, std::int32_t& lastPageKey, bool& namesPage);

// The form number of a report key (the inverse of the catalogue's formNoToString); 0 for none.
std::int32_t stringToFormNo(const RWCString& key);

// The outline of the forms a serie may hold: the program folder's text file named by the first 8
// characters of the serie's main form's entry text, one entry text per line, indented by tabs. A
// missing file is an empty template.
class CFormTemplate {
public:
    // The template of a main form's entry text (copy and page left out).
    static RWCString pathOf(const RWCString& mainFormEntry);
    void load(const RWCString& path);
    bool isInTemplate(const RWCString& entryText) const;
    // Whether the child stands directly under the parent in the outline.
    bool isAllowedUnder(const RWCString& parentEntry, const RWCString& childEntry) const;
    bool isEmpty() const { return lines_.empty(); }

private:
    struct Line {
        int depth;
        RWCString text;
    };
    std::vector<Line> lines_;
};

// Whether the document may take the form: catalogue forms always; other forms only when the serie
// they would join has no main form, or the main form's template lists them.
bool isFormAllowedInDocument(const CFormCollection& forms, std::int32_t formNo);

// The year written into document names ("2014"), and its last two digits ("14").
RWCString getFileYear();
RWCString getFileYearTwoDigits();

// The client record with further members that the database layer's client checks read a
// document's client into; only the members of CPrivatePart are stored and restored.
class CPrivatePartExtended : public CPrivatePart {
public:
    CPrivatePartExtended() = default;
    std::array<RWCString, 17> extraTexts;
    std::array<double, 4> extraNumbers{};
};
