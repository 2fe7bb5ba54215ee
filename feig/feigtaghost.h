// What the tag sequence needs of the window that runs it: the log, the displays, the timers of the
// reader loop and the drivers log. The "Feig Tag Handling Window" implements it; tests record.
#pragma once

#include "feig/feigtag.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace feigtiming {
// Pauses between reader commands, in percent of their nominal length (100 normally; tests use 0).
extern int pauseScalePercent;
// Waits ms (scaled) while letting the application process its pending messages.
void pause(int ms);
// Lets the application process its pending messages once.
void processMessages();
}  // namespace feigtiming

class FeigTagHost {
public:
    virtual ~FeigTagHost() = default;

    // One log line: level 0 always, 1 and 2 only in developer mode, above 2 never.
    virtual void WriteToLog(const QString& text, int level) { (void)text; (void)level; }
    // Whether lines of this level are written at all (lets callers skip building long detail lines).
    virtual bool showsLevel(int level) const { (void)level; return true; }
    // The detection sorted a tag into this family.
    virtual void CheckZUVDriver(const QString& family) { (void)family; }
    virtual void lvTagIdentShow(const STRUCT_TAGS_FIELD_STRUCTURE* tags) { (void)tags; }
    virtual void lvTagRWShow(const STRUCT_TAGS_FIELD_STRUCTURE* tags, const STRUCT_TAGS_RW_STRUCTURE* image,
                             int entry) { (void)tags; (void)image; (void)entry; }
    virtual void lvTagROShow(const STRUCT_TAGS_FIELD_STRUCTURE* tags, const STRUCT_TAGS_RO_STRUCTURE* image,
                             int entry) { (void)tags; (void)image; (void)entry; }
    // The three UID lists and the number of tags handled.
    virtual void showLists(const QStringList& uids, const QStringList& ok, const QStringList& notSupported)
    { (void)uids; (void)ok; (void)notSupported; }
    virtual void showDetectedTags(int count) { (void)count; }
    virtual void showMaxTagCount(const QString& text) { (void)text; }
    // A newly programmed tag (verified twice): the total shown rises by one.
    virtual void countTotalUpdated() {}
    virtual void showDaliAddress(int32_t address) { (void)address; }
    virtual void showLuminaireSerial(uint64_t serial) { (void)serial; }
    // Timers of the reader loop: the cycle stops the loop timer while it handles tags, the clear
    // timer at each tag entry.
    virtual void stopLoopTimer() {}
    virtual void stopClearTimer() {}
    // A read-out waits for or reads a tag.
    virtual void setReadActive(bool active) { (void)active; }
    // Device ID text of the open reader, as the device table holds it.
    virtual QString readerIdText() const { return {}; }
    // Profiles (0-based) on whose behalf a programmed driver is logged, for this reader text.
    virtual QList<int> driverLogProfiles(const QString& readerText) const { (void)readerText; return {}; }
    // One drivers row for the driver just programmed.
    virtual void writeDriverRow(const QString& readerText, const QString& serialText, const QString& luminaireSerial)
    { (void)readerText; (void)serialText; (void)luminaireSerial; }
    // What the drivers log made of a programmed driver.
    struct DriverLogged {
        bool logged = true;  // the driver has every row it needs
        bool goOn = true;    // false: the user chose to stop programming
    };
    // The drivers rows of a programmed driver, one for each profile given. alreadyHeld: the driver held
    // this data set already, so only rows that the log lacks are written (this host knows no log and
    // writes none then).
    virtual DriverLogged logDriverRows(const QString& readerText, const QString& serialText,
                                       const QString& luminaireSerial, const QList<int>& profiles, bool alreadyHeld)
    {
        if (!alreadyHeld)
            for (int p : profiles) {
                (void)p;
                writeDriverRow(readerText, serialText, luminaireSerial);
            }
        return {};
    }
    // What became of one driver of the field in this cycle.
    virtual void driverResult(const DriverReport& report) { (void)report; }
    virtual void pause(int ms) { feigtiming::pause(ms); }
    virtual void processMessages() { feigtiming::processMessages(); }
};

// A host that shows nothing; the tag object uses it until its owner sets one.
FeigTagHost& nullFeigTagHost();
