// The parameter summary: a plain-text account of the active profile.
#pragma once

#include "tagimage/tagimage.h"

#include <QByteArray>
#include <QStringList>

namespace tagimage {

inline const QString kProgramVersion = QStringLiteral("4.3.3");

struct Summary {
    QStringList lines;
    QByteArray lockSerial;  // the serial the lock code is derived from, in the 8-bit code page
};

Summary buildSummary(const TagImageSnapshot& s);

}  // namespace tagimage
