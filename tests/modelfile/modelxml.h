// Builds model files in memory for tests and benchmarks.
#pragma once

#include "modelfile/modelfile.h"

#include <QByteArray>
#include <QString>

// The text that generated files give attribute `attr` of element `element`: "<element>.<attr>".
inline QByteArray markerText(const char* element, const char* attr)
{
    return QByteArray(element) + '.' + attr;
}

// One <Model> with every one of the 116 parameter elements; each attribute holds its marker text,
// prefixed by `prefix`. The identity attributes are "<name><n>".
inline QByteArray modelWithEveryElement(int n, const QByteArray& refNum, const QByteArray& prefix = {})
{
    const QByteArray num = QByteArray::number(n);
    QByteArray x;
    x += "  <Model familyname=\"family" + num + "\" type=\"type" + num + "\" ref_num=\"" + refNum +
         "\" gtin=\"gtin" + num + "\" programmer=\"programmer" + num + "\" fw=\"fw" + num + "\" hw=\"hw" + num +
         "\" serial=\"serial" + num + "\">\n    <Function name=\"f" + num + "\">\n";
    for (const ModelElementInfo& e : modelElements()) {
        x += "      <";
        x += e.name;
        // list, min and max on every element: the loader must take only what the kind carries.
        for (const char* a : {"list", "min", "max", "default", "unit", "address", "size", "step", "factor", "offset",
                              "convform"}) {
            x += ' ';
            x += a;
            x += "=\"" + prefix + markerText(e.name, a) + '"';
        }
        x += "/>\n";
    }
    x += "    </Function>\n  </Model>\n";
    return x;
}

inline QByteArray modelFile(const QByteArray& models)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ModelSelection version=\"1\">\n" + models +
           "</ModelSelection>\n";
}
