#pragma once
// The GUI kit's event handler base and its command event. Windows pass numbered requests to each
// other's handlers in a RequestRecord; a handler answers a signed 32-bit value, 0 meaning "not
// handled", so that the sender falls back to its own handling.

#include <cstdint>

struct RequestRecord {
    // The first argument, or where the handler writes an answer.
    std::int32_t data = 0;
    // The requests whose first argument is a pointer carry it here, never in the 32-bit data word.
    void* pointer = nullptr;
    std::uint16_t id = 0;
    // The second argument.
    std::int32_t extra = 0;
};

class zEvH {
public:
    zEvH() = default;
    zEvH(const zEvH&) = default;
    zEvH& operator=(const zEvH&) = default;
    virtual ~zEvH() = default;

    // The kit's event entry. A handler without a window behind it has nobody to pass the event on
    // to, so by default nothing handles it.
    virtual std::int32_t dispatch(RequestRecord& event) {
        static_cast<void>(event);
        return 0;
    }
};
