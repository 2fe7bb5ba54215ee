// Shared pieces of the FEIG tests: small simulated worlds and tags.
#pragma once

#include "feig/feigdll.h"
#include "feig/feigtaghost.h"
#include "platform/feiglib/simworld.h"

#include <QString>

namespace feigtest {

inline feiglib::SimTagSpec qdSpec(const QString& uid = QStringLiteral("E00208112233A101"))
{
    feiglib::SimTagSpec s;
    s.uid = uid;
    s.family = feiglib::SimFamily::QD;
    s.gtin = QStringLiteral("0A1B2C000101");
    s.fw = QStringLiteral("0103");
    s.hw = QStringLiteral("0201");
    s.serial = QStringLiteral("0000000000003039");
    s.dali = QStringLiteral("020000");
    return s;
}

// Starts from qdSpec, so the serial and the DALI value carry over. A QD tag and a Morvathel tag in
// one world therefore share serial 0000000000003039 and differ by uid, family and the three
// version fields.
inline feiglib::SimTagSpec morvathelSpec(const QString& uid = QStringLiteral("E01D4455667702A2"))
{
    feiglib::SimTagSpec s = qdSpec(uid);
    s.family = feiglib::SimFamily::Morvathel;
    s.gtin = QStringLiteral("0A1B2C000202");
    s.fw = QStringLiteral("0210");
    s.hw = QStringLiteral("0102");
    return s;
}

// Built from a fresh spec instead of qdSpec, so serial and dali keep the defaults of SimTagSpec.
inline feiglib::SimTagSpec zuvSpec(const QString& uid = QStringLiteral("E00401AABBCC0303"))
{
    feiglib::SimTagSpec s;
    s.uid = uid;
    s.family = feiglib::SimFamily::ZUV;
    s.gtin = QStringLiteral("0A1B2C000303");
    s.fw = QStringLiteral("0301");
    s.hw = QStringLiteral("0301");
    return s;
}

// The simulated library in place of the reader libraries, with one USB reader and no pauses: the
// start of the window tests.
inline feiglib::SimWorld::Reader* installUsbReader(feiglib::SimWorld& world, const QString& serial)
{
    // Takes the address of the caller's world, so the world has to outlive its use as the library.
    // This setting and the two below are global and are not restored here.
    feiglib::setLibrary(&world);
    feigConnectionKind = QStringLiteral("FeigUSB");
    feigtiming::pauseScalePercent = 0;
    return world.addUsbReader(serial, QStringLiteral("ID ISC.PRH101-U"), QStringLiteral("ISC.PRH101"));
}

// A world with one USB reader, detected and opened through the wrapper.
struct UsbBench {
    // Declared before dll so that it is destroyed after it, since dll is built on a pointer to
    // this world.
    feiglib::SimWorld world;
    feiglib::SimWorld::Reader* reader = nullptr;
    std::unique_ptr<Feig_Dll_Class> dll;
    int handle = -1;
    QStringList logLines;

    explicit UsbBench(const QString& deviceName = QStringLiteral("ID ISC.PRH101-U"))
    {
        feigConnectionKind = QStringLiteral("FeigUSB");
        reader = world.addUsbReader(QStringLiteral("0001A2B3"), deviceName, QStringLiteral("ISC.PRH101"));
        dll = std::make_unique<Feig_Dll_Class>(&world);
        // The lambda holds this, so a bench must stay where it was constructed.
        dll->logger = [this](const QString& t, int) { logLines.append(t); };
    }
    bool open()
    {
        // Detection has to come first and find exactly one reader; opening index 0 then reports
        // success as 0. On failure handle stays -1.
        if (dll->Feig_FeigDevicesDetectStart() != 1 || dll->Feig_OpenFeigDevice(0, QStringLiteral("FeigUSB")) != 0)
            return false;
        handle = dll->devices[0].usbFeiscHandle;
        // Drops the traffic of detection and opening, so transparentRequests returns only what a
        // test causes afterwards.
        world.clearTrace();
        return true;
    }
    QStringList transparentRequests() const
    {
        QStringList out;
        for (const auto& f : world.frames(QStringLiteral("FEISC_0xBF_ISOTranspCmd")))
            out.append(f.request);
        return out;
    }
};

}  // namespace feigtest
