// The model file that the "Driver select" window lists, and its load command, without widgets.
#pragma once

#include "driverselect/driverlist.h"
#include "driverselect/driverselecthost.h"
#include "driverselect/modelloader.h"
#include "modelfile/modelfile.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class DriverSelectSession {
public:
    struct OpenResult {
        bool ok = false;
        QString error;  // the parser's description and position
    };
    // Parses the file into a new document; only when that succeeds do the document, the rows, the
    // reference-number items and actualXMLFile change.
    OpenResult open(const QString& path);

    bool hasDocument() const { return root_.has_value(); }
    const TXMLModelSelectionType* root() const { return root_ ? &*root_ : nullptr; }
    // The list over the open file; null before one was opened.
    const std::shared_ptr<const DriverListing>& listing() const { return listing_; }
    int modelCount() const { return listing_ ? listing_->count() : 0; }
    const QStringList& referenceNumbers() const;
    const QString& actualXMLFile() const { return actualXMLFile_; }

private:
    std::shared_ptr<const ModelFileDocument> doc_;
    std::optional<TXMLModelSelectionType> root_;
    std::shared_ptr<const DriverListing> listing_;
    QString actualXMLFile_;
};

// Where the per-user copy of the model file lives (the update check downloads it there).
QString userModelFileCopy();
// Model files to try at show, in order: the main window's chosen file alone when it names one,
// else the per-user copy (when present) and the file beside the executable.
QStringList defaultModelFileCandidates(const QString& modelFilePath, const QString& userCopy,
                                       const QString& besideExecutable);

// The model loader: clears a copy of profile `profileIndex`, loads model `modelIndex` into it and
// shows the information box (or the warning box when the identity or a group could not be read).
// The copy replaces the profile unless the identity failed. 0 loaded, 1 not.
int loadModelDataFromXMLFile(const DriverSelectSession& session, ProfileSet& profiles, int profileIndex,
                             int modelIndex, const QString& driverBrand, const ModelReadObserver& observe = {});

// "Load selected driver". `modelIndex` is the selected row's model index, or -1 without a selection.
// The profile is cleared and filled as a copy and replaces profile `activeSetting` only when the
// load succeeds. `closeWindow` runs before the FEIG reader dialog is shown. The main window is asked
// through the state's host. Returns true when loaded.
bool runLoadCommand(const DriverSelectSession& session, int modelIndex, WorkingState& working,
                    const std::function<void()>& closeWindow, const ModelReadObserver& observe = {});
