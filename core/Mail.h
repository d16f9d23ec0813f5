#pragma once
// CMapiMail hands one e-mail to the user's mail program, which shows it for the user to complete
// and send: the system never sends mail by itself. Without a mail program the object is not
// usable, and the callers say "Kan inte skicka epost.".

#include "platform/rw/RWCString.h"

#include <vector>

class CMapiMail {
public:
    // Result codes of send, as the mail interface gives them.
    static constexpr int success = 0;
    static constexpr int failure = 2;

    // Usable when a mail program can be reached.
    CMapiMail();

    // Shows the message in the mail program: subject, note text, the recipient when there is one
    // (else the user picks one there), and the attachment list, or the attachment path when the
    // list is empty. 0 when the message was handed over or when the object is not usable; failure
    // when the mail program could not take it.
    int send();

    RWCString subject;
    RWCString recipient;
    RWCString noteText;
    RWCString attachmentPath;
    std::vector<RWCString> attachmentList;
    int usable = 0;
};
