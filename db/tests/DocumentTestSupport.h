#pragma once
// Sibling-program documents written and read in the tests: a header, a client part and a form
// collection in the document stream, as the sibling programs store them.

#include "db/tests/DbTestSupport.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CPrivatePart.h"
#include "forms/model/CPublicPart.h"
#include "platform/kit/StorableStream.h"

#include <string>

namespace dbtest {

// A document of the program and version for the client, noted in this program unless
// `noted` is 0, with a municipality and rates of its own and a form collection of its own.
inline std::string documentBytes(const RWCString& program, std::int32_t version, const RWCString& key,
                                 double noted = 1) {
    CPublicPart header(program, version, 18);
    CPrivatePart client;
    client.PersonNo = key;
    client.Name = "Namn i dokumentet";
    client.Kommun = "Dokumentkommun";
    client.Forsamling = "Dokumentförsamling";
    client.LfkKod = "018001";
    client.KommunSkatt = 21.5;
    client.EgenKommunalSkatt = 1;
    client.MedlemISvenskaKyrkan = 0;
    client.setRakenAr("20130101-20131231");
    client.setForsamlingsSkatt(1.25);
    client.setBegravSkatt(0.25);
    client.NoterasIRovanta = noted;
    CFormCollection forms;
    forms.ModelNo = 7;
    forms.Type = 3;
    StorableStream out;
    header.persist(out);
    client.persist(out);
    forms.saveGuts(out);
    return out.bytes();
}

struct ReadDocument {
    CPublicPart header;
    CPrivatePart client;
    std::string formsBytes; // what follows the client part
};

inline ReadDocument readDocument(const std::string& path) {
    const std::string bytes = readFile(path);
    StorableStream in(bytes);
    ReadDocument d;
    d.header.persist(in);
    d.client.persist(in);
    d.formsBytes = bytes.substr(bytes.size() - in.remaining());
    return d;
}

} // namespace dbtest
