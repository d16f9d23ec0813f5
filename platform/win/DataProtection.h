#pragma once
// Per-user protection of stored secrets, in the role of the system's data-protection service:
// libsodium's secretbox with a key of the user's own, kept in the file "user.key" (mode 0600) in
// the settings folder and made on first use. The protected form is printable text (a marker and
// Base64), so it can stand in a settings value and in the settings export.

#include "platform/rw/RWCString.h"

#include <optional>

namespace win {

// The protected form of a secret; std::nullopt when the user's key can neither be read nor made.
std::optional<RWCString> protectData(const RWCString& secret);
// True when the text has the protected form's marker.
bool isProtectedData(const RWCString& text);
// The secret behind a protected form; std::nullopt when the text is not in protected form or
// cannot be opened with this user's key (another user's, altered, or the key is gone).
std::optional<RWCString> unprotectData(const RWCString& text);

} // namespace win
