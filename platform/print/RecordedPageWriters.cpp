/*
 * Turns a flat recording of display calls into the text of an HTML or RTF document. recordedPages
 * first splits the calls into pages with their settings, and writeHtmlPages or writeRtfPages then
 * walks those pages and returns the whole document as a string. The HTML holds the figures in an
 * SVG picture with device pixel coordinates and lays the texts over it in points. The RTF needs
 * its font and colour tables ahead of the body, so its writer goes through the calls twice.
 * Positions are taken relative to each call's own origin, and dpi must be the non-zero resolution
 * of the recording, since sizes are derived from it.
 */
#include "platform/print/RecordedPageWriters.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zFont.h"
#include "platform/rw/cp1252.h"

#include <QPageLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

// Two decimals at most, with a point whatever the process's locale.
std::string number(double v) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    std::string s(buf, result.ptr);
    // The fixed two decimals give the zeros a point to stop at: 12.50 becomes 12.5 and 100.00
    // becomes "100.", which then loses its point, and not 1.
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    // A small negative value such as -0.001 is rounded to -0.00 and stripped to -0, which is
    // written as plain 0.
    return s == "-0" ? "0" : s;
}

std::string hex(zColor c) {
    // Exactly room for the #, six digits and the closing null.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.red, c.green, c.blue);
    return buf;
}

// Works byte by byte on UTF-8: the bytes of a multi-byte character are all 0x80 or above, so none
// is mistaken for markup. The quote is escaped as well because the result is also put inside
// attributes. Line breaks are dropped with the other control characters.
std::string escapeXml(const std::string& utf8) {
    std::string out;
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Control characters cannot stand in XML; a printed text has none worth keeping.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') {
                out += c;
            }
        }
    }
    return out;
}

// The paper of a page in pixels of the resolution.
QRect pagePixels(const CPageSettings& settings, std::int32_t dpi) {
    return pageLayoutOf(settings).fullRectPixels(dpi);
}

// A point of the call's page coordinates on the device.
double deviceX(const zRecordedCall& c, std::int32_t x) {
    // The origin is the page coordinate that falls on the device's zero: x 150 with origin 50
    // lands on pixel 100. Each call carries its own origin, so it may change within a page.
    return x - c.origin.x;
}
double deviceY(const zRecordedCall& c, std::int32_t y) {
    return y - c.origin.y;
}

bool drawsOutline(const zRecordedCall& c) {
    return c.pen.style != zPenStyle::Null;
}
bool fills(const zRecordedCall& c) {
    return c.brush.style != zBrushStyle::Hollow;
}
// A pen of width 0 is one device pixel wide.
double penWidth(const zRecordedCall& c) {
    // Without the minimum a width of 0 would reach SVG as a stroke that is not drawn at all.
    return std::max(1, c.pen.width);
}

// The figures of a page as the elements of an SVG picture in device pixels.
void svgFigures(std::ostringstream& out, const CRecordedPage& page) {
    for (const zRecordedCall& c : page.calls) {
        const std::vector<std::int32_t>& a = c.args;
        const std::string stroke = drawsOutline(c) ? "stroke=\"" + hex(c.pen.color) + "\" stroke-width=\"" +
                                                         number(penWidth(c)) + "\""
                                                   : "stroke=\"none\"";
        const std::string fill = fills(c) ? "fill=\"" + hex(c.brush.color) + "\"" : "fill=\"none\"";
        switch (c.op) {
        case zDisplayOp::Polyline: {
            out << "<polyline points=\"";
            // Arguments are x, y pairs; the bound leaves out a last value without a partner.
            for (std::size_t i = 0; i + 1 < a.size(); i += 2) {
                out << number(deviceX(c, a[i])) << ',' << number(deviceY(c, a[i + 1])) << ' ';
            }
            out << "\" fill=\"none\" " << stroke << "/>\n";
            break;
        }
        case zDisplayOp::Polygon: {
            out << "<polygon points=\"";
            for (std::size_t i = 0; i + 1 < a.size(); i += 2) {
                out << number(deviceX(c, a[i])) << ',' << number(deviceY(c, a[i + 1])) << ' ';
            }
            out << "\" " << fill << ' ' << stroke << "/>\n";
            break;
        }
        case zDisplayOp::Rectangle:
        case zDisplayOp::RoundRect:
            // The argument count is checked before any index is used, here and in the other cases,
            // so a call with too few values is skipped.
            if (a.size() >= 4) {
                // The right and bottom coordinates lie just outside the figure, and the outline
                // runs along the last pixel inside: 10 to 20 gives a width of 9. FillRect has no
                // outline and takes the full 10.
                out << "<rect x=\"" << number(deviceX(c, a[0])) << "\" y=\"" << number(deviceY(c, a[1]))
                    << "\" width=\"" << number(a[2] - a[0] - 1) << "\" height=\"" << number(a[3] - a[1] - 1)
                    << '"';
                if (c.op == zDisplayOp::RoundRect && a.size() >= 6) {
                    // The recording holds the full width and height of the corner ellipse, while
                    // SVG wants radii: 20 becomes 10.
                    out << " rx=\"" << number(a[4] / 2.0) << "\" ry=\"" << number(a[5] / 2.0) << '"';
                }
                out << ' ' << fill << ' ' << stroke << "/>\n";
            }
            break;
        case zDisplayOp::Ellipse:
            if (a.size() >= 4) {
                out << "<ellipse cx=\"" << number(deviceX(c, a[0]) + (a[2] - a[0]) / 2.0) << "\" cy=\""
                    << number(deviceY(c, a[1]) + (a[3] - a[1]) / 2.0) << "\" rx=\""
                    << number((a[2] - a[0]) / 2.0) << "\" ry=\"" << number((a[3] - a[1]) / 2.0) << "\" "
                    << fill << ' ' << stroke << "/>\n";
            }
            break;
        case zDisplayOp::FillRect:
            if (a.size() >= 4) {
                out << "<rect x=\"" << number(deviceX(c, a[0])) << "\" y=\"" << number(deviceY(c, a[1]))
                    << "\" width=\"" << number(a[2] - a[0]) << "\" height=\"" << number(a[3] - a[1])
                    << "\" fill=\"" << hex(c.brush.color) << "\" stroke=\"none\"/>\n";
            }
            break;
        case zDisplayOp::PatternRect:
            if (a.size() >= 4) {
                // Here the third and fourth arguments are already the width and height, unlike the
                // corner coordinates of the other rectangles, so nothing is subtracted.
                out << "<rect x=\"" << number(deviceX(c, a[0])) << "\" y=\"" << number(deviceY(c, a[1]))
                    << "\" width=\"" << number(a[2]) << "\" height=\"" << number(a[3])
                    << "\" fill=\"#000000\" stroke=\"none\"/>\n";
            }
            break;
        case zDisplayOp::Pie:
            if (a.size() >= 3) {
                // The arguments are the centre and the radius; the angles come in separate fields,
                // in degrees.
                const double cx = deviceX(c, a[0]), cy = deviceY(c, a[1]), r = a[2];
                const double pi = std::acos(-1.0);
                // Angles grow counterclockwise from three o'clock, but y grows downwards on the
                // page, hence the minus before each sine below. With centre 100,100 and radius 50,
                // a start of 90 degrees gives the point 100,50, straight above the centre.
                const double from = c.startAngle * pi / 180, to = (c.startAngle + c.sweepAngle) * pi / 180;
                // Two end points and a radius fit several arcs, so SVG needs two flags to choose:
                // whether the arc is over half a turn, and whether it runs clockwise. A sweep of
                // 270 gives 1 and 0, one of -90 gives 0 and 1.
                const bool large = std::fabs(c.sweepAngle) > 180;
                const bool clockwise = c.sweepAngle < 0;
                out << "<path d=\"M" << number(cx) << ' ' << number(cy) << " L"
                    << number(cx + r * std::cos(from)) << ' ' << number(cy - r * std::sin(from)) << " A"
                    << number(r) << ' ' << number(r) << " 0 " << (large ? 1 : 0) << ' ' << (clockwise ? 1 : 0)
                    << ' ' << number(cx + r * std::cos(to)) << ' ' << number(cy - r * std::sin(to)) << " Z\" "
                    << fill << ' ' << stroke << "/>\n";
            }
            break;
        // Texts end up here; writeHtmlPages writes them itself, after the picture.
        default:
            break;
        }
    }
}

// The font's size in points at the resolution: the character height of the description.
double fontPoints(const zFontDesc& font, std::int32_t dpi) {
    const std::int32_t height = zFontFactory::characterHeight(font);
    // An inch has 72 points: a height of 100 pixels at 600 dpi is 12 points.
    return height * 72.0 / dpi;
}

// Backslash and braces are RTF's own syntax and get a backslash before them. Bytes outside plain
// ASCII are written as hexadecimal escapes, so å, 0xE5 in code page 1252, becomes \'e5 and the
// file stays ASCII. The text must still be in code page 1252 here, not UTF-8.
std::string rtfText(const RWCString& text) {
    std::string out;
    for (const char ch : text.std()) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x80 || c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\'%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

long twips(double pixels, std::int32_t dpi) {
    // A twip is 1/1440 inch: 300 pixels at 600 dpi are 720 twips.
    return std::lround(pixels * 1440.0 / dpi);
}

// The paper of a page in twips, from its exact size in millimetres.
QSize paperTwips(const CPageSettings& settings) {
    const QRectF mm = pageLayoutOf(settings).fullRect(QPageLayout::Millimeter);
    // Going from millimetres avoids first rounding to whole pixels: 210 mm gives 11906 twips.
    return QSize(static_cast<int>(std::lround(mm.width() * 1440 / 25.4)),
                 static_cast<int>(std::lround(mm.height() * 1440 / 25.4)));
}

} // namespace

// There is at least one page, even for an empty recording, and a new page call at the very end
// adds an empty one.
std::vector<CRecordedPage> recordedPages(const std::vector<zRecordedCall>& calls,
                                         const std::vector<CPageSettings>& settings) {
    std::vector<CRecordedPage> pages(1);
    auto settingsOf = [&](std::size_t index) {
        // With two settings the fourth page, index 3, takes index 1. The empty list must be tested
        // first, since size() - 1 would wrap round.
        return settings.empty() ? CPageSettings() : settings[std::min(index, settings.size() - 1)];
    };
    pages.back().settings = settingsOf(0);
    for (const zRecordedCall& c : calls) {
        if (c.op == zDisplayOp::NewPage) {
            pages.emplace_back();
            pages.back().settings = settingsOf(pages.size() - 1);
        } else if (c.isDrawing()) {
            // Calls that draw nothing can be dropped because every call carries its own origin,
            // pen, brush and font.
            pages.back().calls.push_back(c);
        }
    }
    return pages;
}

std::string writeHtmlPages(const std::vector<CRecordedPage>& pages, std::int32_t dpi,
                           const RWCString& title) {
    const double pt = 72.0 / dpi;
    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"sv\">\n<head>\n<meta "
           "charset=\"utf-8\"/>\n"
        << "<title>" << escapeXml(cp1252ToUtf8(title)) << "</title>\n<style>\n"
        << "div.sida { position: relative; overflow: hidden; background: #ffffff; margin: 0 auto 12pt auto; "
           "page-break-after: always; }\n"
        << "div.sida svg { position: absolute; left: 0; top: 0; }\n"
        << "div.sida span { position: absolute; white-space: pre; line-height: 1; }\n"
        << "</style>\n</head>\n<body>\n";
    for (const CRecordedPage& page : pages) {
        const QRect paper = pagePixels(page.settings, dpi);
        const QRectF mm = pageLayoutOf(page.settings).fullRect(QPageLayout::Millimeter);
        const std::string size =
            "width: " + number(mm.width()) + "mm; height: " + number(mm.height()) + "mm;";
        out << "<div class=\"sida\" style=\"" << size << "\">\n";
        // The viewBox is in device pixels while the style gives the size in millimetres, so the
        // browser does the scaling. The pixel size is rounded and its proportions may differ
        // slightly from the paper's; "none" stretches the picture to fit instead of leaving a
        // margin.
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" style=\"" << size << "\" viewBox=\"0 0 "
            << paper.width() << ' ' << paper.height() << "\" preserveAspectRatio=\"none\">\n";
        svgFigures(out, page);
        out << "</svg>\n";
        // The texts come after the picture so that they lie on top of it; a filled area would
        // otherwise cover them.
        for (const zRecordedCall& c : page.calls) {
            if (c.op != zDisplayOp::TextOut || c.args.size() < 2) {
                continue;
            }
            const zFontDesc& f = c.font;
            const std::string family = zFontFactory::family(f.face, f.pitchAndFamily).toStdString();
            const char* generic = family.find("Serif") != std::string::npos  ? "serif"
                                  : family.find("Mono") != std::string::npos ? "monospace"
                                                                             : "sans-serif";
            // The recorded face comes first, then the family the font factory gives for it, then a
            // generic one, so a reader without the original font still gets something similar.
            out << "<span style=\"left: " << number(deviceX(c, c.args[0]) * pt)
                << "pt; top: " << number(deviceY(c, c.args[1]) * pt) << "pt; font-family: '"
                << escapeXml(cp1252ToUtf8(f.face)) << "', '" << escapeXml(family) << "', " << generic
                << "; font-size: " << number(fontPoints(f, dpi)) << "pt;";
            if (f.weight >= 600) {
                out << " font-weight: bold;";
            }
            if (f.italic) {
                out << " font-style: italic;";
            }
            if (f.underline || f.strikeOut) {
                out << " text-decoration:" << (f.underline ? " underline" : "")
                    << (f.strikeOut ? " line-through" : "") << ';';
            }
            if (c.textColor != zColors::black) {
                out << " color: " << hex(c.textColor) << ';';
            }
            // Escapement is in tenths of a degree counterclockwise, while CSS turns clockwise: 900
            // becomes rotate(-90deg). The turn is made about the top left corner, where the text
            // is placed.
            if (f.escapement != 0) {
                out << " transform-origin: 0 0; transform: rotate(" << number(-f.escapement / 10.0)
                    << "deg);";
            }
            out << "\">" << escapeXml(cp1252ToUtf8(c.text)) << "</span>\n";
        }
        out << "</div>\n";
    }
    out << "</body>\n</html>\n";
    return out.str();
}

// The first pass collects fonts and colours, then the tables are written, then the pages. A font
// or colour used in the body must have been met in the first pass, because an entry added later
// would no longer reach the file.
std::string writeRtfPages(const std::vector<CRecordedPage>& pages, std::int32_t dpi, bool withGraphics) {
    // The tables of fonts and colours that the pages use.
    std::map<std::string, int> fonts;
    std::vector<zColor> colours{zColors::black};
    auto colourIndex = [&](zColor c) {
        const auto it = std::find(colours.begin(), colours.end(), c);
        if (it != colours.end()) {
            // Numbers start at 1, because entry 0 of the table is the automatic colour; black, put
            // in from the start, is 1.
            return static_cast<int>(it - colours.begin()) + 1;
        }
        colours.push_back(c);
        return static_cast<int>(colours.size());
    };
    for (const CRecordedPage& page : pages) {
        for (const zRecordedCall& c : page.calls) {
            if (c.op == zDisplayOp::TextOut) {
                fonts.emplace(c.font.face.isNull() ? std::string("Arial") : c.font.face.std(), 0);
                colourIndex(c.textColor);
            } else {
                colourIndex(c.pen.color);
                colourIndex(c.brush.color);
            }
        }
    }
    if (fonts.empty()) {
        fonts.emplace("Arial", 0);
    }
    int n = 0;
    // Numbers are given once all faces are known and follow the map's order by name, the same
    // order in which the table is written. Arial gets 0 before Times New Roman, whichever was used
    // first.
    for (auto& [face, index] : fonts) {
        index = n++;
    }

    std::ostringstream out;
    out << "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    for (const auto& [face, index] : fonts) {
        out << "{\\f" << index << "\\fnil\\fcharset0 " << rtfText(face) << ";}";
    }
    // The lone semicolon is the empty entry 0, the automatic colour. Removing it would shift every
    // colour number by one.
    out << "}\n{\\colortbl;";
    for (const zColor& c : colours) {
        out << "\\red" << int(c.red) << "\\green" << int(c.green) << "\\blue" << int(c.blue) << ';';
    }
    out << "}\n";
    const QSize first = paperTwips(pages.empty() ? CPageSettings() : pages.front().settings);
    out << "\\paperw" << first.width() << "\\paperh" << first.height()
        << "\\margl0\\margr0\\margt0\\margb0\n";
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const CRecordedPage& page = pages[p];
        const QSize paper = paperTwips(page.settings);
        // The break stands between sections, so the first page gets none; otherwise the document
        // would open with an empty page.
        if (p > 0) {
            out << "\\sect";
        }
        out << "\\sectd\\pgwsxn" << paper.width() << "\\pghsxn" << paper.height()
            << (page.settings.orientation == DMORIENT_LANDSCAPE ? "\\lndscpsxn" : "")
            << "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\n";
        for (const zRecordedCall& c : page.calls) {
            const std::vector<std::int32_t>& a = c.args;
            if (c.op == zDisplayOp::TextOut && a.size() >= 2) {
                const zFontDesc& f = c.font;
                const int font = fonts[f.face.isNull() ? std::string("Arial") : f.face.std()];
                // \pvpg and \phpg measure the position from the page's edge. \fs counts half
                // points, so 12 points is written as 24. The space after the colour number ends
                // the control word; without it the text "25" in colour 1 would be read as colour
                // 125.
                out << "{\\pard\\plain\\pvpg\\phpg\\posx" << twips(deviceX(c, a[0]), dpi) << "\\posy"
                    << twips(deviceY(c, a[1]), dpi) << "\\f" << font << "\\fs"
                    << std::lround(fontPoints(f, dpi) * 2) << (f.weight >= 600 ? "\\b" : "")
                    << (f.italic ? "\\i" : "") << (f.underline ? "\\ul" : "")
                    << (f.strikeOut ? "\\strike" : "") << "\\cf" << colourIndex(c.textColor) << ' '
                    << rtfText(c.text) << "\\par}\n";
                continue;
            }
            // Texts are already dealt with above, so they are written with or without graphics.
            if (!withGraphics) {
                continue;
            }
            auto shape = [&](const char* kind, double x, double y, double w, double h, bool filled) {
                out << "{\\*\\do\\dobxpage\\dobypage" << kind << "\\dpx" << twips(x, dpi) << "\\dpy"
                    << twips(y, dpi) << "\\dpxsize" << twips(w, dpi) << "\\dpysize" << twips(h, dpi);
                // A line also needs its two end points, given relative to the object's own corner.
                if (std::string(kind) == "\\dpline") {
                    out << "\\dpptx0\\dppty0\\dpptx" << twips(w, dpi) << "\\dppty" << twips(h, dpi);
                }
                out << "\\dplinew" << twips(penWidth(c), dpi) << "\\dplinecor" << int(c.pen.color.red)
                    << "\\dplinecog" << int(c.pen.color.green) << "\\dplinecob" << int(c.pen.color.blue);
                if (!drawsOutline(c)) {
                    out << "\\dplinehollow";
                }
                if (filled) {
                    out << "\\dpfillfgcr" << int(c.brush.color.red) << "\\dpfillfgcg"
                        << int(c.brush.color.green) << "\\dpfillfgcb" << int(c.brush.color.blue)
                        << "\\dpfillpat1";
                }
                out << "}\n";
            };
            switch (c.op) {
            case zDisplayOp::Polyline:
                // One object for each pair of neighbouring points: six values, three points, give
                // two lines that share the middle one. A single point gives none.
                for (std::size_t i = 0; i + 3 < a.size(); i += 2) {
                    shape("\\dpline", deviceX(c, a[i]), deviceY(c, a[i + 1]), a[i + 2] - a[i],
                          a[i + 3] - a[i + 1], false);
                }
                break;
            case zDisplayOp::Rectangle:
            case zDisplayOp::RoundRect:
                if (a.size() >= 4) {
                    shape("\\dprect", deviceX(c, a[0]), deviceY(c, a[1]), a[2] - a[0] - 1, a[3] - a[1] - 1,
                          fills(c));
                }
                break;
            case zDisplayOp::Ellipse:
                if (a.size() >= 4) {
                    shape("\\dpellipse", deviceX(c, a[0]), deviceY(c, a[1]), a[2] - a[0] - 1, a[3] - a[1] - 1,
                          fills(c));
                }
                break;
            case zDisplayOp::FillRect:
                if (a.size() >= 4) {
                    // Written apart from shape because a filled area has no outline, whatever pen
                    // the call carries, and covers the full width without the one pixel taken off
                    // a frame.
                    out << "{\\*\\do\\dobxpage\\dobypage\\dprect\\dpx" << twips(deviceX(c, a[0]), dpi)
                        << "\\dpy" << twips(deviceY(c, a[1]), dpi) << "\\dpxsize" << twips(a[2] - a[0], dpi)
                        << "\\dpysize" << twips(a[3] - a[1], dpi) << "\\dplinehollow\\dpfillfgcr"
                        << int(c.brush.color.red) << "\\dpfillfgcg" << int(c.brush.color.green)
                        << "\\dpfillfgcb" << int(c.brush.color.blue) << "\\dpfillpat1}\n";
                }
                break;
            default:
                break;
            }
        }
    }
    out << "}\n";
    return out.str();
}
