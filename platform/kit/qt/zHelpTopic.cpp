#include "platform/kit/qt/zHelpTopic.h"

#include <utility>

namespace {

zHelpTopic::Shower& shower() {
    static zHelpTopic::Shower current;
    return current;
}

} // namespace

namespace zHelpTopic {

Shower setShower(Shower next) {
    return std::exchange(shower(), std::move(next));
}

bool show(int topic) {
    if (topic == 0 || !shower()) {
        return false;
    }
    // A copy: the shower may set another while it runs.
    const Shower run = shower();
    run(topic);
    return true;
}

} // namespace zHelpTopic
