#pragma once
// The XML document client: writes one document of the form model (its forms, client part and
// header) in the framework's XML form for a sibling program, and leaves it scrambled (Scrambler.h)
// as a file with the extension ".qs" in an export folder. The caller sets the output path, the
// hooks and the document, then runs startConversion, writeModelDocument (when ok is 1) and
// endConversion, deletes the file at outputPath and destroys the client. Which series and tables
// the file holds depends on the running program (programTitle).

#include "core/CProgramSettings.h"
#include "core/XmlWriter.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CPrivatePart.h"
#include "forms/model/CPublicPart.h"
#include "forms/model/CTqForm.h"

#include "platform/kit/zEvH.h"

#include <cstdint>
#include <functional>
#include <memory>

// The cursors that the hooks set.
inline constexpr int kArrowCursor = 32512;
inline constexpr int kWaitCursor = 32514;

// The main window's part in an export: its cursor, status line and progress, and the version of its
// own document header.
struct CXmlClientHooks {
    std::function<void(int cursor)> cursorHook;
    std::function<void(RWCString text)> statusHook;
    std::function<void(float percent)> progressHook;
    std::int32_t ownVersion = 0;
};

class CCXMLFileClient : public zEvH {
public:
    CCXMLFileClient();
    ~CCXMLFileClient() override;
    CCXMLFileClient(const CCXMLFileClient&) = delete;
    CCXMLFileClient& operator=(const CCXMLFileClient&) = delete;

    // The XML file to produce: the export folder, the name and ".xml".
    RWCString outputPath;
    // Folder of outputPath, and the temporary file the document is saved to before it is copied.
    RWCString folder;
    RWCString temporaryPath;
    // 1 from construction; the result of the steps.
    int ok = 1;
    // A hook is called only when it is set.
    std::function<void(int cursor)> cursorHook;
    std::function<void(RWCString text)> statusHook;
    std::function<void(float percent)> progressHook;
    // The document (not owned).
    CFormCollection* collection = nullptr;
    CPrivatePart* privatePart = nullptr;
    CPublicPart* publicPart = nullptr;
    // The version number of the running program's own header, which the main window holds.
    std::int32_t ownVersion = 0;
    // The running program's file title; chooses the writers of the series and tables.
    RWCString programTitle;
    // The form object over the collection, from startConversion to endConversion.
    std::unique_ptr<CTqForm> formApi;
    CXMLMgr xml;

    void setHooks(const CXmlClientHooks& hooks);

    void startConversion();
    // Builds the document, saves it to the temporary file and writes the scrambled ".qs" file.
    void writeModelDocument();
    // Copies the temporary file onto outputPath and removes it; sets ok.
    void endConversion();
    // The path of the scrambled file: folder, '/', the file title of outputPath and ".qs".
    RWCString scrambledPath() const;

    // The writers. A series writer attaches to the element the DOM writer made last ("SerieList"),
    // a table writer to the root.
    void writeRoot();
    void writeHeader();
    void writeParts();
    void writeSeries(CXMLMgr& writer, std::int32_t serie);
    // The sibling programs' writers.
    void writeTables(CXMLMgr& writer, std::int32_t serie);
    void writeTablesFiltered(CXMLMgr& writer, std::int32_t serie);
    void writeSeriesFiltered(CXMLMgr& writer, std::int32_t serie);
    void writeSeriesToLast(CXMLMgr& writer, std::int32_t serie);
    int pageHasEnteredData(std::int32_t formNo, std::int32_t pageKey, std::int32_t copyNo);

private:
    enum class SerieOrder { ToFour, ToThree, Collection };
    enum class FormFilter { None, Closing };
    void walkSeries(CXMLMgr& writer, std::int32_t serie, SerieOrder order, FormFilter filter);
    void writeForm(CXMLMgr& writer, XmlNode formList, const CFormItem& form, std::int32_t serie);
    void writeTablesOf(CXMLMgr& writer, XmlNode tables, const CFormItem& form, bool filtered,
                       std::int32_t& previousFormNo);
    void writeTableRows(CXMLMgr& writer, XmlNode rows, std::int32_t tableId, std::int32_t copyNo,
                        bool filtered, std::int32_t& rowNo);
    char typeLetter(std::int32_t fieldId, std::int32_t copyNo) const;
    // Fields and table cells of the sibling programs' forms, read through the form object only when
    // the field is there and of the kind read, so that a form set that lacks one shows no message:
    // a missing one reads as 0 or the empty text.
    const CFieldItem* fieldAt(std::int32_t fieldId, std::int32_t copyNo) const;
    std::int32_t tableRows(std::int32_t tableId, std::int32_t copyNo) const;
    std::int32_t tableColumns(std::int32_t tableId, std::int32_t copyNo) const;
    RWCString tableCell(std::int32_t tableId, std::int32_t column, std::int32_t row,
                        std::int32_t copyNo) const;
    RWCString fieldText(std::int32_t fieldId, std::int32_t copyNo) const;
    double fieldNumber(std::int32_t fieldId, std::int32_t copyNo) const;
    RWCString valueText(std::int32_t fieldId, std::int32_t copyNo, char letter) const;
    void cursor(int id) const;
    void status(const RWCString& text) const;
    void progress(float percent) const;

    bool saved_ = false;
    int saveError_ = 0;
};

// Writes one document that the caller has read into the three parts as an export file for a
// sibling: the name is the document's file title and extension without its point, then ".xml"
// (Andersson.dat gives Anderssondat.xml), in the export folder, which ends with a separator. Form
// 605, copy 1, moves from serie 10 to serie 20 for the time of the export. The settings object is
// not consulted.
void resaveDocumentAsXml(const RWCString& documentPath, CPublicPart& publicPart, CPrivatePart& privatePart,
                         CFormCollection& collection, CProgramSettings& settings,
                         const RWCString& exportFolder, const CXmlClientHooks& mainWindow);
