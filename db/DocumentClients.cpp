// Carrying a sibling document's client into the register, and the VAT kinds of the previous year
// into the new one.

#include "core/Dates.h"
#include "core/PersonalNo.h"
#include "core/SwedishText.h"
#include "db/ClientImport.h"
#include "db/TableOps.h"
#include "db/VariantValues.h"
#include "forms/model/CPrivatePart.h"
#include "platform/rw/cp1252Literal.h"

#include <map>

namespace {

// The staff choice that turns the filter off; an empty choice does the same.
constexpr const char* kEveryStaffMember = "Alla handläggare"_cp;

// Initials are compared as the staff register keys them, letter case aside: a document's "ab" is the
// staff member "AB" the user chose, whom the import adds no second row for either.
bool staffPasses(const CPrivatePart& part, const RWCString& staff) {
    // With the filter off every document passes, also one without initials. Otherwise both sides
    // go through staffKey, so neither may be compared raw.
    return staff.isNull() || staff == RWCString(kEveryStaffMember) ||
           clientimport::staffKey(staff) == clientimport::staffKey(part.getHandlaggare());
}

} // namespace

// Fills the two records in memory and writes nothing to the database. False means that the
// document was passed over and both records are as the caller gave them. The caller hands in the
// rows as read, or default ones for a client or program row that is not stored yet.
bool CMyADODataBase::fillRecordsFromPrivatePart(const CPrivatePart* part, CBasinfoRec& client,
                                                CAppDataRec& row, const RWCString& program,
                                                const RWCString& staff, const RWCString& path) {
    if (!part || isBlank(part->getPersonNo()) || !staffPasses(*part, staff)) {
        return false;
    }
    // An empty number in the row marks it as new. It is looked at before fillFromDocument gets the
    // row to fill.
    const bool newRow = row.text(CAppDataRec::PersonalNo).isNull();
    clientimport::fillFromDocument(*part, client, row, program, path, newRow);
    return true;
}

// Reads what is stored, lays the document over it and writes in the order staff member, client,
// program row. False means that nothing was written: every such return comes before the first
// write. Database errors are not caught here but go on to the caller.
bool CMyADODataBase::importClientFromPrivatePart(const CPrivatePart* part, const RWCString& program,
                                                 const RWCString& staff, const RWCString& path,
                                                 bool newYear) {
    // The same test as in fillRecordsFromPrivatePart, made here first so that a document that does
    // not pass costs no look-up.
    if (!part || isBlank(part->getPersonNo()) || !staffPasses(*part, staff)) {
        return false;
    }
    const RWCString key = part->getPersonNo();
    const std::optional<CBasinfoRec> storedClient = clientimport::readClient(*this, key);
    // The number is checked only for a client not yet in the register; one already stored under
    // such a number is still updated.
    if (!storedClient && !isValidPersonalNo(key)) {
        return false;
    }
    const std::optional<CAppDataRec> storedRow = clientimport::readProgramRow(*this, key, program);
    CBasinfoRec client = storedClient.value_or(CBasinfoRec());
    // A default row has no number, which is how fillRecordsFromPrivatePart knows that it is new.
    CAppDataRec row = storedRow.value_or(CAppDataRec());
    if (!fillRecordsFromPrivatePart(part, client, row, program, staff, path)) {
        return false;
    }
    // Taken from the filled row, not from the document, so the staff register is matched with what
    // will be stored for the client. Blank initials add no staff member.
    const RWCString initials = row.text(CAppDataRec::Handlaggare);
    if (!isBlank(initials) &&
        !clientimport::staffInitials(*this).contains(clientimport::staffKey(initials))) {
        clientimport::addStaff(*this, initials, RWCString());
    }
    clientimport::writeClient(*this, client, storedClient.has_value());
    if (newYear) {
        // The row is both source and target of copyFrom, so it is read from a separate copy.
        const CAppDataRec read = row;
        row.copyFrom(read, true);
        if (program == "morlit" && isValidPersonalNo(row.text(CAppDataRec::OrgNo)) &&
            !setFaabFtg(key, row.text(CAppDataRec::OrgNo), row.text(CAppDataRec::ForetagsNamn), RWCString(),
                        RWCString(), row.text(CAppDataRec::Comments))) {
            // Turns the false of setFaabFtg into a thrown error, so the program row below is not
            // written after a failed company update.
            _com_issue_error(E_FAIL);
        }
    }
    clientimport::writeProgramRow(*this, row, storedRow.has_value());
    return true;
}

// Returns the number of clients with a kind in 2012, also counting those for whom nothing had to
// change; 0 when there are none and -1 when the operation failed.
long CMyADODataBase::setMomsvaluesNewYear() {
    return runOperation("setMomsvaluesNewYear", -1L, [&] {
        CDatabaseTransaction transaction(*this);
        // The kind of each client's latest month of a year that holds one.
        const auto latestKinds = [&](const char* year) {
            std::map<RWCString, std::pair<int, double>> kinds;
            COwnConnection db(*this);
            _RecordsetPtr rs = db.query("SELECT PersonalNo, Month, MomsMonth FROM SKATTEDEK WHERE Year = ?",
                                        {_variant_t(year)}, RecordsetForm::Client);
            for (; !rs->GetEOF(); rs->MoveNext()) {
                const RWCString key = fieldTextOrEmpty(rs, "PersonalNo");
                const RWCString kindText = fieldTextOrEmpty(rs, "MomsMonth");
                // A month without a kind is passed over, so it cannot hide the kind of an earlier
                // month.
                if (key.isNull() || kindText.isNull()) {
                    continue;
                }
                const int month = monthNumberFromAbbreviation(fieldTextOrEmpty(rs, "Month"));
                const double kind = fieldNumber(rs, "MomsMonth");
                // The rows come in no set order, so the month decides. With March kind 2, November
                // kind 1 and June kind 3, November's 1 is kept. Of two rows for the same month the
                // one read last wins.
                auto [at, added] = kinds.try_emplace(key, month, kind);
                if (!added && month >= at->second.first) {
                    at->second = {month, kind};
                }
            }
            return kinds;
        };
        const std::map<RWCString, std::pair<int, double>> kinds = latestKinds("2012");
        const std::map<RWCString, std::pair<int, double>> newer = latestKinds("2013");
        // Goes by the clients of 2012; one with rows only in 2013 is not touched.
        for (const auto& [key, latest] : kinds) {
            const double kind = latest.second;
            // A December 2013 row is added only where none exists. For a client with kind 1 in
            // 2012 and kind 2 in March 2013, it gets 2, while the client's 2013 rows without a
            // kind get 1 from the update below.
            if (!clientimport::readMonthlyReturn(*this, key, "Dec", "2013")) {
                // A kind the client already has for the new year is newer than last year's.
                const auto stored = newer.find(key);
                CSkatteDekRec row;
                clientimport::setText(row, CSkatteDekRec::PersonalNo, key);
                clientimport::setText(row, CSkatteDekRec::Month, "Dec");
                clientimport::setText(row, CSkatteDekRec::Year, "2013");
                clientimport::setNumber(row, CSkatteDekRec::MomsMonth,
                                        stored != newer.end() ? stored->second.second : kind);
                clientimport::writeMonthlyReturn(*this, row, false);
            }
            // Only the new year's rows without a kind take last year's: a stored kind is newer.
            COwnConnection db(*this);
            db.execute("UPDATE SKATTEDEK SET MomsMonth = ? WHERE PersonalNo = ? AND Year = '2013' AND "
                       "MomsMonth IS NULL",
                       {_variant_t(kind), _variant_t(key)});
        }
        transaction.commit();
        return static_cast<long>(kinds.size());
    });
}
