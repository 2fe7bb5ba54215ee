#include "driverselect/driverlist.h"

#include <QCollator>
#include <QSet>
#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace {
// The row field an attribute of a Model fills, or null for the attributes the list does not show.
QString* listedField(ModelRow& r, const char* name)
{
    switch (name[0]) {
    case 'r': return std::strcmp(name, "ref_num") == 0 ? &r.refNum : nullptr;
    case 'f':
        if (std::strcmp(name, "familyname") == 0)
            return &r.familyName;
        return std::strcmp(name, "fw") == 0 ? &r.fw : nullptr;
    case 't': return std::strcmp(name, "type") == 0 ? &r.type : nullptr;
    case 'g': return std::strcmp(name, "gtin") == 0 ? &r.gtin : nullptr;
    case 'h': return std::strcmp(name, "hw") == 0 ? &r.hw : nullptr;
    default: return nullptr;
    }
}
}  // namespace

std::vector<ModelRow> listModels(const TXMLModelSelectionType& root)
{
    std::vector<ModelRow> rows;
    const int n = root.GetCount();
    rows.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // One walk over the model's attributes instead of a lookup per column: a file of thousands of
        // models is listed at about the pace it is parsed. As with a lookup, the first of a name counts.
        ModelRow row;
        row.modelIndex = i;
        std::array<const QString*, 6> taken{};
        size_t takenCount = 0;
        for (const pugi::xml_attribute a : root.Get_Model(i).node().attributes()) {
            QString* field = listedField(row, a.name());
            if (!field || std::find(taken.begin(), taken.begin() + takenCount, field) != taken.begin() + takenCount)
                continue;
            *field = QString::fromUtf8(a.value());
            if (takenCount < taken.size())
                taken[takenCount++] = field;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList referenceNumberItems(const std::vector<ModelRow>& rows)
{
    QStringList items;
    QSet<QString> seen;
    // Files repeat a reference number over many models: an exact repeat is passed over before folding.
    QSet<QString> met;
    for (const ModelRow& r : rows) {
        if (met.contains(r.refNum))
            continue;
        met.insert(r.refNum);
        const QString key = r.refNum.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        items.push_back(r.refNum);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    std::stable_sort(items.begin(), items.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return items;
}

std::vector<int> filterRows(const std::vector<ModelRow>& rows, const QString& refNum)
{
    std::vector<int> shown;
    shown.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].refNum.compare(refNum, Qt::CaseInsensitive) == 0)
            shown.push_back(static_cast<int>(i));
    return shown;
}

DriverListModel::DriverListModel(QObject* parent) : QAbstractTableModel(parent) {}

void DriverListModel::setRows(std::vector<ModelRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    shown_.resize(rows_.size());
    std::iota(shown_.begin(), shown_.end(), 0);
    endResetModel();
}

void DriverListModel::showAll()
{
    beginResetModel();
    shown_.resize(rows_.size());
    std::iota(shown_.begin(), shown_.end(), 0);
    endResetModel();
}

void DriverListModel::setFilter(const QString& refNum)
{
    beginResetModel();
    shown_ = filterRows(rows_, refNum);
    endResetModel();
}

int DriverListModel::findRowByIdentity(const QString& gtin, const QString& fw, const QString& hw) const
{
    for (int i = 0; i < shownCount(); ++i) {
        const ModelRow& r = shownRow(i);
        if (r.gtin.compare(gtin, Qt::CaseInsensitive) == 0 && r.fw.compare(fw, Qt::CaseInsensitive) == 0 &&
            r.hw.compare(hw, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int DriverListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownCount();
}

int DriverListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString DriverListModel::columnText(const ModelRow& r, int column)
{
    switch (column) {
    case RefNo: return r.refNum;
    case FamilyName: return r.familyName;
    case Type: return r.type;
    case Gtin: return r.gtin;
    case Fw: return r.fw;
    case Hw: return r.hw;
    case XmlDrvIndex: return QString::number(r.modelIndex);
    default: return QString();
    }
}

QVariant DriverListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shownCount() || role != Qt::DisplayRole)
        return QVariant();
    return columnText(shownRow(index.row()), index.column());
}

QVariant DriverListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    static const char* const captions[ColumnCount] = {"Ref.-No.", "FamilyName", "type", "gtin",
                                                      "fw",       "hw",         "xmlDrvIndex"};
    if (section < 0 || section >= ColumnCount)
        return QVariant();
    if (section < captions_.size() && !captions_[section].isEmpty())
        return captions_[section];
    return QString::fromLatin1(captions[section]);
}

bool DriverListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) || section < 0 ||
        section >= ColumnCount)
        return false;
    while (captions_.size() < ColumnCount)
        captions_.append(QString());
    captions_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}
