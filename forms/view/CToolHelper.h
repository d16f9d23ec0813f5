#pragma once
// The tool-tip pane the page pane shows over a field: one line of text on the tool-tip colour,
// placed below and right of the pointer, or left of it near the right edge of the screen.

#include "platform/kit/qt/zPane.h"

#include "platform/rw/RWCString.h"

#include <cstdint>

class CToolHelper : public zPane {
public:
    // The window style 0x00800000 gives the pane a border; the id is the field's number.
    CToolHelper(QWidget* parent, const zRect& placement, std::uint32_t style, std::int32_t id);

    std::int32_t id() const { return id_; }
    // The text it shows; set directly by the page pane.
    RWCString text;

    // Sizes the pane for its text in the tool-tip font and places it at the pointer (x, y), in
    // the parent's coordinates.
    void showAt(std::int32_t x, std::int32_t y);
    // Writes the text at (2, 1) in the tool-tip font; answers 1.
    int draw(const zDrawEvt* event) override;

private:
    std::int32_t id_;
};
