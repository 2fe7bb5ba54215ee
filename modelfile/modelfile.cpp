/*
 * Loads a model file into a pugixml document, checks its root element and offers typed access to
 * the nodes. Files normally go through an in-place parse of one buffer; pipes and Windows-1252
 * files take the detour through loadBytes, which parses a copy. Failures to open, read or parse
 * become a ModelFileError with the position where one is known. The bound types hold mere node
 * handles, so the document must outlive them. The element table comes from the same list as the
 * ModelElement enum, which lets the enum value serve as its index.
 */
#include "modelfile/modelfile.h"

#include "platform/cp1252.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <utility>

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

// The base class gets the composed text for what(); the parts are stored as well, so that
// message() can build the same text as a QString.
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

// Model files written by older tools may declare Windows-1252; the parser gets them as UTF-8.
QByteArray cp1252DocumentAsUtf8(const QByteArray& bytes)
{
    QByteArray utf8 = fromCp1252(bytes).toUtf8();
    // The declaration must no longer name the old encoding.
    static const QRegularExpression name(QStringLiteral("windows-1252|cp1252"), QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character, so the match positions in this text are also byte
    // positions in utf8 and can be used for the replacement.
    const QRegularExpressionMatch m = name.match(QString::fromLatin1(utf8.left(200)));
    if (m.hasMatch())
        utf8.replace(m.capturedStart(), m.capturedLength(), "UTF-8");
    return utf8;
}

QString wrongRootText(const pugi::xml_node& root)
{
    return root.empty() ? QStringLiteral("No root element")
                        : QStringLiteral("Root element is '%1', not 'ModelSelection'").arg(QString::fromUtf8(root.name()));
}

// pugixml knows no Windows-1252; the declaration is looked for before the bytes are handed over.
bool declaresCp1252(const char* bytes, qsizetype size)
{
    // Anchored at the start with nothing but white space allowed before the declaration. The
    // encoding name must be followed by its closing quote, so a longer name that merely begins
    // with cp1252 does not match.
    static const QRegularExpression decl(
        QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"'](windows-1252|cp1252)[\"']"),
        QRegularExpression::CaseInsensitiveOption);
    return decl.match(QString::fromLatin1(bytes, std::min<qsizetype>(size, 200))).hasMatch();
}

// An in-place parse overwrites the bytes it has read, so positions are counted in the file itself.
void lineAndColumnInFile(const QString& path, qint64 offset, int& line, int& column)
{
    QFile f(path);
    const QByteArray head = offset > 0 && f.open(QIODevice::ReadOnly) ? f.read(offset) : QByteArray();
    lineAndColumn(head, offset, line, column);
}

// Owns a block from pugixml's allocator until the parser takes it over, so that a throw during
// reading does not leak it. It must be freed with pugixml's matching function, not with delete or
// free.
struct PugiBuffer {
    void* data = nullptr;
    ~PugiBuffer()
    {
        if (data)
            pugi::get_memory_deallocation_function()(data);
    }
    void* release() { return std::exchange(data, nullptr); }
};
}  // namespace

std::unique_ptr<ModelFileDocument> ModelFileDocument::loadFile(const QString& path)
{
    QFile f(path);
    if (!f.exists())
        throw ModelFileError(path, QStringLiteral("File was not found"), -1, 0, 0);
    if (!f.open(QIODevice::ReadOnly))
        throw ModelFileError(path, QStringLiteral("Could not open file: ") + f.errorString(), -1, 0, 0);
    const auto readError = [&] {
        return ModelFileError(path, QStringLiteral("Could not read file: ") + f.errorString(), -1, 0, 0);
    };
    // A sequential device such as a pipe has no size known in advance, so it is read to its end
    // instead of into a buffer measured beforehand.
    if (f.isSequential()) {
        const QByteArray bytes = f.readAll();
        // readAll() has no error result of its own and may return part of the data, hence the
        // separate check.
        if (f.error() != QFileDevice::NoError)
            throw readError();
        auto doc = loadBytes(bytes, path);
        doc->path_ = path;
        return doc;
    }
    // The file is read straight into a buffer that the parser takes over and parses in place: a model
    // file of many thousand models is held once, not as the read bytes and the parser's copy.
    const qint64 size = f.size();
    PugiBuffer buffer;
    // At least one byte is requested, so that an empty file also gets a block and a null pointer
    // can be taken as lack of memory.
    buffer.data = pugi::get_memory_allocation_function()(static_cast<size_t>(std::max<qint64>(size, 1)));
    if (!buffer.data)
        throw ModelFileError(path, QStringLiteral("Not enough memory to read the file"), -1, 0, 0);
    char* bytes = static_cast<char*>(buffer.data);
    qint64 got = 0;
    // A single read may deliver less than asked for. The loop also ends early if the file has
    // become shorter meanwhile, which is why got and not size goes to the parser.
    while (got < size) {
        const qint64 n = f.read(bytes + got, size - got);
        if (n < 0)
            throw readError();
        if (n == 0)
            break;
        got += n;
    }
    // The conversion needs the bytes in a QByteArray of their own; the first buffer is released
    // before loadBytes makes further copies.
    if (declaresCp1252(bytes, static_cast<qsizetype>(got))) {
        const QByteArray copy(bytes, static_cast<qsizetype>(got));
        pugi::get_memory_deallocation_function()(buffer.release());
        auto doc = loadBytes(copy, path);
        doc->path_ = path;
        return doc;
    }
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<ModelFileDocument> doc(new ModelFileDocument);
    // Ownership of the buffer passes to the document with this call, whether or not the parse
    // succeeds. The document's names and values point into that buffer.
    const pugi::xml_parse_result r =
        doc->doc_.load_buffer_inplace_own(buffer.release(), static_cast<size_t>(got), pugi::parse_default,
                                          pugi::encoding_auto);
    if (!r) {
        // Frees the parsed buffer before the file is read again for the position. The parse result
        // is a separate value and stays usable.
        doc.reset();
        int line = 0, column = 0;
        lineAndColumnInFile(path, r.offset, line, column);
        throw ModelFileError(path, QString::fromUtf8(r.description()), r.offset, line, column);
    }
    const pugi::xml_node root = doc->doc_.document_element();
    if (std::strcmp(root.name(), "ModelSelection") != 0) {
        // The offset and the text are taken while the document exists; root is a dangling handle
        // after the reset below.
        const qint64 off = root.empty() ? -1 : static_cast<qint64>(root.offset_debug());
        const QString description = wrongRootText(root);
        doc.reset();
        int line = 0, column = 0;
        if (off >= 0)
            lineAndColumnInFile(path, off, line, column);
        throw ModelFileError(path, description, off, line, column);
    }
    doc->path_ = path;
    return doc;
}

std::unique_ptr<ModelFileDocument> ModelFileDocument::loadBytes(const QByteArray& xml, const QString& nameForErrors)
{
    std::unique_ptr<ModelFileDocument> doc(new ModelFileDocument);
    const bool converted = declaresCp1252(xml.constData(), xml.size());
    const QByteArray bytes = converted ? cp1252DocumentAsUtf8(xml) : xml;
    // load_buffer parses a private copy, so the document does not depend on bytes after this
    // function returns. Converted text is passed as UTF-8 explicitly instead of letting the parser
    // detect it.
    const pugi::xml_parse_result r =
        doc->doc_.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), pugi::parse_default,
                              converted ? pugi::encoding_utf8 : pugi::encoding_auto);
    if (!r) {
        int line = 0, column = 0;
        // After a conversion the offsets no longer match the file's bytes; report the line only then.
        lineAndColumn(bytes, r.offset, line, column);
        // The line survives the conversion because line feeds are neither added nor removed.
        // Offsets shift: a character such as é grows from one byte to two, and the shorter
        // encoding name moves everything behind it.
        throw ModelFileError(nameForErrors, QString::fromUtf8(r.description()), converted ? -1 : r.offset, line,
                             converted ? 0 : column);
    }
    const pugi::xml_node root = doc->doc_.document_element();
    if (std::strcmp(root.name(), "ModelSelection") != 0) {
        int line = 0, column = 0;
        const qint64 off = root.empty() ? -1 : static_cast<qint64>(root.offset_debug());
        if (off >= 0)
            lineAndColumn(bytes, off, line, column);
        throw ModelFileError(nameForErrors, wrongRootText(root), converted ? -1 : off, line, converted ? 0 : column);
    }
    doc->path_ = nameForErrors;
    return doc;
}

const std::array<ModelElementInfo, kModelElementCount>& modelElements()
{
    // The include expands X once per element, in the order in which the enum was expanded.
    // elementInfo() relies on that match when it indexes the table with the enum value.
    static const std::array<ModelElementInfo, kModelElementCount> table = [] {
        std::array<ModelElementInfo, kModelElementCount> t{};
        int i = 0;
#define X(element, getter, stem, block, group, kind)                                                         \
    t[i] = ModelElementInfo{ModelElement::element, #element, #getter, #block, ModelGroup::group, ElementKind::kind, \
                            nullptr};                                                                        \
    ++i;
#include "modelfile/modelelements.inc"
#undef X
        // Resolves the block name to a pointer to the profile member. A name that is not in the
        // parameter table leaves nullptr, so callers must test block before using it.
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

// SettableOffset elements share the plain list, since they differ only in having a setter. The
// returned reference is to a static list and stays valid.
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
    // Without this test the value would be given to an empty handle.
    if (node_.empty())
        return;
    // The handle refers to the document's own node, so the new offset is seen through other
    // handles to the same element too. A missing attribute is added first.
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
    // Needs no check for a missing element: element() then returns an empty handle, whose
    // attributes read as empty text.
    return element(e).attribute(attributeName(f));
}

// Collects the handles once, so that Get_Model can go by index without walking the siblings again.
// Model elements added to the document later are not in the list.
TXMLModelSelectionType::TXMLModelSelectionType(pugi::xml_node root) : TXMLNode(root)
{
    for (pugi::xml_node m = root.child("Model"); m; m = m.next_sibling("Model"))
        models_.push_back(m);
}

TXMLModelType TXMLModelSelectionType::Get_Model(int index) const
{
    // Compared as signed integers before the cast, so that a negative index is caught here and
    // does not become a huge size_t.
    if (index < 0 || index >= GetCount())
        throw std::out_of_range("model index " + std::to_string(index) + " outside 0.." +
                                std::to_string(GetCount() - 1));
    return TXMLModelType(models_[static_cast<size_t>(index)]);
}

// The result holds handles into doc and must not be used after doc is destroyed.
TXMLModelSelectionType GetModelSelection(const ModelFileDocument& doc)
{
    const pugi::xml_node root = doc.root();
    if (std::strcmp(root.name(), "ModelSelection") != 0)
        throw ModelFileError(doc.path(), QStringLiteral("Root element is not 'ModelSelection'"), -1, 0, 0);
    return TXMLModelSelectionType(root);
}

LoadedModelSelection LoadModelSelection(const QString& path)
{
    // The root has no default constructor, so an empty one fills its place until the document is
    // loaded. The document lives on the heap behind the unique_ptr, so moving the holder leaves
    // the handles valid.
    LoadedModelSelection r{ModelFileDocument::loadFile(path), TXMLModelSelectionType(pugi::xml_node())};
    r.root = GetModelSelection(*r.document);
    return r;
}
