/*
 * Exports a document's forms and its private and public parts as XML. The three steps must run in
 * order: startConversion makes the XML document, the paths and the form object, writeModelDocument
 * builds the tree, saves it to a temporary file and writes a scrambled copy beside the output, and
 * endConversion moves the temporary file to the output path. They share the flag ok, which stops
 * the later work once it is 0, and the result of the save. The function at the end runs all three
 * and keeps only the scrambled copy.
 */
#include "framework/siblings/CCXMLFileClient.h"

#include "framework/siblings/Scrambler.h"

#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "forms/model/FieldTypes.h"

#include "platform/rw/cp1252Literal.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"

#include <cerrno>

namespace {

const char* const kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
const char* const kSchema = "http://www.w3.org/2001/XMLSchema";

// The numeric items of the private part go through here, so that they share one format; the
// document version is written as an integer instead.
RWCString number(double value) {
    return doubleToString(value, 1);
}

// The items of the private part, in the order they are written, each with its value.
struct PrivateItem {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing. The
    // version is a parameter of its own since it comes from the public part, and only
    // AppData.ExternalId uses it.
    RWCString (*value)(const CPrivatePart& p, std::int32_t documentVersion);
};

// clang-format off
const PrivateItem kPrivateItems[] = {
    {"BasInfo.Name", [](const CPrivatePart& p, std::int32_t) { return p.Name; }},
    {"BasInfo.PersonNo", [](const CPrivatePart& p, std::int32_t) { return p.PersonNo; }},
    {"BasInfo.CustomNo", [](const CPrivatePart& p, std::int32_t) { return p.CustomNo; }},
    {"BasInfo.COadress", [](const CPrivatePart& p, std::int32_t) { return p.getCOadress(); }},
    {"BasInfo.StreetAdress", [](const CPrivatePart& p, std::int32_t) { return p.StreetAdress; }},
    {"BasInfo.ZipCode", [](const CPrivatePart& p, std::int32_t) { return p.ZipCode; }},
    {"BasInfo.City", [](const CPrivatePart& p, std::int32_t) { return p.City; }},
    {"BasInfo.TelephoneNo", [](const CPrivatePart& p, std::int32_t) { return p.TelephoneNo; }},
    {"BasInfo.TelephoneNoArb", [](const CPrivatePart& p, std::int32_t) { return p.getTelephoneNoArb(); }},
    {"BasInfo.Comments", [](const CPrivatePart& p, std::int32_t) { return p.Comments; }},
    {"BasInfo.Country", [](const CPrivatePart& p, std::int32_t) { return p.getCountry(); }},
    {"BasInfo.Sate", [](const CPrivatePart& p, std::int32_t) { return p.getSate(); }},
    {"BasInfo.NoAdressFormat", [](const CPrivatePart& p, std::int32_t) { return number(p.NoAdressFormat); }},
    {"BasInfo.Civilstand", [](const CPrivatePart& p, std::int32_t) { return number(p.Civilstand); }},
    {"BasInfo.Fordelningsnyckel", [](const CPrivatePart& p, std::int32_t) { return number(p.getFordelningsnyckel()); }},
    {"AppData.RakenAr", [](const CPrivatePart& p, std::int32_t) { return p.getRakenAr(); }},
    {"AppData.FRakenAr", [](const CPrivatePart& p, std::int32_t) { return p.getFRakenAr(); }},
    {"AppData.ExternalId", [](const CPrivatePart&, std::int32_t version) { return intToString(version); }},
    {"AppData.Kommun", [](const CPrivatePart& p, std::int32_t) { return p.Kommun; }},
    {"AppData.Forsamling", [](const CPrivatePart& p, std::int32_t) { return p.Forsamling; }},
    {"AppData.LfkKod", [](const CPrivatePart& p, std::int32_t) { return p.LfkKod; }},
    {"AppData.Status", [](const CPrivatePart& p, std::int32_t) { return number(p.getStatus()); }},
    {"AppData.Handlaggare", [](const CPrivatePart& p, std::int32_t) { return p.Handlaggare; }},
    {"AppData.DatumPoborjad", [](const CPrivatePart& p, std::int32_t) { return p.getDatumPoborjad(); }},
    {"AppData.DatumEjPoborjad", [](const CPrivatePart& p, std::int32_t) { return p.getDatumEjPoborjad(); }},
    {"AppData.DatumFardig", [](const CPrivatePart& p, std::int32_t) { return p.getDatumFardig(); }},
    {"AppData.DatumHosKlient", [](const CPrivatePart& p, std::int32_t) { return p.getDatumHosKlient(); }},
    {"AppData.DatumUnderskriven", [](const CPrivatePart& p, std::int32_t) { return p.getDatumUnderskriven(); }},
    {"AppData.KommunSkatt", [](const CPrivatePart& p, std::int32_t) { return number(p.KommunSkatt); }},
    {"AppData.EgenKommunalSkatt", [](const CPrivatePart& p, std::int32_t) { return number(p.EgenKommunalSkatt); }},
    {"AppData.ForsamlingsSkatt", [](const CPrivatePart& p, std::int32_t) { return number(p.getForsamlingsSkatt()); }},
    {"AppData.BegravSkatt", [](const CPrivatePart& p, std::int32_t) { return number(p.getBegravSkatt()); }},
    {"AppData.EgenForsamlingsSkatt", [](const CPrivatePart& p, std::int32_t) { return number(p.EgenForsamlingsSkatt); }},
    {"AppData.NotRV", [](const CPrivatePart& p, std::int32_t) { return number(p.NoterasIRovanta); }},
    {"AppData.SveKyrkan", [](const CPrivatePart& p, std::int32_t) { return number(p.MedlemISvenskaKyrkan); }},
    {"AppData.StatusAnstand", [](const CPrivatePart& p, std::int32_t) { return number(p.getStatusAnstand()); }},
    {"AppData.LamnasViaSRU", [](const CPrivatePart& p, std::int32_t) { return number(p.getLamnasViaSRU()); }},
    {"AppData.OrgNummer", [](const CPrivatePart& p, std::int32_t) { return p.getOrgNummer(); }},
    {"AppData.ForetagsNamn", [](const CPrivatePart& p, std::int32_t) { return p.getForetagsNamn(); }},
};
// clang-format on

// The temporary file read back as the export's text: every line followed by one line feed, a
// carriage return and line feed read as one line end, and one line feed more after a last line
// end. Lines of any length are read whole. Empty when the file cannot be read.
bool isRegularFile(const RWCString& path) {
    WinFileInfo info;
    // False for a missing path as well as for a folder.
    return winFileInfo(path, info) && !info.isFolder;
}

std::string readBack(const RWCString& path) {
    const win::FileContents contents = win::readWholeFile(winSystemPath(path));
    // An empty file gives an empty text too; without this test it would come back as a single line
    // feed.
    if (contents.status != win::FileContents::Ok || contents.bytes.empty()) {
        return std::string();
    }
    return fromCrLf(contents.bytes) + "\n";
}

// Whether the form holds the field as a table field with its table: only then are its rows,
// columns and cells read through the form object.
bool holdsTable(const CFieldItem* field) {
    return field && (field->Type & TABLE_FIELD) && field->Table;
}

} // namespace

CCXMLFileClient::CCXMLFileClient() : programTitle(getModuleFileTitle()) {}

CCXMLFileClient::~CCXMLFileClient() = default;

// Belongs before startConversion, which already reports its progress. The version copied here ends
// up in the public part of the export.
void CCXMLFileClient::setHooks(const CXmlClientHooks& hooks) {
    cursorHook = hooks.cursorHook;
    statusHook = hooks.statusHook;
    progressHook = hooks.progressHook;
    ownVersion = hooks.ownVersion;
}

// A hook that is not set is passed over, here and in the two methods below, so the client also
// runs without a window to report to.
void CCXMLFileClient::cursor(int id) const {
    if (cursorHook) {
        cursorHook(id);
    }
}

void CCXMLFileClient::status(const RWCString& text) const {
    if (statusHook) {
        statusHook(text);
    }
}

void CCXMLFileClient::progress(float percent) const {
    if (progressHook) {
        progressHook(percent);
    }
}

// Relies on the folder that startConversion takes from the output path. For an output named
// kund.xml the result is kund.qs in the same folder.
RWCString CCXMLFileClient::scrambledPath() const {
    return folder + "/" + fileTitleOfPath(outputPath) + ".qs";
}

void CCXMLFileClient::startConversion() {
    cursor(kWaitCursor);
    status("Konvertering pågår..."_cp);
    // A missing collection, private part or public part fails the conversion here, before the
    // writers follow those pointers without testing them.
    if (xml.createDocument() != CXMLMgr::ok || !collection || !privatePart || !publicPart) {
        ok = 0;
    }
    progress(25);
    folder = folderOfPath(outputPath);
    temporaryPath = folder + "/" + fileTitleOfPath(outputPath) + ".tmp";
    // The form object needs a collection to work on; without one it stays null and
    // writeModelDocument returns at once.
    if (collection) {
        formApi = std::make_unique<CTqForm>(*collection, 0, 0);
    }
    cursor(kWaitCursor);
    status("Konvertering pågår av "_cp + fileTitleOfPath(temporaryPath));
    progress(70);
}

void CCXMLFileClient::writeRoot() {
    xml.createRootElement("Model");
    xml.setAttribute("xmlns:xsi", kSchemaInstance, xml.rootElement);
    xml.setAttribute("xmlns:xsd", kSchema, xml.rootElement);
}

void CCXMLFileClient::writeHeader() {
    xml.addChildElement("ModelNo", intToString(collection->ModelNo).data(), xml.rootElement, 1, 1);
    xml.addChildElement("Type", intToString(collection->Type).data(), xml.rootElement, 1, 1);
    xml.addChildElement("NoOfForms", intToString(collection->NoOfForms).data(), xml.rootElement, 1, 1);
}

void CCXMLFileClient::writeParts() {
    xml.addChildElement("PrivatePart", nullptr, xml.rootElement, 1, 1);
    // Adding a child changes lastElement, so the PrivatePart node is kept here; otherwise the
    // second item would be hung under the first.
    const XmlNode items = xml.lastElement;
    // The client's password is no item of the part and is never written.
    for (const PrivateItem& item : kPrivateItems) {
        const RWCString value = item.value(*privatePart, publicPart->version);
        // An item with an empty value is left out, so a reader has to take a missing item as
        // empty.
        if (!value.isNull()) {
            xml.addChildElement(item.name, value.data(), items, 1, 2);
        }
    }
    xml.addChildElement("PublicPart", nullptr, xml.rootElement, 1, 1);
    // The same item name also occurs in the private part, but there it holds the version of the
    // document and here the version passed in with the hooks.
    xml.addChildElement("AppData.ExternalId", intToString(ownVersion).data(), xml.lastElement, 1, 2);
    // A collection without series gets no SerieList at all.
    if (collection->getFirstSerie() == 0) {
        return;
    }
    // SerieList has to be the element added last when a writer below starts, because walkSeries
    // takes its parent from there.
    xml.addChildElement("SerieList", nullptr, xml.rootElement, 1, 1);
    if (programTitle == "fjalor") {
        writeSeries(xml, 1);
        writeTables(xml, 11);
    } else if (programTitle == "sendk") {
        writeSeriesFiltered(xml, 1);
        writeTablesFiltered(xml, 20);
    } else if (programTitle == "morlit" || programTitle == "drumm") {
        writeSeriesToLast(xml, 1);
    }
}

void CCXMLFileClient::writeSeries(CXMLMgr& writer, std::int32_t serie) {
    walkSeries(writer, serie, SerieOrder::ToFour, FormFilter::None);
}

// Writes the forms of one serie after another, following the enclosure numbers within each. The
// order says which serie comes next and the filter which forms are left out.
void CCXMLFileClient::walkSeries(CXMLMgr& writer, std::int32_t serie, SerieOrder order, FormFilter filter) {
    const XmlNode serieList = writer.lastElement;
    XmlNode formList;
    while (serie != 0) {
        for (std::int32_t encl = collection->getFirstEncl(serie); encl != 0;
             encl = collection->getNextEncl(encl, serie)) {
            const CFormItem* form = collection->findFormBySerie(encl, serie);
            if (!form) {
                continue;
            }
            // The Serie element is made only when a form has been found, so a walk that meets no
            // form leaves the list without children. This stands before the filter, so a form that
            // is then left out can still bring the element about.
            if (!formList) {
                writer.addChildElement("anytype", nullptr, serieList, 1, 2);
                const XmlNode serieElement = writer.lastElement;
                writer.setAttribute("xsi:type", "Serie", serieElement);
                writer.addChildElement("SerieNo", intToString(serie).data(), serieElement, 1, 3);
                writer.addChildElement("FormList", nullptr, serieElement, 1, 4);
                formList = writer.lastElement;
            }
            if (filter == FormFilter::Closing) {
                int include = 1;
                // In serie 10 a form counts only when its first page holds entered data; in other
                // series it counts without that test.
                if (serie == 10) {
                    include = pageHasEnteredData(form->FormNo, form->getFirstPage(), form->MultNo);
                }
                if (form->FormNo == 504 || form->FormNo == 510 || form->FormNo == 512 ||
                    form->FormNo == 513) {
                    include = 0;
                }
                // Form 100 is written whatever the tests above say. Forms 504, 510, 512 and 513
                // are left out in all series, with or without data.
                if (form->FormNo != 100 && include == 0) {
                    continue;
                }
            }
            writeForm(writer, formList, *form, serie);
        }
        if (order == SerieOrder::Collection) {
            serie = collection->getNextSerie(serie);
        } else {
            const std::int32_t last = order == SerieOrder::ToFour ? 3 : 2;
            // Starting at 1, ToFour visits 1, 2, 3 and 4, and the other fixed order 1, 2 and 3. A
            // start outside that range ends the walk after its own serie.
            serie = serie >= 1 && serie <= last ? serie + 1 : 0;
        }
    }
}

// Writes one form with its pages and their fields. The form's own values come from the form item,
// while pages and fields are read through the form object, so this works only between
// startConversion and endConversion.
void CCXMLFileClient::writeForm(CXMLMgr& writer, XmlNode formList, const CFormItem& form,
                                std::int32_t serie) {
    writer.addChildElement("anytype", nullptr, formList, 1, 5);
    const XmlNode element = writer.lastElement;
    writer.setAttribute("xsi:type", "Form", element);
    const std::int32_t copy = form.MultNo;
    const auto item = [&](const char* name, std::int32_t value) {
        writer.addChildElement(name, intToString(value).data(), element, 1, 6);
    };
    item("FormNo", form.FormNo);
    item("MultNo", copy);
    item("EnclNoInternal", form.EnclNoInternal);
    item("EnclNoExternal", form.EnclNoInternal);
    item("LinkNo", form.LinkNo);
    item("SerieNo", serie);
    item("Type", static_cast<std::int32_t>(form.Type));
    item("NoOfPages", formApi->getNoOfPages(form.FormNo, copy));
    XmlNode pageList;
    for (std::int32_t page = form.getFirstPage(); page != 0;
         page = formApi->getNextPage(page, form.FormNo, copy)) {
        // The list is made with the first page, so a form without pages has no PageList; the
        // FieldList of a page is handled the same way.
        if (!pageList) {
            writer.addChildElement("PageList", nullptr, element, 1, 6);
            pageList = writer.lastElement;
        }
        writer.addChildElement("anytype", nullptr, pageList, 1, 7);
        const XmlNode pageElement = writer.lastElement;
        writer.setAttribute("xsi:type", "Page", pageElement);
        writer.addChildElement("PageNo", intToString(page).data(), pageElement, 1, 8);
        writer.addChildElement("Type", "0", pageElement, 1, 8);
        writer.addChildElement("NoOfFields", intToString(formApi->getNoOfFields(page, copy)).data(),
                               pageElement, 1, 8);
        XmlNode fieldList;
        for (std::int32_t id = formApi->getFirstFieldId(page, copy); id != 0;
             id = formApi->getNextFieldId(id, page, copy)) {
            if (!fieldList) {
                writer.addChildElement("FieldList", nullptr, pageElement, 1, 8);
                fieldList = writer.lastElement;
            }
            writer.addChildElement("anytype", nullptr, fieldList, 1, 9);
            const XmlNode field = writer.lastElement;
            writer.setAttribute("xsi:type", "Field", field);
            // The letter is settled first because it also decides how the value is read: as a
            // number or as text.
            const char letter = typeLetter(id, copy);
            const RWCString value = valueText(id, copy, letter);
            // The writer takes C strings, so the single letter needs a terminating null after it.
            const char type[] = {letter, '\0'};
            writer.addChildElement("Type", type, field, 1, 10);
            writer.addChildElement("UC", formApi->isFieldUserChanged(id, copy) ? "true" : "false", field, 1,
                                   10);
            // Only the last three digits of the id are written: 605001012 gives field number 12.
            writer.addChildElement("FieldNo", intToString(id % 1000).data(), field, 1, 10);
            writer.addChildElement("Value", value.data(), field, 1, 10);
            writer.addChildElement("Text", value.data(), field, 1, 10);
        }
    }
}

// The first test that says yes decides, so the order matters for a field that would pass more than
// one. A numeric field that none of the tests above claims is written as L, and what remains as X.
char CCXMLFileClient::typeLetter(std::int32_t fieldId, std::int32_t copyNo) const {
    if (formApi->isLongField(fieldId, copyNo)) {
        return 'L';
    }
    if (formApi->isFloatField(fieldId, copyNo)) {
        return 'F';
    }
    if (formApi->isDoubleField(fieldId, copyNo)) {
        return 'D';
    }
    if (formApi->isTableField(fieldId, copyNo)) {
        return 'T';
    }
    if (formApi->isDateField(fieldId, copyNo)) {
        return 'A';
    }
    if (formApi->isMemoField(fieldId, copyNo)) {
        return 'M';
    }
    return formApi->isNumericField(fieldId, copyNo) ? 'L' : 'X';
}

// A field id holds form, page and field in one number: 605001012 is form 605, page 605001 and
// field 12. Null when the form copy, the page or the field is missing, which the readers below
// test for.
const CFieldItem* CCXMLFileClient::fieldAt(std::int32_t fieldId, std::int32_t copyNo) const {
    const CFormItem* form = collection->findForm(fieldId / 1000000, copyNo);
    const CPageItem* page = form ? form->findPage(fieldId / 1000) : nullptr;
    return page ? page->findField(fieldId % 1000) : nullptr;
}

// A field that is missing or is no table counts as having 0 rows, and the form object is not
// asked.
std::int32_t CCXMLFileClient::tableRows(std::int32_t tableId, std::int32_t copyNo) const {
    return holdsTable(fieldAt(tableId, copyNo)) ? formApi->getTableNoOfRows(tableId, copyNo) : 0;
}

std::int32_t CCXMLFileClient::tableColumns(std::int32_t tableId, std::int32_t copyNo) const {
    return holdsTable(fieldAt(tableId, copyNo)) ? formApi->getTableNoOfColumns(tableId, copyNo) : 0;
}

RWCString CCXMLFileClient::tableCell(std::int32_t tableId, std::int32_t column, std::int32_t row,
                                     std::int32_t copyNo) const {
    return holdsTable(fieldAt(tableId, copyNo)) ? formApi->getTableField(tableId, column, row, copyNo)
                                                : RWCString();
}

// Gives an empty text for a missing field and for one whose type holds no text, so a caller cannot
// tell these from an empty field.
RWCString CCXMLFileClient::fieldText(std::int32_t fieldId, std::int32_t copyNo) const {
    const CFieldItem* field = fieldAt(fieldId, copyNo);
    return field && isTextValuedType(field->Type) ? formApi->getXField(fieldId, copyNo) : RWCString();
}

// The counterpart for numbers: 0.0 stands both for a missing or non-numeric field and for a real
// zero.
double CCXMLFileClient::fieldNumber(std::int32_t fieldId, std::int32_t copyNo) const {
    const CFieldItem* field = fieldAt(fieldId, copyNo);
    return field && isNumericType(field->Type) ? formApi->getField(fieldId, copyNo) : 0.0;
}

// Fields with the letters L, F and D are read as numbers, the others as text. An empty text
// becomes 0, so a text field left blank is exported as "0".
RWCString CCXMLFileClient::valueText(std::int32_t fieldId, std::int32_t copyNo, char letter) const {
    const RWCString text = letter == 'L' || letter == 'F' || letter == 'D'
                               ? doubleToString(formApi->getField(fieldId, copyNo), 0)
                               : formApi->getXField(fieldId, copyNo);
    return text.isNull() ? RWCString("0") : text;
}

// Does nothing after a failed start. The declaration, root, header and parts are added in the
// order they are to stand in the file.
void CCXMLFileClient::writeModelDocument() {
    if (!ok || !formApi) {
        return;
    }
    xml.addXmlDeclaration();
    writeRoot();
    writeHeader();
    writeParts();
    // An earlier run's temporary file must not be taken for this one's.
    winDeleteFile(temporaryPath);
    // Cleared first, so that a value found after the save comes from the save and not from an
    // earlier call, such as deleting a temporary file that did not exist.
    errno = 0;
    // Success takes both the writer's word and a file that is really there.
    saved_ = xml.save(temporaryPath) == CXMLMgr::ok && isRegularFile(temporaryPath);
    if (!saved_) {
        // The scrambled file is not written: the earlier export stays whole, and endConversion
        // reports the failure.
        saveError_ = errno == 0 ? EIO : errno;
        // The flag ok is left as it is on purpose of the report: endConversion looks at the save
        // only while ok is set.
        return;
    }
    // The scrambled copy is made from the saved file and not from the tree, so both hold the same
    // text. Line ends are brought to line feeds before scrambling and back to carriage return and
    // line feed for writing.
    const std::string scrambled = scrambleUtf8(readBack(temporaryPath));
    // The replacement is atomic, so a failure leaves the earlier file whole. Mode 0600 lets only
    // the owner read and write it.
    if (!win::replaceFileAtomically(winSystemPath(scrambledPath()), toCrLf(scrambled), 0600)) {
        saveError_ = errno;
        // With ok at 0 endConversion skips the copy to the output path and leaves the message
        // below standing.
        ok = 0;
        status("Kunde inte skapa dokument: "_cp + winErrorText(saveError_));
    }
}

void CCXMLFileClient::endConversion() {
    // The form object is given up whatever the outcome, so another export has to begin with
    // startConversion.
    formApi.reset();
    if (ok) {
        cursor(kWaitCursor);
        progress(80);
        // The file is looked for again, since it may have disappeared after the save. In that case
        // no error was stored, and the message falls back on the one for a missing file.
        ok = saved_ && isRegularFile(temporaryPath) ? 1 : 0;
        if (!ok) {
            status("Kunde inte skapa dokument: "_cp + winErrorText(saveError_ != 0 ? saveError_ : ENOENT));
        }
    }
    if (ok) {
        progress(85);
        // Copied first and deleted afterwards, so that a failed copy leaves the temporary file in
        // place.
        ok = copyFiles(temporaryPath, outputPath);
        if (!ok) {
            status("Kan inte kopiera temporär kopia"_cp);
        } else {
            // A temporary file that cannot be deleted also counts as a failure, although the
            // output has been written by then.
            ok = deleteFiles(temporaryPath);
            if (!ok) {
                status("Kan inte ta bort temporärt dokument"_cp);
            }
        }
    }
    cursor(kWaitCursor);
    progress(100);
    cursor(kArrowCursor);
    if (ok) {
        // Clears the progress text only on success, so that an error message stays readable.
        status(RWCString());
    }
    // Takes the progress display back to its start after the full 100.
    progress(0);
}

void resaveDocumentAsXml(const RWCString& documentPath, CPublicPart& publicPart, CPrivatePart& privatePart,
                         CFormCollection& collection, CProgramSettings&, const RWCString& exportFolder,
                         const CXmlClientHooks& mainWindow) {
    CTqForm forms(collection, 0, 0);
    const std::int32_t serie = forms.getSerieNo(605, 1);
    // Form 605, copy 1, stands in serie 20 instead of 10 while the export runs. The change is made
    // in the caller's own collection, so it must be undone below; a return added in between would
    // leave the form in the wrong serie.
    if (serie == 10) {
        forms.setSerieNo(605, 1, 20);
    }
    RWCString extension = extensionOfPath(documentPath);
    if (!extension.isNull()) {
        // The dot is dropped and the extension becomes part of the name: kund.abc is exported as
        // kundabc.xml, so documents that differ only in extension do not overwrite each other.
        extension = RWCString(extension.view().substr(1));
    }
    const RWCString name = fileTitleOfPath(documentPath) + extension + ".xml";
    {
        CCXMLFileClient client;
        client.setHooks(mainWindow);
        // Folder and name are joined as they are, so the folder passed in must end with a
        // separator.
        client.outputPath = exportFolder + name;
        client.collection = &collection;
        client.privatePart = &privatePart;
        client.publicPart = &publicPart;
        client.startConversion();
        if (client.ok == 1) {
            client.writeModelDocument();
            client.endConversion();
            // The plain XML is removed again, and the scrambled file with the same title is what
            // remains in the export folder.
            deleteFiles(client.outputPath);
        }
    }
    // Only a form that was moved above is put back.
    if (serie == 10) {
        forms.setSerieNo(605, 1, serie);
    }
}
