#pragma once
// The printer's values of the codes of the print settings, in the print library (PrintPartApi.h):
// unknown codes are the automatic tray and one-sided printing.

#include <QPrinter>

#include <cstdint>

QPrinter::PaperSource paperSourceOf(std::int16_t paperSource);
QPrinter::DuplexMode duplexOf(std::int16_t duplex);
