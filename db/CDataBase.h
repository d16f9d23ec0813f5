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
};
