// Models as real files hold them, for the benchmarks that open large model files.
#pragma once

#include "tests/modelfile/modelxml.h"

#include <QByteArray>

// One model as a real file holds it: every parameter element with short numeric attribute texts.
inline QByteArray realisticModel(int n, const QByteArray& refNum)
{
    const QByteArray num = QByteArray::number(n);
    QByteArray x = "  <Model familyname=\"Family " + num + "\" type=\"TYPE-" + num + "\" ref_num=\"" + refNum +
                   "\" gtin=\"0A1B2C" + num.rightJustified(6, '0') +
                   "\" programmer=\"nfc\" fw=\"0103\" hw=\"0201\" serial=\"0000000000000000\">\n"
                   "    <Function name=\"F" + num + "\">\n";
    int address = 262;
    for (const ModelElementInfo& e : modelElements()) {
        x += "      <";
        x += e.name;
        x += e.kind == ElementKind::Ntc ? " list=\"0;1;2\"" : " min=\"0\" max=\"255\"";
        x += " default=\"100\" unit=\"%\" address=\"" + QByteArray::number(address++) +
             "\" size=\"1\" step=\"1\" factor=\"1\" offset=\"0\" convform=\"0\"/>\n";
    }
    x += "    </Function>\n  </Model>\n";
    return x;
}
