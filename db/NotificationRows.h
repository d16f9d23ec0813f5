#pragma once
// The rows of an engagement notification as the database gives and keeps them: the clients of the
// agreed engagements with the staff members who may report them, the reporting members of the
// staff register, the rows saved in UPPDRAGSANMALAN, and the pages of 33 clients a fill makes.

#include "platform/rw/RWCString.h"

#include <array>
#include <map>
#include <vector>

inline constexpr int kNotificationPageRows = 33;

// One client row of a notification: the fields of a row of the form.
struct CNotificationClient {
    RWCString customNo, key, name, deregistered;
    std::array<RWCString, 6> kinds; // VAT, employer contributions, excise, periodic, income tax, statements
    bool operator==(const CNotificationClient&) const = default;
};

// A client of the agreed engagements: its row and the staff members it names (principal,
// bookkeeping, payroll, and the staff members of its tax-return and closing program rows).
struct CAgreedEngagement {
    CNotificationClient client;
    RWCString principal, bookkeeping, payroll;
    std::vector<RWCString> programStaff;
};

// A staff member who reports to the Tax Agency: a member of FAR or SRF with a personal number.
struct CReportingMember {
    RWCString initials, personalNo, membership; // membership "FAR" or "SRF"
};
// The reporting members by their initials in upper case: initials compare without regard to case.
using CReportingMembers = std::map<RWCString, CReportingMember>;

// One page of a notification: the staff member it is for, the member's number and membership, and
// up to 33 clients.
struct CNotificationPage {
    RWCString staff, memberNo, membership;
    std::vector<CNotificationClient> clients;
    bool operator==(const CNotificationPage&) const = default;
};

// A saved notification: its pages in order, and the status of its save.
struct CSavedNotification {
    std::vector<CNotificationPage> pages;
    RWCString createdTime;
    bool exported = false, approved = false;
};

// How a fill chooses each client's staff member.
enum class NotificationFill {
    Principal,              // the principal staff member, who must be a reporting member
    PrincipalOrResponsible, // also a responsible staff member (bookkeeping, payroll, program)
    OneStaffMember,         // every client under one chosen staff member
};

// A fill as the notification's guide chose it: the way and, for OneStaffMember, the staff member.
struct CNotificationGuideChoice {
    NotificationFill fill = NotificationFill::Principal;
    RWCString staff;
};

// The pages of the clients in their order: a client keeps the staff member of the page being
// filled when it names that member, else it goes to its principal, or with PrincipalOrResponsible
// and no principal to the program staff member whose initials sort first of those who report; a new page
// begins with every 33 clients and with every change of staff member. Clients that name no
// reporting member, and a key seen before, are left out. With OneStaffMember every client is on
// `chosen`'s pages.
std::vector<CNotificationPage> notificationPages(std::vector<CAgreedEngagement> clients,
                                                 const CReportingMembers& members, NotificationFill fill,
                                                 const RWCString& chosen);
