#pragma once
// Commands by id. A command travels as the kit's command event, a RequestRecord: `data` is the
// parameter the sender gives (0 from menus, toolbar buttons and keys; a request's answer goes
// there too), `id` the command id, and `extra` the message word, kCommandMessage for a command.
// A handler answers a signed value, 0 meaning "not handled".

#include "platform/kit/zEvH.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

// The message word of a command (the window message WM_COMMAND).
inline constexpr std::int32_t kCommandMessage = 273;

// The event of command `id` with the parameter `lParam`.
inline RequestRecord commandEvent(std::uint16_t id, std::int32_t lParam = 0) {
    RequestRecord event;
    event.data = lParam;
    event.id = id;
    event.extra = kCommandMessage;
    return event;
}

using zCommandHandler = std::function<std::int32_t(RequestRecord&)>;

// A handler of the command table by its name there, and the member that answers it.
template <class T> struct zHandlerEntry {
    const char* name;
    std::int32_t (T::*member)(RequestRecord&);
};
// {"onClose", &WMain::onClose}, without writing the name twice.
#define KIT_HANDLER(Class, member)                                                                           \
    zHandlerEntry<Class> {                                                                                   \
#member, &Class::member                                                                              \
    }

// The handlers bound to command ids; one handler per id, the last binding wins.
class zCommandHandlers {
public:
    void bind(int id, zCommandHandler handler) { handlers_[id] = std::move(handler); }
    void unbind(int id) { handlers_.erase(id); }
    bool isBound(int id) const { return handlers_.count(id) != 0; }
    // Runs the handler of the event's id; false (and `answer` untouched) when none is bound.
    bool run(RequestRecord& event, std::int32_t& answer) const {
        const auto it = handlers_.find(event.id);
        if (it == handlers_.end()) {
            return false;
        }
        // A copy: the handler may bind or unbind while it runs.
        const zCommandHandler handler = it->second;
        answer = handler(event);
        return true;
    }

private:
    std::map<int, zCommandHandler> handlers_;
};
