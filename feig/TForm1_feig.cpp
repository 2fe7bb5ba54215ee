// The main window's side of the FEIG reader dialogs.
#include "app/TForm1.h"
#include "feig/TForm8.h"

void TForm1::initFeig()
{
    FeigMainWindowLink& link = feigMainWindowLink();
    link.state = this;
    link.enable = [this] { setEnabled(true); };
    // Shows the active profile in the controls once the confirmed reader is stored in it.
    link.loadSettingsDataToInterface = [this](int) { ReloadSettings(); };
}
