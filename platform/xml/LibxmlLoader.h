#pragma once
// libxml2 as the XML layers load it: opened on first use, not with the program, which needs XML only
// when it exports or checks a file. Each user names the functions it calls in an X-macro list and
// declares its table of them with KELMO_LIBXML_API; libxml2::api<Table>() gives the table once the
// library is open and every function of the list was found, else null.
//
//     #define MY_FUNCTIONS(X) X(xmlNewDoc) X(xmlFreeDoc)
//     KELMO_LIBXML_API(MyApi, MY_FUNCTIONS)
//     if (const MyApi* api = libxml2::api<MyApi>()) { ... api->xmlNewDoc(...) ... }
//
// The user includes the libxml2 headers that declare its functions.

namespace libxml2 {

// The library, opened and its parser set up on the first call; null when it is not installed.
void* library();
// The address of a function or variable of the library; null when the library or the name is missing.
void* symbol(const char* name);

template <class Table> const Table* api() {
    static const Table* found = []() -> const Table* {
        static Table table;
        return library() && table.find() ? &table : nullptr;
    }();
    return found;
}

} // namespace libxml2

#define KELMO_LIBXML_POINTER(f) decltype(&::f) f = nullptr;
#define KELMO_LIBXML_FIND(f)                                                                                 \
    f = reinterpret_cast<decltype(&::f)>(::libxml2::symbol(#f));                                             \
    all = all && f;
#define KELMO_LIBXML_API(Table, FUNCTIONS)                                                                   \
    struct Table {                                                                                           \
        FUNCTIONS(KELMO_LIBXML_POINTER)                                                                      \
        bool find() {                                                                                        \
            bool all = true;                                                                                 \
            FUNCTIONS(KELMO_LIBXML_FIND)                                                                     \
            return all;                                                                                      \
        }                                                                                                    \
    };
