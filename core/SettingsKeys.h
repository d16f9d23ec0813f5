/*
 * Expands one macro list into parts that must agree row for row: an enum of row numbers, a
 * constexpr array of SettingKey and a named reference to each array element. Code names a setting
 * by its reference and takes path and kind from the row behind it, while the settingIs predicates
 * group the kinds by value type, place and protection. Code that starts from a path, or walks all
 * rows, goes through the functions at the end. A row added, renamed or moved changes the generated
 * parts together, so none of them is edited by hand. moc sees the list and SettingKey, but not the
 * expansions.
 */
#pragma once
// Every settings key of the system, named once: the table below gives each key its accessor name,
// its kind (type, the key it lives under and what its getter does beyond reading) and which named
// accessors of CProgramSettings exist for it (G getter, S setter). The accessors, the list of
// keys for code that walks them and the tests are all generated from it.

#include "platform/rw/RWCString.h"

#include <span>

// How a key is read and written.
enum class SettingKind {
    // The kind comes from the row alone, not from its section or name. InternetTestEmail is
    // YearText, for example, while the other rows of the internet section have shared kinds.
    // Moving a row between a Year kind and a Shared kind changes the key it lives under, so a
    // value stored earlier would no longer be found there.
    YearText,      // text under the per-year key
    // The stored form differs from SharedInt: here the number is kept as decimal text. The two are
    // therefore not interchangeable for a value that is already stored, even though settingIsInt()
    // answers true for both.
    YearInt,       // decimal text under the per-year key, read as a number
    // A year at the start of a path does not make a row per-year. The rows whose paths begin with
    // 2011 or 2012 are SharedText, and the year there is just the first part of the path below the
    // shared key.
    SharedText,    // text under the shared key of the program family
    // One row has this kind, InternetFTPControlText. Its name ends in Text but its value is a
    // number, so code must go by the kind and not by the name.
    SharedInt,     // number under the shared key
    // Four rows of the mappar section have this kind. The fifth, MapparSokUnderMappar, is a
    // YearInt, so the section does not decide it. A path kept in a YearText row, such as
    // UppdragsanmalanPathexportuppdragsanmalan, is plain text and does not get the normal form.
    YearFolder,    // per-year folder, read in its normal form
    // One row has this kind, BasuppgifterSRUEnhet, with a getter and no setter. Because a blank
    // value is replaced on reading, the value read does not tell whether a folder was stored or
    // the default was used.
    SruUnit,       // per-year folder of the SRU files; a blank one reads as the default folder
    // One row has this kind, BasuppgifterSRUBibliotekEtjanst. While its value is blank the result
    // follows the data folder: with D:/arbete as data folder it reads as D:/arbete/etjänst, and it
    // changes when the data folder does. Once a folder is stored, that folder is read instead.
    EtjanstFolder, // per-year folder of the e-service files; a blank one reads as data folder + "/etjänst"
    // One row has this kind, DatabasLosenord. The stored text is not the password itself, so the
    // row must keep a secret kind: as YearText, the protected form would be read as if it were the
    // password. The row has a getter but no named setter.
    YearSecret,    // per-year password, stored protected and read back in clear
    // Two rows have this kind, InternetMallLosenord and AnvandarinfoTramselLosenord, both with a
    // getter only. It is the one kind for which settingIsShared() and settingIsSecret() are both
    // true, so code that branches on one of them must still consider the other.
    SharedSecret,  // shared password, likewise
    // The rows of this kind all have access NONE, so no named accessor exists for them. They stay
    // in the table because deleting a key needs its path. Give a row this kind only when nothing
    // reads its value any more, since the value does not survive the next start.
    Obsolete,      // a key of an earlier version that the start-up deletes
};

// True for exactly two kinds. False does not mean plain text: it also covers the folder kinds, the
// secrets and Obsolete, so a caller that treats every other kind as text must first deal with
// those.
constexpr bool settingIsInt(SettingKind k) {
    return k == SettingKind::YearInt || k == SettingKind::SharedInt;
}
// False stands for the per-year kinds and also for Obsolete. The test lists its kinds by hand, so
// a new shared kind has to be added here; left out, it would count as per-year without any compile
// error.
constexpr bool settingIsShared(SettingKind k) {
    return k == SettingKind::SharedText || k == SettingKind::SharedInt || k == SettingKind::SharedSecret;
}
// Protection follows the kind and not the neighbourhood of a row: InternetMallLosenord is secret,
// while InternetMallAnvandare just above it is SharedText and gives false. Code that shows, copies
// or logs values while walking the table can use this test to pick out the passwords. As with the
// other two predicates, a new kind gives false until it is listed.
constexpr bool settingIsSecret(SettingKind k) {
    return k == SettingKind::YearSecret || k == SettingKind::SharedSecret;
}

// X(Name, key, kind, access): Name follows the key (each of its names with the first letter upper
// case, joined), access is G, S, GS or NONE.
// clang-format off
#define KELMO_SETTINGS_KEYS(X) \
    X(MapparData, "mappar\\data", YearFolder, GS) \
    X(MapparData2, "mappar\\data2", YearFolder, G) \
    X(MapparProgram, "mappar\\program", YearFolder, G) \
    X(MapparSie, "mappar\\sie", YearFolder, GS) \
    X(MapparSokUnderMappar, "mappar\\sokUnderMappar", YearInt, NONE) \
    X(DatabasTyp, "databas\\typ", YearInt, GS) \
    X(DatabasServer, "databas\\server", YearText, G) \
    X(DatabasNamn, "databas\\namn", YearText, G) \
    X(DatabasAnvandarnamn, "databas\\anvandarnamn", YearText, G) \
    X(DatabasLosenord, "databas\\losenord", YearSecret, G) \
    X(DatabasCompact, "databas\\compact", YearText, GS) \
    X(DatabasOktocompact, "databas\\oktocompact", YearText, GS) \
    X(DatabasOdbcDrivrutin, "databas\\odbcDrivrutin", YearText, G) \
    X(BasuppgifterNamn, "basuppgifter\\namn", YearText, G) \
    X(BasuppgifterOrganisationsnummer, "basuppgifter\\organisationsnummer", YearText, G) \
    X(BasuppgifterTelefonnummer, "basuppgifter\\telefonnummer", YearText, G) \
    X(BasuppgifterAdress1, "basuppgifter\\adress1", YearText, G) \
    X(BasuppgifterAdress2, "basuppgifter\\adress2", YearText, G) \
    X(BasuppgifterPostnummer, "basuppgifter\\postnummer", YearText, G) \
    X(BasuppgifterPostort, "basuppgifter\\postort", YearText, G) \
    X(BasuppgifterKontaktperson, "basuppgifter\\kontaktperson", YearText, G) \
    X(BasuppgifterSkattekontoretsAdress1, "basuppgifter\\skattekontoretsAdress1", YearText, GS) \
    X(BasuppgifterSkattekontoretsAdress2, "basuppgifter\\skattekontoretsAdress2", YearText, GS) \
    X(BasuppgifterSkattekontoretsAdress3, "basuppgifter\\skattekontoretsAdress3", YearText, GS) \
    X(BasuppgifterSkattekontoretsAdress4, "basuppgifter\\skattekontoretsAdress4", YearText, GS) \
    X(BasuppgifterDefaulthandlaggare, "basuppgifter\\defaulthandlaggare", YearText, GS) \
    X(BasuppgifterSkalforAnsokan1, "basuppgifter\\skalforAnsokan1", YearText, GS) \
    X(BasuppgifterSkalforAnsokan2, "basuppgifter\\skalforAnsokan2", YearText, GS) \
    X(BasuppgifterSkalforAnsokan3, "basuppgifter\\skalforAnsokan3", YearText, GS) \
    X(BasuppgifterSkalforAnsokan4, "basuppgifter\\skalforAnsokan4", YearText, GS) \
    X(BasuppgifterSkalforAnsokan5, "basuppgifter\\skalforAnsokan5", YearText, GS) \
    X(BasuppgifterSkalforAnsokan6, "basuppgifter\\skalforAnsokan6", YearText, GS) \
    X(BasuppgifterMomsperiodfran, "basuppgifter\\momsperiodfran", YearText, GS) \
    X(BasuppgifterMomsperiodtill, "basuppgifter\\momsperiodtill", YearText, GS) \
    X(BasuppgifterLonperiodfran, "basuppgifter\\lonperiodfran", YearText, GS) \
    X(BasuppgifterLonperiodtill, "basuppgifter\\lonperiodtill", YearText, GS) \
    X(BasuppgifterStatusdeklarationerperiod, "basuppgifter\\statusdeklarationerperiod", YearText, GS) \
    X(BasuppgifterStatusdeklarationerhandlaggare, "basuppgifter\\statusdeklarationerhandlaggare", YearText, GS) \
    X(BasuppgifterStatusbokslutsortering, "basuppgifter\\statusbokslutsortering", YearText, GS) \
    X(BasuppgifterStatusbokslutdatumfran, "basuppgifter\\statusbokslutdatumfran", YearText, GS) \
    X(BasuppgifterStatusbokslutdatumtill, "basuppgifter\\statusbokslutdatumtill", YearText, GS) \
    X(BasuppgifterStatusboksluthandlaggare, "basuppgifter\\statusboksluthandlaggare", YearText, GS) \
    X(BasuppgifterStatusbokslutstatus, "basuppgifter\\statusbokslutstatus", YearText, GS) \
    X(BasuppgifterStatusmomsdag, "basuppgifter\\statusmomsdag", YearText, G) \
    X(BasuppgifterStatusmomsurval, "basuppgifter\\statusmomsurval", YearText, G) \
    X(BasuppgifterStatusmomshandlaggare, "basuppgifter\\statusmomshandlaggare", YearText, G) \
    X(BasuppgifterStatusmomssortering, "basuppgifter\\statusmomssortering", YearText, G) \
    X(BasuppgifterStatuslondag, "basuppgifter\\statuslondag", YearText, GS) \
    X(BasuppgifterStatuslonurval, "basuppgifter\\statuslonurval", YearText, G) \
    X(BasuppgifterStatuslonhandlaggare, "basuppgifter\\statuslonhandlaggare", YearText, G) \
    X(BasuppgifterStatuslonsortering, "basuppgifter\\statuslonsortering", YearText, G) \
    X(BasuppgifterAvtamningmanad, "basuppgifter\\avtamningmanad", YearText, GS) \
    X(BasuppgifterAvtamningkund, "basuppgifter\\avtamningkund", YearText, GS) \
    X(BasuppgifterAvtamninghandlaggare, "basuppgifter\\avtamninghandlaggare", YearText, GS) \
    X(BasuppgifterAvtamningperiod, "basuppgifter\\avtamningperiod", YearText, GS) \
    X(BasuppgifterAvtamningar, "basuppgifter\\avtamningar", YearText, GS) \
    X(BasuppgifterAnstandsortering, "basuppgifter\\anstandsortering", YearText, GS) \
    X(BasuppgifterInlanstandhandlaggare, "basuppgifter\\inlanstandhandlaggare", YearText, GS) \
    X(BasuppgifterDatumsorteringreko, "basuppgifter\\datumsorteringreko", YearText, NONE) \
    X(BasuppgifterSRUOrganisationsnummer, "basuppgifterSRU\\organisationsnummer", YearText, G) \
    X(BasuppgifterSRUForetag, "basuppgifterSRU\\foretag", YearText, G) \
    X(BasuppgifterSRUAvdelning, "basuppgifterSRU\\avdelning", YearText, G) \
    X(BasuppgifterSRUNamn, "basuppgifterSRU\\namn", YearText, G) \
    X(BasuppgifterSRUGatuadress, "basuppgifterSRU\\gatuadress", YearText, G) \
    X(BasuppgifterSRUPostnummer, "basuppgifterSRU\\postnummer", YearText, G) \
    X(BasuppgifterSRUPostort, "basuppgifterSRU\\postort", YearText, G) \
    X(BasuppgifterSRUTelefon, "basuppgifterSRU\\telefon", YearText, G) \
    X(BasuppgifterSRUFax, "basuppgifterSRU\\fax", YearText, G) \
    X(BasuppgifterSRUEmail, "basuppgifterSRU\\email", YearText, G) \
    X(BasuppgifterSRUEnhet, "basuppgifterSRU\\enhet", SruUnit, G) \
    X(BasuppgifterSRUBibliotekEtjanst, "basuppgifterSRU\\bibliotekEtjanst", EtjanstFolder, GS) \
    X(BasuppgifterSRUExportDatum, "basuppgifterSRU\\exportDatum", YearText, S) \
    X(BasuppgifterSRUForstaSRUELDAversionen, "basuppgifterSRU\\forstaSRUELDAversionen", YearInt, GS) \
    X(UppdragsanmalanFilinlamnarenamn, "uppdragsanmalan\\filinlamnarenamn", YearText, GS) \
    X(UppdragsanmalanFilinlamnareorgno, "uppdragsanmalan\\filinlamnareorgno", YearText, GS) \
    X(UppdragsanmalanFilinlamnareadress, "uppdragsanmalan\\filinlamnareadress", YearText, GS) \
    X(UppdragsanmalanFilinlamnarepostnr, "uppdragsanmalan\\filinlamnarepostnr", YearText, GS) \
    X(UppdragsanmalanFilinlamnarepostort, "uppdragsanmalan\\filinlamnarepostort", YearText, GS) \
    X(UppdragsanmalanFilinlamnarekp, "uppdragsanmalan\\filinlamnarekp", YearText, GS) \
    X(UppdragsanmalanFilinlamnaretel, "uppdragsanmalan\\filinlamnaretel", YearText, GS) \
    X(UppdragsanmalanFilinlamnaremail, "uppdragsanmalan\\filinlamnaremail", YearText, GS) \
    X(UppdragsanmalanPathexportuppdragsanmalan, "uppdragsanmalan\\pathexportuppdragsanmalan", YearText, G) \
    X(UppdragsanmalanNamnrymd, "uppdragsanmalan\\namnrymd", YearText, G) \
    X(AlternativOkToExportSRU, "alternativ\\okToExportSRU", YearInt, GS) \
    X(AktuellKlientNamn, "aktuellKlient\\namn", YearText, GS) \
    X(AktuellKlientGatuadress, "aktuellKlient\\gatuadress", YearText, GS) \
    X(AktuellKlientPostnummer, "aktuellKlient\\postnummer", YearText, GS) \
    X(AktuellKlientPostadress, "aktuellKlient\\postadress", YearText, GS) \
    X(AktuellKlientPersonnummer, "aktuellKlient\\personnummer", YearText, GS) \
    X(AktuellKlientTelefonnummer, "aktuellKlient\\telefonnummer", YearText, GS) \
    X(AktuellKlientAnstandsDatumIndividuellt, "aktuellKlient\\anstandsDatumIndividuellt", YearText, GS) \
    X(AktuellKlientRakenskapsar, "aktuellKlient\\rakenskapsar", YearInt, S) \
    X(VisaTab1No, "visa\\tab1No", YearInt, GS) \
    X(VisaTab2No, "visa\\tab2No", YearInt, GS) \
    X(VisaTab3No, "visa\\tab3No", YearInt, GS) \
    X(VisaTab4No, "visa\\tab4No", YearInt, GS) \
    X(VisaTab5No, "visa\\tab5No", YearInt, GS) \
    X(VisaTab1text, "visa\\tab1text", YearText, GS) \
    X(VisaTab2text, "visa\\tab2text", YearText, GS) \
    X(VisaTab3text, "visa\\tab3text", YearText, GS) \
    X(VisaTab4text, "visa\\tab4text", YearText, GS) \
    X(VisaTab5text, "visa\\tab5text", YearText, GS) \
    X(VisaTab1handlaggare, "visa\\tab1handlaggare", YearText, GS) \
    X(VisaTab2handlaggare, "visa\\tab2handlaggare", YearText, GS) \
    X(VisaTab3handlaggare, "visa\\tab3handlaggare", YearText, GS) \
    X(VisaTab4handlaggare, "visa\\tab4handlaggare", YearText, GS) \
    X(VisaTab5handlaggare, "visa\\tab5handlaggare", YearText, GS) \
    X(VisaTidregistreringar, "visa\\tidregistreringar", YearInt, G) \
    X(SokSistaSokOrd, "sok\\sistaSokOrd", YearText, GS) \
    X(SokSistaSokAlternativ, "sok\\sistaSokAlternativ", YearInt, S) \
    X(SokSistaSokSatt, "sok\\sistaSokSatt", YearInt, S) \
    X(SokSistaHittadRad, "sok\\sistaHittadRad", YearInt, S) \
    X(StatusNamn, "status\\namn", YearText, GS) \
    X(StatusHandlaggare, "status\\handlaggare", YearInt, NONE) \
    X(StatusAnstandBlankett1, "status\\anstandBlankett1", YearInt, S) \
    X(StatusAnstandBlankett2, "status\\anstandBlankett2", YearInt, S) \
    X(StatusAnstandBlankett3, "status\\anstandBlankett3", YearInt, GS) \
    X(StatusAnstandBlankett4, "status\\anstandBlankett4", YearInt, GS) \
    X(StatusAnstandADB1, "status\\anstandADB1", YearInt, S) \
    X(StatusAnstandADB2, "status\\anstandADB2", YearInt, S) \
    X(StatusAnstandADB3, "status\\anstandADB3", YearInt, GS) \
    X(StatusAnstandADB4, "status\\anstandADB4", YearInt, GS) \
    X(UnderlagFakturaHandlaggare, "underlagFaktura\\handlaggare", YearText, NONE) \
    X(KelmoSkatteimportkelmo, "kelmo\\skatteimportkelmo", YearText, G) \
    X(KelmoImportbaskelmoskatt, "kelmo\\importbaskelmoskatt", YearText, G) \
    X(KelmoImportbaskelmo, "kelmo\\importbaskelmo", YearText, G) \
    X(ForvaltprogramBokforing1text, "forvaltprogram\\bokforing1text", YearText, G) \
    X(ForvaltprogramBokforing1prog, "forvaltprogram\\bokforing1prog", YearText, G) \
    X(ForvaltprogramBokforing2text, "forvaltprogram\\bokforing2text", YearText, G) \
    X(ForvaltprogramBokforing2prog, "forvaltprogram\\bokforing2prog", YearText, G) \
    X(ForvaltprogramBokforing3text, "forvaltprogram\\bokforing3text", YearText, G) \
    X(ForvaltprogramBokforing3prog, "forvaltprogram\\bokforing3prog", YearText, G) \
    X(ForvaltprogramFakturering1text, "forvaltprogram\\fakturering1text", YearText, G) \
    X(ForvaltprogramFakturering1prog, "forvaltprogram\\fakturering1prog", YearText, G) \
    X(ForvaltprogramFakturering2text, "forvaltprogram\\fakturering2text", YearText, G) \
    X(ForvaltprogramFakturering2prog, "forvaltprogram\\fakturering2prog", YearText, G) \
    X(ForvaltprogramLev1text, "forvaltprogram\\lev1text", YearText, G) \
    X(ForvaltprogramLev1prog, "forvaltprogram\\lev1prog", YearText, G) \
    X(ForvaltprogramLev2text, "forvaltprogram\\lev2text", YearText, G) \
    X(ForvaltprogramLev2prog, "forvaltprogram\\lev2prog", YearText, G) \
    X(ForvaltprogramLon1text, "forvaltprogram\\lon1text", YearText, G) \
    X(ForvaltprogramLon1prog, "forvaltprogram\\lon1prog", YearText, G) \
    X(ForvaltprogramLon2text, "forvaltprogram\\lon2text", YearText, G) \
    X(ForvaltprogramLon2prog, "forvaltprogram\\lon2prog", YearText, G) \
    X(ForvaltprogramBokslut1text, "forvaltprogram\\bokslut1text", YearText, G) \
    X(ForvaltprogramBokslut1prog, "forvaltprogram\\bokslut1prog", YearText, G) \
    X(ForvaltprogramBokslut2text, "forvaltprogram\\bokslut2text", YearText, G) \
    X(ForvaltprogramBokslut2prog, "forvaltprogram\\bokslut2prog", YearText, G) \
    X(ForvaltprogramDekl1text, "forvaltprogram\\dekl1text", YearText, G) \
    X(ForvaltprogramDekl1prog, "forvaltprogram\\dekl1prog", YearText, G) \
    X(ForvaltprogramDekl2text, "forvaltprogram\\dekl2text", YearText, G) \
    X(ForvaltprogramDekl2prog, "forvaltprogram\\dekl2prog", YearText, G) \
    X(ProgramInformationExeFilensNamn, "programInformation\\exeFilensNamn", YearText, NONE) \
    X(ProgramInformationProgramNamn, "programInformation\\programNamn", YearText, G) \
    X(ProgramInformationKlassNamn, "programInformation\\klassNamn", YearText, NONE) \
    X(ProgramInformationVersionsNummer, "programInformation\\versionsNummer", YearInt, GS) \
    X(ProgramInformationVersionsId, "programInformation\\versionsId", YearText, G) \
    X(ProgramInformationRevisionsId, "programInformation\\revisionsId", YearText, G) \
    X(ProgramInformationVersionsTyp, "programInformation\\versionsTyp", YearInt, NONE) \
    X(ProgramInformationStartsida, "programInformation\\startsida", YearInt, GS) \
    X(ProgramInformationFoljREKO, "programInformation\\foljREKO", YearInt, NONE) \
    X(ProgramInformationImportExportReg, "programInformation\\importExportReg", YearInt, GS) \
    X(ProgramInformationForstaGangen20111, "programInformation\\forstaGangen20111", YearInt, S) \
    X(ProgramInformationForstaGangen20121, "programInformation\\forstaGangen20121", YearInt, G) \
    X(ProgramInformationForstaGangen20131, "programInformation\\forstaGangen20131", YearInt, GS) \
    X(ProgramInformationForstaGangen201310, "programInformation\\forstaGangen201310", YearInt, GS) \
    X(ProgramInformationForstaGangen20002A, "programInformation\\forstaGangen20002A", Obsolete, NONE) \
    X(ProgramInformationForstaGangen20011, "programInformation\\forstaGangen20011", Obsolete, NONE) \
    X(ProgramInformationForstaGangen20031, "programInformation\\forstaGangen20031", Obsolete, NONE) \
    X(ProgramInformationForstaGangen20041, "programInformation\\forstaGangen20041", Obsolete, NONE) \
    X(ProgramInformationForstaGangen20043A, "programInformation\\forstaGangen20043A", Obsolete, NONE) \
    X(ProgramInformationForstaGangen20051, "programInformation\\forstaGangen20051", Obsolete, NONE) \
    X(ProgramInformationForstaGangen20061, "programInformation\\forstaGangen20061", Obsolete, NONE) \
    X(ProgramInformationForstaGangen20071, "programInformation\\forstaGangen20071", Obsolete, NONE) \
    X(ProgramInformationForstaGangen20081, "programInformation\\forstaGangen20081", Obsolete, NONE) \
    X(ProgramInformationForstaGangen20091, "programInformation\\forstaGangen20091", Obsolete, NONE) \
    X(ProgramInformationForstaGangen20101, "programInformation\\forstaGangen20101", Obsolete, NONE) \
    X(VersionshanteringNummer, "versionshantering\\nummer", YearInt, NONE) \
    X(HuvudFonsterMaximerad, "huvudFonster\\maximerad", YearInt, G) \
    X(HuvudFonsterMinimerad, "huvudFonster\\minimerad", YearInt, G) \
    X(HuvudFonsterX1, "huvudFonster\\x1", YearInt, G) \
    X(HuvudFonsterY1, "huvudFonster\\y1", YearInt, G) \
    X(HuvudFonsterX2, "huvudFonster\\x2", YearInt, G) \
    X(HuvudFonsterY2, "huvudFonster\\y2", YearInt, G) \
    X(HuvudFonsterMinX1, "huvudFonster\\minX1", YearInt, G) \
    X(HuvudFonsterMinY1, "huvudFonster\\minY1", YearInt, G) \
    X(HuvudFonsterMaxX1, "huvudFonster\\maxX1", YearInt, G) \
    X(HuvudFonsterMaxY1, "huvudFonster\\maxY1", YearInt, G) \
    X(HuvudFonsterAlternativ, "huvudFonster\\alternativ", YearInt, G) \
    X(HuvudFonsterVisaSom, "huvudFonster\\visaSom", YearInt, G) \
    X(HuvudFonsterVerktygsRad, "huvudFonster\\verktygsRad", YearInt, G) \
    X(HuvudFonsterStatusRad, "huvudFonster\\statusRad", YearInt, G) \
    X(HuvudFonsterSidflikRad, "huvudFonster\\sidflikRad", YearInt, G) \
    X(HuvudFonsterSerieflikRad, "huvudFonster\\serieflikRad", YearInt, GS) \
    X(HuvudFonsterBlankettflikRad, "huvudFonster\\blankettflikRad", YearInt, GS) \
    X(HuvudFonsterNummerflikRad, "huvudFonster\\nummerflikRad", YearInt, GS) \
    X(HuvudFonsterNavigeringsTrad, "huvudFonster\\navigeringsTrad", YearInt, G) \
    X(HuvudFonsterNavigeringsTradBredd, "huvudFonster\\navigeringsTradBredd", YearInt, NONE) \
    X(HuvudFonsterVerktygslada, "huvudFonster\\verktygslada", YearInt, G) \
    X(HuvudFonsterVerktygsladaFlik, "huvudFonster\\verktygsladaFlik", YearInt, NONE) \
    X(HuvudFonsterVerktygsladaX, "huvudFonster\\verktygsladaX", YearInt, NONE) \
    X(HuvudFonsterVerktygsladaY, "huvudFonster\\verktygsladaY", YearInt, NONE) \
    X(HuvudFonsterBakgrund, "huvudFonster\\bakgrund", YearInt, GS) \
    X(HuvudFonsterBlanketthanterare, "huvudFonster\\blanketthanterare", YearInt, G) \
    X(HuvudFonsterFullSkarmslage, "huvudFonster\\fullSkarmslage", YearInt, G) \
    X(UtskriftSkrivare, "utskrift\\skrivare", YearText, G) \
    X(UtskriftTopMarginalNormal, "utskrift\\topMarginalNormal", YearInt, NONE) \
    X(UtskriftTopMarginalRSV, "utskrift\\topMarginalRSV", YearInt, NONE) \
    X(UtskriftTopMarginalRSVLang, "utskrift\\topMarginalRSVLang", YearInt, NONE) \
    X(UtskriftVansterMarginalNormalUdda, "utskrift\\vansterMarginalNormalUdda", YearInt, NONE) \
    X(UtskriftVansterMarginalNormalJamn, "utskrift\\vansterMarginalNormalJamn", YearInt, NONE) \
    X(UtskriftVansterMarginalRSVUdda, "utskrift\\vansterMarginalRSVUdda", YearInt, NONE) \
    X(UtskriftVansterMarginalRSVJamn, "utskrift\\vansterMarginalRSVJamn", YearInt, NONE) \
    X(UtskriftUtskriftNollor, "utskrift\\utskriftNollor", YearInt, G) \
    X(UtskriftAngeBlankettSomForslag, "utskrift\\angeBlankettSomForslag", YearInt, G) \
    X(UtskriftDubbelsidigUtskrift, "utskrift\\dubbelsidigUtskrift", YearInt, G) \
    X(UtskriftSkrivTillPDF, "utskrift\\skrivTillPDF", YearInt, NONE) \
    X(UtskriftMenyTillPDF, "utskrift\\menyTillPDF", YearInt, NONE) \
    X(UtskriftLogoFil, "utskrift\\logoFil", YearText, G) \
    X(UtskriftSidordning, "utskrift\\sidordning", YearInt, G) \
    X(UtskriftA4Orientering, "utskrift\\A4Orientering", YearInt, G) \
    X(UtskriftA3Orientering, "utskrift\\A3Orientering", YearInt, G) \
    X(UtskriftA4Duplex, "utskrift\\A4Duplex", YearInt, G) \
    X(UtskriftA3Duplex, "utskrift\\A3Duplex", YearInt, G) \
    X(UtskriftA4Fack, "utskrift\\A4Fack", YearInt, G) \
    X(UtskriftA3Fack, "utskrift\\A3Fack", YearInt, G) \
    X(UtskriftExtraFormFeed, "utskrift\\extraFormFeed", YearInt, G) \
    X(UtskriftAnvandSkrivarInstallningar, "utskrift\\anvandSkrivarInstallningar", YearInt, G) \
    X(UtskriftSkrivUtMedFarg, "utskrift\\skrivUtMedFarg", YearInt, G) \
    X(UtskriftSkrivUtMedGrafik, "utskrift\\skrivUtMedGrafik", YearInt, G) \
    X(UtskriftAvinstalleraKonverterare, "utskrift\\avinstalleraKonverterare", YearInt, G) \
    X(UtskriftUpplosning, "utskrift\\upplosning", YearInt, G) \
    X(UtskriftAccessMetod, "utskrift\\accessMetod", YearInt, G) \
    X(UtskriftFilFormat, "utskrift\\filFormat", YearInt, G) \
    X(TypsnittFontGrundfontBlanketter, "typsnitt\\font\\grundfontBlanketter", YearText, GS) \
    X(TypsnittFontGrundfontBlanketterBildskarm, "typsnitt\\font\\grundfontBlanketterBildskarm", YearText, GS) \
    X(TypsnittStorlekGrundfontBlanketter, "typsnitt\\storlek\\grundfontBlanketter", YearInt, GS) \
    X(TypsnittStorlekGrundfontBlanketterBildskarm, "typsnitt\\storlek\\grundfontBlanketterBildskarm", YearInt, GS) \
    X(TypsnittColorGrundfontBlanketter, "typsnitt\\color\\grundfontBlanketter", YearInt, GS) \
    X(TypsnittColorGrundfontBlanketterBildskarm, "typsnitt\\color\\grundfontBlanketterBildskarm", YearInt, GS) \
    X(TypsnittFontstyleGrundfontBlanketter, "typsnitt\\fontstyle\\grundfontBlanketter", YearInt, GS) \
    X(TypsnittFontstyleGrundfontBlanketterBildskarm, "typsnitt\\fontstyle\\grundfontBlanketterBildskarm", YearInt, GS) \
    X(TypsnittWeightGrundfontBlanketter, "typsnitt\\weight\\grundfontBlanketter", YearInt, GS) \
    X(TypsnittWeightGrundfontBlanketterBildskarm, "typsnitt\\weight\\grundfontBlanketterBildskarm", YearInt, GS) \
    X(TypsnittStrikeoutGrundfontBlanketter, "typsnitt\\strikeout\\grundfontBlanketter", YearInt, GS) \
    X(TypsnittStrikeoutGrundfontBlanketterBildskarm, "typsnitt\\strikeout\\grundfontBlanketterBildskarm", YearInt, GS) \
    X(TypsnittUnderlineGrundfontBlanketter, "typsnitt\\underline\\grundfontBlanketter", YearInt, GS) \
    X(TypsnittUnderlineGrundfontBlanketterBildskarm, "typsnitt\\underline\\grundfontBlanketterBildskarm", YearInt, GS) \
    X(TypsnittScriptGrundfontBlanketter, "typsnitt\\script\\grundfontBlanketter", YearInt, GS) \
    X(TypsnittScriptGrundfontBlanketterBildskarm, "typsnitt\\script\\grundfontBlanketterBildskarm", YearInt, GS) \
    X(ZoomSkalFaktorX, "zoom\\skalFaktorX", YearInt, GS) \
    X(ZoomSkalFaktorY, "zoom\\skalFaktorY", YearInt, GS) \
    X(ZoomVaxlaGrafikStorlek, "zoom\\vaxlaGrafikStorlek", YearInt, GS) \
    X(FilListaFilNamn1, "filLista\\filNamn1", YearText, GS) \
    X(FilListaFilNamn2, "filLista\\filNamn2", YearText, GS) \
    X(FilListaFilNamn3, "filLista\\filNamn3", YearText, GS) \
    X(FilListaFilNamn4, "filLista\\filNamn4", YearText, GS) \
    X(FilListaFilNamn5, "filLista\\filNamn5", YearText, GS) \
    X(FilListaFilNamn, "filLista\\filNamn", YearText, NONE) \
    X(FilNamnFilNamnTyp, "filNamn\\filNamnTyp", YearInt, NONE) \
    X(FilNamnFilNamnFormat, "filNamn\\filNamnFormat", YearText, G) \
    X(SakerhetsSystemAktuellFil, "sakerhetsSystem\\aktuellFil", YearText, GS) \
    X(SakerhetsSystemBackupFil, "sakerhetsSystem\\backupFil", YearText, GS) \
    X(SakerhetsSystemKontrollInfomation, "sakerhetsSystem\\kontrollInfomation", YearInt, GS) \
    X(ProjektHanterarenInfoTyp, "projektHanteraren\\infoTyp", YearInt, NONE) \
    X(InternetInstallationAdress, "internet\\installationAdress", SharedText, G) \
    X(InternetSkatteverketAdress, "internet\\skatteverketAdress", SharedText, GS) \
    X(InternetKelmoonlineAdress, "internet\\KelmoonlineAdress", SharedText, NONE) \
    X(InternetHemsidaAdress, "internet\\hemsidaAdress", SharedText, G) \
    X(InternetSupportAdress, "internet\\supportAdress", SharedText, G) \
    X(InternetFilmSokaAnstandAdress, "internet\\filmSokaAnstandAdress", SharedText, NONE) \
    X(InternetSupportEmail, "internet\\supportEmail", SharedText, G) \
    X(InternetTekniskSupportEmail, "internet\\tekniskSupportEmail", SharedText, G) \
    X(InternetInfoEmail, "internet\\infoEmail", SharedText, G) \
    X(InternetFTPControlText, "internet\\FTPControlText", SharedInt, NONE) \
    X(InternetMallServerAdress, "internet\\mallServerAdress", SharedText, G) \
    X(InternetMallAnvandare, "internet\\mallAnvandare", SharedText, G) \
    X(InternetMallLosenord, "internet\\mallLosenord", SharedSecret, G) \
    X(InternetTestEmail, "internet\\testEmail", YearText, GS) \
    X(AnvandarinfoKundNo, "anvandarinfo\\kundNo", SharedText, G) \
    X(AnvandarinfoForetagsadress, "anvandarinfo\\foretagsadress", SharedText, G) \
    X(AnvandarinfoAnvandarNamn, "anvandarinfo\\anvandarNamn", SharedText, G) \
    X(AnvandarinfoAdress, "anvandarinfo\\adress", SharedText, G) \
    X(AnvandarinfoPostnummer, "anvandarinfo\\postnummer", SharedText, G) \
    X(AnvandarinfoTelefon, "anvandarinfo\\telefon", SharedText, G) \
    X(AnvandarinfoFaxnummer, "anvandarinfo\\faxnummer", SharedText, G) \
    X(AnvandarinfoEmail, "anvandarinfo\\email", SharedText, G) \
    X(AnvandarinfoNot1, "anvandarinfo\\not1", SharedText, G) \
    X(AnvandarinfoNot2, "anvandarinfo\\not2", SharedText, G) \
    X(AnvandarinfoNot3, "anvandarinfo\\not3", SharedText, G) \
    X(AnvandarinfoTramselAnvandarnamn, "anvandarinfo\\tramselAnvandarnamn", SharedText, G) \
    X(AnvandarinfoTramselLosenord, "anvandarinfo\\tramselLosenord", SharedSecret, G) \
    X(SkrivbordMappNamn, "skrivbord\\mappNamn", SharedText, NONE) \
    X(Zada2013IsAdminEnableChangeDB_RV, "zada2013\\isAdmin\\enableChangeDB_RV", SharedText, GS) \
    X(Zada2013IsAdminEnableDataMappRV, "zada2013\\isAdmin\\enableDataMappRV", SharedText, GS) \
    X(2011IsAdminEnableDataMappSX, "2011\\isAdmin\\enableDataMappSX", SharedText, NONE) \
    X(2011IsAdminEnableSIEMappSX, "2011\\isAdmin\\enableSIEMappSX", SharedText, NONE) \
    X(2012IsAdminEnableDataMappMQ, "2012\\isAdmin\\enableDataMappMQ", SharedText, NONE) \
    X(2012IsAdminEnableDataMappFJ, "2012\\isAdmin\\enableDataMappFJ", SharedText, NONE) \
    X(2012IsAdminEnableSIEMappFJ, "2012\\isAdmin\\enableSIEMappFJ", SharedText, NONE) \
    X(2012IsAdminModifyDataMappFJ, "2012\\isAdmin\\modifyDataMappFJ", SharedText, NONE)

// clang-format on

// A key of the table: its accessor name, its path below the per-year or the shared key (section
// and name joined by backslashes), its kind and its named accessors. The settings helpers take
// only this type, and only the table below makes one, so a key written as text does not compile
// where a setting is read or written.
struct SettingKey {
    // Made from the row's Name by the # operator, so it is spelled exactly as in the list and
    // without the k of the constants. It may begin with a digit, as "2011IsAdminEnableDataMappSX"
    // does; that is no valid identifier alone, but becomes one behind a prefix.
    const char* name; // the accessor name after "getSetting" / "setSetting"
    // The doubled backslashes of the list are C++ escapes: "mappar\\data" is the eleven characters
    // mappar\data. A path can have more than two parts, as "typsnitt\\font\\grundfontBlanketter"
    // does, so code that splits it must not assume a single backslash. The path does not say
    // whether it lies below the per-year or the shared key; that comes from kind.
    const char* key;  // section and name, joined by backslashes
    // Needed together with key to find and interpret a value, since the path alone gives neither
    // its place nor its stored form. Code that walks the table should test the settingIs
    // predicates on this field before it reads a row.
    SettingKind kind;
    // Tells that a named getter belongs to the key, which is so for access G and GS. False does
    // not mean that the key has no value: MapparSokUnderMappar has access NONE and is still a
    // YearInt row with a path of its own.
    bool getter;
    // Independent of getter, so all four combinations occur. BasuppgifterSRUExportDatum has a
    // setter and no getter, MapparData2 the reverse, MapparData both and MapparSokUnderMappar
    // neither.
    bool setter;

    // constexpr lets the whole table be built at compile time. With five parameters and explicit,
    // neither a bare string nor a braced list turns into a key by itself. The two pointers are
    // stored as they are and the characters are not copied, so the strings must outlive the
    // object; the table passes string literals, which last as long as the program.
    constexpr explicit SettingKey(const char* accessorName, const char* path, SettingKind settingKind,
                                  bool hasGetter, bool hasSetter)
        : name(accessorName), key(path), kind(settingKind), getter(hasGetter), setter(hasSetter) {}
};

// Qt's moc reads this header through the window classes' includes; its preprocessor cannot paste
// the names that begin with a digit, and it needs none of what follows.
#ifndef Q_MOC_RUN
namespace settingkeys_detail {

// Read each name as access word, underscore, flag: GS_S answers whether access GS includes a
// setter. KELMO_KEY_ENTRY pastes _G and _S onto the access word of a row, so G gives G_G and G_S,
// that is true and false. Each access word needs both constants here; a misspelled or new word in
// the list makes a name that does not exist, and the build stops.
constexpr bool G_G = true, G_S = false, S_G = false, S_S = true, GS_G = true, GS_S = true, NONE_G = false,
               NONE_S = false;

// The k in front turns a Name that begins with a digit into a valid identifier, as in
// k2011IsAdminEnableDataMappSX. The comma belongs to the macro because the list puts nothing
// between its rows.
#define KELMO_KEY_INDEX(Name, key, kind, access) k##Name,
// Enumerators count from 0 in list order, so each equals the position of its row in table:
// kMapparData is 0, kMapparData2 is 1 and kDatabasTyp is 5. kCount follows the last row and so
// equals the number of rows. Two rows with the same Name would define one enumerator twice and
// fail to compile, but two rows with the same path would not be noticed.
enum Index : unsigned { KELMO_SETTINGS_KEYS(KELMO_KEY_INDEX) kCount };
#undef KELMO_KEY_INDEX

// For X(MapparData, "mappar\\data", YearFolder, GS) this gives SettingKey("MapparData",
// "mappar\\data", SettingKind::YearFolder, GS_G, GS_S), with both flags true. The list can write
// the kind without its scope because SettingKind:: is added here, and an unknown kind therefore
// stops the build.
#define KELMO_KEY_ENTRY(Name, key, kind, access)                                                             \
    SettingKey(#Name, key, SettingKind::kind, access##_G, access##_S),
// Expanding the same list as Index is what keeps row and enumerator at the same position, so
// neither may get entries from elsewhere. inline gives the whole program one array, and the
// address of a row is then the same in every source file: the pointer from findSettingKey() can be
// compared with the address of a key constant. A copied SettingKey has an address of its own and
// would not compare equal. The comma after the last row is allowed in a braced list.
inline constexpr SettingKey table[] = {KELMO_SETTINGS_KEYS(KELMO_KEY_ENTRY)};
#undef KELMO_KEY_ENTRY

} // namespace settingkeys_detail

// One constant per key, keys::k<Name>, each the key's own row of the table.
namespace keys {
// Each constant is a reference bound at compile time, not a copy, so it can be used during static
// initialisation too. keys::kDatabasTyp, for example, is table[5], the row of "databas\\typ". The
// constant has the same name as its enumerator but lives in another namespace; the index must
// therefore be qualified with settingkeys_detail::, or the name would mean the reference being
// declared.
#define KELMO_KEY_CONSTANT(Name, key, kind, access)                                                          \
    inline constexpr const SettingKey& k##Name = settingkeys_detail::table[settingkeys_detail::k##Name];
// Each expansion ends in its own semicolon, so none follows here. Removing or renaming a row
// removes its constant, and code that still uses the old name stops compiling instead of reading a
// key that is no longer listed.
KELMO_SETTINGS_KEYS(KELMO_KEY_CONSTANT)
#undef KELMO_KEY_CONSTANT
} // namespace keys
#endif

#ifndef Q_MOC_RUN
// The firm's program slots (the forvaltprogram keys), in the order of the program choice's rows:
// the slot's name ("bokforing1") and the keys of its shown text and of its program.
struct ProgramSlotKeys {
    // The common stem of the slot's two keys: "lev1" belongs to "forvaltprogram\\lev1text" and
    // "forvaltprogram\\lev1prog". Nothing checks that the three parts of a slot fit together, so a
    // new slot must be given the matching pair. findProgramSlot() compares this name with regard
    // to case.
    const char* name;
    // A reference cannot be null, so a slot always has both of its keys and users need no check.
    // It also means that a slot cannot be default-constructed or assigned to. The member gives the
    // key and not the text itself, which still has to be read from the settings.
    const SettingKey& text;
    // Of the same type as text, so the compiler does not notice if the two are swapped in a slot;
    // the order in the braces is text first, then program. Both keys are YearText with a getter
    // only.
    const SettingKey& program;
};
// The span covers a constant array that lives as long as the program, so it can be kept and walked
// at any time without copying. It lists every slot whether or not a program has been set for it,
// because it holds keys and reads no values. A position in the span corresponds to a row of the
// program choice, so inserting a slot in the middle shifts the ones after it.
std::span<const ProgramSlotKeys> programSlots();
// The slot of that name; nullptr if none.
const ProgramSlotKeys* findProgramSlot(const char* name);
#endif

// The whole table, in its order.
std::span<const SettingKey> settingKeys();
// The entry of a key path, matched without regard to case as the registry matches it; nullptr if
// none. For paths read back from the store; code names its keys by their constants.
const SettingKey* findSettingKey(const RWCString& key);
