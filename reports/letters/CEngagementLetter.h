#pragma once
// The two engagement letters, each over two sheets (forms 220 and 230, pages N000 and N005): one
// letter per client in its row of REKO1 or REKO2, filled from and stored as templates of MALLAR,
// printed to PDF and linked to the client as a document. One class serves all four pages; the
// letters differ in their form, their table and a few services only the first letter has.
//
// The up-to-date mark of the form's copy 1 means the letter of the client in field 1 is loaded;
// the main window clears it when it opens the letter for a client. Typed changes are kept in the
// form's own hidden mark (field 999 of the first sheet) until they are stored, so that a
// recalculation (another page, a zoom) never reads the stored letter over them, and a letter that
// was only looked at is never written.

#include "reports/CRvForm.h"

#include <cstdint>
#include <optional>

class CRekoRec;

class CEngagementLetter : public CRvForm {
public:
    // Field numbers of the first sheet.
    static constexpr std::int32_t kKey = 1;
    static constexpr std::int32_t kName = 2;
    static constexpr std::int32_t kPrintPdf = 901;
    static constexpr std::int32_t kSaveTemplate = 903;
    static constexpr std::int32_t kLoadTemplate = 904;
    static constexpr std::int32_t kTemplateName = 905;
    static constexpr std::int32_t kFirmData = 906;
    static constexpr std::int32_t kDeleteAndSwitch = 907;
    static constexpr std::int32_t kDelete = 908;
    static constexpr std::int32_t kClientData = 909;
    static constexpr std::int32_t kRemoveTemplate = 910;
    static constexpr std::int32_t kStoreAndPrint = 911;
    static constexpr std::int32_t kServices = 912;
    static constexpr std::int32_t kVatPeriod = 921;
    // The hidden fields: the key of the client whose letter is loaded, and the mark of changes not
    // yet stored ("X").
    static constexpr std::int32_t kLoadedKey = 998;
    static constexpr std::int32_t kChanged = 999;
    // The first of the fields that show the letter's wording (Part of the page, filled from the
    // firm's text file at each recalculation).
    static constexpr std::int32_t kFirstWording = 600;

    // `letter` 1 or 2; `sheet` 1 or 2.
    CEngagementLetter(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo,
                      std::int32_t letter, std::int32_t sheet);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t closing() override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;

    std::int32_t formNo() const { return letter_ == 1 ? 220 : 230; }
    // The id of a field of the letter: the number on the first sheet, 5000 + number on the second.
    std::int32_t id(std::int32_t field) const { return formNo() * 1000000 + field; }
    RWCString kind() const { return letter_ == 1 ? "1" : "2"; }
    RWCString clientKey() const { return getXField(id(kKey), 1); }
    bool hasChanges() const { return getXField(id(kChanged), 1) == "X"; }

    // Fills both sheets from the client's stored letter; nothing for an empty key.
    void loadReko();
    // Stores both sheets into the client's row (and, for the first letter, its VAT kind); the
    // stored PDF path stays unless `pdfPath` gives the one just written. True when stored.
    bool saveReko(const std::optional<RWCString>& pdfPath = std::nullopt);
    void setRekoMall(const class CRekoMallRec& mall);
    void saveRekoMall(const RWCString& name);

    // The VAT code of SKATTEDEK for the ticks: 1 monthly, 2 quarterly, 0 yearly, 3 none (the last
    // tick of the three wins).
    static std::int32_t vatCodeOf(bool monthly, bool quarterly, bool yearly);
    // Whether a letter's PDF lies directly in one of the folders the program writes its files to
    // (the client's own document folder or the data folder): the only files a delete removes.
    static bool isInOutputFolder(const RWCString& path, const RWCString& clientFolder,
                                 const RWCString& dataFolder);

private:
    // The client's row as the letter read or last stored it, kept with the report host for both
    // sheets' controllers; none for a letter read for another client.
    void keepReading(const RWCString& key, const CRekoRec& row);
    const CRekoRec* readingOf(const RWCString& key) const;
    void setChanged(bool changed) { setField(id(kChanged), RWCString(changed ? "X" : ""), 1); }
    void setVatAndPeriodicStates(bool vatTicked, bool periodicTicked);
    void fillWording();
    void printToPdf();
    void saveTemplate();
    void loadTemplate();
    void deleteLetter(bool switchLetter);
    void removePdfOf(const RWCString& stored);
    void vatPeriod();
    void runServices();

    std::int32_t letter_;
    std::int32_t sheet_;
};

class CREKO_1 : public CEngagementLetter {
public:
    CREKO_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CEngagementLetter(collection, formKey, copyNo, 1, 1) {}
};

class CREKO_2_1 : public CEngagementLetter {
public:
    CREKO_2_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CEngagementLetter(collection, formKey, copyNo, 1, 2) {}
};

class CREKO2_1 : public CEngagementLetter {
public:
    CREKO2_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CEngagementLetter(collection, formKey, copyNo, 2, 1) {}
};

class CREKO2_2_1 : public CEngagementLetter {
public:
    CREKO2_2_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CEngagementLetter(collection, formKey, copyNo, 2, 2) {}
};
