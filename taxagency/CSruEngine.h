#pragma once
// The writer of the Tax Agency's SRU files of a deferral application: INFO.ANST, which describes
// the delivery and its media supplier, and BLANKETTER.ANST, which holds the application as one
// form block of type ANST read from a deferral form of the open document. One engine writes one
// file. Lines are the stored CP1252 texts, each ended by CR LF, without a byte-order mark; a line
// break or another control byte inside a value becomes a blank, so that every value stays on its
// line as text.
//
// A file is never written in place: its whole content goes into a temporary file beside it that
// is renamed over the target once it is complete (writeForm and writeInfo do so at their end; the
// export of both files builds them with buildForm and buildInfo and puts the two in place itself).
// A file that fails keeps what the folder held before (nothing, in the fresh folder of an export).

#include "platform/kit/zEvH.h"
#include "platform/rw/RWCString.h"

#include <cstdint>
#include <string>

class CFormCollection;
class CPrivatePart;

// The program text of the SRU files' #PROGRAM line.
RWCString sruProgramText();
// The twelve-digit form of a person, coordination or organisation number: 19 or 20 (18 or 19 for
// a coordination number with '+') or 16 before the number's digits; ten digits without a
// separator take the century as with '-'. The empty text stays empty.
RWCString toSruNumber(const RWCString& text);
// The text on one line: each line break (CR LF, CR or LF) becomes one blank.
RWCString toOneLine(const RWCString& text);
// A value as the SRU files carry it: on one line, and every other control byte (TAB, BEL, ESC,
// the old end-of-file mark 0x1A, DEL ...) a blank as well, so that the reader sees only text.
RWCString toSruText(const RWCString& text);
// The first limit - 1 characters of a longer text, the text itself otherwise.
RWCString cutToLength(const RWCString& text, int limit);

class CSruEngine : public zEvH {
public:
    // The engine of the file `fileName` (its name and extension) in `folder`: BLANKETTER.ANST takes
    // the document's client record and forms, INFO.ANST none. With `append` non-zero the form
    // block follows what the folder's BLANKETTER.ANST holds already.
    CSruEngine(const RWCString& folder, const RWCString& fileName, const CPrivatePart* privatePart,
               const CFormCollection* forms, std::int32_t append);
    ~CSruEngine() override;
    CSruEngine(const CSruEngine&) = delete;
    CSruEngine& operator=(const CSruEngine&) = delete;

    // The first and the second sender group (the media supplier and its contact).
    void setMedielev(RWCString orgNo, RWCString name, RWCString streetAddress, RWCString postcode,
                     RWCString town);
    void setMedielevContact(RWCString department, RWCString contact, RWCString email, RWCString telephone,
                            RWCString fax);
    // The names the main window's export calls them by.
    void setAvsandare(RWCString orgNo, RWCString name, RWCString streetAddress, RWCString postcode,
                      RWCString town) {
        setMedielev(orgNo, name, streetAddress, postcode, town);
    }
    void setKontakt(RWCString department, RWCString contact, RWCString email, RWCString telephone,
                    RWCString fax) {
        setMedielevContact(department, contact, email, telephone, fax);
    }

    // 1 when the engine has a client record and forms and can write; else 0.
    std::int32_t isReady() const;
    // 1 when the target folder can take the file.
    bool isOpen() const { return open_; }
    // One form block of the copies of formNo and, when moreFollow is 0, the file's end; the file is
    // put in place. 1 when a block was written and stored, else 0.
    std::int32_t writeForm(std::int32_t moreFollow);
    std::int32_t writeBlanketter(std::int32_t moreFollow) { return writeForm(moreFollow); }
    // The whole INFO.ANST, put in place; 1 when stored.
    std::int32_t writeInfo();
    // The same two without putting the file in place: 1 when the content is whole, and then
    // fileBytes() is what the file is to hold. buildInfo names the form file when `formFile` (the
    // form file's bytes to come) begins as an SRU file does; without it the folder's file is read.
    std::int32_t buildForm(std::int32_t moreFollow);
    std::int32_t buildInfo(const std::string* formFile = nullptr);
    // The whole file as it is to be: what it held before (append mode) and what was built.
    std::string fileBytes() const { return previous_ + content_; }
    // The text value of a field of the document; a missing form, page or field is reported and
    // gives the empty text.
    RWCString getField(std::int32_t fieldId, std::int32_t copyNo) const;

    const RWCString& path() const { return path_; }
    std::int32_t ok() const { return ok_; }
    std::int32_t formWritten() const { return formWritten_; }
    std::int32_t mainFormNo() const { return mainFormNo_; }

    // The form whose fields are read: 110 unless the caller sets the calling form's number.
    std::int32_t formNo = 110;
    // The receiving tax office's number as it was chosen (basuppgifter\skattekontoretsAdress4),
    // matched whole. Without one, or when no row has it, the office is the row of SKADRADB.ARR
    // whose name is field 95, exactly.
    RWCString taxOfficeNumber;

private:
    void writeLine(const RWCString& text);
    void writeKeyValue(const RWCString& key, const RWCString& value, int limit);
    void writeDataDescription();
    void writeFileName(const RWCString& name, const std::string* formFile);
    void writeMedielev();
    void writeFormStart(std::int32_t form);
    void writeUppgifter(std::int32_t form, std::int32_t copyNo);
    void writeUppgiftText(int code, const RWCString& text);
    void writeUppgiftNumber(int code, double number);
    void writeFormEnd();
    int taxOfficeNumberOf(const RWCString& officeName) const;
    void writeFileEnd();
    // Puts the content written so far in place of the file; false (ok 0) when it cannot be.
    bool store();

    RWCString folder_;
    RWCString fileName_;
    RWCString path_;
    const CPrivatePart* privatePart_;
    const CFormCollection* forms_;
    RWCString orgNo_, name_, streetAddress_, postcode_, town_;
    RWCString department_, contact_, email_, telephone_, fax_;
    std::int32_t ok_ = 1;
    std::int32_t formWritten_ = 0;
    std::int32_t mainFormNo_ = 0;
    bool open_ = false;
    // What the file held before (append mode) and what this engine writes.
    std::string previous_;
    std::string content_;
};
