#pragma once
// A client's data in the document files of the sibling programs: which columns of the client's
// BASINFO row and of one APPDATA row go into which item of a document's private part, and the
// reading and rewriting of a document's three parts (header, private part, form collection).

#include "platform/rw/RWCString.h"

class CAppDataRec;
class CBasinfoRec;
class CFormCollection;
class CPrivatePart;
class CPublicPart;

// Copies the client's row and the program row into the private part, item by item; nothing for
// a client without a key. The client's password text is not copied: documents never carry it.
CPrivatePart& fillPrivatePart(const CBasinfoRec& client, const CAppDataRec& row, CPrivatePart& target);

namespace documentparts {

// Reads the header, the private part and (when `forms` is given) the form collection of a
// document file in their order, stopping at the first that does not read; true when all asked for
// were read. The file is only read: its permissions stay as they are.
bool read(const RWCString& path, CPublicPart& header, CPrivatePart& client, CFormCollection* forms);

// Puts the private part in place of the document's own when the document reads whole and its
// client key equals the part's: the document keeps its header and its forms byte for byte. The
// new document is written beside the old one and renamed over it, while the document is held
// under its exclusive lock, so that a program opening it meanwhile finds it in use and a failed
// write leaves the old document whole; its permissions are kept. True when it was rewritten.
bool rewriteClientPart(const RWCString& path, CPrivatePart& client);

} // namespace documentparts
