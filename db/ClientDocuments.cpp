// The client's data in the sibling programs' documents: the field map into a document's private
// part, the reading and rewriting of a document's parts, and the database object's update of one
// program's document after the client was saved.

#include "db/ClientDocuments.h"

#include "core/FilesAndPaths.h"
#include "core/ProgramYear.h"
#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CPrivatePart.h"
#include "forms/model/CPublicPart.h"
#include "platform/kit/StorableStream.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"

#include <sys/stat.h>

namespace {

// The documents of this year's programs carry versions 201312000 ... 201312999.
constexpr int kDocumentYearVersion = kProgramVersion / 1000;

// A document's bytes and where its private part lies in them.
struct DocumentBytes {
    // The offsets split the bytes in three: the header before clientStart, the private part from
    // clientStart up to but not including clientEnd, and the form collection from clientEnd to the
    // end.
    std::string bytes;
    std::size_t clientStart = 0;
    std::size_t clientEnd = 0;
};

// The stream tells only what is left to read: of 1000 bytes with 400 remaining, the position is
// 600.
std::size_t positionOf(const StorableStream& stream, std::size_t size) {
    return size - static_cast<std::size_t>(stream.remaining());
}

// Reads the three parts from the bytes; false unless all three read.
bool readParts(DocumentBytes& document, CPublicPart& header, CPrivatePart& client, CFormCollection* forms) {
    StorableStream in(document.bytes);
    readStorable(in, header);
    // Taken right after the header was read, as the private part begins there. The offsets mean
    // something only when the matching part was read without error.
    document.clientStart = positionOf(in, document.bytes.size());
    if (!in.good()) {
        return false;
    }
    readStorable(in, client);
    document.clientEnd = positionOf(in, document.bytes.size());
    // Without `forms` the private part is the last one asked for, and the bytes after it are not
    // looked at.
    if (!in.good() || !forms) {
        return in.good();
    }
    forms->restoreGuts(in);
    return in.good();
}

bool readBytes(const RWCString& path, DocumentBytes& document) {
    win::FileContents file = win::readWholeFile(winSystemPath(path));
    if (file.status != win::FileContents::Ok) {
        return false;
    }
    document.bytes = std::move(file.bytes);
    return true;
}

} // namespace

// The pairs of column and item mirror those of clientimport::fillFromDocument, which goes the
// other way. A pair changed on one side only would move a value to another column on its way
// through a document.
CPrivatePart& fillPrivatePart(const CBasinfoRec& client, const CAppDataRec& row, CPrivatePart& target) {
    using B = CBasinfoRec;
    using A = CAppDataRec;
    // The target comes back untouched, not emptied, when the client has no key.
    if (client.text(B::PersonalNo).isNull()) {
        return target;
    }
    target.PersonNo = client.text(B::PersonalNo);
    target.Name = client.text(B::Name);
    // The c/o address has no column of its own name: BASINFO keeps it in ExtraText8.
    target.setCOadress(client.text(B::ExtraText8));
    target.StreetAdress = client.text(B::StreetAddress);
    target.ZipCode = client.text(B::ZipCode);
    target.City = client.text(B::City);
    target.TelephoneNo = client.text(B::TelephoneNo);
    target.CustomNo = client.text(B::CustomNo);
    target.setTelephoneNoArb(client.text(B::TelephoneNoArb));
    target.setCountry(client.text(B::Country));
    target.setSate(client.text(B::Sate));
    target.Civilstand = client.number(B::Civilstand);
    target.NoAdressFormat = client.number(B::NoAdressFormat);
    target.Comments = row.text(A::Comments);
    target.MainForm = row.text(A::MainForm);
    target.Kommun = row.text(A::Kommun);
    target.Forsamling = row.text(A::Forsamling);
    target.LfkKod = row.text(A::LfkKod);
    target.ExportedSRUDate = row.text(A::ExportedSRUDate);
    target.Handlaggare = row.text(A::Handlaggare);
    target.setAnstandsDatumEnligtPlan(row.text(A::AnstandsDatumEnligtPlan));
    target.setAnstandsDatumIndividuellt(row.text(A::AnstandsDatumIndividuellt));
    target.setExtraText9(client.text(B::ExtraText9));
    target.setRakenAr(row.text(A::Rakenskapsar));
    target.setOrgNummer(row.text(A::OrgNo));
    target.setForetagsNamn(row.text(A::ForetagsNamn));
    target.setFRakenAr(row.text(A::ForegaendeRakenskapsar));
    target.setAvsnittIndelningFile(row.text(A::AvsnittIndelningFile));
    target.setTlAvsnittIndelningFile(row.text(A::tlAvsnittIndelningFile));
    target.KommunSkatt = row.number(A::KommunSkatt);
    target.MedlemISvenskaKyrkan = row.number(A::MedlemISvenskaKyrkan);
    target.NoterasIRovanta = row.number(A::NoterasIRovanta);
    target.setStatusAnstand(row.number(A::Anstand));
    target.setStatus(row.number(A::Status));
    target.setForsamlingsSkatt(row.number(A::ForsamlSkatt));
    target.setBegravSkatt(row.number(A::BegravSkatt));
    target.setLamnasViaSRU(row.number(A::LamnasViaSRU));
    target.EgenKommunalSkatt = row.number(A::EgenKommunalSkatt);
    target.EgenForsamlingsSkatt = row.number(A::EgenForsamlingsSkatt);
    target.setKontoPlan(row.number(A::KontoPlan));
    target.setFordelningsnyckel(row.number(A::Fordelningsnyckel));
    target.setSruLamnad(row.number(A::SruLamnad));
    target.setOKToExport(row.number(A::OKToExport));
    target.setDatumEjPoborjad(row.text(A::DatumEjPaborjad));
    target.setDatumPoborjad(row.text(A::DatumPaborjad));
    target.setDatumFardig(row.text(A::DatumFardig));
    target.setDatumHosKlient(row.text(A::DatumHosKlient));
    target.setDatumUnderskriven(row.text(A::DatumUnderskriven));
    target.setDatumLamnadTillSKM(row.text(A::DatumLamnadTillSKM));
    target.setDatumSRULamnad(row.text(A::DatumSRULamnad));
    return target;
}

namespace documentparts {

bool read(const RWCString& path, CPublicPart& header, CPrivatePart& client, CFormCollection* forms) {
    // On false the header and the part may already hold what was read before the failure, so
    // callers must not take them for a whole document.
    DocumentBytes document;
    return readBytes(path, document) && readParts(document, header, client, forms);
}

bool rewriteClientPart(const RWCString& path, CPrivatePart& client) {
    // Held for the whole change: a program that opens the document meanwhile finds it in use.
    WinFileLock lock;
    // Locked before the first read, because the new file is put together from these bytes: a
    // change made between reading and replacing would be lost.
    if (!lock.lock(path)) {
        return false;
    }
    DocumentBytes document;
    CPublicPart header;
    CPrivatePart stored;
    CFormCollection forms;
    // The forms are read just to prove that the document is whole; their bytes are copied later,
    // not written anew. The comparison of the keys keeps one client's data out of another client's
    // document.
    if (!readBytes(path, document) || !readParts(document, header, stored, &forms) ||
        stored.PersonNo != client.PersonNo) {
        return false;
    }
    StorableStream out;
    client.persist(out);
    if (!out.good()) {
        return false;
    }
    struct stat st {};
    // The replacement is a new file, so the mode is taken from the old one through the lock's
    // descriptor. The mask drops the file type: 0100644 becomes 0644.
    if (::fstat(lock.fd(), &st) != 0) {
        return false;
    }
    // The new part may be longer or shorter than the old one. With the part at 200 to 500 in 900
    // bytes, the result is the first 200 bytes, the new part and the last 400.
    std::string bytes = document.bytes.substr(0, document.clientStart);
    bytes += out.bytes();
    bytes.append(document.bytes, document.clientEnd);
    return win::replaceFileAtomically(winSystemPath(path), bytes, st.st_mode & 07777);
}

} // namespace documentparts

// Answers 0 when the row names no existing document or the document cannot be written, and 1
// otherwise, also when the document was deliberately left as it was.
int CDataBase::writeClientToDocument(CBasinfoRec client, CAppDataRec row) {
    const RWCString path = row.text(CAppDataRec::FilNamn);
    if (path.isNull() || !fileExists(path)) {
        return 0;
    }
    if (isNotReadWritable(path)) {
        services().messageBox("Klienten är låst av annan användare"_cp, kBoxCaption, MB_ICONINFORMATION);
        return 0;
    }
    if (row.number(CAppDataRec::NoterasIRovanta) == 0) {
        return 1;
    }
    CPublicPart header;
    CPrivatePart stored;
    CFormCollection forms;
    documentparts::read(path, header, stored, &forms);
    // The division drops the last three digits: 201312045 gives 201312 and belongs to the year,
    // 201311999 gives 201311 and does not. Both the row and the document must have NoterasIRovanta
    // set before anything is written.
    if (header.version / 1000 != kDocumentYearVersion || stored.NoterasIRovanta == 0 ||
        row.text(CAppDataRec::ProgramName).isNull()) {
        return 1;
    }
    // Read before the rewrite, which puts a new file with a new time in the document's place.
    const RWCString date = getFileDateText(path);
    // Starts from a new part and not from `stored`, so an item that fillPrivatePart does not copy
    // is not carried over from the old document.
    CPrivatePart fresh;
    fillPrivatePart(client, row, fresh);
    // The document keeps the day it carried, as the sibling programs know it; a document that was
    // left as it was keeps its time as well.
    if (documentparts::rewriteClientPart(path, fresh)) {
        setFileDate(path, date);
    }
    return 1;
}

// Answers 1 whatever happened to the document; a caller that needs to know about a missing or
// locked one has to use writeClientToDocument.
int CDataBase::updateKlientDocument(CBasinfoRec client, CAppDataRec row) {
    writeClientToDocument(std::move(client), std::move(row));
    return 1;
}
