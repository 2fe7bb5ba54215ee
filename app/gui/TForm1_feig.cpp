// The main window's side of the FEIG reader dialogs.
#include "app/gui/TForm1.h"
#include "stick/gui/TForm9.h"

void TForm1::stopStickPolling()
{
    if (Form9 && Form9->Timer1)
        Form9->Timer1->stop();
}
