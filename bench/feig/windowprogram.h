// The program as the FEIG window benchmarks drive it: the sample model's profile, one simulated USB
// reader, and the "Feig Tag Handling Window" in its Send layout with its data package taken (what the
// Send command does before it shows the window).
#pragma once

#include "app/gui/TForm1.h"
#include "app/gui/startup.h"
#include "app/profile.h"
#include "driverselect/modelloader.h"
#include "feig/feigtaghost.h"
#include "feig/gui/TFeigTagDisplay.h"
#include "feig/gui/TForm8.h"
#include "modelfile/modelfile.h"
#include "platform/feiglib/simworld.h"
#include "platform/messagebox.h"

struct WindowProgram {
    feiglib::SimWorld world;
    feiglib::SimWorld::Reader* reader = nullptr;
    RecordingMessageBoxes boxes;
    WorkingState state;
    feiglib::SimTagSpec spec;
    int next = 0;

    // The sequence's pauses at this percent of their nominal length.
    explicit WindowProgram(int pacePercent)
    {
        feiglib::setLibrary(&world);
        feigConnectionKind = QStringLiteral("FeigUSB");
        feigtiming::pauseScalePercent = pacePercent;
        reader = world.addUsbReader(QStringLiteral("0001A2B3"), QStringLiteral("ID ISC.PRH101-U"), QStringLiteral("X"));
        createApplicationWindows(state);
        Form1->initCommands();
        const auto doc = ModelFileDocument::loadFile(QStringLiteral(NFC_SOURCE_DIR "/driverselect/nfc_model.xml"));
        STRUCT_XML_FILE_VARIABLES& p = state.profiles()[0];
        p = STRUCT_XML_FILE_VARIABLES{};
        loadModelIntoProfile(GetModelSelection(*doc), 0, p, QStringLiteral("QD"));
        p.currentAdjustEnable = p.currentAdjustEnableGlobal;
        p.cloAdjustEnable = p.cloAdjustEnableGlobal;
        p.feigHandHeldID = QStringLiteral("0x0001A2B3");
        p.daliAdrCount = 1;
        p.daAdress.defaultValue = QStringLiteral("1");
        activeSetting = 1;
        Form1->ms().programmingDeviceKind = 1;
        Form8->selectedFeigReaderId = QStringLiteral("0x0001A2B3");
        // As when the user picks the FEIG reader: the programming stick's polling stops.
        Form1->stopStickPolling();
        Form1->ReloadSettings();
        spec.gtin = p.editGTIN;
        spec.fw = p.editFW;
        spec.hw = p.editHW;
        spec.serial = QStringLiteral("0000000000003039");
        TFeigTagDisplay* w = FeigTagDisplay;
        w->setWriteLayout();
        Form1->WriteSummaryInformation();
        Form1->GenerateProgrammingData();
        w->FeigSendCurrentDataPackage();
        w->SetScaling();
    }
    ~WindowProgram()
    {
        destroyApplicationWindows();
        feiglib::setLibrary(nullptr);
    }
    WindowProgram(const WindowProgram&) = delete;
    WindowProgram& operator=(const WindowProgram&) = delete;
    // The previous driver is taken away and the next one put on the reader.
    void nextDriver()
    {
        if (!spec.uid.isEmpty())
            world.removeTag(spec.uid);
        spec.uid = QStringLiteral("E0020811%1").arg(++next, 8, 16, QLatin1Char('0')).toUpper();
        world.addTag(reader, feiglib::SimWorld::makeTag(spec));
    }
};
