#pragma once
// The client record of a document: sixteen texts and seven numbers, the sixteenth text packing
// thirty fixed-width extra fields whose number the text's length tells.

#include "platform/kit/StorableStream.h"

#include <array>
#include <cstdint>

class CPrivatePart : public zStorable {
public:
    static constexpr int extraFieldCount = 30;
    static constexpr std::size_t extraDataLength = 452;
    using ExtraFields = std::array<RWCString, extraFieldCount>;

    CPrivatePart();
    CPrivatePart(const CPrivatePart& other) : CPrivatePart() { *this = other; }
    CPrivatePart& operator=(const CPrivatePart& other);

    void setDefaults();
    // Stores or restores the sixteen texts and the seven numbers. The client's password text is
    // neither written into a document nor taken from one: its place holds an empty text.
    void persist(StorableStream& stream) override;

    RWCString Losenord;
    RWCString PersonNo;
    RWCString Name;
    RWCString StreetAdress;
    RWCString ZipCode;
    RWCString City;
    RWCString TelephoneNo;
    RWCString CustomNo;
    RWCString MainForm;
    RWCString Comments;
    RWCString Kommun;
    RWCString Forsamling;
    RWCString LfkKod;
    RWCString ExportedSRUDate;
    RWCString Handlaggare;
    RWCString ExtraData;
    double KommunSkatt = 0;
    double EgenKommunalSkatt = 0;
    double EgenForsamlingsSkatt = 0;
    double NoAdressFormat = 0;
    double MedlemISvenskaKyrkan = 1;
    double Civilstand = 0;
    double NoterasIRovanta = 1;

    RWCString getLosenord() const { return Losenord; }
    RWCString getPersonNo() const { return PersonNo; }
    RWCString getName() const { return Name; }
    RWCString getStreetAdress() const { return StreetAdress; }
    RWCString getZipCode() const { return ZipCode; }
    RWCString getCity() const { return City; }
    RWCString getTelephoneNo() const { return TelephoneNo; }
    RWCString getCustomNo() const { return CustomNo; }
    RWCString getMainForm() const { return MainForm; }
    RWCString getComments() const { return Comments; }
    RWCString getKommun() const { return Kommun; }
    RWCString getForsamling() const { return Forsamling; }
    RWCString getLfkKod() const { return LfkKod; }
    RWCString getExportedSRUDate() const { return ExportedSRUDate; }
    RWCString getHandlaggare() const { return Handlaggare; }
    RWCString getExtraData() const { return ExtraData; }

    // Every field of the extra-data text, leading blanks removed; all blank for a length that is
    // none of the known ones.
    void splitExtraData(ExtraFields& fields) const;

    // The thirty extra fields by number (0 .. 29): a text field as text, a numeric one as a number.
    RWCString extraText(int field) const;
    double extraNumber(int field) const;
    // Each setter rewrites the whole extra-data text in its full layout. A text longer than its field
    // is cut to the field's width; a number whose text does not fit leaves the field as it was.
    void setExtraText(int field, const RWCString& value);
    void setExtraInteger(int field, double value);
    void setExtraNumber(int field, double value);

    RWCString getAnstandsDatumEnligtPlan() const { return extraText(0); }
    RWCString getAnstandsDatumIndividuellt() const { return extraText(1); }
    double getStatusAnstand() const { return extraNumber(2); }
    double getStatus() const { return extraNumber(3); }
    double getForsamlingsSkatt() const { return extraNumber(4); }
    RWCString getRakenAr() const { return extraText(5); }
    double getLamnasViaSRU() const { return extraNumber(6); }
    RWCString getOrgNummer() const { return extraText(7); }
    RWCString getForetagsNamn() const { return extraText(8); }
    RWCString getTelephoneNoArb() const { return extraText(9); }
    RWCString getCountry() const { return extraText(10); }
    RWCString getSate() const { return extraText(11); }
    RWCString getFRakenAr() const { return extraText(12); }
    double getKontoPlan() const { return extraNumber(13); }
    double getFordelningsnyckel() const { return extraNumber(14); }
    RWCString getAvsnittIndelningFile() const { return extraText(15); }
    double getSruLamnad() const { return extraNumber(16); }
    RWCString getDatumPoborjad() const { return extraText(17); }
    RWCString getDatumFardig() const { return extraText(18); }
    RWCString getDatumHosKlient() const { return extraText(19); }
    RWCString getDatumUnderskriven() const { return extraText(20); }
    RWCString getDatumLamnadTillSKM() const { return extraText(21); }
    RWCString getDatumSRULamnad() const { return extraText(22); }
    RWCString getDatumEjPoborjad() const { return extraText(23); }
    double getBegravSkatt() const { return extraNumber(24); }
    double getOKToExport() const { return extraNumber(25); }
    RWCString getTlAvsnittIndelningFile() const { return extraText(26); }
    double getExtra27() const { return extraNumber(27); }
    RWCString getCOadress() const { return extraText(28); }
    RWCString getExtraText9() const { return extraText(29); }

    void setAnstandsDatumEnligtPlan(const RWCString& v) { setExtraText(0, v); }
    void setAnstandsDatumIndividuellt(const RWCString& v) { setExtraText(1, v); }
    void setStatusAnstand(double v) { setExtraInteger(2, v); }
    void setStatus(double v) { setExtraInteger(3, v); }
    void setForsamlingsSkatt(double v) { setExtraNumber(4, v); }
    void setRakenAr(const RWCString& v) { setExtraText(5, v); }
    void setLamnasViaSRU(double v) { setExtraNumber(6, v); }
    void setOrgNummer(const RWCString& v) { setExtraText(7, v); }
    void setForetagsNamn(const RWCString& v) { setExtraText(8, v); }
    void setTelephoneNoArb(const RWCString& v) { setExtraText(9, v); }
    void setCountry(const RWCString& v) { setExtraText(10, v); }
    void setSate(const RWCString& v) { setExtraText(11, v); }
    void setFRakenAr(const RWCString& v) { setExtraText(12, v); }
    void setKontoPlan(double v) { setExtraInteger(13, v); }
    void setFordelningsnyckel(double v) { setExtraInteger(14, v); }
    void setAvsnittIndelningFile(const RWCString& v) { setExtraText(15, v); }
    void setSruLamnad(double v) { setExtraInteger(16, v); }
    void setDatumPoborjad(const RWCString& v) { setExtraText(17, v); }
    void setDatumFardig(const RWCString& v) { setExtraText(18, v); }
    void setDatumHosKlient(const RWCString& v) { setExtraText(19, v); }
    void setDatumUnderskriven(const RWCString& v) { setExtraText(20, v); }
    void setDatumLamnadTillSKM(const RWCString& v) { setExtraText(21, v); }
    void setDatumSRULamnad(const RWCString& v) { setExtraText(22, v); }
    void setDatumEjPoborjad(const RWCString& v) { setExtraText(23, v); }
    void setBegravSkatt(double v) { setExtraNumber(24, v); }
    void setOKToExport(double v) { setExtraNumber(25, v); }
    void setTlAvsnittIndelningFile(const RWCString& v) { setExtraText(26, v); }
    void setCOadress(const RWCString& v) { setExtraText(28, v); }
    void setExtraText9(const RWCString& v) { setExtraText(29, v); }

private:
    // Joins the fields, each padded on the left to its width, as the new extra-data text.
    void joinExtraData(const ExtraFields& fields);
};
