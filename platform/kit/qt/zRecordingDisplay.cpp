/*
 * Turns drawing and state calls into entries of one growing list instead of painting them. Apart
 * from invalidate(), a state call goes to the base display first and is then recorded, so its
 * entry shows the state after the change; a drawing call goes straight to record(), which copies
 * the state the base holds at that moment. Measuring text stands apart: it adds no entry and
 * answers either from the fixed metrics or from a second display that borrows this one's selected
 * font.
 */
#include "platform/kit/qt/zRecordingDisplay.h"

#include "platform/kit/qt/zBitmap.h"

#include <cstdio>

namespace {

// The word that opens a described call. The switch names every operation, so a new zDisplayOp
// needs a case here or its lines start with a question mark.
const char* opName(zDisplayOp op) {
    switch (op) {
    case zDisplayOp::Polyline:
        return "polyline";
    case zDisplayOp::Polygon:
        return "polygon";
    case zDisplayOp::Rectangle:
        return "rectangle";
    case zDisplayOp::RoundRect:
        return "roundRect";
    case zDisplayOp::Ellipse:
        return "ellipse";
    case zDisplayOp::Pie:
        return "pie";
    case zDisplayOp::FillRect:
        return "fillRect";
    case zDisplayOp::TextOut:
        return "textOut";
    case zDisplayOp::BitBlt:
        return "bitBlt";
    case zDisplayOp::StretchBlt:
        return "stretchBlt";
    case zDisplayOp::DrawBitmap:
        return "drawBitmap";
    case zDisplayOp::StretchBitmap:
        return "stretchBitmap";
    case zDisplayOp::PatternRect:
        return "patternRect";
    case zDisplayOp::NewPage:
        return "newPage";
    case zDisplayOp::Lock:
        return "lock";
    case zDisplayOp::Unlock:
        return "unlock";
    case zDisplayOp::PushFont:
        return "pushFont";
    case zDisplayOp::PopFont:
        return "popFont";
    case zDisplayOp::PushPen:
        return "pushPen";
    case zDisplayOp::PopPen:
        return "popPen";
    case zDisplayOp::PushBrush:
        return "pushBrush";
    case zDisplayOp::PopBrush:
        return "popBrush";
    case zDisplayOp::SetTextColor:
        return "setTextColor";
    case zDisplayOp::SetBackgroundColor:
        return "setBackgroundColor";
    case zDisplayOp::SetBackgroundMode:
        return "setBackgroundMode";
    case zDisplayOp::SetClip:
        return "setClip";
    case zDisplayOp::RemoveClip:
        return "removeClip";
    case zDisplayOp::SetOrigin:
        return "setOrigin";
    case zDisplayOp::Invalidate:
        return "invalidate";
    }
    return "?";
}

// Flattens the points: (1,2) and (3,4) give 1 2 3 4. The pointer is read without a test, so
// polyline() and polygon() turn away a null one first.
std::vector<std::int32_t> pointArgs(const zPoint* points, std::size_t count) {
    std::vector<std::int32_t> args;
    args.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        args.push_back(points[i].x);
        args.push_back(points[i].y);
    }
    return args;
}

std::int32_t colourArg(zColor c) {
    return static_cast<std::int32_t>(c.colorRef());
}

} // namespace

// The pixel counts are the paper at 96 dots an inch: 210 mm / 25.4 * 96 = 793.7, rounded to 794,
// and 297 mm gives 1122.5, rounded to 1123.
zDisplayIdentity zRecordingDisplay::a4Screen() {
    zDisplayIdentity identity;
    identity.kind = zDisplayKind::Screen;
    identity.dpiX = identity.dpiY = 96;
    identity.resX = 794;
    identity.resY = 1123;
    identity.sizeMmX = 210;
    identity.sizeMmY = 297;
    return identity;
}

zRecordingDisplay::zRecordingDisplay(const zDisplayIdentity& identity) : zDisplay(identity) {}

// Changes one field on a copy and hands the whole identity back, so resolution and size stay.
void zRecordingDisplay::setKind(zDisplayKind kind) {
    zDisplayIdentity identity = this->identity();
    identity.kind = kind;
    setIdentity(identity);
}

// Every entry is made here. The state is read at the time of the call, so a caller that changes
// state must do so before recording. The returned reference lets the caller fill in what the
// arguments can't hold; it is good until the next record() or clear(), since the vector may move
// its entries as it grows.
zRecordedCall& zRecordingDisplay::record(zDisplayOp op, std::vector<std::int32_t> args,
                                         const RWCString& text) {
    zRecordedCall call;
    call.op = op;
    call.args = std::move(args);
    call.text = text;
    call.font = font().desc();
    call.pen = pen().desc();
    call.brush = brush().desc();
    call.textColor = textColor();
    call.backgroundColor = backgroundColor();
    call.backgroundMode = backgroundMode();
    call.clip = clipRect();
    call.origin = origin();
    calls_.push_back(std::move(call));
    return calls_.back();
}

std::vector<zRecordedCall> zRecordingDisplay::drawings() const {
    std::vector<zRecordedCall> result;
    for (const auto& call : calls_) {
        if (call.isDrawing()) {
            result.push_back(call);
        }
    }
    return result;
}

// Puts a blank before each integer, then adds a pie's angles and the text. A pie at 50, 50 with
// radius 20, start angle 0 and sweep 90 reads "pie 50 50 20 0 90".
std::string zRecordingDisplay::describe(const zRecordedCall& call) {
    std::string line = opName(call.op);
    for (const std::int32_t a : call.args) {
        line += ' ';
        line += std::to_string(a);
    }
    // The angles are floats kept outside args, so they are printed apart; %g drops trailing zeros,
    // which gives 22.5 and not 22.500000.
    if (call.op == zDisplayOp::Pie) {
        char angles[64];
        std::snprintf(angles, sizeof angles, " %g %g", static_cast<double>(call.startAngle),
                      static_cast<double>(call.sweepAngle));
        line += angles;
    }
    if (!call.text.isNull()) {
        line += ' ';
        line += call.text.std();
    }
    return line;
}

std::vector<std::string> zRecordingDisplay::describedDrawings() const {
    std::vector<std::string> result;
    for (const auto& call : calls_) {
        if (call.isDrawing()) {
            result.push_back(describe(call));
        }
    }
    return result;
}

void zRecordingDisplay::setOrigin(zPoint origin) {
    zDisplay::setOrigin(origin);
    record(zDisplayOp::SetOrigin, {origin.x, origin.y});
}

// Nothing is passed to the base here: the request is just noted, with erase as a last argument of
// 1 or 0.
void zRecordingDisplay::invalidate(const zRect& rect, bool erase) {
    record(zDisplayOp::Invalidate, {rect.left, rect.top, rect.right, rect.bottom, erase ? 1 : 0});
}

void zRecordingDisplay::lock() {
    zDisplay::lock();
    record(zDisplayOp::Lock, {});
}

void zRecordingDisplay::unlock() {
    zDisplay::unlock();
    record(zDisplayOp::Unlock, {});
}

// A null font still reaches the base but leaves no entry, as there is no description to read the
// height, weight and escapement from. Pens and brushes are treated the same way.
void zRecordingDisplay::pushFont(zFont* font) {
    zDisplay::pushFont(font);
    if (font) {
        record(zDisplayOp::PushFont, {font->desc().height, font->desc().weight, font->desc().escapement},
               font->desc().face);
    }
}

// Recorded after the base has popped, so the entry's font is the one in force again, not the one
// handed back.
zFont* zRecordingDisplay::popFont() {
    zFont* font = zDisplay::popFont();
    record(zDisplayOp::PopFont, {});
    return font;
}

void zRecordingDisplay::pushPen(zPen* pen) {
    zDisplay::pushPen(pen);
    if (pen) {
        record(zDisplayOp::PushPen, {static_cast<std::int32_t>(pen->desc().style), pen->desc().width,
                                     colourArg(pen->desc().color)});
    }
}

zPen* zRecordingDisplay::popPen() {
    zPen* pen = zDisplay::popPen();
    record(zDisplayOp::PopPen, {});
    return pen;
}

void zRecordingDisplay::pushBrush(zBrush* brush) {
    zDisplay::pushBrush(brush);
    if (brush) {
        record(zDisplayOp::PushBrush,
               {static_cast<std::int32_t>(brush->desc().style),
                static_cast<std::int32_t>(brush->desc().hatch), colourArg(brush->desc().color)});
    }
}

zBrush* zRecordingDisplay::popBrush() {
    zBrush* brush = zDisplay::popBrush();
    record(zDisplayOp::PopBrush, {});
    return brush;
}

// The colour from before the call is returned, so a caller can put it back; the entry holds the
// new one.
zColor zRecordingDisplay::setTextColor(zColor color) {
    const zColor previous = zDisplay::setTextColor(color);
    record(zDisplayOp::SetTextColor, {colourArg(color)});
    return previous;
}

zColor zRecordingDisplay::setBackgroundColor(zColor color) {
    const zColor previous = zDisplay::setBackgroundColor(color);
    record(zDisplayOp::SetBackgroundColor, {colourArg(color)});
    return previous;
}

zBackgroundMode zRecordingDisplay::setBackgroundMode(zBackgroundMode mode) {
    const zBackgroundMode previous = zDisplay::setBackgroundMode(mode);
    record(zDisplayOp::SetBackgroundMode, {static_cast<std::int32_t>(mode)});
    return previous;
}

void zRecordingDisplay::setClipRect(const zRect& deviceRect) {
    zDisplay::setClipRect(deviceRect);
    record(zDisplayOp::SetClip, {deviceRect.left, deviceRect.top, deviceRect.right, deviceRect.bottom});
}

void zRecordingDisplay::removeClip() {
    zDisplay::removeClip();
    record(zDisplayOp::RemoveClip, {});
}

// A line needs two points. With fewer, or with no array, the call fails and leaves no entry.
bool zRecordingDisplay::polyline(const zPoint* points, std::size_t count) {
    if (!points || count < 2) {
        return false;
    }
    record(zDisplayOp::Polyline, pointArgs(points, count));
    return true;
}

bool zRecordingDisplay::polygon(const zPoint* points, std::size_t count) {
    if (!points || count < 2) {
        return false;
    }
    record(zDisplayOp::Polygon, pointArgs(points, count));
    return true;
}

// Coordinates go in as the caller gave them, neither shifted by the origin nor sorted, so a left
// greater than right stays visible to the reader.
bool zRecordingDisplay::rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                                  std::int32_t bottom) {
    record(zDisplayOp::Rectangle, {left, top, right, bottom});
    return true;
}

bool zRecordingDisplay::roundRect(std::int32_t left, std::int32_t top, std::int32_t right,
                                  std::int32_t bottom, std::int32_t cornerWidth, std::int32_t cornerHeight) {
    record(zDisplayOp::RoundRect, {left, top, right, bottom, cornerWidth, cornerHeight});
    return true;
}

bool zRecordingDisplay::ellipse(std::int32_t left, std::int32_t top, std::int32_t right,
                                std::int32_t bottom) {
    record(zDisplayOp::Ellipse, {left, top, right, bottom});
    return true;
}

// The angles go in through the reference from record(), before another call can be recorded and
// move the entry.
bool zRecordingDisplay::pie(std::int32_t x, std::int32_t y, std::int32_t radius, float startAngle,
                            float sweepAngle) {
    zRecordedCall& call = record(zDisplayOp::Pie, {x, y, radius});
    call.startAngle = startAngle;
    call.sweepAngle = sweepAngle;
    return true;
}

// The brush comes with the call instead of being selected, so it replaces the selected one that
// record() copied; otherwise the entry would tell the wrong fill.
bool zRecordingDisplay::fillRect(const zRect& rect, const zBrush& brush) {
    zRecordedCall& call = record(zDisplayOp::FillRect, {rect.left, rect.top, rect.right, rect.bottom});
    call.brush = brush.desc();
    return true;
}

bool zRecordingDisplay::textOut(std::int32_t x, std::int32_t y, const RWCString& text) {
    record(zDisplayOp::TextOut, {x, y}, text);
    return true;
}

// Needs measuring_ set; its callers test that first. The font is pushed there for one measurement
// and popped again, so the other display gets its own font back. The cast is needed because font()
// is read as const while pushFont() takes a pointer to a font it may change.
template <typename F> auto zRecordingDisplay::measured(F&& measure) {
    zFont* selected = const_cast<zFont*>(&font());
    measuring_->pushFont(selected);
    auto result = measure(*measuring_);
    measuring_->popFont();
    return result;
}

// With the default metrics "Summa" is 5 characters of 6, so 30 wide and 12 high.
zDimension zRecordingDisplay::textExtent(const RWCString& text) {
    if (measuring_) {
        return measured([&](zDisplay& d) { return d.textExtent(text); });
    }
    return {static_cast<std::int32_t>(text.length()) * metrics.charWidth, metrics.cellHeight};
}

// The three parts add up to charWidth: with width 6 and a and c both 1, b is 4.
zABC zRecordingDisplay::abcWidths(unsigned char code) {
    if (measuring_) {
        return measured([&](zDisplay& d) { return d.abcWidths(code); });
    }
    return {metrics.abcA, metrics.charWidth - metrics.abcA - metrics.abcC, metrics.abcC};
}

// Descent is what the ascent leaves of the cell, 12 - 10 = 2 by default, so the two stay in step.
zTextMetrics zRecordingDisplay::textMetrics() {
    if (measuring_) {
        return measured([](zDisplay& d) { return d.textMetrics(); });
    }
    zTextMetrics m;
    m.height = metrics.cellHeight;
    m.ascent = metrics.ascent;
    m.descent = metrics.cellHeight - metrics.ascent;
    m.internalLeading = metrics.internalLeading;
    m.externalLeading = metrics.externalLeading;
    m.aveCharWidth = metrics.charWidth;
    m.maxCharWidth = metrics.charWidth;
    return m;
}

// Code 0 gets no width; the other codes share charWidth.
zCharWidths zRecordingDisplay::charWidths() {
    if (measuring_) {
        return measured([](zDisplay& d) { return d.charWidths(); });
    }
    zCharWidths table;
    table.widths.fill(metrics.charWidth);
    table.widths[0] = 0;
    table.cellHeight = metrics.cellHeight;
    table.externalLeading = metrics.externalLeading;
    return table;
}

// The source display isn't recorded, just the place in it that was copied from.
bool zRecordingDisplay::bitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                               zDisplay&, std::int32_t sourceX, std::int32_t sourceY) {
    record(zDisplayOp::BitBlt, {x, y, width, height, sourceX, sourceY});
    return true;
}

bool zRecordingDisplay::stretchBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                   zDisplay&, std::int32_t sourceX, std::int32_t sourceY,
                                   std::int32_t sourceWidth, std::int32_t sourceHeight) {
    record(zDisplayOp::StretchBlt, {x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight});
    return true;
}

bool zRecordingDisplay::drawBitmap(std::int32_t x, std::int32_t y, const zBitmap& bitmap) {
    record(zDisplayOp::DrawBitmap, {x, y, bitmap.width(), bitmap.height()});
    return true;
}

bool zRecordingDisplay::stretchBitmap(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                      const zBitmap& bitmap) {
    record(zDisplayOp::StretchBitmap, {x, y, width, height, bitmap.width(), bitmap.height()});
    return true;
}

// Claims the one escape, and just while setPatternRules() has switched it on; patternRect()
// follows the same switch, so answer and behaviour agree.
bool zRecordingDisplay::supportsEscape(std::int32_t escape) const {
    return patternRules_ && escape == kEscapeDrawPatternRect;
}

bool zRecordingDisplay::patternRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                    std::int32_t style, std::int32_t pattern) {
    if (!patternRules_) {
        return false;
    }
    record(zDisplayOp::PatternRect, {x, y, width, height, style, pattern});
    return true;
}

// Counts as a drawing, so page breaks keep their place between the drawings in both filtered
// lists.
bool zRecordingDisplay::newPage() {
    record(zDisplayOp::NewPage, {});
    return true;
}
