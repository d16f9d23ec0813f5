#pragma once
// The municipal tax look-ups over the year's two reference tables of the program folder: the rows
// by LFK code (county, municipality, parish) and the same rows by municipality and parish name.
// The imports bring a client's record up to date with them and roll a record on to the next year.

#include "platform/rw/RWCString.h"

class CPrivatePart;

// The table by code and the table by name, named by the program's year ("KOMM1302.ARR" and
// "KOMM1301.ARR" for 2013).
RWCString municipalTaxCodeTable();
RWCString municipalTaxNameTable();

// The rates of a code of exactly six characters, else of the municipality and parish: the
// municipal tax, the parish tax (only for a member, and not for kind 2 or 4) and the burial fee
// (not for kind 2 or 4). Without a municipality or parish all three are 0; a pair of names that no
// row has leaves them as they were.
void getKommunalskatt(const RWCString& code, const RWCString& kommun, const RWCString& forsamling, int member,
                      int kind, double& kommunSkatt, double& forsamlSkatt, double& begravSkatt);

// The record's municipality, parish, code and rates from the row of its code, else of its names.
// Without a municipality or parish the parish, the code and the rates are emptied (the municipality
// and the burial fee stay); a record that no row matches is left as it is.
void refreshKommunalskatt(CPrivatePart& record);

// The record moved on to the next year: its fiscal year one year on, the year's dates, deferral
// dates and SRU mark emptied, its status 32, then its rates refreshed.
void rollKlientToNextYear(CPrivatePart& record);
