#pragma once
// Files that the window layer reads by name (resources, pictures), read as every reader of the
// system reads: a regular file only, never waiting on a FIFO or a device in its place.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// The bytes of the file; nothing when it is missing, unreadable or no regular file, with the
// reason in `error` when asked for.
std::optional<QByteArray> readRegularFile(const QString& path, QString* error = nullptr);
// The picture of the file; a null image when the file cannot be read or holds no picture.
QImage readImageFile(const QString& path);
// Writes the picture as a 32-bit bitmap file that keeps its transparency (a version 4 header with
// an alpha mask, rows from the top): every reader of bitmap files reads it, and reading it is a
// copy where a PNG file is unpacked. False when the file cannot be written.
bool writeAlphaBitmapFile(const QImage& image, const QString& path);
