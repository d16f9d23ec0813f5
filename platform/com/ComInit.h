#pragma once
// COM initialisation: a counter per thread. Creating a COM object (CreateInstance) needs it above 0
// on the calling thread.

#include "platform/com/ComError.h"

inline constexpr unsigned COINIT_MULTITHREADED = 0x0;
inline constexpr unsigned COINIT_APARTMENTTHREADED = 0x2;

// S_OK for the first call on a thread, S_FALSE for every further one.
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, unsigned coInit);
// Undoes one CoInitialize; does nothing when the thread's counter is 0.
void CoUninitialize();

int comInitializationCount();
inline bool comIsInitialized() {
    return comInitializationCount() > 0;
}
