// The rows and the reference-number items of the "Driver select" list, and the filter over them.
#pragma once

#include "modelfile/modelfile.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <vector>

struct ModelRow {
    QString refNum;
    QString familyName;
    QString type;
    QString gtin;
    QString fw;
    QString hw;
    int modelIndex = 0;  // position of the Model element in the file
};

// One row per Model, in file order.
std::vector<ModelRow> listModels(const TXMLModelSelectionType& root);
// Distinct reference numbers (values that differ only in case count once, the first met stays),
// sorted under the user's locale without regard to case.
QStringList referenceNumberItems(const std::vector<ModelRow>& rows);
// Indexes into `rows` whose reference number equals `refNum` without regard to case, in file order.
std::vector<int> filterRows(const std::vector<ModelRow>& rows, const QString& refNum);

// The list view's model: the columns of the list over a filtered selection of the rows.
class DriverListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { RefNo, FamilyName, Type, Gtin, Fw, Hw, XmlDrvIndex, ColumnCount };
    explicit DriverListModel(QObject* parent = nullptr);

    // Replaces all rows and shows every one of them.
    void setRows(std::vector<ModelRow> rows);
    // Shows the rows whose reference number equals `refNum` without regard to case.
    void setFilter(const QString& refNum);
    void showAll();
    const std::vector<ModelRow>& allRows() const { return rows_; }
    const ModelRow& shownRow(int row) const { return rows_[static_cast<size_t>(shown_[static_cast<size_t>(row)])]; }
    int shownCount() const { return static_cast<int>(shown_.size()); }
    // First shown row whose gtin, fw and hw equal the given texts without regard to case, or -1.
    int findRowByIdentity(const QString& gtin, const QString& fw, const QString& hw) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Column captions in the language of the windows.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    static QString columnText(const ModelRow& r, int column);

private:
    std::vector<ModelRow> rows_;
    std::vector<int> shown_;
    QStringList captions_;
};
