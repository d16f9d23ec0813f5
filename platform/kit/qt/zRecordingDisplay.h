#pragma once
// A display that records every call with its arguments and the drawing state it met, and draws
// nothing. Tests read the calls back to check geometry without pixels; the HTML and RTF writers
// read the texts, lines and pictures of printed pages from it. Its fonts measure with fixed metrics
// (by default every character 6 pixels wide, a cell of 12 with 2 of them internal leading, 2 of
// external leading) unless a measuring display is given, whose fonts then answer.

#include "platform/kit/qt/zDisplay.h"

#include <string>
#include <vector>

enum class zDisplayOp {
    // Drawing.
    Polyline,
    Polygon,
    Rectangle,
    RoundRect,
    Ellipse,
    Pie,
    FillRect,
    TextOut,
    BitBlt,
    StretchBlt,
    DrawBitmap,
    StretchBitmap,
    PatternRect,
    NewPage,
    // State.
    Lock,
    Unlock,
    PushFont,
    PopFont,
    PushPen,
    PopPen,
    PushBrush,
    PopBrush,
    SetTextColor,
    SetBackgroundColor,
    SetBackgroundMode,
    SetClip,
    RemoveClip,
    SetOrigin,
    Invalidate,
};

struct zRecordedCall {
    zDisplayOp op = zDisplayOp::NewPage;
    // The integer arguments in the order of the call: coordinates, sizes, a colour as its 32-bit
    // value, a mode or style number; a polyline's or polygon's points as x, y pairs.
    std::vector<std::int32_t> args;
    // A text drawn, or the face of a font pushed.
    RWCString text;
    // A pie's angles.
    float startAngle = 0;
    float sweepAngle = 0;
    // The drawing state in force.
    zFontDesc font;
    zPenDesc pen;
    zBrushDesc brush;
    zColor textColor;
    zColor backgroundColor;
    zBackgroundMode backgroundMode = zBackgroundMode::Opaque;
    std::optional<zRect> clip;
    zPoint origin;

    bool isDrawing() const { return op <= zDisplayOp::NewPage; }
};

// Fixed metrics of the recording display's fonts.
struct zRecordingMetrics {
    std::int32_t charWidth = 6;
    std::int32_t cellHeight = 12;
    std::int32_t ascent = 10;
    std::int32_t internalLeading = 2;
    std::int32_t externalLeading = 2;
    // The a and c widths of every character; b makes up the rest of the width.
    std::int32_t abcA = 0;
    std::int32_t abcC = 0;
};

class zRecordingDisplay : public zDisplay {
public:
    // A screen of 96 dpi and an A4 page's size unless told otherwise.
    explicit zRecordingDisplay(const zDisplayIdentity& identity = a4Screen());
    static zDisplayIdentity a4Screen();

    const std::vector<zRecordedCall>& calls() const { return calls_; }
    // Only the drawing calls.
    std::vector<zRecordedCall> drawings() const;
    void clear() { calls_.clear(); }
    // One call as a line of text, e.g. "rectangle 10 20 30 40" or "textOut 5 6 Summa".
    static std::string describe(const zRecordedCall& call);
    // The drawing calls, one described call each.
    std::vector<std::string> describedDrawings() const;

    zRecordingMetrics metrics;
    // Measures with the fonts of another display instead of the fixed metrics (not owned).
    void setMeasuringDisplay(zDisplay* display) { measuring_ = display; }
    // Lets the display claim the printer escape of rules, so that callers' rule paths can be tested.
    void setPatternRules(bool supported) { patternRules_ = supported; }
    void setKind(zDisplayKind kind);
    void setIdentityForTest(const zDisplayIdentity& identity) { setIdentity(identity); }

    void setOrigin(zPoint origin) override;
    void invalidate(const zRect& rect, bool erase) override;
    void lock() override;
    void unlock() override;
    void pushFont(zFont* font) override;
    zFont* popFont() override;
    void pushPen(zPen* pen) override;
    zPen* popPen() override;
    void pushBrush(zBrush* brush) override;
    zBrush* popBrush() override;
    zColor setTextColor(zColor color) override;
    zColor setBackgroundColor(zColor color) override;
    zBackgroundMode setBackgroundMode(zBackgroundMode mode) override;
    void setClipRect(const zRect& deviceRect) override;
    void removeClip() override;

    bool polyline(const zPoint* points, std::size_t count) override;
    bool polygon(const zPoint* points, std::size_t count) override;
    bool rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
    bool roundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                   std::int32_t cornerWidth, std::int32_t cornerHeight) override;
    bool ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
    bool pie(std::int32_t x, std::int32_t y, std::int32_t radius, float startAngle,
             float sweepAngle) override;
    bool fillRect(const zRect& rect, const zBrush& brush) override;
    bool textOut(std::int32_t x, std::int32_t y, const RWCString& text) override;

    zDimension textExtent(const RWCString& text) override;
    zABC abcWidths(unsigned char code) override;
    zTextMetrics textMetrics() override;
    zCharWidths charWidths() override;

    bool bitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, zDisplay& source,
                std::int32_t sourceX, std::int32_t sourceY) override;
    bool stretchBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, zDisplay& source,
                    std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                    std::int32_t sourceHeight) override;
    bool drawBitmap(std::int32_t x, std::int32_t y, const zBitmap& bitmap) override;
    bool stretchBitmap(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       const zBitmap& bitmap) override;

    bool supportsEscape(std::int32_t escape) const override;
    bool patternRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     std::int32_t style, std::int32_t pattern) override;
    bool newPage() override;

private:
    zRecordedCall& record(zDisplayOp op, std::vector<std::int32_t> args, const RWCString& text = RWCString());
    // Runs a measure on the measuring display with this display's font selected there.
    template <typename F> auto measured(F&& measure);

    std::vector<zRecordedCall> calls_;
    zDisplay* measuring_ = nullptr;
    bool patternRules_ = false;
};
