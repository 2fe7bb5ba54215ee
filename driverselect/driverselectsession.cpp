/*
 * Opens model files and carries out the load command without any window. A session holds the
 * document, its root and the listing, and replaces them together when a file parses.
 * runLoadCommand takes a model index from that listing, has loadModelDataFromXMLFile fill the
 * active profile, and then restores reader identities and informs the main window through its
 * host. The host and the close callback are optional, but without an open document a load ends in
 * the warning box.
 */
#include "driverselect/driverselectsession.h"

#include "app/constants.h"
#include "app/defaults.h"
#include "platform/appdata.h"
#include "platform/messagebox.h"

#include <QFileInfo>

GroupEditorState groupEditorStateFor(const STRUCT_XML_FILE_VARIABLES& p)
{
    GroupEditorState s;
    s.currentEdit = p.currentAdjustEnable != 0;
    s.midnightEdit = p.midnightAdjustEnable != 0;
    s.cloEdit = p.cloAdjustEnable != 0;
    s.dcLevelEdit = p.dclevelAdjustEnable != 0;
    s.ntcEdit = p.ExtNTCAdjustEnable != 0;
    s.controlPhaseEdit = p.phaseControlEnable != 0;
    s.daliPages = dali::pagesFor(p);
    // A driver just loaded opens at the first page.
    s.daliPages.current = dali::Pages::Current::First;
    return s;
}

DriverSelectSession::OpenResult DriverSelectSession::open(const QString& path)
{
    try {
        std::shared_ptr<const ModelFileDocument> doc = ModelFileDocument::loadFile(path);
        TXMLModelSelectionType root = GetModelSelection(*doc);
        auto listing = std::make_shared<const DriverListing>(doc, root);
        // Parsing, the root lookup and the listing all work on locals and may throw. The members
        // change only after they are done, so a bad file leaves the previous one open and usable.
        doc_ = std::move(doc);
        root_.emplace(std::move(root));
        listing_ = std::move(listing);
        actualXMLFile_ = path;
        return {true, QString()};
    } catch (const ModelFileError& e) {
        return {false, e.message()};
    } catch (const std::exception& e) {
        // ModelFileError brings its own message; for other exceptions the path is put in front so
        // the user can tell which file failed.
        return {false, path + QStringLiteral(": ") + QString::fromUtf8(e.what())};
    }
}

const QStringList& DriverSelectSession::referenceNumbers() const
{
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const QStringList none;
    return listing_ ? listing_->referenceNumbers() : none;
}

QString userModelFileCopy()
{
    const QString base = userAppDataFolder();
    if (base.isEmpty())
        return QString();
    return base + QLatin1Char('/') + kAppDataFolder + QStringLiteral("/nfc_model.xml");
}

QStringList defaultModelFileCandidates(const QString& modelFilePath, const QString& userCopy,
                                       const QString& besideExecutable)
{
    // A chosen file stands alone: if it cannot be read, no other file is silently used in its
    // place.
    if (!modelFilePath.isEmpty())
        return {modelFilePath};
    QStringList c;
    if (!userCopy.isEmpty() && QFileInfo(userCopy).isFile())
        c << userCopy;
    // Added without checking that it exists, so the list is never empty and callers may take its
    // last entry.
    c << besideExecutable;
    return c;
}

int loadModelDataFromXMLFile(const DriverSelectSession& session, ProfileSet& profiles, int profileIndex,
                             int modelIndex, const QString& driverBrand, const ModelReadObserver& observe)
{
    // Valid profile indexes are 0 to 2. The check precedes the first access to profiles and also
    // catches a session with no open file.
    if (profileIndex < 0 || profileIndex > 2 || !session.root()) {
        showMessage(tr2(loadingModelDataT), tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
        return 1;
    }
    // The clear and the load work on a copy, so a failed load leaves the profile as it was.
    STRUCT_XML_FILE_VARIABLES loaded = profiles[profileIndex];
    clearProfileForModel(loaded, QString());
    const ModelLoadResult r = loadModelIntoProfile(*session.root(), modelIndex, loaded, driverBrand, observe);
    if (!r.loaded()) {
        showMessage(tr2(loadingModelDataT), tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
        return 1;
    }
    // A group that failed is left out (its flags are 0); the user is warned instead of told "loaded".
    if (r.complete())
        showMessage(tr2(driverLoadedT), QStringLiteral("Info"), MsgButtons::Ok, MsgIcon::Information);
    else
        showMessage(tr2(loadingModelDataT), tr2(errorT), MsgButtons::Ok, MsgIcon::Warning);
    profiles[profileIndex] = loaded;
    return 0;
}

bool runLoadCommand(const DriverSelectSession& session, int modelIndex, WorkingState& working,
                    const std::function<void()>& closeWindow, const ModelReadObserver& observe)
{
    MainState& state = working.shared();
    WorkingStateHost* host = working.host();
    if (modelIndex < 0) {
        showMessage(tr2(noSelectedDriverT), tr2(warningT), MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    // activeSetting counts from 1, so setting 3 is index 2. A setting of 0 gives -1, which leaves
    // before null and is then refused by the loader.
    const int profileIndex = activeSetting - 1;
    // In identify mode the identity of the programming device in use survives the clear.
    const STRUCT_XML_FILE_VARIABLES* before =
        profileIndex >= 0 && profileIndex <= 2 ? &working.profiles()[profileIndex] : nullptr;
    // These must be copies: before points at the very profile that a successful load overwrites.
    const QString keptFeig = before ? before->feigHandHeldID : QString();
    const QString keptEnOcean = before ? before->enOceanHandHeldID : QString();
    const QString keptNfcFw = before ? before->programmer_Nfc_FW : QString();

    if (loadModelDataFromXMLFile(session, working.profiles(), profileIndex, modelIndex, state.driverBrand,
                                 observe) != 0)
        return false;
    STRUCT_XML_FILE_VARIABLES& loaded = working.profiles()[profileIndex];
    if (state.identifyMode) {
        // Kind 1 keeps the FEIG identity and clears the other two texts; kind 0 does the reverse.
        // With any other kind, the profile stays as the load left it.
        if (state.programmingDeviceKind == 1) {
            loaded.feigHandHeldID = keptFeig;
            loaded.enOceanHandHeldID.clear();
            loaded.programmer_Nfc_FW.clear();
        } else if (state.programmingDeviceKind == 0) {
            loaded.enOceanHandHeldID = keptEnOcean;
            loaded.programmer_Nfc_FW = keptNfcFw;
            loaded.feigHandHeldID.clear();
        }
    }
    if (host && !session.actualXMLFile().isEmpty())
        host->registerRecentFile(session.actualXMLFile());
    if (host)
        host->applyGroupEditors(groupEditorStateFor(loaded));
    if (closeWindow)
        closeWindow();
    if (host && !state.identifyMode)
        host->showReaderSelection(true);
    // Cleared last, because the reader selection above depends on it. The early returns skip this
    // line, so after a failed load identify mode is still on and the user can pick another row.
    state.identifyMode = false;
    return true;
}
