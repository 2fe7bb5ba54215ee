/*
 * Runs the model file update check, then opens the driver selection window if the outcome asks for
 * it. The window hands the check its folder, server address, transport, validator and user
 * question in one environment object, and acts on the outcome in a fixed order: error, refusal,
 * driver selection. One member flag, shared by both ways in, keeps a check from starting inside
 * another.
 */
#include "app/gui/TForm1.h"

#include "app/constants.h"
#include "app/updatecheck.h"
#include "driverselect/gui/TForm10.h"
#include "driverselect/driverselectsession.h"
#include "modelfile/modelfile.h"
#include "platform/appdata.h"
#include "platform/appsettings.h"
#include "platform/messagebox.h"

#include <QGuiApplication>
#include <stdexcept>

void TForm1::NewSettingsButtonClick()
{
    ToolBar3->setVisible(true);
    Panel5->setVisible(false);
    NewFileToolButtonClick();
}

void TForm1::NewFileToolButtonClick()
{
    // The check waits for the network in a local loop; a second click must not start another.
    if (updateCheckRunning)
        return;
    updateCheckRunning = true;
    // Clears the flag on every way out, including the throw below; otherwise one failed check
    // would block later ones until restart.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{updateCheckRunning};

    // Must outlive the check, because the environment gets only a plain pointer; stays empty when
    // updateHttp is already set.
    std::unique_ptr<UpdateHttp> own;
    UpdateCheckEnvironment env;
    env.internetAvailable = ms().internetAvailable;
    env.folder = userAppDataFolder() + QLatin1Char('/') + kAppDataFolder;
    env.serverUrl = appSetting(QStringLiteral("modelFileUrl"), defaultModelFileUrl()).toString();
    if (ms().internetAvailable) {
        if (!updateHttp)
            own = makeNetworkUpdateHttp();
        env.http = updateHttp ? updateHttp : own.get();
    }
    // Parsing is the test: the parsed result is dropped, and an exception's text becomes the
    // reason.
    env.validate = [](const QByteArray& body, QString& why) {
        try {
            ModelFileDocument::loadBytes(body, QStringLiteral("nfc_model.xml"));
            return true;
        } catch (const std::exception& e) {
            why = QString::fromUtf8(e.what());
            return false;
        }
    };
    env.askUpdate = [] {
        return showMessage(tr2(modelUpdateQuestionT),
                           QStringLiteral("DOD Ezidedediz"), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
    };
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const UpdateCheckOutcome out = runModelFileUpdateCheck(env);
    QGuiApplication::restoreOverrideCursor();
    if (!out.error.isEmpty())
        throw std::runtime_error(out.error.toStdString());
    // Unlike an error, a refusal only warns, so driver selection can still open.
    if (!out.refused.isEmpty())
        showMessage(out.refused, tr2(warningT), MsgButtons::Ok, MsgIcon::Warning);
    if (out.openDriverSelect && Form10)
        Form10->show();
}
