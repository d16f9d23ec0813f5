#pragma once
// The controller of the deferral application form 2604: form 110 (sent as SRU files, filled by
// the guide), and the base of its variants 111 (typed by hand, sent as files) and 112 (filled by
// the guide, sent on paper). Each copy holds 19 clients below the same header; the commands print
// the form, export the two SRU files into a new dated folder, record the application dates in
// ANSTAND, open the web guide and choose the receiving tax office.

#include "reports/CRvForm.h"

class C2604_1 : public CRvForm {
public:
    C2604_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    std::int32_t closing() override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    std::int32_t fieldHover(std::int32_t fieldId) override;

    // Every listed client gets an ANSTAND row of today's date marked exported, all in one
    // transaction; true when they were stored (then "Datum för anstånd är registrerat!").
    bool registerApplicationDates();
    // Form 111: the clients typed over every copy are as many as fields 98 + 99 of the lowest copy.
    bool clientCountMatches() const;
    // The export of the two SRU files; true when both were written.
    bool exportFiles();
    // Whether closing asks to record the dates (after an export that went on to the web page).
    bool datesHandled() const { return datesHandled_; }

protected:
    std::int32_t formNo() const { return getFormKey() / 1000; }
    std::int32_t id(std::int32_t field) const { return formNo() * 1000000 + field; }

private:
    void chooseTaxOffice();
    void askToRegister(const char* caption);

    bool datesHandled_ = true;
};
