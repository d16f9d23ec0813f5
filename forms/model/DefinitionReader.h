#pragma once
// Reads the STRUCT/END text form that DefinitionWriter.h writes back into graphic items and control
// records, so that a page's text form can be the source of its page files.

#include "forms/model/DefinitionWriter.h"

#include "platform/rw/RWCString.h"

#include <istream>
#include <stdexcept>
#include <vector>

// One page as its text form holds it: the graphic items and the control records in the order of
// their blocks, each with the number (from 1) of the line its block starts on.
struct CDefinitionPage {
    CGraphicsDlist graphics;
    CControlDlist controls;
    std::vector<int> graphicLines;
    std::vector<int> controlLines;
};

// A text that cannot be read: the line it was found on and what is wrong, in CP1252.
class CDefinitionTextError : public std::runtime_error {
public:
    CDefinitionTextError(int line, const RWCString& message)
        : std::runtime_error(message.std()), line_(line), message_(message) {}
    int line() const { return line_; }
    const RWCString& message() const { return message_; }

private:
    int line_;
    RWCString message_;
};

// Reads every block of the text. In a CONTROL block the TYPE and ENABLED lines may be missing (the
// writer leaves them out for values it has no name for); the record then keeps type 0 and enabled
// 1. Every other value line of a block must be there, once. Throws CDefinitionTextError.
CDefinitionPage readDefinitionText(std::istream& in, CDefinitionTextForm form);
