#pragma once
// The door of the files for pictures and for Qt's writers: a picture is read as bytes through the
// door and made from them in memory, and written whole beside its name before it takes it.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

#include <memory>
#include <string>

#include "platform/deur.h"

class QIODevice;

namespace platform {

// ---- Pictures ---------------------------------------------------------------------------------

// A picture read through the door (a regular file within the pictures' bound) and made from its
// bytes in memory; an empty picture when it cannot be read or is no picture, `reden` saying why
// the file was refused (geen when it was read but holds no picture).
QImage beeld_lezen(const std::string& pad, Weigering* reden = nullptr);
// The same; `melding` the message for the user when the file was refused (no regular file, too
// large, changed on every try), empty when it was read or is not there.
QImage beeld_lezen(const std::string& pad, std::string& melding);
// The picture made at `maat` pixels as it is decoded (a strip of the scanner shown small).
QImage beeld_lezen(const std::string& pad, QSize maat, Weigering* reden = nullptr);
// The size of the picture in the file, from its bytes read through the door; empty when none.
QSize beeldmaat_lezen(const std::string& pad);
// A picture written whole through the door in `formaat` ("JPG", "BMP", ...), `kwaliteit` as Qt
// takes it (-1 its default): beside the file, flushed, renamed over it. 0, or errno's reason.
int beeld_schrijven(const QImage& beeld, const std::string& pad, const char* formaat, int kwaliteit = -1);

// The formats a picture can be written in, as Qt names them.
QList<QByteArray> schrijfbare_beeldformaten();

// A device for Qt's writers that take one (the PDF writer): the file is opened through the door
// when the writer opens the device, and the opening fails when the name is taken by what is no
// regular file or by a read-only file.
std::unique_ptr<QIODevice> schrijfapparaat(const std::string& pad);

}  // namespace platform
