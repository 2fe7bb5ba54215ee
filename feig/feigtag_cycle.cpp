// One programming cycle of the reader loop, the count-up of serial number and DALI address, and the
// list displays.
#include "app/constants.h"
#include "app/profile.h"
#include "feig/feigdll.h"
#include "feig/feigtag.h"
#include "feig/feigtaghost.h"
#include "platform/conversions.h"
#include "platform/messagebox.h"

#include <limits>

namespace {

// Programs the tags lying in the reader's field in one pass. Detection fills tagTable and uidList;
// each accepted tag is then read, given a new image, written and verified, and a tag whose content
// changed also gets its change flag and a second verification. A finished tag is logged, reported
// and moved to okList before both counters advance and put fresh values into driverData for the
// next tag. A failed tag leaves the counters alone and stays out of okList.
const QString kZuv = QStringLiteral("ZUV");

void feigError(const QString (&pair)[2]) { showMessage(tr2(pair), QStringLiteral("Feig Error"), MsgButtons::Ok, MsgIcon::None); }

// Releases the flag in its destructor, so the early returns of the cycle clear it too. It sets
// false rather than the former value, so nested scopes on one flag would release it too soon.
struct BusyScope {
    bool& busy;
    explicit BusyScope(bool& b) : busy(b) { busy = true; }
    ~BusyScope() { busy = false; }
};

const QString programmedT[2] = {QStringLiteral("programmed"), QStringLiteral("programmiert")};
const QString skippedT[2] = {QStringLiteral("skipped"), QStringLiteral("übersprungen")};
const QString unchangedT[2] = {QStringLiteral("already held this data set"),
                               QStringLiteral("enthielt diesen Datensatz bereits")};
const QString serialWrittenT[2] = {QStringLiteral("serial number "), QStringLiteral("Seriennummer ")};
const QString addressWrittenT[2] = {QStringLiteral("DALI address "), QStringLiteral("DALI-Adresse ")};

// The numeric value of the result is the row index, so the rows must keep the order of
// DriverResult and a new result needs its row at the same position.
QString reasonText(DriverResult r)
{
    static const QString texts[][2] = {
        {QString(), QString()},
        {QString(), QString()},
        {QStringLiteral("GTIN mismatch"), QStringLiteral("GTIN passt nicht")},
        {QStringLiteral("firmware mismatch"), QStringLiteral("Firmware passt nicht")},
        {QStringLiteral("not a supported tag"), QStringLiteral("kein unterstützter Tag")},
        {QStringLiteral("read failed"), QStringLiteral("Lesen fehlgeschlagen")},
        {QStringLiteral("password refused"), QStringLiteral("Passwort abgelehnt")},
        {QStringLiteral("data outside the tag area"), QStringLiteral("Daten außerhalb des Tag-Bereichs")},
        {QStringLiteral("write failed"), QStringLiteral("Schreiben fehlgeschlagen")},
        {QStringLiteral("verification failed"), QStringLiteral("Prüfung fehlgeschlagen")},
        {QStringLiteral("change flag not read back"), QStringLiteral("Änderungsmarke nicht zurückgelesen")},
        {QStringLiteral("tag left the field"), QStringLiteral("Tag hat das Feld verlassen")},
    };
    return tr2(texts[int(r)]);
}

}  // namespace

// A skipped driver gets only its UID and the reason. Serial number 1001 and address 5 give
// "programmed (serial number 1001, DALI address 5)" after the UID.
QString driverResultLine(const DriverReport& r)
{
    QString line = r.uid + QStringLiteral(": ");
    if (!r.programmed())
        return line + tr2(skippedT) + QStringLiteral(" (") + reasonText(r.result) + QLatin1Char(')');
    line += tr2(programmedT);
    if (!r.logged)
        line += QStringLiteral(", ") + tr2(notLoggedT);
    QStringList values;
    if (r.result == DriverResult::Unchanged)
        values << tr2(unchangedT);
    if (!r.serial.isEmpty())
        values << tr2(serialWrittenT) + r.serial;
    if (r.daliAddress >= 0)
        values << tr2(addressWrittenT) + QString::number(r.daliAddress);
    if (!values.isEmpty())
        line += QStringLiteral(" (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    return line;
}

// A missing transponder explains a failure better than the step that noticed it, so TagLeft
// replaces the given reason. This needs lastTagResult reset before each tag, or an earlier tag's
// loss would be blamed on this one.
DriverResult Feig_Tag_Class::failure(DriverResult reason) const
{
    return feigDll && feigDll->lastTagResult == feiglib::kNoTransponder ? DriverResult::TagLeft : reason;
}

// Reads the live counters, so it must run before SNcountUp and AdrCountUp; afterwards it would
// name the next driver's values. A value whose modData list is empty is left out.
void Feig_Tag_Class::report(const QString& uid, DriverResult result, bool logged)
{
    DriverReport r;
    r.uid = uid;
    r.result = result;
    r.logged = logged;
    if (r.programmed()) {
        if (!modDataSN.isEmpty())
            r.serial = QString::number(serialCounter);
        if (!modDataAdr.isEmpty())
            r.daliAddress = daliAddressCounter;
    }
    host().driverResult(r);
}

// Returns 0 after a full pass and 1 for no tag or too many. -1 means no data set, a stopped loop
// or a user who ends programming; -2 and -3 mean a declined restart of the serial number or the
// DALI address.
int32_t Feig_Tag_Class::FeigHandlingSeq()
{
    BusyScope scope(busy);
    FeigTagHost& h = host();
    if (!driverData.isSet()) {
        showMessage(tr2(errorDataSetT), tr2(errorT), MsgButtons::Ok, MsgIcon::None);
        return -1;
    }
    uidList.clear();
    const int found = TagsDetectNew(&tagTable, &uidList, 1);
    if (found == 0)
        return 1;
    if (found < 0) {
        h.showMaxTagCount(tr2(maxTagCntT) + QStringLiteral("32"));
        return 1;
    }
    // The tags of this cycle: the buzzer judges by them, not by drivers handled earlier.
    const QStringList cycleUids = uidList;
    h.showMaxTagCount(QString());
    h.lvTagIdentShow(&tagTable);
    DisplayRefresh();
    h.stopLoopTimer();

    int32_t result = 0;
    // tagCount is what the reader reported, refused tags included, while accepted tags fill the
    // table from slot 0. With 3 reported and 1 refused, slot 2 is blank and drops out at the
    // uidList test below.
    const int entries = std::min<int>(tagTable.tagCount, STRUCT_TAGS_FIELD_STRUCTURE::kEntries);
    for (int i = 0; i < entries; ++i) {
        // A stop is looked for between tags only, so the tag in hand is finished first. This exit
        // skips the buzzer.
        if (!loopRun) {
            log(QStringLiteral("Loop stopped!!"), 0);
            h.stopClearTimer();
            return -1;
        }
        h.stopClearTimer();
        const QString uid = tagTable.tags[i].uidText();
        const QString tagText = QStringLiteral("TAG ") + QString::number(i);
        if (!uidList.contains(uid)) {
            log(tagText + tr2(tagNotInListT), 0);
            continue;
        }
        // okList outlives the cycle, so a driver left in the field is not programmed again and
        // uses up no further serial number.
        if (okList.contains(uid)) {
            log(tagText + tr2(tagAlreadyInListT), 0);
            uidList.removeAll(uid);
            continue;
        }
        const bool zuv = familyOf(i) == kZuv;
        if (feigDll)
            feigDll->lastTagResult = 0;
        // Only reports: the caller must go on to the next tag itself, before the count-up, so that
        // the unused values stay available.
        const auto fail = [&](const QString (&line)[2], const QString (&box)[2], DriverResult why) {
            log(tr2(line), 0);
            report(uid, failure(why));
            feigError(box);
        };

        const int r = FeigReadTagRW2(readerHandle, i);
        // -2 is logged but is no failure, and the tag goes on to be written.
        if (r == -2) {
            log(tagText + tr2(tagOverrideRWT), 0);
        } else if (r != 0) {
            fail(errorTagRWReadT, errorFeigTagRWReadT, r == -3 ? DriverResult::PasswordRefused : DriverResult::ReadFailed);
            continue;
        }
        h.lvTagRWShow(&tagTable, &rwReadImage, i);
        if (FeigCreateNewTagRW(i) != 0) {
            fail(errorTagRWCreateT, errorTagRWCreateT, DriverResult::DataOutsideArea);
            continue;
        }
        h.lvTagRWShow(&tagTable, &rwNewImage, i);

        int w = 0;
        if (zuv) {
            int failed = 0;
            // The remaining registers are still tried after a failure, but one failure fails the
            // whole write. The outcome is only 0 or -1, so a ZUV tag is never treated as
            // unchanged.
            for (int reg : feigmap::kZuvWriteRegisters)
                if (FeigWriteTagRW2_ZUV(readerHandle, i, reg) < 0)
                    ++failed;
            w = failed ? -1 : 0;
        } else {
            w = FeigWriteTagRW2(readerHandle, i);
        }
        if (w < 0) {
            fail(errorTagRWWriteT, errorTagRWWriteT, w == -3 ? DriverResult::PasswordRefused : DriverResult::WriteFailed);
            continue;
        }
        // This also runs for w == 1: a tag said to hold the data set already must still pass
        // verification.
        if (FeigVerifyTagRW2(readerHandle, i) != 0) {
            fail(errorTagRWVerifyT, errorTagRWVerifyT, DriverResult::VerifyFailed);
            continue;
        }

        // The drivers rows; a driver that already held the data set gets those the log lacks (a run
        // that ended between its tag and its row).
        const auto logRows = [&](bool alreadyHeld) {
            bool ok = false;
            const uint64_t serial = tagTable.tags[i].sidText().toULongLong(&ok, 16);
            // The tag's serial is hex text but is logged in decimal with at least 16 digits:
            // 00000000000000FF becomes 0000000000000255. Text that does not parse is logged as
            // zeros.
            const QString serialText = QStringLiteral("%1").arg(ok ? serial : 0, 16, 10, QLatin1Char('0'));
            log(tr2(tagQdSerialT) + serialText, 1);
            const QString readerText = QStringLiteral("0x") + h.readerIdText();
            const QString countedSerial = modDataSN.isEmpty() ? QString() : QString::number(serialCounter);
            const QList<int> profiles = h.driverLogProfiles(readerText);
            const FeigTagHost::DriverLogged logged =
                h.logDriverRows(readerText, serialText, countedSerial, profiles, alreadyHeld);
            if (!alreadyHeld)
                for (int p : profiles)
                    log(QStringLiteral("Write to DriversDB with Settings ") + QString::number(p + 1), 0);
            return logged;
        };

        bool counted = false;
        FeigTagHost::DriverLogged logged;
        if (w == 1) {
            // The tag already holds this data set, serial number and address included: both move on,
            // so that the next driver receives neither again.
            logged = logRows(true);
            report(uid, DriverResult::Unchanged, logged.logged);
            uidList.removeAll(uid);
            okList.append(uid);
            DisplayRefresh();
            counted = true;
        } else {
            h.lvTagRWShow(&tagTable, &rwVerifyImage, i);
            // The flag follows only after the data has verified, and the second check below makes
            // sure that the content still holds afterwards.
            if (FeigTagChangeFlag(readerHandle, i) < 0) {
                fail(errorTagCFWriteT, errorTagCFWriteT, DriverResult::ChangeFlagNotReadBack);
                continue;
            }
            if (FeigVerifyTagRW2(readerHandle, i) != 0) {
                fail(errorTagRWVerifyT, errorTagRWVerifyT, DriverResult::VerifyFailed);
                continue;
            }
            logged = logRows(false);
            if (programmedOK && !programmedOK->contains(uid))
                programmedOK->append(uid);
            // Each driver programmed with this data set counts once in the run's total.
            if (!programmedThisRun.contains(uid)) {
                // Kept apart from okList, which ClearList empties, so that programming the same
                // driver again does not raise the total twice.
                programmedThisRun.append(uid);
                h.countTotalUpdated();
            }
            report(uid, DriverResult::Programmed, logged.logged);
            uidList.removeAll(uid);
            okList.append(uid);
            DisplayRefresh();
            h.processMessages();
            counted = true;
        }
        if (counted) {
            // Both counters advance before either answer is judged, so one declined restart does
            // not hold back the other. If both are declined, -3 wins. The -1 of an empty list does
            // not stop the cycle.
            const int sn = SNcountUp();
            const int adr = AdrCountUp();
            if (adr == -2)
                result = -3;
            else if (sn == -2)
                result = -2;
            else if (!logged.goOn)
                result = -1;  // the user stops programming unlogged drivers
            // A declined restart leaves no valid value for the next tag: no tag of this cycle
            // may receive the values of the tag before.
            if (result < 0)
                break;
        }
    }
    if (feigDll) {
        int done = 0;
        for (const QString& u : cycleUids)
            done += okList.contains(u) ? 1 : 0;
        // Refused tags count in tagCount but are not in cycleUids: with 3 reported and 1 refused,
        // done reaches 2 at most and the buzzer gets 0.
        feigDll->Feig_Buzzer(readerHandle, done == tagTable.tagCount ? 1 : 0);
    }
    DisplayRefresh();
    h.processMessages();
    return result;
}

// The counter moves even if no field uses it, and the result is then -1. 0 means that the lines
// were worked through, -2 that a restart was declined and driverData keeps its old bytes.
int32_t Feig_Tag_Class::countUp(bool address)
{
    const QString listName = address ? QStringLiteral("modDataAdr") : QStringLiteral("modDataSN");
    // The counters stop at the top of their type: a serial number that wrapped to 0 would pass the
    // range check below.
    if (address)
        daliAddressCounter = daliAddressCounter == std::numeric_limits<int32_t>::max() ? daliAddressCounter
                                                                                      : daliAddressCounter + 1;
    else if (serialCounter != std::numeric_limits<uint64_t>::max())
        ++serialCounter;
    const QStringList& lines = address ? modDataAdr : modDataSN;
    if (lines.isEmpty())
        return -1;
    // 63 is the highest DALI short address and caps a larger configured maximum: with a maximum of
    // 100, address 64 is already too high.
    const bool tooHigh = address ? (daliAddressCounter > std::min(daliAddressMaximum, 63) || daliAddressCounter < 0)
                                 : serialCounter > serialMaximum;
    if (tooHigh) {
        log(address ? QStringLiteral("DALI address too high!!") : QStringLiteral("Serialnumber too high!!"), 0);
        const MsgResult a = showMessage(address ? tr2(warnDaliAdrTooHighT) : tr2(warnLumSerialTooHighT),
                                        QStringLiteral("Info"), MsgButtons::YesNo, MsgIcon::Warning);
        if (a != MsgResult::Yes) {
            // The value shown is handed back when the window closes: the one past the range, never
            // the one the last driver received.
            if (address)
                host().showDaliAddress(daliAddressCounter);
            else
                host().showLuminaireSerial(serialCounter);
            return -2;
        }
        if (address) {
            daliAddressCounter = 0;
            log(QStringLiteral("Set DALI address to 0!!"), 0);
        } else {
            serialCounter = 1;
            log(QStringLiteral("Set Serialnumber to 1!!"), 0);
        }
    }
    ShowDataSet();
    const int valueBytes = address ? 1 : 8;
    const QString valueText = address ? IntToHex(daliAddressCounter, 2)
                                      : QStringLiteral("%1").arg(serialCounter, 16, 16, QLatin1Char('0')).toUpper();
    const int pairs = std::clamp(driverData.dataPairCount, 0, STRUCT_DRIVER_DATA_FIELD_STRUCTURE::kPairs);
    const bool detail = host().showsLevel(1);
    for (const QString& line : lines) {
        bool okA = false, okN = false;
        const int a = line.left(4).toInt(&okA, 16);
        const int n = line.mid(4, 2).toInt(&okN, 16);
        if (line.size() != 6 || !okA || !okN) {
            log(QStringLiteral("Data in '") + listName + QStringLiteral("' has wrong size (<>6! Skipped!"), 0);
            continue;
        }
        if (n > valueBytes) {
            log(QStringLiteral("Data in '") + listName + QStringLiteral("' is longer than its value (") +
                    QString::number(n) + QStringLiteral(" bytes)! Skipped!"),
                0);
            continue;
        }
        // A field of n bytes takes the value's n low bytes, the most significant at the lowest address.
        const QString field = valueText.right(2 * n);
        for (int j = 0; j < n; ++j) {
            const QString byteText = field.mid(2 * j, 2);
            const int byte = byteText.toInt(nullptr, 16);
            // The scan goes on after a hit, so an address held by several pairs is set in each;
            // one without a pair changes nothing.
            for (int k = 0; k < pairs; ++k)
                if (driverData.dataPairs[k].address == a + j) {
                    driverData.dataPairs[k].data = byte;
                    if (detail)
                        log(QStringLiteral("Address ") + IntToHex(a + j, 4) + QStringLiteral(" found and data ") +
                                byteText + QStringLiteral(" set!"),
                            1);
                }
        }
        log(address ? QStringLiteral("DALI address increased: ") + QString::number(daliAddressCounter)
                    : QStringLiteral("Serialnumber increased: ") + QString::number(serialCounter),
            0);
    }
    ShowDataSet();
    if (address)
        host().showDaliAddress(daliAddressCounter);
    else
        host().showLuminaireSerial(serialCounter);
    return 0;
}

int32_t Feig_Tag_Class::AdrCountUp() { return countUp(true); }

int32_t Feig_Tag_Class::SNcountUp() { return countUp(false); }

// Drivers already done become eligible again in the next cycle. The counters and programmedThisRun
// are kept.
void Feig_Tag_Class::ClearList()
{
    okList.clear();
    notSupportedList.clear();
    log(tr2(clearListT), 1);
    DisplayRefresh();
}

void Feig_Tag_Class::DisplayRefresh() { host().showLists(uidList, okList, notSupportedList); }

// Leaving early saves building a line for each pair. The clamp keeps a wrong pair count from
// reading past the array.
void Feig_Tag_Class::ShowDataSet()
{
    if (!host().showsLevel(1))
        return;
    log(QStringLiteral("ShowDataSet Content:"), 1);
    const int pairs = std::clamp(driverData.dataPairCount, 0, STRUCT_DRIVER_DATA_FIELD_STRUCTURE::kPairs);
    for (int i = 0; i < pairs; ++i)
        log(QStringLiteral("Dataset No.") + QString::number(i) + QStringLiteral(" : Adr: ") +
                QString::number(driverData.dataPairs[i].address) + QStringLiteral(" -> ") +
                QString::number(driverData.dataPairs[i].data),
            1);
}
