#pragma once
// The help of the kit's dialogs: F1 in a dialog, a notebook or a wizard, and a dialog's button
// "Hjälp", open the help topic the dialog's layout names (the line "help" of data/dialogs; a
// notebook and a wizard take their current page's). The topic is shown through the shower the
// program sets when it starts, the help book's page at that topic; without a shower or a topic
// nothing is shown.

#include <functional>

namespace zHelpTopic {

using Shower = std::function<void(int topic)>;

// The topic of the folder window when what asked for the folder has no topic of its own.
inline constexpr int kFolderChoice = 990500;

// Sets the shower and answers the one it replaces, so that a test can put it back.
Shower setShower(Shower shower);
// Shows the topic; false without a topic (0) or a shower.
bool show(int topic);

} // namespace zHelpTopic
