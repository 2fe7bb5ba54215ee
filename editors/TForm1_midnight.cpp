#include "app/TForm1.h"

#include "app/constants.h"
#include "app/widgethelpers.h"
#include "platform/conversions.h"

// Controls of the Midnight panel.
void TForm1::buildMidnightControls()
{
    for (int i = 1; i <= 6; ++i) {
        levelEdit[i] = new QLineEdit(MidnightPanel);
        levelEdit[i]->setObjectName(QStringLiteral("levelEdit%1").arg(i));
        timeEdit[i] = new QLineEdit(MidnightPanel);
        timeEdit[i]->setObjectName(QStringLiteral("timeEdit%1").arg(i));
        speedLabel[i] = new QLabel(QStringLiteral(" - "), MidnightPanel);
        speedLabel[i]->setObjectName(QStringLiteral("speedLabel%1").arg(i));
    }
    DSTCheckBox = named(new QCheckBox(QStringLiteral("Astro Based"), MidnightPanel), "DSTCheckBox");
}

// The Midnight editor fills these in; until then a profile's Midnight values are shown nowhere.
void TForm1::showMidnightProfile(int) {}
void TForm1::storeMidnightProfile(int) {}
bool TForm1::midnightControlsDiffer(int) const { return false; }
void TForm1::DaliEditEnter() {}
