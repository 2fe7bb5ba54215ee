// The rows and the reference-number items of the "Driver select" list, and the filter over them.
#pragma once

#include "modelfile/modelfile.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The models of a file as the list shows them, one row per Model in file order. A row's texts are read
// from the document when asked for (the view asks for the rows it shows), so a file of thousands of
// models is listed at about the pace it is parsed; only the reference numbers are read up front.
class DriverListing {
public:
    enum Column { RefNo, FamilyName, Type, Gtin, Fw, Hw, XmlDrvIndex, ColumnCount };

    DriverListing() = default;
    // Keeps `doc` alive as long as the listing lives.
    DriverListing(std::shared_ptr<const ModelFileDocument> doc, const TXMLModelSelectionType& root);

    int count() const { return static_cast<int>(models_.size()); }
    // The text of a column of model `model`; as with a lookup by name, the first attribute of a name counts.
    QString text(int model, int column) const;
    // Distinct reference numbers (values that differ only in case count once, the first met stays),
    // sorted under the user's locale without regard to case.
    const QStringList& referenceNumbers() const { return items_; }
    // Models whose reference number equals `refNum` without regard to case, in file order.
    std::vector<int> filter(const QString& refNum) const;

private:
    std::shared_ptr<const ModelFileDocument> doc_;
    std::vector<pugi::xml_node> models_;
    std::vector<int> refOf_;         // per model: index into refTexts_
    std::vector<QString> refTexts_;  // each distinct reference number text, in first-met order
    QStringList items_;
};

// The list view's model: the columns of the list over a filtered selection of the listing's models.
class DriverListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        RefNo = DriverListing::RefNo,
        FamilyName = DriverListing::FamilyName,
        Type = DriverListing::Type,
        Gtin = DriverListing::Gtin,
        Fw = DriverListing::Fw,
        Hw = DriverListing::Hw,
        XmlDrvIndex = DriverListing::XmlDrvIndex,
        ColumnCount = DriverListing::ColumnCount
    };
    explicit DriverListModel(QObject* parent = nullptr);

    // Replaces all rows and shows every one of them; null shows none.
    void setListing(std::shared_ptr<const DriverListing> listing);
    // Shows the rows whose reference number equals `refNum` without regard to case.
    void setFilter(const QString& refNum);
    void showAll();
    // Model index (position of the Model element in the file) of shown row `row`.
    int shownModel(int row) const { return shown_[static_cast<size_t>(row)]; }
    int shownCount() const { return static_cast<int>(shown_.size()); }
    // First shown row whose gtin, fw and hw equal the given texts without regard to case, or -1.
    int findRowByIdentity(const QString& gtin, const QString& fw, const QString& hw) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Column captions in the language of the windows.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;

private:
    std::shared_ptr<const DriverListing> listing_;
    std::vector<int> shown_;
    QStringList captions_;
};
