#pragma once
// The program's database object: the database object with the start-up check of the database.

#include "db/CMyADODataBase.h"

class CDataBase : public CMyADODataBase {
public:
    explicit CDataBase(RWCString year);
    ~CDataBase() override;

    // Checks the data folder and opens the member connection on the database in it, telling the
    // user what is wrong; 1 when the database was found, after which it counts as available.
    int checkDatabase(RWCString folder);

    // The client's data into the program's document (the row's FilNamn), so that the document
    // carries what the database holds (ClientDocuments.cpp). Only a document of this year's
    // version that notes this program, and whose client key is the client's, is rewritten; its
    // header and forms stay. 0 when there is no document or it is in use ("Klienten är låst av
    // annan användare" is shown and the document stays as it was); else 1.
    int writeClientToDocument(class CBasinfoRec client, class CAppDataRec row);
    // The notebook's name for the same update; always 1.
    int updateKlientDocument(CBasinfoRec client, CAppDataRec row);
};
