#pragma once
// The column tables of the record classes: for each table row the system moves as a whole, its
// columns in binding order (= the table's column order), kind, buffer width, value after clear and
// rule for copyFrom. Everything else (binding, clear, copyFrom, schema) is generated from these.
//
// C(name, kind, width, copy rule, cleared value); CX(ident, "sql name", kind, width, declared
// width (0: width - 1), copy rule, cleared value, column whose buffer it shares). A text of width
// n holds at most n - 1 characters of code page 1252; Number is a double, Integer 32-bit signed.

#include "db/RecordLayout.h"
#include "platform/rw/cp1252Literal.h"

// clang-format off

// BASINFO, the client register (CBasinfoRec). Name is 60 characters in the database; Comments
// 253 though its buffer holds 254. ExtraText8 care-of address, ExtraText9 deferral date, ExtraText11
// responsible staff, ExtraText14/15 staff for bookkeeping/payroll. ReservNum is named by no statement.
#define KELMO_COLUMNS_BASINFO(C, CX) \
    /*  1 */ C(PersonalNo, Text, 20, Copy, "") \
    /*  2 */ C(Losenord, Text, 50, Copy, "") \
    /*  3 */ C(Name, Text, 61, Copy, "") \
    /*  4 */ C(StreetAddress, Text, 50, Copy, "") \
    /*  5 */ C(ZipCode, Text, 50, Copy, "") \
    /*  6 */ C(NoAdressFormat, Number, 0, Copy, 0) \
    /*  7 */ C(City, Text, 50, Copy, "") \
    /*  8 */ C(Country, Text, 50, Copy, "") \
    /*  9 */ C(Sate, Text, 50, Copy, "") \
    /* 10 */ C(TelephoneNo, Text, 50, Copy, "") \
    /* 11 */ C(TelephoneNoArb, Text, 50, Copy, "") \
    /* 12 */ C(CustomNo, Text, 50, Copy, "") \
    /* 13 */ CX(Comments, "Comments", Text, 255, 253, Copy, "", kNoAlias) \
    /* 14 */ C(Civilstand, Number, 0, Reset, 0) \
    /* 15 */ C(String1, Text, 50, Copy, "") \
    /* 16 */ C(String2, Text, 50, Copy, "") \
    /* 17 */ C(String3, Text, 50, Copy, "") \
    /* 18 */ C(Locked, Integer, 0, Copy, 0) \
    /* 19 */ C(LockedBy, Text, 100, Copy, "") \
    /* 20 */ C(ExtraText1, Text, 250, Copy, "") \
    /* 21 */ C(ExtraText2, Text, 100, Copy, "") \
    /* 22 */ C(ExtraText3, Text, 100, Copy, "") \
    /* 23 */ C(ExtraText4, Text, 100, Copy, "") \
    /* 24 */ C(ExtraText5, Text, 100, Copy, "") \
    /* 25 */ C(ExtraText6, Text, 100, Copy, "") \
    /* 26 */ C(ExtraText7, Text, 100, Copy, "") \
    /* 27 */ C(ExtraText8, Text, 100, Copy, "") \
    /* 28 */ C(ExtraText9, Text, 100, Keep, "") \
    /* 29 */ C(ExtraText10, Text, 100, Copy, "") \
    /* 30 */ C(ExtraText11, Text, 100, Copy, "") \
    /* 31 */ C(ExtraText12, Text, 100, Copy, "") \
    /* 32 */ C(ExtraText13, Text, 100, Copy, "") \
    /* 33 */ C(ExtraText14, Text, 100, Copy, "") \
    /* 34 */ C(ExtraText15, Text, 100, Copy, "") \
    /* 35 */ C(ExtraNum1, Number, 0, Copy, 0) \
    /* 36 */ C(ExtraNum2, Number, 0, Copy, 0) \
    /* 37 */ C(ExtraNum3, Number, 0, Copy, 0) \
    /* 38 */ C(ExtraNum4, Number, 0, Copy, 0) \
    /* 39 */ C(ExtraNum5, Number, 0, Copy, 0) \
    /* 40 */ C(ExtraNum6, Number, 0, Copy, 0) \
    /* 41 */ C(ExtraNum7, Number, 0, Copy, 0) \
    /* 42 */ C(ExtraNum8, Number, 0, Copy, 0) \
    /* 43 */ C(ExtraNum9, Number, 0, Copy, 0) \
    /* 44 */ C(ExtraNum10, Number, 0, Copy, 0) \
    /* 45 */ C(ExtraNum11, Number, 0, Copy, 0) \
    /* 46 */ C(ExtraNum12, Number, 0, Copy, 0) \
    /* 47 */ C(ExtraNum13, Number, 0, Copy, 0) \
    /* 48 */ C(ExtraNum14, Number, 0, Copy, 0) \
    /* 49 */ C(ExtraNum15, Number, 0, Copy, 0) \
    /* 50 */ C(Arkiverad, Number, 0, Copy, 0) \
    /* 51 */ C(ReservNum, Number, 0, Reset, 0) \
    /* 52 */ C(beskrivningavverksamhet, Text, 400, Copy, "") \
    /* 53 */ C(branch, Text, 400, Copy, "") \
    /* 54 */ C(speciellalagar, Text, 400, Copy, "") \
    /* 55 */ C(ovrigviktiginfo, Text, 400, Copy, "") \
    /* 56 */ C(foretagetsregdatum, Text, 11, Copy, "") \
    /* 57 */ C(uppdragsavtalunderskrivet, Text, 11, Copy, "") \
    /* 58 */ C(evreviderat, Text, 11, Copy, "") \
    /* 59 */ C(infoomverksamhetenkommentar, Text, 400, Copy, "")

// APPDATA, a client's data per sibling program (CAppDataRec); key ProgramName + PersonalNo.
// YearReset columns are the status, dates and tax figures a new year starts without.
#define KELMO_COLUMNS_APPDATA(C, CX) \
    /*  1 */ C(ProgramName, Text, 50, Copy, "") \
    /*  2 */ C(PersonalNo, Text, 20, Copy, "") \
    /*  3 */ C(Comments, Text, 255, Copy, "") \
    /*  4 */ C(Status, Number, 0, YearReset, 32) \
    /*  5 */ C(Rakenskapsar, Text, 50, Special, "") \
    /*  6 */ C(ForegaendeRakenskapsar, Text, 50, Special, "") \
    /*  7 */ C(Handlaggare, Text, 50, Copy, "") \
    /*  8 */ C(FilNamn, Text, 250, YearKeep, "") \
    /*  9 */ C(Anstand, Number, 0, Copy, 0) \
    /* 10 */ C(LamnasViaSRU, Number, 0, Copy, 0) \
    /* 11 */ C(OKToExport, Number, 0, Copy, 0) \
    /* 12 */ C(SruLamnad, Number, 0, YearReset, 0) \
    /* 13 */ C(NoterasIRovanta, Number, 0, Copy, 1) \
    /* 14 */ C(MedlemISvenskaKyrkan, Number, 0, Copy, 1) \
    /* 15 */ C(EgenForsamlingsSkatt, Number, 0, YearReset, 0) \
    /* 16 */ C(EgenKommunalSkatt, Number, 0, YearReset, 0) \
    /* 17 */ C(Kommun, Text, 50, YearReset, "") \
    /* 18 */ C(Forsamling, Text, 50, YearReset, "") \
    /* 19 */ C(LfkKod, Text, 50, YearReset, "") \
    /* 20 */ C(KommunSkatt, Number, 0, YearReset, 0) \
    /* 21 */ C(ForsamlSkatt, Number, 0, YearReset, 0) \
    /* 22 */ C(BegravSkatt, Number, 0, YearReset, 0) \
    /* 23 */ C(OrgNo, Text, 50, Copy, "") \
    /* 24 */ C(ForetagsNamn, Text, 50, Copy, "") \
    /* 25 */ C(AnstandsDatumEnligtPlan, Text, 50, YearReset, "") \
    /* 26 */ C(AnstandsDatumIndividuellt, Text, 50, YearReset, "") \
    /* 27 */ C(DatumEjPaborjad, Text, 50, YearReset, "") \
    /* 28 */ C(DatumPaborjad, Text, 50, YearReset, "") \
    /* 29 */ C(DatumFardig, Text, 50, YearReset, "") \
    /* 30 */ C(DatumHosKlient, Text, 50, YearReset, "") \
    /* 31 */ C(DatumUnderskriven, Text, 50, YearReset, "") \
    /* 32 */ C(DatumLamnadTillSKM, Text, 50, YearReset, "") \
    /* 33 */ C(DatumSRULamnad, Text, 50, YearReset, "") \
    /* 34 */ C(DatumKontrollerad, Text, 50, YearReset, "") \
    /* 35 */ C(MainForm, Text, 200, Copy, "") \
    /* 36 */ C(AvsnittIndelningFile, Text, 250, Copy, "BAS2000") \
    /* 37 */ C(tlAvsnittIndelningFile, Text, 250, Copy, "BAS2000 KOSTNADSINDELAD") \
    /* 38 */ C(KontoPlan, Number, 0, Copy, 1) \
    /* 39 */ C(Fordelningsnyckel, Number, 0, Copy, 1) \
    /* 40 */ C(ExportedSRUDate, Text, 50, YearReset, "") \
    /* 41 */ C(ExtraText1, Text, 50, Keep, "") \
    /* 42 */ C(ExtraText2, Text, 50, Keep, "") \
    /* 43 */ C(ExtraText3, Text, 50, Keep, "") \
    /* 44 */ C(ExtraNum1, Number, 0, Keep, 0) \
    /* 45 */ C(ExtraNum2, Number, 0, Keep, 0) \
    /* 46 */ C(ExtraNum3, Number, 0, Keep, 0) \
    /* 47 */ C(ReservNum, Number, 0, Reset, 0) \
    /* 48 */ C(ProgramText, Text, 50, Special, "") \
    /* 49 */ C(ProgramPath, Text, 250, Special, "") \
    /* 50 */ C(Deklarationsombud, Number, 0, Copy, 0)

// HANDLAGGARE, the firm's staff (CHandlaggareRec); key Handlaggare (initials). ExtraText1
// e-mail, ExtraText2 personal number, ExtraNum1 the default staff member, ExtraNum2/3 memberships;
// sNN the answers of the staff checklist form. Imports carry no marks.
#define KELMO_COLUMNS_HANDLAGGARE(C, CX) \
    /*  1 */ C(Handlaggare, Text, 50, Copy, "") \
    /*  2 */ C(Namn, Text, 50, Copy, "") \
    /*  3 */ C(Telefon, Text, 50, Copy, "") \
    /*  4 */ C(ExtraText1, Text, 50, Copy, "") \
    /*  5 */ C(ExtraText2, Text, 50, Copy, "") \
    /*  6 */ C(ExtraText3, Text, 50, Copy, "") \
    /*  7 */ C(ExtraNum1, Number, 0, Keep, 0) \
    /*  8 */ C(ExtraNum2, Number, 0, Keep, 0) \
    /*  9 */ C(ExtraNum3, Number, 0, Keep, 0) \
    /* 10 */ C(ReservNum, Number, 0, Keep, 0) \
    /* 11 */ C(s20, Text, 255, Copy, "") \
    /* 12 */ C(s30, Text, 255, Copy, "") \
    /* 13 */ C(s40, Text, 255, Copy, "") \
    /* 14 */ C(s50, Text, 255, Copy, "") \
    /* 15 */ C(s60, Text, 255, Copy, "") \
    /* 16 */ C(s70, Text, 255, Copy, "") \
    /* 17 */ C(s80, Text, 255, Copy, "") \
    /* 18 */ C(s90, Text, 255, Copy, "") \
    /* 19 */ C(s100, Text, 255, Copy, "") \
    /* 20 */ C(s110, Text, 255, Copy, "") \
    /* 21 */ C(s120, Text, 255, Copy, "") \
    /* 22 */ C(s130, Text, 255, Copy, "") \
    /* 23 */ C(s140, Text, 255, Copy, "") \
    /* 24 */ C(s150, Text, 255, Copy, "") \
    /* 25 */ C(s300, Text, 255, Copy, "") \
    /* 26 */ C(s310, Text, 255, Copy, "") \
    /* 27 */ C(s320, Text, 255, Copy, "") \
    /* 28 */ C(s330, Text, 255, Copy, "") \
    /* 29 */ C(s340, Text, 255, Copy, "")

// BYRAUPPGIFTER, the firm's own data (CByraRec); key Byrauppgift ("byrauppgift").
#define KELMO_COLUMNS_BYRAUPPGIFTER(C, CX) \
    /*  1 */ C(PersonalNo, Text, 50, Copy, "") \
    /*  2 */ C(Name, Text, 50, Copy, "") \
    /*  3 */ C(StreetAddress, Text, 50, Copy, "") \
    /*  4 */ C(ZipCode, Text, 50, Copy, "") \
    /*  5 */ C(City, Text, 50, Copy, "") \
    /*  6 */ C(TelephoneNo, Text, 50, Copy, "") \
    /*  7 */ C(Kontaktperson, Text, 50, Copy, "") \
    /*  8 */ C(Mail, Text, 50, Copy, "") \
    /*  9 */ C(Byrauppgift, Text, 50, Copy, "") \
    /* 10 */ C(NamnHand, Number, 0, Copy, 0) \
    /* 11 */ C(TelHand, Number, 0, Copy, 0) \
    /* 12 */ C(MailHand, Number, 0, Copy, 0)

// FLIKINST, the settings of one client-list tab (CFlikInstRec); key tabName + createdBy
// (statements also write TabName, CreatedBy: names match without regard to case).
#define KELMO_COLUMNS_FLIKINST(C, CX) \
    /*  1 */ C(tabName, Text, 20, Copy, "") \
    /*  2 */ C(createdBy, Text, 50, Copy, "") \
    /*  3 */ C(sort1, Number, 0, Copy, 0) \
    /*  4 */ C(sort2, Number, 0, Copy, 0) \
    /*  5 */ C(sort3, Number, 0, Copy, 0) \
    /*  6 */ C(column1Choice, Number, 0, Copy, 0) \
    /*  7 */ C(column2Choice, Number, 0, Copy, 0) \
    /*  8 */ C(column3Choice, Number, 0, Copy, 0) \
    /*  9 */ C(column4Choice, Number, 0, Copy, 0) \
    /* 10 */ C(column5Choice, Number, 0, Copy, 0) \
    /* 11 */ C(column6Choice, Number, 0, Copy, 0) \
    /* 12 */ C(column7Choice, Number, 0, Copy, 0) \
    /* 13 */ C(column1Text, Text, 50, Copy, "") \
    /* 14 */ C(column2Text, Text, 50, Copy, "") \
    /* 15 */ C(column3Text, Text, 50, Copy, "") \
    /* 16 */ C(column4Text, Text, 50, Copy, "") \
    /* 17 */ C(column5Text, Text, 50, Copy, "") \
    /* 18 */ C(column6Text, Text, 50, Copy, "") \
    /* 19 */ C(column7Text, Text, 50, Copy, "") \
    /* 20 */ C(column1Width, Number, 0, Copy, 0) \
    /* 21 */ C(column2Width, Number, 0, Copy, 0) \
    /* 22 */ C(column3Width, Number, 0, Copy, 0) \
    /* 23 */ C(column4Width, Number, 0, Copy, 0) \
    /* 24 */ C(column5Width, Number, 0, Copy, 0) \
    /* 25 */ C(column6Width, Number, 0, Copy, 0) \
    /* 26 */ C(column7Width, Number, 0, Copy, 0) \
    /* 27 */ C(program, Text, 50, Copy, "Alla program") \
    /* 28 */ C(handlaggare, Text, 50, Copy, "Alla handläggare"_cp) \
    /* 29 */ C(pNoInterval, Text, 50, Copy, "-") \
    /* 30 */ C(customNoInterval, Text, 50, Copy, "") \
    /* 31 */ C(city, Text, 50, Copy, "") \
    /* 32 */ C(statusAllNone, Number, 0, Copy, 0) \
    /* 33 */ C(status, Number, 0, Copy, 63) \
    /* 34 */ C(statusStartDate, Text, 50, Copy, "") \
    /* 35 */ C(statusStopDate, Text, 50, Copy, "") \
    /* 36 */ C(statusExclude, Number, 0, Copy, 0) \
    /* 37 */ C(mainform, Text, 50, Copy, "Alla huvudblanketter") \
    /* 38 */ C(anstandAllNone, Number, 0, Copy, 0) \
    /* 39 */ C(anstand, Number, 0, Copy, 4) \
    /* 40 */ C(anstandStartDate, Text, 50, Copy, "") \
    /* 41 */ C(anstandStopDate, Text, 50, Copy, "") \
    /* 42 */ C(lamnasViaSru, Number, 0, Copy, 0) \
    /* 43 */ C(sruLamnadAllNone, Number, 0, Copy, 0) \
    /* 44 */ C(sruLamnad, Number, 0, Copy, 0) \
    /* 45 */ C(sruLamnadStartDate, Text, 50, Copy, "") \
    /* 46 */ C(sruLamnadStopDate, Text, 50, Copy, "") \
    /* 47 */ C(ExtraText1, Text, 50, Keep, "") \
    /* 48 */ C(ExtraText2, Text, 50, Keep, "") \
    /* 49 */ C(ExtraText3, Text, 50, Keep, "") \
    /* 50 */ C(ExtraNum1, Number, 0, Keep, 0) \
    /* 51 */ C(ExtraNum2, Number, 0, Keep, 0) \
    /* 52 */ C(ExtraNum3, Number, 0, Keep, 0) \
    /* 53 */ C(ReservNum, Number, 0, Reset, 0)

// FAAB, the companies a client owns shares in (CFaabRec); key PersonalNo + PersonalNoFtg.
#define KELMO_COLUMNS_FAAB(C, CX) \
    /*  1 */ C(PersonalNo, Text, 20, Copy, "") \
    /*  2 */ C(FtgNamn, Text, 50, Copy, "") \
    /*  3 */ C(PersonalNoFtg, Text, 20, Copy, "") \
    /*  4 */ C(AntalAktier, Text, 20, Copy, "") \
    /*  5 */ C(TotAntalAktier, Text, 20, Copy, "") \
    /*  6 */ C(Kommentar, Text, 20, Copy, "") \
    /*  7 */ C(ExtraText1, Text, 50, Copy, "") \
    /*  8 */ C(ExtraText2, Text, 50, Copy, "") \
    /*  9 */ C(ExtraText3, Text, 255, Copy, "") \
    /* 10 */ C(ExtraNum1, Number, 0, Copy, 0) \
    /* 11 */ C(ExtraText4, Text, 50, Copy, "") \
    /* 12 */ C(ExtraText5, Text, 50, Copy, "") \
    /* 13 */ C(ExtraText6, Text, 50, Copy, "") \
    /* 14 */ C(ExtraText7, Text, 50, Copy, "") \
    /* 15 */ C(ExtraNum2, Number, 0, Copy, 0)

// ANSTAND, a client's deferral of the tax return (CAnstandRec); key PersonalNo.
#define KELMO_COLUMNS_ANSTAND(C, CX) \
    /*  1 */ C(PersonalNo, Text, 20, Copy, "") \
    /*  2 */ C(Name, Text, 61, Copy, "") \
    /*  3 */ C(Date, Text, 50, Copy, "") \
    /*  4 */ C(Exported, Number, 0, Copy, 0) \
    /*  5 */ C(ExtraText1, Text, 50, Keep, "") \
    /*  6 */ C(ExtraText2, Text, 50, Keep, "") \
    /*  7 */ C(ExtraText3, Text, 50, Keep, "") \
    /*  8 */ C(ExtraNum1, Number, 0, Keep, 0) \
    /*  9 */ C(ExtraNum2, Number, 0, Keep, 0) \
    /* 10 */ C(ExtraNum3, Number, 0, Keep, 0) \
    /* 11 */ C(ReservNum, Number, 0, Reset, 0)

// HISTORIK, notes and contact history (CContactRec); Timestamp identifies a note.
#define KELMO_COLUMNS_HISTORIK(C, CX) \
    /*  1 */ C(PersonalNo, Text, 20, Copy, "") \
    /*  2 */ C(Datum, Text, 50, Copy, "") \
    /*  3 */ C(Kommentar, Text, 401, Copy, "") \
    /*  4 */ C(Handlaggare, Text, 50, Copy, "") \
    /*  5 */ C(ExtraText1, Text, 50, Copy, "") \
    /*  6 */ C(ExtraText2, Text, 50, Copy, "") \
    /*  7 */ C(ExtraText3, Text, 50, Copy, "") \
    /*  8 */ C(ExtraNum1, Number, 0, Copy, 0) \
    /*  9 */ C(ExtraNum2, Number, 0, Copy, 0) \
    /* 10 */ C(ExtraNum3, Number, 0, Copy, 0) \
    /* 11 */ C(Id, Number, 0, Reset, 0) \
    /* 12 */ C(DatumKlar, Text, 50, Copy, "") \
    /* 13 */ C(Timestamp, Text, 50, Copy, "") \
    /* 14 */ C(InternNotering, Number, 0, Copy, 0)

// HISTORIK in the older eleven-column layout of earlier versions (CContactOld).
#define KELMO_COLUMNS_HISTORIK_OLD(C, CX) \
    /*  1 */ C(PersonalNo, Text, 20, Copy, "") \
    /*  2 */ C(Datum, Text, 50, Copy, "") \
    /*  3 */ C(Kommentar, Text, 250, Copy, "") \
    /*  4 */ C(Handlaggare, Text, 50, Copy, "") \
    /*  5 */ C(ExtraText1, Text, 50, Copy, "") \
    /*  6 */ C(ExtraText2, Text, 50, Copy, "") \
    /*  7 */ C(ExtraText3, Text, 50, Copy, "") \
    /*  8 */ C(ExtraNum1, Number, 0, Copy, 0) \
    /*  9 */ C(ExtraNum2, Number, 0, Copy, 0) \
    /* 10 */ C(ExtraNum3, Number, 0, Copy, 0) \
    /* 11 */ C(Id, Number, 0, Reset, 0)

// STATUS, the firm's reconciliation list (CStatusRec); its key Rad follows unbound.
#define KELMO_COLUMNS_STATUS(C, CX) \
    /*  1 */ C(Paminnelse, Text, 50, Copy, "") \
    /*  2 */ C(Intervall, Text, 50, Copy, "")

// PAMINNELSESTATUS, the reconciliation list's state for one client (CStatusRecKund); key
// PersonalNo + Paminnelse1 + Intervall1 + Paminnelse2; group g at ordinals 4g - 2 ... 4g + 1.
#define KELMO_COLUMNS_PAMINNELSESTATUS(C, CX) \
    /*  1 */ C(PersonalNo, Text, 20, Copy, "") \
    /*  2 */ C(Paminnelse1, Text, 50, Copy, "") \
    /*  3 */ C(Intervall1, Text, 50, Copy, "") \
    /*  4 */ C(Status1, Number, 0, Copy, 0) \
    /*  5 */ C(Datum1, Text, 50, Copy, "") \
    /*  6 */ C(Paminnelse2, Text, 50, Copy, "") \
    /*  7 */ C(Intervall2, Text, 50, Copy, "") \
    /*  8 */ C(Status2, Number, 0, Copy, 0) \
    /*  9 */ C(Datum2, Text, 50, Copy, "") \
    /* 10 */ C(Paminnelse3, Text, 50, Copy, "") \
    /* 11 */ C(Intervall3, Text, 50, Copy, "") \
    /* 12 */ C(Status3, Number, 0, Copy, 0) \
    /* 13 */ C(Datum3, Text, 50, Copy, "") \
    /* 14 */ C(Paminnelse4, Text, 50, Copy, "") \
    /* 15 */ C(Intervall4, Text, 50, Copy, "") \
    /* 16 */ C(Status4, Number, 0, Copy, 0) \
    /* 17 */ C(Datum4, Text, 50, Copy, "") \
    /* 18 */ C(Paminnelse5, Text, 50, Copy, "") \
    /* 19 */ C(Intervall5, Text, 50, Copy, "") \
    /* 20 */ C(Status5, Number, 0, Copy, 0) \
    /* 21 */ C(Datum5, Text, 50, Copy, "") \
    /* 22 */ C(Paminnelse6, Text, 50, Copy, "") \
    /* 23 */ C(Intervall6, Text, 50, Copy, "") \
    /* 24 */ C(Status6, Number, 0, Copy, 0) \
    /* 25 */ C(Datum6, Text, 50, Copy, "") \
    /* 26 */ C(Paminnelse7, Text, 50, Copy, "") \
    /* 27 */ C(Intervall7, Text, 50, Copy, "") \
    /* 28 */ C(Status7, Number, 0, Copy, 0) \
    /* 29 */ C(Datum7, Text, 50, Copy, "") \
    /* 30 */ C(Paminnelse8, Text, 50, Copy, "") \
    /* 31 */ C(Intervall8, Text, 50, Copy, "") \
    /* 32 */ C(Status8, Number, 0, Copy, 0) \
    /* 33 */ C(Datum8, Text, 50, Copy, "") \
    /* 34 */ C(Paminnelse9, Text, 50, Copy, "") \
    /* 35 */ C(Intervall9, Text, 50, Copy, "") \
    /* 36 */ C(Status9, Number, 0, Copy, 0) \
    /* 37 */ C(Datum9, Text, 50, Copy, "") \
    /* 38 */ C(Paminnelse10, Text, 50, Copy, "") \
    /* 39 */ C(Intervall10, Text, 50, Copy, "") \
    /* 40 */ C(Status10, Number, 0, Copy, 0) \
    /* 41 */ C(Datum10, Text, 50, Copy, "") \
    /* 42 */ C(Paminnelse11, Text, 50, Copy, "") \
    /* 43 */ C(Intervall11, Text, 50, Copy, "") \
    /* 44 */ C(Status11, Number, 0, Copy, 0) \
    /* 45 */ C(Datum11, Text, 50, Copy, "") \
    /* 46 */ C(Paminnelse12, Text, 50, Copy, "") \
    /* 47 */ C(Intervall12, Text, 50, Copy, "") \
    /* 48 */ C(Status12, Number, 0, Copy, 0) \
    /* 49 */ C(Datum12, Text, 50, Copy, "")

// SKATTEDEK, a client's monthly tax-return work (CSkatteDekRec); key PersonalNo + Month + Year.
// MomsMonth: 0 yearly, 1 monthly, 2 quarterly, 3 no VAT.
#define KELMO_COLUMNS_SKATTEDEK(C, CX) \
    /*  1 */ C(PersonalNo, Text, 20, Copy, "") \
    /*  2 */ C(Month, Text, 50, Copy, "") \
    /*  3 */ C(DatumKund, Text, 50, Copy, "") \
    /*  4 */ C(DatumFardig, Text, 50, Copy, "") \
    /*  5 */ C(DatumUnderskriven, Text, 50, Copy, "") \
    /*  6 */ C(DatumSkickad, Text, 50, Copy, "") \
    /*  7 */ C(Nedsattning, Number, 0, Copy, 0) \
    /*  8 */ C(Stodomrade, Number, 0, Copy, 0) \
    /*  9 */ C(MomsMonth, Number, 0, Copy, 1) \
    /* 10 */ C(ExtraText1, Text, 50, Copy, "") \
    /* 11 */ C(ExtraText2, Text, 50, Copy, "") \
    /* 12 */ C(ExtraText3, Text, 50, Copy, "") \
    /* 13 */ C(ExtraNum1, Number, 0, Copy, 0) \
    /* 14 */ C(ExtraNum2, Number, 0, Copy, 0) \
    /* 15 */ C(ExtraNum3, Number, 0, Copy, 0) \
    /* 16 */ C(ReservNum, Number, 0, Reset, 0) \
    /* 17 */ C(Year, Text, 50, Copy, "")

// REDOVISNINGSKATTEDEKL, a client's VAT and payroll returns of one month (period YYYYMM); key
// PersonalNo + Period. No record class binds it: the period operations name the columns they use.
// Bok: the VAT return, Lon: the employer's return; PeriodFrom/PeriodTo the client's VAT range.
#define KELMO_COLUMNS_REDOVISNINGSKATTEDEKL(C, CX) \
    /*  1 */ C(PersonalNo, Text, 20, Copy, "") \
    /*  2 */ C(Period, Text, 20, Copy, "") \
    /*  3 */ C(Momstyp, Text, 50, Copy, "") \
    /*  4 */ C(Aktuellmoms, Text, 50, Copy, "3") \
    /*  5 */ C(UnderlagBok, Text, 50, Copy, "") \
    /*  6 */ C(FardigBok, Text, 50, Copy, "") \
    /*  7 */ C(LamnadBok, Text, 50, Copy, "") \
    /*  8 */ C(UnderlagLon, Text, 50, Copy, "") \
    /*  9 */ C(FardigLon, Text, 50, Copy, "") \
    /* 10 */ C(LamnadLon, Text, 50, Copy, "") \
    /* 11 */ C(Kommentar, Text, 256, Copy, "") \
    /* 12 */ C(PeriodFrom, Text, 20, Copy, "") \
    /* 13 */ C(PeriodTo, Text, 20, Copy, "") \
    /* 14 */ C(KommentarMoms, Text, 256, Copy, "") \
    /* 15 */ C(UtbetaldLon, Text, 50, Copy, "") \
    /* 16 */ C(ExtraText3, Text, 50, Copy, "") \
    /* 17 */ C(ExtraNum1, Number, 0, Copy, 0) \
    /* 18 */ C(ExtraNum2, Number, 0, Copy, 0) \
    /* 19 */ C(ExtraNum3, Number, 0, Copy, 0)

// FOLJEBREV, the cover-letter templates (CMall); key Name.
#define KELMO_COLUMNS_FOLJEBREV(C, CX) \
    /*  1 */ C(Name, Text, 20, Copy, "") \
    /*  2 */ C(Fritext1, Text, 250, Copy, "") \
    /*  3 */ C(Fritext2, Text, 250, Copy, "") \
    /*  4 */ C(Fritext3, Text, 250, Copy, "") \
    /*  5 */ C(Fritext4, Text, 250, Copy, "") \
    /*  6 */ C(Fritext5, Text, 250, Copy, "") \
    /*  7 */ C(Fritext6, Text, 250, Copy, "") \
    /*  8 */ C(Fritext7, Text, 250, Copy, "") \
    /*  9 */ C(Fritext8, Text, 250, Copy, "") \
    /* 10 */ C(Fritext9, Text, 250, Copy, "") \
    /* 11 */ C(Fritext10, Text, 250, Copy, "") \
    /* 12 */ C(Fritext11, Text, 250, Copy, "") \
    /* 13 */ C(Fritext12, Text, 250, Copy, "") \
    /* 14 */ C(Fritext13, Text, 250, Copy, "") \
    /* 15 */ C(Fritext14, Text, 250, Copy, "") \
    /* 16 */ C(Fritext15, Text, 250, Copy, "") \
    /* 17 */ C(Fritext16, Text, 250, Copy, "") \
    /* 18 */ C(Fritext17, Text, 250, Copy, "") \
    /* 19 */ C(Fritext18, Text, 250, Copy, "") \
    /* 20 */ C(Fritext19, Text, 250, Copy, "") \
    /* 21 */ C(Fritext20, Text, 250, Copy, "") \
    /* 22 */ C(Fritext21, Text, 250, Copy, "") \
    /* 23 */ C(Fritext22, Text, 250, Copy, "") \
    /* 24 */ C(Fritext23, Text, 250, Copy, "") \
    /* 25 */ C(Fritext24, Text, 250, Copy, "") \
    /* 26 */ C(Fritext25, Text, 250, Copy, "") \
    /* 27 */ C(Fritext26, Text, 250, Copy, "") \
    /* 28 */ C(Fritext27, Text, 250, Copy, "") \
    /* 29 */ C(Fritext28, Text, 250, Copy, "") \
    /* 30 */ C(Fritext29, Text, 250, Copy, "") \
    /* 31 */ C(ExtraText1, Text, 50, Keep, "") \
    /* 32 */ C(ExtraText2, Text, 50, Keep, "") \
    /* 33 */ C(ExtraText3, Text, 50, Keep, "") \
    /* 34 */ C(ExtraNum1, Number, 0, Keep, 0) \
    /* 35 */ C(ExtraNum2, Number, 0, Keep, 0) \
    /* 36 */ C(ExtraNum3, Number, 0, Keep, 0) \
    /* 37 */ C(Id, Number, 0, Reset, 0)

// REKO1 and REKO2, a client's engagement letters (CRekoRec); key PersonalNo. Rekomall is the
// letter's PDF file. FaltN holds field N of the letter form (page 0; 5NNN the second sheet); ticked
// services hold "X". Matlevdagar1-3 and Vitesbelopp are day counts and a fine of earlier versions.
#define KELMO_COLUMNS_REKO(C, CX) \
    /*  1 */ C(Rekomall, Text, 255, Copy, "") \
    /*  2 */ C(PersonalNo, Text, 50, Copy, "") \
    /*  3 */ C(Falt2, Text, 50, Copy, "") \
    /*  4 */ C(Falt3, Text, 50, Copy, "") \
    /*  5 */ C(Falt4, Text, 50, Copy, "") \
    /*  6 */ C(Falt5, Text, 50, Copy, "") \
    /*  7 */ C(Falt6, Text, 50, Copy, "") \
    /*  8 */ C(Falt7, Text, 50, Copy, "") \
    /*  9 */ C(Falt10, Text, 50, Copy, "") \
    /* 10 */ C(Falt11, Text, 50, Copy, "") \
    /* 11 */ C(Falt12, Text, 50, Copy, "") \
    /* 12 */ C(Falt13, Text, 50, Copy, "") \
    /* 13 */ C(Falt14, Text, 50, Copy, "") \
    /* 14 */ C(Falt15, Text, 50, Copy, "") \
    /* 15 */ C(Falt16, Text, 50, Copy, "") \
    /* 16 */ C(Avtaletgallerfrom, Text, 12, Copy, "") \
    /* 17 */ C(Fromdatum, Text, 12, Copy, "") \
    /* 18 */ C(Tillsvidarefromdatum, Text, 12, Copy, "") \
    /* 19 */ C(Tomdatum, Text, 12, Copy, "") \
    /* 20 */ C(Falt131, Text, 12, Copy, "") \
    /* 21 */ C(Falt140, Text, 100, Copy, "") \
    /* 22 */ C(Spec1, Text, 250, Copy, "") \
    /* 23 */ C(Spec2, Text, 250, Copy, "") \
    /* 24 */ C(Spec3, Text, 250, Copy, "") \
    /* 25 */ C(Matlev1, Text, 250, Special, "") \
    /* 26 */ C(Matlev2, Text, 250, Special, "") \
    /* 27 */ C(Matlev3, Text, 250, Special, "") \
    /* 28 */ C(Matlevdagar1, Number, 0, Reset, 0) \
    /* 29 */ C(Matlevdagar2, Number, 0, Reset, 0) \
    /* 30 */ C(Matlevdagar3, Number, 0, Reset, 0) \
    /* 31 */ C(Lopande, Text, 50, Copy, "") \
    /* 32 */ C(Momsredovisning, Text, 50, Copy, "") \
    /* 33 */ C(Kundfakturor, Text, 50, Copy, "") \
    /* 34 */ C(Levfakturor, Text, 50, Copy, "") \
    /* 35 */ C(Ekrapporter, Text, 50, Copy, "") \
    /* 36 */ C(Bokslut, Text, 50, Copy, "") \
    /* 37 */ C(Deklaration, Text, 50, Copy, "") \
    /* 38 */ C(Loneadmin, Text, 50, Copy, "") \
    /* 39 */ C(Skatter, Text, 50, Copy, "") \
    /* 40 */ C(Ekradgivning, Text, 50, Copy, "") \
    /* 41 */ C(Arkiveringraken, Text, 50, Copy, "") \
    /* 42 */ C(Manadsmoms, Text, 50, Copy, "") \
    /* 43 */ C(Paminnelse, Text, 50, Copy, "") \
    /* 44 */ C(Avenbetalning, Text, 50, Copy, "") \
    /* 45 */ C(Skattedek, Text, 50, Copy, "") \
    /* 46 */ C(Kvartalsmoms, Text, 50, Copy, "") \
    /* 47 */ C(Ovrigt, Text, 50, Copy, "") \
    /* 48 */ C(Avtaletgaller, Text, 50, Copy, "") \
    /* 49 */ C(Tillsvidarefrom, Text, 50, Copy, "") \
    /* 50 */ C(Falt130, Text, 50, Copy, "") \
    /* 51 */ C(Ovrigttext, Text, 255, Copy, "") \
    /* 52 */ C(Arsmoms, Text, 50, Copy, "") \
    /* 53 */ C(Falt5010, Text, 50, Copy, "") \
    /* 54 */ C(Falt5011, Number, 0, Copy, 0) \
    /* 55 */ C(Falt5020, Text, 50, Copy, "") \
    /* 56 */ C(Falt5021, Number, 0, Copy, 0) \
    /* 57 */ C(Falt5022, Text, 50, Copy, "") \
    /* 58 */ C(Falt5023, Number, 0, Copy, 0) \
    /* 59 */ C(Falt5030, Text, 50, Copy, "") \
    /* 60 */ C(Falt5040, Text, 50, Copy, "") \
    /* 61 */ C(Falt5041, Text, 100, Copy, "") \
    /* 62 */ C(Falt5042, Text, 100, Copy, "") \
    /* 63 */ C(Falt5050, Text, 50, Copy, "") \
    /* 64 */ C(Falt5054, Text, 50, Copy, "") \
    /* 65 */ C(Falt5055, Text, 50, Copy, "") \
    /* 66 */ C(Falt5056, Text, 50, Copy, "") \
    /* 67 */ C(Falt5051, Text, 50, Copy, "") \
    /* 68 */ C(Falt5052, Text, 50, Copy, "") \
    /* 69 */ C(Falt5053, Text, 100, Copy, "") \
    /* 70 */ C(Falt5057, Number, 0, Copy, 0) \
    /* 71 */ C(Falt5058, Number, 0, Copy, 0) \
    /* 72 */ C(Vitesbelopp, Number, 0, Reset, 0) \
    /* 73 */ C(Falt5061, Text, 100, Copy, "") \
    /* 74 */ C(Falt5062, Text, 100, Copy, "") \
    /* 75 */ C(Falt5070, Text, 50, Copy, "") \
    /* 76 */ C(Falt5071, Text, 50, Copy, "") \
    /* 77 */ C(Falt5072, Text, 50, Copy, "") \
    /* 78 */ C(Falt5080, Text, 50, Copy, "") \
    /* 79 */ C(Falt5081, Text, 50, Copy, "") \
    /* 80 */ C(Periodisk, Text, 50, Copy, "") \
    /* 81 */ C(Periodisktext, Text, 50, Copy, "") \
    /* 82 */ C(Manadsvis, Text, 50, Copy, "") \
    /* 83 */ C(Kvartalsvis, Text, 50, Copy, "") \
    /* 84 */ C(Externtbrev, Text, 50, Copy, "") \
    /* 85 */ C(Arsredovisning, Text, 50, Copy, "") \
    /* 86 */ C(Ortdatum, Text, 50, Copy, "") \
    /* 87 */ C(ViteText, Text, 100, Special, "") \
    /* 88 */ C(Paminnelse2, Text, 100, Special, "") \
    /* 89 */ C(Kontrolluppgifter, Text, 10, Copy, "") \
    /* 90 */ C(Punktskatter, Text, 10, Copy, "") \
    /* 91 */ C(Foraavrakning, Text, 10, Copy, "")

// MALLAR, the engagement-letter templates (CRekoMallRec); key MallNamn + Malltyp. The columns
// named 1 ... 48 are those the upgrades of earlier versions appended; column 40 ("16") binds the buffer
// of column 2 (Fritext1). Nr41 is the fine amount of earlier versions, ViteText its clause.
#define KELMO_COLUMNS_MALLAR(C, CX) \
    /*  1 */ C(MallNamn, Text, 255, Copy, "") \
    /*  2 */ C(Fritext1, Text, 50, Copy, "") \
    /*  3 */ C(Fritext2, Text, 50, Copy, "") \
    /*  4 */ C(Fritext3, Text, 50, Copy, "") \
    /*  5 */ C(Fritext4, Text, 50, Copy, "") \
    /*  6 */ C(Fritext5, Text, 50, Copy, "") \
    /*  7 */ C(Fritext6, Text, 50, Copy, "") \
    /*  8 */ C(Fritext7, Text, 50, Copy, "") \
    /*  9 */ C(Fritext8, Text, 50, Copy, "") \
    /* 10 */ C(Fritext9, Text, 50, Copy, "") \
    /* 11 */ C(Fritext10, Text, 50, Copy, "") \
    /* 12 */ C(Fritext11, Text, 50, Copy, "") \
    /* 13 */ C(Fritext12, Text, 50, Copy, "") \
    /* 14 */ C(Fritext13, Text, 50, Copy, "") \
    /* 15 */ C(Fritext14, Text, 50, Copy, "") \
    /* 16 */ C(Fritext15, Text, 50, Copy, "") \
    /* 17 */ C(Fritext16, Text, 50, Copy, "") \
    /* 18 */ C(Fritext17, Text, 50, Copy, "") \
    /* 19 */ C(Malltyp, Text, 50, Copy, "") \
    /* 20 */ C(Fritext18, Text, 50, Copy, "") \
    /* 21 */ C(Fritext19, Text, 50, Copy, "") \
    /* 22 */ C(Fritext20, Text, 50, Copy, "") \
    /* 23 */ C(Fritext21, Text, 50, Copy, "") \
    /* 24 */ C(Arsredovisning, Text, 50, Copy, "") \
    /* 25 */ CX(Nr1, "1", Text, 12, 0, Copy, "", kNoAlias) \
    /* 26 */ CX(Nr2, "2", Text, 12, 0, Copy, "", kNoAlias) \
    /* 27 */ CX(Nr3, "3", Text, 12, 0, Copy, "", kNoAlias) \
    /* 28 */ CX(Nr4, "4", Text, 12, 0, Copy, "", kNoAlias) \
    /* 29 */ CX(Nr5, "5", Text, 12, 0, Copy, "", kNoAlias) \
    /* 30 */ CX(Nr6, "6", Text, 100, 0, Copy, "", kNoAlias) \
    /* 31 */ CX(Nr7, "7", Text, 250, 0, Copy, "", kNoAlias) \
    /* 32 */ CX(Nr8, "8", Text, 250, 0, Copy, "", kNoAlias) \
    /* 33 */ CX(Nr9, "9", Text, 250, 0, Copy, "", kNoAlias) \
    /* 34 */ CX(Nr10, "10", Text, 250, 0, Copy, "", kNoAlias) \
    /* 35 */ CX(Nr11, "11", Text, 250, 0, Copy, "", kNoAlias) \
    /* 36 */ CX(Nr12, "12", Text, 250, 0, Copy, "", kNoAlias) \
    /* 37 */ CX(Nr13, "13", Number, 0, 0, Copy, 0, kNoAlias) \
    /* 38 */ CX(Nr14, "14", Number, 0, 0, Copy, 0, kNoAlias) \
    /* 39 */ CX(Nr15, "15", Number, 0, 0, Copy, 0, kNoAlias) \
    /* 40 */ CX(Nr16, "16", Text, 50, 0, Copy, "", Fritext1) \
    /* 41 */ CX(Nr17, "17", Text, 50, 0, Copy, "", kNoAlias) \
    /* 42 */ CX(Nr18, "18", Text, 50, 0, Copy, "", kNoAlias) \
    /* 43 */ CX(Nr19, "19", Text, 50, 0, Copy, "", kNoAlias) \
    /* 44 */ CX(Nr20, "20", Text, 50, 0, Copy, "", kNoAlias) \
    /* 45 */ CX(Nr21, "21", Text, 255, 0, Copy, "", kNoAlias) \
    /* 46 */ CX(Nr22, "22", Text, 50, 0, Copy, "", kNoAlias) \
    /* 47 */ CX(Nr23, "23", Number, 0, 0, Copy, 0, kNoAlias) \
    /* 48 */ CX(Nr24, "24", Text, 50, 0, Copy, "", kNoAlias) \
    /* 49 */ CX(Nr25, "25", Number, 0, 0, Copy, 0, kNoAlias) \
    /* 50 */ CX(Nr26, "26", Text, 50, 0, Copy, "", kNoAlias) \
    /* 51 */ CX(Nr27, "27", Number, 0, 0, Copy, 0, kNoAlias) \
    /* 52 */ CX(Nr28, "28", Text, 50, 0, Copy, "", kNoAlias) \
    /* 53 */ CX(Nr29, "29", Text, 50, 0, Copy, "", kNoAlias) \
    /* 54 */ CX(Nr30, "30", Text, 100, 0, Copy, "", kNoAlias) \
    /* 55 */ CX(Nr31, "31", Text, 100, 0, Copy, "", kNoAlias) \
    /* 56 */ CX(Nr32, "32", Text, 50, 0, Copy, "", kNoAlias) \
    /* 57 */ CX(Nr33, "33", Text, 50, 0, Copy, "", kNoAlias) \
    /* 58 */ CX(Nr34, "34", Text, 50, 0, Copy, "", kNoAlias) \
    /* 59 */ CX(Nr35, "35", Text, 50, 0, Copy, "", kNoAlias) \
    /* 60 */ CX(Nr36, "36", Text, 50, 0, Copy, "", kNoAlias) \
    /* 61 */ CX(Nr37, "37", Text, 50, 0, Copy, "", kNoAlias) \
    /* 62 */ CX(Nr38, "38", Text, 100, 0, Copy, "", kNoAlias) \
    /* 63 */ CX(Nr39, "39", Number, 0, 0, Copy, 0, kNoAlias) \
    /* 64 */ CX(Nr40, "40", Number, 0, 0, Copy, 0, kNoAlias) \
    /* 65 */ CX(Nr41, "41", Number, 0, 0, Reset, 0, kNoAlias) \
    /* 66 */ CX(Nr42, "42", Text, 100, 0, Copy, "", kNoAlias) \
    /* 67 */ CX(Nr43, "43", Text, 100, 0, Copy, "", kNoAlias) \
    /* 68 */ CX(Nr44, "44", Text, 50, 0, Copy, "", kNoAlias) \
    /* 69 */ CX(Nr45, "45", Text, 50, 0, Copy, "", kNoAlias) \
    /* 70 */ CX(Nr46, "46", Text, 50, 0, Copy, "", kNoAlias) \
    /* 71 */ CX(Nr47, "47", Text, 50, 0, Copy, "", kNoAlias) \
    /* 72 */ CX(Nr48, "48", Text, 50, 0, Copy, "", kNoAlias) \
    /* 73 */ C(ViteText, Text, 100, Special, "") \
    /* 74 */ C(Paminnelse2, Text, 100, Copy, "") \
    /* 75 */ C(Kontrolluppgifter, Text, 10, Copy, "") \
    /* 76 */ C(Punktskatter, Text, 10, Copy, "") \
    /* 77 */ C(Foraavrakning, Text, 10, Copy, "")

// DOKUMENT, a client's document register (CRekoDokumentRec).
#define KELMO_COLUMNS_DOKUMENT(C, CX) \
    /*  1 */ C(PersonalNo, Text, 255, Copy, "") \
    /*  2 */ C(Handlaggare, Text, 50, Copy, "") \
    /*  3 */ C(Sokvag, Text, 255, Copy, "") \
    /*  4 */ C(Arendetext, Text, 50, Copy, "") \
    /*  5 */ C(Datum, Text, 50, Copy, "") \
    /*  6 */ C(Externtbrev, Number, 0, Copy, 0)

// MATERIALLISTA, material handed in and out (CRekoMateriallistaRec); a row is identified by
// all its columns.
#define KELMO_COLUMNS_MATERIALLISTA(C, CX) \
    /*  1 */ C(PersonalNo, Text, 12, Copy, "") \
    /*  2 */ C(datum, Text, 20, Copy, "") \
    /*  3 */ C(materialinut, Text, 100, Copy, "") \
    /*  4 */ C(ovrigt, Text, 100, Copy, "") \
    /*  5 */ C(utlamnat, Text, 50, Copy, "") \
    /*  6 */ C(inlamnat, Text, 100, Copy, "")

// The five like-shaped checklist tables (CRekoChecklistaantagandeRec); key PersonalNo + Name;
// sNN holds field NN of the checklist form.
#define KELMO_COLUMNS_CHECKLISTA(C, CX) \
    /*  1 */ C(PersonalNo, Text, 255, Copy, "") \
    /*  2 */ C(s20, Text, 50, Copy, "") \
    /*  3 */ C(s30, Text, 50, Copy, "") \
    /*  4 */ C(s40, Text, 50, Copy, "") \
    /*  5 */ C(s50, Text, 50, Copy, "") \
    /*  6 */ C(s60, Text, 50, Copy, "") \
    /*  7 */ C(s70, Text, 255, Copy, "") \
    /*  8 */ C(s80, Text, 50, Copy, "") \
    /*  9 */ C(s90, Text, 50, Copy, "") \
    /* 10 */ C(s100, Text, 50, Copy, "") \
    /* 11 */ C(s110, Text, 50, Copy, "") \
    /* 12 */ C(s120, Text, 50, Copy, "") \
    /* 13 */ C(s130, Text, 255, Copy, "") \
    /* 14 */ C(s140, Text, 50, Copy, "") \
    /* 15 */ C(s150, Text, 50, Copy, "") \
    /* 16 */ C(s300, Text, 50, Copy, "") \
    /* 17 */ C(s310, Text, 255, Copy, "") \
    /* 18 */ C(s320, Text, 50, Copy, "") \
    /* 19 */ C(s330, Text, 50, Copy, "") \
    /* 20 */ C(s340, Text, 50, Copy, "") \
    /* 21 */ C(s25, Text, 50, Copy, "") \
    /* 22 */ C(s35, Text, 50, Copy, "") \
    /* 23 */ C(s45, Text, 255, Copy, "") \
    /* 24 */ C(s55, Text, 50, Copy, "") \
    /* 25 */ C(s65, Text, 50, Copy, "") \
    /* 26 */ C(s75, Text, 50, Copy, "") \
    /* 27 */ C(s85, Text, 50, Copy, "") \
    /* 28 */ C(s95, Text, 50, Copy, "") \
    /* 29 */ C(s105, Text, 50, Copy, "") \
    /* 30 */ C(s115, Text, 50, Copy, "") \
    /* 31 */ C(s125, Text, 50, Copy, "") \
    /* 32 */ C(s135, Text, 50, Copy, "") \
    /* 33 */ C(s145, Text, 50, Copy, "") \
    /* 34 */ C(s155, Text, 50, Copy, "") \
    /* 35 */ C(Name, Text, 50, Copy, "") \
    /* 36 */ C(NamePDF, Text, 250, Copy, "")

// CHECKLISTABETALUPPDRAG (CRekoChecklistabetaluppdragRec), the same with two more questions.
#define KELMO_COLUMNS_CHECKLISTABETALUPPDRAG(C, CX) \
    /*  1 */ C(PersonalNo, Text, 255, Copy, "") \
    /*  2 */ C(s20, Text, 50, Copy, "") \
    /*  3 */ C(s30, Text, 50, Copy, "") \
    /*  4 */ C(s40, Text, 50, Copy, "") \
    /*  5 */ C(s50, Text, 50, Copy, "") \
    /*  6 */ C(s60, Text, 50, Copy, "") \
    /*  7 */ C(s70, Text, 255, Copy, "") \
    /*  8 */ C(s80, Text, 50, Copy, "") \
    /*  9 */ C(s90, Text, 50, Copy, "") \
    /* 10 */ C(s100, Text, 50, Copy, "") \
    /* 11 */ C(s110, Text, 50, Copy, "") \
    /* 12 */ C(s120, Text, 50, Copy, "") \
    /* 13 */ C(s130, Text, 255, Copy, "") \
    /* 14 */ C(s140, Text, 50, Copy, "") \
    /* 15 */ C(s150, Text, 50, Copy, "") \
    /* 16 */ C(s160, Text, 50, Copy, "") \
    /* 17 */ C(s170, Text, 50, Copy, "") \
    /* 18 */ C(s300, Text, 50, Copy, "") \
    /* 19 */ C(s310, Text, 255, Copy, "") \
    /* 20 */ C(s320, Text, 50, Copy, "") \
    /* 21 */ C(s330, Text, 50, Copy, "") \
    /* 22 */ C(s340, Text, 50, Copy, "") \
    /* 23 */ C(s25, Text, 50, Copy, "") \
    /* 24 */ C(s35, Text, 50, Copy, "") \
    /* 25 */ C(s45, Text, 255, Copy, "") \
    /* 26 */ C(s55, Text, 50, Copy, "") \
    /* 27 */ C(s65, Text, 50, Copy, "") \
    /* 28 */ C(s75, Text, 50, Copy, "") \
    /* 29 */ C(s85, Text, 50, Copy, "") \
    /* 30 */ C(s95, Text, 50, Copy, "") \
    /* 31 */ C(s105, Text, 50, Copy, "") \
    /* 32 */ C(s115, Text, 50, Copy, "") \
    /* 33 */ C(s125, Text, 50, Copy, "") \
    /* 34 */ C(s135, Text, 50, Copy, "") \
    /* 35 */ C(s145, Text, 50, Copy, "") \
    /* 36 */ C(s155, Text, 50, Copy, "") \
    /* 37 */ C(s165, Text, 50, Copy, "") \
    /* 38 */ C(s175, Text, 50, Copy, "") \
    /* 39 */ C(Name, Text, 50, Copy, "") \
    /* 40 */ C(NamePDF, Text, 250, Copy, "")

// UPPDRAGSANMALAN, the saved engagement notifications: one row per client of a notification, the
// rows of one notification sharing NameBrev. No record class binds it; the notification's own code
// writes it by column name, so its columns are listed here only for the schema.
#define KELMO_COLUMNS_UPPDRAGSANMALAN(C, CX) \
    /*  1 */ C(CustomNo, Text, 21, Copy, "") \
    /*  2 */ C(PersonalNo, Text, 51, Copy, "") \
    /*  3 */ C(Name, Text, 51, Copy, "") \
    /*  4 */ C(Handlaggare, Text, 51, Copy, "") \
    /*  5 */ C(Avanmalan, Text, 6, Copy, "") \
    /*  6 */ C(Moms, Text, 6, Copy, "") \
    /*  7 */ C(Arbetsgivaravgift, Text, 6, Copy, "") \
    /*  8 */ C(Punktskatt, Text, 6, Copy, "") \
    /*  9 */ C(Periodiska, Text, 6, Copy, "") \
    /* 10 */ C(Inkomstskatt, Text, 6, Copy, "") \
    /* 11 */ C(KU, Text, 6, Copy, "") \
    /* 12 */ C(NameBrev, Text, 51, Copy, "") \
    /* 13 */ C(CreatedTime, Text, 51, Copy, "") \
    /* 14 */ C(ExportedToFile, Integer, 0, Copy, 0) \
    /* 15 */ C(ApprovedSKV, Integer, 0, Copy, 0) \
    /* 16 */ C(ExtraText1, Text, 256, Copy, "") \
    /* 17 */ C(ExtraText2, Text, 256, Copy, "") \
    /* 18 */ C(ExtraText3, Text, 256, Copy, "") \
    /* 19 */ C(ExtraNum1, Integer, 0, Copy, 0) \
    /* 20 */ C(ExtraNum2, Integer, 0, Copy, 0) \
    /* 21 */ C(ExtraNum3, Integer, 0, Copy, 0)

// clang-format on

KELMO_DEFINE_COLUMNS(columns_basinfo, KELMO_COLUMNS_BASINFO)
KELMO_DEFINE_COLUMNS(columns_appdata, KELMO_COLUMNS_APPDATA)
KELMO_DEFINE_COLUMNS(columns_handlaggare, KELMO_COLUMNS_HANDLAGGARE)
KELMO_DEFINE_COLUMNS(columns_byrauppgifter, KELMO_COLUMNS_BYRAUPPGIFTER)
KELMO_DEFINE_COLUMNS(columns_flikinst, KELMO_COLUMNS_FLIKINST)
KELMO_DEFINE_COLUMNS(columns_faab, KELMO_COLUMNS_FAAB)
KELMO_DEFINE_COLUMNS(columns_anstand, KELMO_COLUMNS_ANSTAND)
KELMO_DEFINE_COLUMNS(columns_historik, KELMO_COLUMNS_HISTORIK)
KELMO_DEFINE_COLUMNS(columns_historikold, KELMO_COLUMNS_HISTORIK_OLD)
KELMO_DEFINE_COLUMNS(columns_status, KELMO_COLUMNS_STATUS)
KELMO_DEFINE_COLUMNS(columns_paminnelsestatus, KELMO_COLUMNS_PAMINNELSESTATUS)
KELMO_DEFINE_COLUMNS(columns_skattedek, KELMO_COLUMNS_SKATTEDEK)
KELMO_DEFINE_COLUMNS(columns_redovisningskattedekl, KELMO_COLUMNS_REDOVISNINGSKATTEDEKL)
KELMO_DEFINE_COLUMNS(columns_foljebrev, KELMO_COLUMNS_FOLJEBREV)
KELMO_DEFINE_COLUMNS(columns_reko, KELMO_COLUMNS_REKO)
KELMO_DEFINE_COLUMNS(columns_mallar, KELMO_COLUMNS_MALLAR)
KELMO_DEFINE_COLUMNS(columns_dokument, KELMO_COLUMNS_DOKUMENT)
KELMO_DEFINE_COLUMNS(columns_materiallista, KELMO_COLUMNS_MATERIALLISTA)
KELMO_DEFINE_COLUMNS(columns_checklista, KELMO_COLUMNS_CHECKLISTA)
KELMO_DEFINE_COLUMNS(columns_checklistabetaluppdrag, KELMO_COLUMNS_CHECKLISTABETALUPPDRAG)
KELMO_DEFINE_COLUMNS(columns_uppdragsanmalan, KELMO_COLUMNS_UPPDRAGSANMALAN)
