// The engagement notification's rows in the database: the clients of the agreed engagements, the
// reporting members of the staff register, and the rows saved under a name in UPPDRAGSANMALAN.

#include "db/NotificationRows.h"
#include "db/CMyADODataBase.h"
#include "db/TableOps.h"
#include "db/VariantValues.h"
#include "platform/ado/SwedishText.h"
#include "platform/rw/cp1252.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char* kKindColumns[] = {"Momsredovisning", "Skattedek",   "Punktskatter",
                                        "Periodisk",       "Deklaration", "Kontrolluppgifter"};
constexpr const char* kSavedKindColumns[] = {"Moms",       "Arbetsgivaravgift", "Punktskatt",
                                             "Periodiska", "Inkomstskatt",      "KU"};

// NULL in a column of these reads is the empty text: a row written by another program never ends
// a list.
RWCString text(const _RecordsetPtr& rs, const char* column) {
    return fieldTextOrEmpty(rs, column);
}

RWCString text(const FieldPtr& field) {
    const _variant_t value = field->GetValue();
    return value.isNull() ? RWCString() : RWCString(static_cast<_bstr_t>(value));
}

// The fields of the named columns, found once: a read of many rows asks each row by position.
std::vector<FieldPtr> fieldsOf(const _RecordsetPtr& rs, const std::vector<const char*>& columns) {
    const FieldsPtr fields = rs->GetFields();
    std::vector<FieldPtr> found;
    found.reserve(columns.size());
    for (const char* column : columns) {
        found.push_back(fields->GetItem(column));
    }
    return found;
}

bool isOne(const _RecordsetPtr& rs, const char* column) {
    return std::atof(text(rs, column).data()) == 1.0;
}

char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

const CReportingMember* memberOf(const CReportingMembers& members, const RWCString& initials) {
    if (initials.isNull()) {
        return nullptr;
    }
    const auto at = members.find(toUpper(initials));
    return at == members.end() ? nullptr : &at->second;
}

// Initials compare without regard to case (ASCII letters, as toUpper makes them).
bool sameStaff(const RWCString& a, const RWCString& b) {
    const std::string_view x = a.view(), y = b.view();
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(),
                                              [](char p, char q) { return upperAscii(p) == upperAscii(q); });
}

// Staff initials in upper case in the order of the program's lists: Swedish, Å Ä Ö after Z (the
// file database's COLLATE SWEDISH, as the server's); initials equal there but not here (letters
// outside ASCII in another case) by their bytes, so that each member's clients stay together.
bool staffBefore(const RWCString& a, const RWCString& b) {
    const int swedish = ado::swedishCompare(cp1252ToUtf8(a), cp1252ToUtf8(b));
    return swedish != 0 ? swedish < 0 : a < b;
}

} // namespace

std::vector<CNotificationPage> notificationPages(std::vector<CAgreedEngagement> clients,
                                                 const CReportingMembers& members, NotificationFill fill,
                                                 const RWCString& chosen) {
    // The staff member each client is listed under first: the principal, or with
    // PrincipalOrResponsible and no principal the program's staff member; each a reporting member.
    // The order is by that member's initials in upper case, as the lists sort them; each client
    // has the place of its member's initials among all of them, made once for each member.
    struct Listed {
        CAgreedEngagement* client;
        RWCString staff, order;
        std::uint32_t rank = 0;
    };
    std::vector<Listed> listed;
    listed.reserve(clients.size());
    for (CAgreedEngagement& c : clients) {
        RWCString staff;
        if (fill == NotificationFill::OneStaffMember) {
            staff = chosen;
        } else if (memberOf(members, c.principal)) {
            staff = c.principal;
        } else if (fill == NotificationFill::PrincipalOrResponsible && c.principal.isNull()) {
            // Of the program rows' staff members who report, the one whose initials sort first.
            for (const RWCString& program : c.programStaff) {
                if (memberOf(members, program) &&
                    (staff.isNull() || staffBefore(toUpper(program), toUpper(staff)))) {
                    staff = program;
                }
            }
        }
        if (staff.isNull()) {
            continue;
        }
        RWCString order = toUpper(staff);
        listed.push_back({&c, std::move(staff), std::move(order)});
    }
    std::vector<std::string_view> orders;
    {
        std::unordered_set<std::string_view> distinct;
        for (const Listed& l : listed) {
            if (distinct.insert(l.order.view()).second) {
                orders.push_back(l.order.view());
            }
        }
    }
    std::sort(orders.begin(), orders.end(),
              [](std::string_view a, std::string_view b) { return staffBefore(RWCString(a), RWCString(b)); });
    std::unordered_map<std::string_view, std::uint32_t> ranks;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        ranks.emplace(orders[i], static_cast<std::uint32_t>(i));
    }
    for (Listed& l : listed) {
        l.rank = ranks.at(l.order.view());
    }
    // Sorted through their places, so that the sort moves numbers rather than the clients' texts.
    std::vector<std::uint32_t> sorted(listed.size());
    std::iota(sorted.begin(), sorted.end(), 0U);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&listed](std::uint32_t a, std::uint32_t b) { return listed[a].rank < listed[b].rank; });

    std::vector<CNotificationPage> pages;
    std::unordered_set<std::string_view> seen;
    seen.reserve(listed.size());
    RWCString current;
    for (const std::uint32_t place : sorted) {
        const Listed& l = listed[place];
        CAgreedEngagement& c = *l.client;
        if (!seen.insert(c.client.key.view()).second) {
            continue;
        }
        RWCString staff = l.staff;
        if (fill != NotificationFill::OneStaffMember && !current.isNull()) {
            // A client that names the staff member of the page being filled stays on that page.
            std::vector<const RWCString*> candidates = {&c.principal, &c.bookkeeping, &c.payroll};
            for (const RWCString& program : c.programStaff) {
                candidates.push_back(&program);
            }
            for (const RWCString* candidate : candidates) {
                if (sameStaff(*candidate, current) && memberOf(members, *candidate)) {
                    staff = current;
                    break;
                }
            }
        }
        if (pages.empty() || !sameStaff(staff, current) ||
            pages.back().clients.size() == static_cast<std::size_t>(kNotificationPageRows)) {
            CNotificationPage page;
            page.staff = staff;
            // The number and membership are those of the page's own staff member, and its initials
            // as the register writes them.
            if (const CReportingMember* m = memberOf(members, staff)) {
                page.staff = m->initials;
                page.memberNo = m->personalNo;
                page.membership = m->membership;
            }
            page.clients.reserve(kNotificationPageRows);
            pages.push_back(std::move(page));
            current = staff;
        }
        // Each client is taken once: its row moves onto the page; the key seen stays in place.
        CNotificationClient& row = pages.back().clients.emplace_back();
        row.customNo = std::move(c.client.customNo);
        row.key = c.client.key;
        row.name = std::move(c.client.name);
        row.deregistered = std::move(c.client.deregistered);
        row.kinds = std::move(c.client.kinds);
    }
    return pages;
}

bool CMyADODataBase::readAgreedEngagements(NotificationFill fill, std::vector<CAgreedEngagement>& clients) {
    clients.clear();
    return runOperation("readAgreedEngagements", false, [&] {
        COwnConnection db(*this);
        // With PrincipalOrResponsible a client is listed only through its program rows: one without
        // any is left out; the staff members of its tax-return and closing rows may report it.
        const bool throughPrograms = fill == NotificationFill::PrincipalOrResponsible;
        std::map<RWCString, std::vector<RWCString>> programStaff;
        if (throughPrograms) {
            _RecordsetPtr rs = db.query("SELECT PersonalNo, ProgramName, Handlaggare FROM APPDATA "
                                        "ORDER BY PersonalNo, LOWER(ProgramName)",
                                        {}, RecordsetForm::Client);
            for (; !rs->GetEOF(); rs->MoveNext()) {
                std::vector<RWCString>& staff = programStaff[text(rs, "PersonalNo")];
                const RWCString program = toLower(text(rs, "ProgramName"));
                const RWCString initials = text(rs, "Handlaggare");
                if ((program == "fjalor" || program == "sendk") && !initials.isNull()) {
                    staff.push_back(initials);
                }
            }
        }
        RWCString statement = "SELECT BASINFO.PersonalNo AS ClientKey, BASINFO.Name AS ClientName, "
                              "BASINFO.CustomNo AS ClientNo, BASINFO.ExtraText11 AS Principal, "
                              "BASINFO.ExtraText14 AS Bookkeeping, BASINFO.ExtraText15 AS Payroll";
        RWCString marked;
        for (const char* kind : kKindColumns) {
            statement += RWCString(", REKO1.") + kind + " AS " + kind;
            marked += RWCString(marked.isNull() ? "" : " OR ") + "REKO1." + kind + " <> ''";
        }
        statement += " FROM BASINFO INNER JOIN REKO1 ON BASINFO.PersonalNo = REKO1.PersonalNo"
                     " WHERE BASINFO.Arkiverad = 0 AND (" +
                     marked + ") ORDER BY BASINFO.Name, BASINFO.PersonalNo";
        _RecordsetPtr rs = db.query(statement, {}, RecordsetForm::Client);
        std::vector<const char*> columns = {"ClientKey", "ClientName",  "ClientNo",
                                            "Principal", "Bookkeeping", "Payroll"};
        columns.insert(columns.end(), std::begin(kKindColumns), std::end(kKindColumns));
        const std::vector<FieldPtr> f = fieldsOf(rs, columns);
        clients.reserve(static_cast<std::size_t>(std::max(rs->GetRecordCount(), 0L)));
        for (; !rs->GetEOF(); rs->MoveNext()) {
            const auto programs = throughPrograms ? programStaff.find(text(f[0])) : programStaff.end();
            if (throughPrograms && programs == programStaff.end()) {
                continue;
            }
            CAgreedEngagement& c = clients.emplace_back();
            c.client.key = text(f[0]);
            c.client.name = text(f[1]);
            c.client.customNo = text(f[2]);
            c.principal = text(f[3]);
            c.bookkeeping = text(f[4]);
            c.payroll = text(f[5]);
            for (std::size_t k = 0; k < c.client.kinds.size(); ++k) {
                c.client.kinds[k] = text(f[6 + k]);
            }
            if (programs != programStaff.end()) {
                c.programStaff = programs->second;
            }
        }
        return true;
    });
}

bool CMyADODataBase::readReportingMembers(CReportingMembers& members) {
    members.clear();
    return runOperation("readReportingMembers", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.query("SELECT Handlaggare, ExtraText2, ExtraNum2, ExtraNum3 FROM HANDLAGGARE "
                                    "WHERE (ExtraNum2 = 1 OR ExtraNum3 = 1) AND ExtraText2 <> ''",
                                    {}, RecordsetForm::Client);
        for (; !rs->GetEOF(); rs->MoveNext()) {
            CReportingMember m;
            m.initials = text(rs, "Handlaggare");
            m.personalNo = text(rs, "ExtraText2");
            m.membership = isOne(rs, "ExtraNum2") ? "FAR" : "SRF";
            members.try_emplace(toUpper(m.initials), m);
        }
        return true;
    });
}

bool CMyADODataBase::saveUppdragsanmalanRows(const RWCString& name, const CSavedNotification& notification) {
    return runOperation("saveUppdragsanmalan", false, [&] {
        CDatabaseTransaction transaction(*this);
        COwnConnection db(*this);
        db.execute("DELETE FROM UPPDRAGSANMALAN WHERE NameBrev = ?", {_variant_t(name)});
        RWCString statement =
            "INSERT INTO UPPDRAGSANMALAN (CustomNo, PersonalNo, Name, Handlaggare, Avanmalan";
        for (const char* kind : kSavedKindColumns) {
            statement += RWCString(", ") + kind;
        }
        statement += ", NameBrev, CreatedTime, ExportedToFile, ApprovedSKV, ExtraNum1) VALUES "
                     "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // ExtraNum1 keeps each row's place, so that a load gives the pages as they were saved.
        long place = 0;
        for (const CNotificationPage& page : notification.pages) {
            for (const CNotificationClient& c : page.clients) {
                BoundValues values = {_variant_t(c.customNo), _variant_t(c.key), _variant_t(c.name),
                                      _variant_t(page.staff), _variant_t(c.deregistered)};
                for (const RWCString& kind : c.kinds) {
                    values.emplace_back(kind);
                }
                values.emplace_back(name);
                values.emplace_back(notification.createdTime);
                values.emplace_back(static_cast<long>(notification.exported ? 1 : 0));
                values.emplace_back(static_cast<long>(notification.approved ? 1 : 0));
                values.emplace_back(++place);
                db.execute(statement, values);
            }
        }
        transaction.commit();
        return true;
    });
}

bool CMyADODataBase::loadUppdragsanmalanRows(const RWCString& name, CSavedNotification& notification) {
    notification = CSavedNotification();
    return runOperation("loadUppdragsanmalan", false, [&] {
        COwnConnection db(*this);
        RWCString statement =
            "SELECT U.CustomNo AS ClientNo, U.PersonalNo AS ClientKey, U.Name AS ClientName, "
            "U.Handlaggare AS Staff, U.Avanmalan AS Avanmalan";
        for (const char* kind : kSavedKindColumns) {
            statement += RWCString(", U.") + kind + " AS " + kind;
        }
        statement += ", U.CreatedTime AS CreatedTime, U.ExportedToFile AS ExportedToFile, U.ApprovedSKV AS "
                     "ApprovedSKV, H.ExtraText2 AS MemberNo, H.ExtraNum2 AS Far"
                     " FROM UPPDRAGSANMALAN U INNER JOIN BASINFO B ON B.PersonalNo = U.PersonalNo"
                     " INNER JOIN HANDLAGGARE H ON UPPER(H.Handlaggare) = UPPER(U.Handlaggare)"
                     " WHERE B.Arkiverad = 0 AND U.NameBrev = ?"
                     " ORDER BY U.ExtraNum1, H.Handlaggare, B.PersonalNo";
        _RecordsetPtr rs = db.query(statement, {_variant_t(name)}, RecordsetForm::Client);
        for (; !rs->GetEOF(); rs->MoveNext()) {
            const RWCString staff = text(rs, "Staff");
            std::vector<CNotificationPage>& pages = notification.pages;
            if (pages.empty() || !sameStaff(pages.back().staff, staff) ||
                pages.back().clients.size() == static_cast<std::size_t>(kNotificationPageRows)) {
                CNotificationPage page;
                page.staff = staff;
                page.memberNo = text(rs, "MemberNo");
                page.membership = isOne(rs, "Far") ? "FAR" : "SRF";
                pages.push_back(page);
            }
            CNotificationClient c;
            c.customNo = text(rs, "ClientNo");
            c.key = text(rs, "ClientKey");
            c.name = text(rs, "ClientName");
            c.deregistered = text(rs, "Avanmalan");
            for (std::size_t k = 0; k < c.kinds.size(); ++k) {
                c.kinds[k] = text(rs, kSavedKindColumns[k]);
            }
            pages.back().clients.push_back(c);
            notification.createdTime = text(rs, "CreatedTime");
            notification.exported = isOne(rs, "ExportedToFile");
            notification.approved = isOne(rs, "ApprovedSKV");
        }
        return true;
    });
}
