// The main window's side of the FEIG reader dialogs.
#include "app/gui/TForm1.h"
#include "feig/gui/TForm8.h"
#include "stick/gui/TForm9.h"

void TForm1::initFeig()
{
    FeigMainWindowLink& link = feigMainWindowLink();
    link.state = this;
    link.enable = [this] { setEnabled(true); };
    // Shows the active profile in the controls once the confirmed reader is stored in it.
    link.loadSettingsDataToInterface = [this](int p) { LoadSettingsDataToInterface(p); };
    // Choosing a FEIG reader stops the programming stick window's polling of the gateway.
    link.disableStickPolling = [] {
        if (Form9 && Form9->Timer1)
            Form9->Timer1->stop();
    };
}
