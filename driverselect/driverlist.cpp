/*
 * Turns a parsed model file into table rows that can be narrowed to one reference number.
 * DriverListing walks the models once, keeps their nodes and sorts the distinct reference numbers;
 * the other texts are read from the document on demand. DriverListModel shares that listing and
 * holds shown_, which maps each visible row to a model index. Filtering only rewrites shown_, so a
 * model keeps its index whatever is visible. Each change of shown_ is wrapped in a model reset,
 * which makes attached views read again.
 */
#include "driverselect/driverlist.h"

#include <QCollator>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace {
// Indexed by DriverListing::Column, so the order must follow that enum. It stops before
// XmlDrvIndex, which is computed and has no attribute.
const char* const kAttributeOf[DriverListing::XmlDrvIndex] = {"ref_num", "familyname", "type", "gtin", "fw", "hw"};
}  // namespace

DriverListing::DriverListing(std::shared_ptr<const ModelFileDocument> doc, const TXMLModelSelectionType& root)
    : doc_(std::move(doc))
{
    const int n = root.GetCount();
    models_.reserve(static_cast<size_t>(n));
    refOf_.reserve(static_cast<size_t>(n));
    // Files repeat a reference number over many models: each distinct text is converted once.
    std::unordered_map<std::string_view, int> seenText;
    QSet<QString> seenFolded;
    for (int i = 0; i < n; ++i) {
        const pugi::xml_node model = root.Get_Model(i).node();
        models_.push_back(model);
        // The view points into the document's own text, which outlives the map because doc_ holds
        // the document. A missing attribute reads as an empty text, so all models without one
        // share a single entry.
        const std::string_view ref = model.attribute(kAttributeOf[RefNo]).value();
        const auto [at, added] = seenText.try_emplace(ref, static_cast<int>(refTexts_.size()));
        refOf_.push_back(at->second);
        if (!added)
            continue;
        refTexts_.push_back(QString::fromUtf8(ref.data(), static_cast<qsizetype>(ref.size())));
        const QString& text = refTexts_.back();
        // Two levels of sameness: refTexts_ keeps exact texts, items_ ignores case. For "AB1",
        // "ab1", "AB1" the result is refTexts_ {"AB1", "ab1"}, refOf_ {0, 1, 0} and items_
        // {"AB1"}.
        const QString key = text.toCaseFolded();
        if (seenFolded.contains(key))
            continue;
        seenFolded.insert(key);
        items_.push_back(text);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare as characters, so "10" sorts before "9".
    collator.setNumericMode(false);
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
}

QString DriverListing::text(int model, int column) const
{
    // An index out of range gives an empty text, so this check must come before the unchecked
    // vector accesses below.
    if (model < 0 || model >= count() || column < 0 || column >= ColumnCount)
        return QString();
    if (column == XmlDrvIndex)
        return QString::number(model);
    if (column == RefNo)
        return refTexts_[static_cast<size_t>(refOf_[static_cast<size_t>(model)])];
    return QString::fromUtf8(models_[static_cast<size_t>(model)].attribute(kAttributeOf[column]).value());
}

std::vector<int> DriverListing::filter(const QString& refNum) const
{
    // Each distinct text is compared once and the rows then only look up the answer. With refOf_
    // {0, 1, 0} and a match on text 0 alone, rows 0 and 2 are returned.
    std::vector<char> matches(refTexts_.size());
    for (size_t t = 0; t < refTexts_.size(); ++t)
        matches[t] = refTexts_[t].compare(refNum, Qt::CaseInsensitive) == 0;
    std::vector<int> shown;
    for (size_t i = 0; i < refOf_.size(); ++i)
        if (matches[static_cast<size_t>(refOf_[i])])
            shown.push_back(static_cast<int>(i));
    return shown;
}

DriverListModel::DriverListModel(QObject* parent) : QAbstractTableModel(parent) {}

void DriverListModel::setListing(std::shared_ptr<const DriverListing> listing)
{
    beginResetModel();
    listing_ = std::move(listing);
    shown_.resize(listing_ ? static_cast<size_t>(listing_->count()) : 0);
    // Without a filter, row and model index are the same number.
    std::iota(shown_.begin(), shown_.end(), 0);
    endResetModel();
}

void DriverListModel::showAll()
{
    beginResetModel();
    shown_.resize(listing_ ? static_cast<size_t>(listing_->count()) : 0);
    std::iota(shown_.begin(), shown_.end(), 0);
    endResetModel();
}

void DriverListModel::setFilter(const QString& refNum)
{
    beginResetModel();
    shown_ = listing_ ? listing_->filter(refNum) : std::vector<int>();
    endResetModel();
}

int DriverListModel::findRowByIdentity(const QString& gtin, const QString& fw, const QString& hw) const
{
    // Looks at visible rows only, so a model hidden by the filter is not found. The result is a
    // row; shownModel turns it into a model index.
    for (int i = 0; i < shownCount(); ++i) {
        const int m = shownModel(i);
        if (listing_->text(m, Gtin).compare(gtin, Qt::CaseInsensitive) == 0 &&
            listing_->text(m, Fw).compare(fw, Qt::CaseInsensitive) == 0 &&
            listing_->text(m, Hw).compare(hw, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int DriverListModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent must answer 0.
    return parent.isValid() ? 0 : shownCount();
}

int DriverListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DriverListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shownCount() || role != Qt::DisplayRole)
        return QVariant();
    return listing_->text(shownModel(index.row()), index.column());
}

QVariant DriverListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    static const char* const captions[ColumnCount] = {"Ref.-No.", "FamilyName", "type", "gtin",
                                                      "fw",       "hw",         "xmlDrvIndex"};
    if (section < 0 || section >= ColumnCount)
        return QVariant();
    // A section without a caption of its own falls back to the built-in one.
    if (section < captions_.size() && !captions_[section].isEmpty())
        return captions_[section];
    return QString::fromLatin1(captions[section]);
}

bool DriverListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) || section < 0 ||
        section >= ColumnCount)
        return false;
    // Padding with empty texts makes every section addressable, and headerData still shows the
    // built-in caption for those left empty.
    while (captions_.size() < ColumnCount)
        captions_.append(QString());
    captions_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}
