// Shared pieces of the tag sequence tests: a recording host, a reader with tags and data sets.
#pragma once

#include "app/profile.h"
#include "driverselect/modelloader.h"
#include "modelfile/modelfile.h"
#include "tests/testsupport.h"
#include "feig/feigdataset.h"
#include "feig/feigtag.h"
#include "feig/feigtaghost.h"
#include "feigtesthelpers.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>

namespace feigtest {

// Records what the sequence shows; never waits.
struct RecordingHost : FeigTagHost {
    QStringList lines;          // every log line, whatever its level
    QList<int> levels;
    QStringList uids, ok, nok;  // last lists shown
    int detected = -1;
    QString maxTagText;
    int totalUpdated = 0;
    int32_t daliShown = -1;
    uint64_t serialShown = 0;
    int loopTimerStops = 0, clearTimerStops = 0;
    bool readActive = false;
    int readActiveSets = 0;
    QString reader = QStringLiteral("0001A2B3");
    QList<int> logProfiles;  // profiles that driverLogProfiles answers
    struct Row {
        QString reader, serial, luminaire;
    };
    QList<Row> rows;
    std::function<void(const Row&)> onRow;
    std::function<void()> onProcess;

    void WriteToLog(const QString& text, int level) override
    {
        lines << text;
        levels << level;
    }
    void showLists(const QStringList& u, const QStringList& o, const QStringList& n) override
    {
        uids = u;
        ok = o;
        nok = n;
    }
    void showDetectedTags(int c) override { detected = c; }
    void showMaxTagCount(const QString& t) override { maxTagText = t; }
    void countTotalUpdated() override { ++totalUpdated; }
    void showDaliAddress(int32_t a) override { daliShown = a; }
    void showLuminaireSerial(uint64_t s) override { serialShown = s; }
    void stopLoopTimer() override { ++loopTimerStops; }
    void stopClearTimer() override { ++clearTimerStops; }
    void setReadActive(bool a) override
    {
        readActive = a;
        ++readActiveSets;
    }
    QString readerIdText() const override { return reader; }
    QList<int> driverLogProfiles(const QString&) const override { return logProfiles; }
    void writeDriverRow(const QString& r, const QString& s, const QString& l) override
    {
        rows.append({r, s, l});
        if (onRow)
            onRow(rows.last());
    }
    void pause(int) override {}
    void processMessages() override
    {
        if (onProcess)
            onProcess();
    }
    bool logged(const QString& part) const
    {
        for (const QString& l : lines)
            if (l.contains(part))
                return true;
        return false;
    }
};

// A QD driver tag with the memory of a model of the sample file (GTIN 0A1B2C000101, FW 0103).
inline feiglib::SimTagSpec sampleQd(const QString& uid = QStringLiteral("E00208112233A101"))
{
    return qdSpec(uid);
}

// The profile a data set is built from: the identity of qdSpec's driver.
inline STRUCT_XML_FILE_VARIABLES identityProfile(const feiglib::SimTagSpec& s)
{
    STRUCT_XML_FILE_VARIABLES p;
    p.editGTIN = s.gtin;
    p.editFW = s.fw;
    p.editHW = s.hw;
    p.editSerial = s.serial;
    return p;
}

// A reader loop's tag object on an opened reader, with its data set built from lines.
struct Cycle {
    UsbBench bench;
    RecordingHost host;
    std::unique_ptr<Feig_Tag_Class> ft;

    Cycle()
    {
        EXPECT_TRUE(bench.open());
        ft = std::make_unique<Feig_Tag_Class>(bench.handle, bench.dll.get());
        ft->setHost(&host);
        feigtiming::pauseScalePercent = 0;
    }
    void addTag(const feiglib::SimTagSpec& s) { bench.world.addTag(bench.reader, feiglib::SimWorld::makeTag(s)); }
    feiglib::SimTag* tag(const QString& uid) { return bench.world.findTag(uid); }
    uint8_t byteAt(const QString& uid, int address) { return uint8_t(tag(uid)->memory[address]); }
    QByteArray bytes(const QString& uid, int address, int n) { return tag(uid)->memory.mid(address, n); }
    BuildResult build(const STRUCT_XML_FILE_VARIABLES& p, const QStringList& lines)
    {
        FeigDataPackage pkg;
        EXPECT_NE(takeDataPackage(p, lines, pkg), PackageResult::BadLine);
        return buildDriverData(pkg, *ft, {});
    }
};

// A sample model loaded into a profile with the current, CLO and DC level chosen where offered, as the
// driver selection does; *brand gets the family of its drivers.
inline STRUCT_XML_FILE_VARIABLES sampleProfile(int model, QString* brand)
{
    const auto doc = ModelFileDocument::loadFile(sourceDir() + QStringLiteral("/driverselect/nfc_model.xml"));
    EXPECT_TRUE(doc);
    const TXMLModelSelectionType root = GetModelSelection(*doc);
    const QString family = root.Get_Model(model).Get_familyname();
    *brand = family.startsWith(QLatin1String("ZUV"))         ? QStringLiteral("ZUV")
             : family.startsWith(QLatin1String("Morvathel")) ? QStringLiteral("Morvathel")
                                                             : QStringLiteral("QD");
    STRUCT_XML_FILE_VARIABLES p;
    EXPECT_TRUE(loadModelIntoProfile(root, model, p, *brand).complete());
    p.currentAdjustEnable = p.currentAdjustEnableGlobal;
    p.cloAdjustEnable = p.cloAdjustEnableGlobal;
    p.dclevelAdjustEnable = p.dclevelAdjustEnableGlobal;
    return p;
}

// Tag image line: the tag byte address (not minus 32) and the value.
inline QString line(int address, int value)
{
    return QStringLiteral("%1%2").arg(address - 32, 4, 16, QLatin1Char('0')).arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace feigtest
