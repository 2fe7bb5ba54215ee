// Typed read access to the model file (root ModelSelection, its Model elements, their Function and the
// parameter elements below it). Every value is the attribute's text; a missing element or attribute
// reads as empty text.
#pragma once

#include "app/profile.h"

#include <QString>
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include <pugixml.hpp>

// One error for every way a model file cannot be used: not found, unreadable, not well-formed, or a
// root other than ModelSelection. It carries the parser's description and the position.
class ModelFileError : public std::runtime_error {
public:
    ModelFileError(const QString& path, const QString& description, qint64 offset, int line, int column);
    const QString& path() const { return path_; }
    const QString& description() const { return description_; }
    qint64 offset() const { return offset_; }  // byte offset in the file, -1 when there is none
    int line() const { return line_; }         // 1-based, 0 when there is none
    int column() const { return column_; }     // 1-based, 0 when there is none
    QString message() const;

private:
    QString path_;
    QString description_;
    qint64 offset_;
    int line_;
    int column_;
};

// A loaded model file. The nodes handed out by the binding belong to it and are valid while it lives.
class ModelFileDocument {
public:
    // Both throw ModelFileError.
    static std::unique_ptr<ModelFileDocument> loadFile(const QString& path);
    static std::unique_ptr<ModelFileDocument> loadBytes(const QByteArray& xml, const QString& nameForErrors = {});

    const QString& path() const { return path_; }
    pugi::xml_node root() const { return doc_.document_element(); }

private:
    ModelFileDocument() = default;
    pugi::xml_document doc_;
    QString path_;
};

// ---- the parameter element table ----

enum class ModelGroup {
    Current = 1,
    Clo,
    DcLevel,
    Ntc,
    ControlPhase,
    BusPower,
    SupplyCurrent,
    DaliData,
    DaliConfig,
    Midnight,
    ConfigurationLock,
    Reserved,
};
inline constexpr int kModelGroupCount = 11;  // without Reserved

enum class ElementKind { Plain, Ntc, SettableOffset };

enum class ModelElement {
#define X(element, getter, stem, block, group, kind) element,
#include "modelfile/modelelements.inc"
#undef X
};
inline constexpr int kModelElementCount = 116;

struct ModelElementInfo {
    ModelElement id;
    const char* name;        // element name in the file
    const char* getter;      // "Get_" + getter on TXMLFunctionType
    const char* blockName;   // profile parameter, "NONE" for none
    ModelGroup group;
    ElementKind kind;
    STRUCT_XML_VARIABLES_STRUCTURE STRUCT_XML_FILE_VARIABLES::*block;  // nullptr for none
};
const std::array<ModelElementInfo, kModelElementCount>& modelElements();
inline const ModelElementInfo& elementInfo(ModelElement e) { return modelElements()[static_cast<int>(e)]; }

// Attribute names of a parameter element, by the profile field they fill (`default` fills defaultValue).
const char* attributeName(ParamField f);
// Fields an element of this kind carries, in reading order.
const std::vector<ParamField>& elementFields(ElementKind kind);

// ---- the binding ----

// Base of every bound node: a handle into the document; an empty handle stands for a missing node.
class TXMLNode {
public:
    TXMLNode() = default;
    explicit TXMLNode(pugi::xml_node n) : node_(n) {}
    bool present() const { return !node_.empty(); }
    QString attribute(const char* name) const;
    pugi::xml_node node() const { return node_; }

protected:
    pugi::xml_node node_;
};

// The attributes every value element has.
class TXMLValueElement : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    QString Get_default_() const { return attribute("default"); }
    QString Get_unit() const { return attribute("unit"); }
    QString Get_address() const { return attribute("address"); }
    QString Get_size() const { return attribute("size"); }
    QString Get_step() const { return attribute("step"); }
    QString Get_factor() const { return attribute("factor"); }
    QString Get_offset() const { return attribute("offset"); }
    QString Get_convform() const { return attribute("convform"); }
};

// A parameter element with the ten attribute getters.
class TXMLParameterElement : public TXMLValueElement {
public:
    using TXMLValueElement::TXMLValueElement;
    QString Get_min() const { return attribute("min"); }
    QString Get_max() const { return attribute("max"); }
};

// The NTC type element: `list` in place of min and max.
class TXMLNtcElement : public TXMLValueElement {
public:
    using TXMLValueElement::TXMLValueElement;
    QString Get_list() const { return attribute("list"); }
};

// A parameter element whose offset can be set (in memory; the file is never saved).
class TXMLOffsetElement : public TXMLParameterElement {
public:
    using TXMLParameterElement::TXMLParameterElement;
    // On a missing element there is nothing to set; the call does nothing.
    void Set_offset(const QString& value);
};

// One type per element, so that each element keeps a type of its own.
template <ModelElement E>
class PlainElement : public TXMLParameterElement {
public:
    using TXMLParameterElement::TXMLParameterElement;
};
template <ModelElement E>
class NtcElement : public TXMLNtcElement {
public:
    using TXMLNtcElement::TXMLNtcElement;
};
template <ModelElement E>
class SettableOffsetElement : public TXMLOffsetElement {
public:
    using TXMLOffsetElement::TXMLOffsetElement;
};

#define X(element, getter, stem, block, group, kind) using IXML##stem##Type = kind##Element<ModelElement::element>;
#include "modelfile/modelelements.inc"
#undef X

class TXMLFunctionType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    QString Get_name() const { return attribute("name"); }
    // The first child of that exact name; a missing one gives an empty handle.
    TXMLNode element(ModelElement e) const;
    // Text of one attribute of one element, empty where either is missing.
    QString text(ModelElement e, ParamField f) const;

#define X(element, getter, stem, block, group, kind) \
    IXML##stem##Type Get_##getter() const { return IXML##stem##Type(node_.child(#element)); }
#include "modelfile/modelelements.inc"
#undef X
};

class TXMLModelType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    QString Get_familyname() const { return attribute("familyname"); }
    QString Get_type() const { return attribute("type"); }
    QString Get_ref_num() const { return attribute("ref_num"); }
    QString Get_gtin() const { return attribute("gtin"); }
    QString Get_programmer() const { return attribute("programmer"); }
    QString Get_fw() const { return attribute("fw"); }
    QString Get_hw() const { return attribute("hw"); }
    QString Get_serial() const { return attribute("serial"); }
    TXMLFunctionType Get_Function() const { return TXMLFunctionType(node_.child("Function")); }
};

// The root: the Model children in file order. Other children are neither counted nor reachable.
class TXMLModelSelectionType : public TXMLNode {
public:
    explicit TXMLModelSelectionType(pugi::xml_node root);
    QString Get_version() const { return attribute("version"); }
    int GetCount() const { return static_cast<int>(models_.size()); }
    // Throws std::out_of_range for an index outside 0 .. GetCount() - 1.
    TXMLModelType Get_Model(int index) const;

private:
    std::vector<pugi::xml_node> models_;
};

using IXMLModelSelectionType = TXMLModelSelectionType;
using IXMLModelType = TXMLModelType;
using IXMLFunctionType = TXMLFunctionType;

// Binds the document's root; throws ModelFileError when the root is not ModelSelection.
TXMLModelSelectionType GetModelSelection(const ModelFileDocument& doc);
// Loads a file and binds its root; the document stays alive with the returned holder.
struct LoadedModelSelection {
    std::unique_ptr<ModelFileDocument> document;
    TXMLModelSelectionType root;
};
LoadedModelSelection LoadModelSelection(const QString& path);
