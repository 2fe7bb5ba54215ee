#include "modelfile/modelfile.h"

#include "platform/cp1252.h"

#include <QFile>
#include <QRegularExpression>

#include <cstring>

namespace {
QString composeMessage(const QString& path, const QString& description, int line, int column)
{
    QString m = path.isEmpty() ? description : path + QStringLiteral(": ") + description;
    if (line > 0 && column > 0)
        m += QStringLiteral(" (line %1, column %2)").arg(line).arg(column);
    else if (line > 0)
        m += QStringLiteral(" (line %1)").arg(line);
    return m;
}
}  // namespace

ModelFileError::ModelFileError(const QString& path, const QString& description, qint64 offset, int line,
                               int column)
    : std::runtime_error(composeMessage(path, description, line, column).toStdString()),
      path_(path),
      description_(description),
      offset_(offset),
      line_(line),
      column_(column)
{
}

QString ModelFileError::message() const
{
    return composeMessage(path_, description_, line_, column_);
}

namespace {

// Line and column of a byte offset, both 1-based; columns count bytes.
void lineAndColumn(const QByteArray& bytes, qint64 offset, int& line, int& column)
{
    line = 1;
    column = 1;
    const qint64 end = qBound<qint64>(0, offset, bytes.size());
    for (qint64 i = 0; i < end; ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// pugixml knows no Windows-1252; model files written by older tools may declare it.
QByteArray toUtf8IfCp1252(const QByteArray& bytes, bool& converted)
{
    converted = false;
    const QByteArray head = bytes.left(200);
    static const QRegularExpression decl(
        QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"'](windows-1252|cp1252)[\"']"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = decl.match(QString::fromLatin1(head));
    if (!m.hasMatch())
        return bytes;
    converted = true;
    QByteArray utf8 = fromCp1252(bytes).toUtf8();
    // The declaration must no longer name the old encoding.
    const qsizetype at = utf8.indexOf(m.captured(1).toLatin1());
    if (at >= 0)
        utf8.replace(at, m.captured(1).size(), "UTF-8");
    return utf8;
}

}  // namespace

std::unique_ptr<ModelFileDocument> ModelFileDocument::loadFile(const QString& path)
{
    QFile f(path);
    if (!f.exists())
        throw ModelFileError(path, QStringLiteral("File was not found"), -1, 0, 0);
    if (!f.open(QIODevice::ReadOnly))
        throw ModelFileError(path, QStringLiteral("Could not open file: ") + f.errorString(), -1, 0, 0);
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw ModelFileError(path, QStringLiteral("Could not read file: ") + f.errorString(), -1, 0, 0);
    auto doc = loadBytes(bytes, path);
    doc->path_ = path;
    return doc;
}

std::unique_ptr<ModelFileDocument> ModelFileDocument::loadBytes(const QByteArray& xml, const QString& nameForErrors)
{
    std::unique_ptr<ModelFileDocument> doc(new ModelFileDocument);
    bool converted = false;
    const QByteArray bytes = toUtf8IfCp1252(xml, converted);
    const pugi::xml_parse_result r =
        doc->doc_.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), pugi::parse_default,
                              converted ? pugi::encoding_utf8 : pugi::encoding_auto);
    if (!r) {
        int line = 0, column = 0;
        // After a conversion the offsets no longer match the file's bytes; report the line only then.
        lineAndColumn(bytes, r.offset, line, column);
        throw ModelFileError(nameForErrors, QString::fromUtf8(r.description()), converted ? -1 : r.offset, line,
                             converted ? 0 : column);
    }
    const pugi::xml_node root = doc->doc_.document_element();
    if (std::strcmp(root.name(), "ModelSelection") != 0) {
        int line = 0, column = 0;
        const qint64 off = root.empty() ? -1 : static_cast<qint64>(root.offset_debug());
        if (off >= 0)
            lineAndColumn(bytes, off, line, column);
        throw ModelFileError(nameForErrors,
                             root.empty() ? QStringLiteral("No root element")
                                          : QStringLiteral("Root element is '%1', not 'ModelSelection'")
                                                .arg(QString::fromUtf8(root.name())),
                             converted ? -1 : off, line, converted ? 0 : column);
    }
    doc->path_ = nameForErrors;
    return doc;
}

const std::array<ModelElementInfo, kModelElementCount>& modelElements()
{
    static const std::array<ModelElementInfo, kModelElementCount> table = [] {
        std::array<ModelElementInfo, kModelElementCount> t{};
        int i = 0;
#define X(element, getter, stem, block, group, kind)                                                         \
    t[i] = ModelElementInfo{ModelElement::element, #element, #getter, #block, ModelGroup::group, ElementKind::kind, \
                            nullptr};                                                                        \
    ++i;
#include "modelfile/modelelements.inc"
#undef X
        for (auto& e : t) {
            const int pos = parameterPosition(QLatin1String(e.blockName));
            e.block = pos >= 0 ? kParameterTable[pos].member : nullptr;
        }
        return t;
    }();
    return table;
}

const char* attributeName(ParamField f)
{
    switch (f) {
    case ParamField::list: return "list";
    case ParamField::min: return "min";
    case ParamField::max: return "max";
    case ParamField::defaultValue: return "default";
    case ParamField::unit: return "unit";
    case ParamField::address: return "address";
    case ParamField::size: return "size";
    case ParamField::step: return "step";
    case ParamField::factor: return "factor";
    case ParamField::offset: return "offset";
    case ParamField::convform: return "convform";
    }
    return "";
}

const std::vector<ParamField>& elementFields(ElementKind kind)
{
    using F = ParamField;
    static const std::vector<ParamField> plain = {F::min,  F::max,  F::defaultValue, F::unit,   F::address,
                                                  F::size, F::step, F::factor,       F::offset, F::convform};
    static const std::vector<ParamField> ntc = {F::list, F::defaultValue, F::unit,   F::address, F::size,
                                                F::step, F::factor,       F::offset, F::convform};
    return kind == ElementKind::Ntc ? ntc : plain;
}

QString TXMLNode::attribute(const char* name) const
{
    // pugixml answers an empty text for a missing node or attribute.
    return QString::fromUtf8(node_.attribute(name).value());
}

void TXMLOffsetElement::Set_offset(const QString& value)
{
    if (node_.empty())
        return;
    pugi::xml_attribute a = node_.attribute("offset");
    if (a.empty())
        a = node_.append_attribute("offset");
    a.set_value(value.toUtf8().constData());
}

TXMLNode TXMLFunctionType::element(ModelElement e) const
{
    return TXMLNode(node_.child(elementInfo(e).name));
}

QString TXMLFunctionType::text(ModelElement e, ParamField f) const
{
    return element(e).attribute(attributeName(f));
}

TXMLModelSelectionType::TXMLModelSelectionType(pugi::xml_node root) : TXMLNode(root)
{
    for (pugi::xml_node m = root.child("Model"); m; m = m.next_sibling("Model"))
        models_.push_back(m);
}

TXMLModelType TXMLModelSelectionType::Get_Model(int index) const
{
    if (index < 0 || index >= GetCount())
        throw std::out_of_range("model index " + std::to_string(index) + " outside 0.." +
                                std::to_string(GetCount() - 1));
    return TXMLModelType(models_[static_cast<size_t>(index)]);
}

TXMLModelSelectionType GetModelSelection(const ModelFileDocument& doc)
{
    const pugi::xml_node root = doc.root();
    if (std::strcmp(root.name(), "ModelSelection") != 0)
        throw ModelFileError(doc.path(), QStringLiteral("Root element is not 'ModelSelection'"), -1, 0, 0);
    return TXMLModelSelectionType(root);
}

LoadedModelSelection LoadModelSelection(const QString& path)
{
    LoadedModelSelection r{ModelFileDocument::loadFile(path), TXMLModelSelectionType(pugi::xml_node())};
    r.root = GetModelSelection(*r.document);
    return r;
}
