#pragma once
// The HTML and RTF files the document converter writes from the recording of printed pages: every
// text at its place on its page, in its font, and the lines, frames and filled areas drawn with it.
// Pictures are left out: the recording holds where they stand, not their pixels.

#include "platform/print/CPrintDisplays.h"

#include "platform/kit/qt/zRecordingDisplay.h"

#include <cstdint>
#include <string>
#include <vector>

// One printed page as the writers read it: its settings and its drawing calls.
struct CRecordedPage {
    CPageSettings settings;
    std::vector<zRecordedCall> calls;
};

// The pages of a recording, split at its new pages; a page takes its settings from the list (the
// last one for pages beyond it).
std::vector<CRecordedPage> recordedPages(const std::vector<zRecordedCall>& calls,
                                         const std::vector<CPageSettings>& settings);

// An HTML document (UTF-8, well-formed as XML): one block of the paper's size per page, the texts
// positioned in it and the figures in a picture under them.
std::string writeHtmlPages(const std::vector<CRecordedPage>& pages, std::int32_t dpi, const RWCString& title);

// An RTF document (code page 1252): each page a section of the paper's size, each text a frame
// placed on the page; with graphics the lines and frames are drawing objects.
std::string writeRtfPages(const std::vector<CRecordedPage>& pages, std::int32_t dpi, bool withGraphics);
