/*
 * Copies the public fields into one message for the mail service; attachmentPath counts only when
 * attachmentList is empty.
 */
#include "core/Mail.h"

#include "platform/services/CServices.h"
#include "platform/win/WinShell.h"

CMapiMail::CMapiMail() : usable(winCanComposeMail() ? 1 : 0) {}

int CMapiMail::send() {
    if (!usable) {
        return 0;
    }
    CMailMessage message{subject, recipient, noteText, attachmentList};
    if (message.attachments.empty() && !attachmentPath.isNull()) {
        message.attachments.push_back(attachmentPath);
    }
    return services().composeMail(message) ? success : failure;
}
