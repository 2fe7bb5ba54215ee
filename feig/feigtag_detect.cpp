// Tag detection: inventory, ident, family, CRC, password and identity check; waiting for a tag to read.
#include "app/constants.h"
#include "app/profile.h"
#include "feig/feigdll.h"
#include "feig/feigtag.h"
#include "feig/feigtaghost.h"
#include "platform/conversions.h"

#include <cstring>

namespace {

// Turns the reader's inventory into table entries that can be programmed or read out. The ident
// blocks of each UID decide its family and fill its entry, and a tag that fails a check moves to
// notSupportedList. Accepted UIDs and table entries keep the same index, which the later steps
// rely on. Mode 1 also requires the tag to match driverData. ReadTag repeats the detection until
// slot 0 holds a usable tag, while GetUidList only sorts UIDs by prefix.
const QString kZuv = QStringLiteral("ZUV");
const QString kMorvathel = QStringLiteral("Morvathel");
const QString kQd = QStringLiteral("QD");

// Hex text of a 16-bit value sent low byte first ("A000" -> 160); text that is not hex gives 0.
int lowFirst16(const QString& fourHex)
{
    bool ok = false;
    const uint v = Feig_Dll_Class::ReverseBytes(fourHex).toUInt(&ok, 16);
    return ok ? int(v) : 0;
}

// Short text is padded with the character '0', long text is cut, and no terminator is added: "12"
// in a field of 6 becomes 120000.
void copyText(char* field, int n, const QString& text)
{
    const QByteArray b = text.toLatin1();
    for (int k = 0; k < n; ++k)
        field[k] = k < b.size() ? b[k] : '0';
}

}  // namespace

void Feig_Tag_Class::setHost(FeigTagHost* h) { host_ = h; }

FeigTagHost& Feig_Tag_Class::host() const { return host_ ? *host_ : nullFeigTagHost(); }

void Feig_Tag_Class::log(const QString& text, int level) const { host().WriteToLog(text, level); }

bool Feig_Tag_Class::validEntry(int32_t entry) const
{
    return entry >= 0 && entry < STRUCT_TAGS_FIELD_STRUCTURE::kEntries && entry < tagTable.tagCount;
}

// The entry's own family comes first, because fieldFamily holds only the family seen last and
// would be wrong for other tags in a mixed field.
QString Feig_Tag_Class::familyOf(int32_t entry) const
{
    if (entry >= 0 && entry < STRUCT_TAGS_FIELD_STRUCTURE::kEntries && !entryFamily[entry].isEmpty())
        return entryFamily[entry];
    if (fieldFamily == kZuv || fieldFamily == kMorvathel)
        return fieldFamily;
    return kQd;
}

// Returns the number reported by the reader, refused tags included, -1 for more than 32, and 0 if
// an argument or the reader is missing. Which tags were accepted is known only from uids.
int32_t Feig_Tag_Class::TagsDetectNew(STRUCT_TAGS_FIELD_STRUCTURE* tags, QStringList* uids, int32_t mode)
{
    if (!tags || !uids || !feigDll)
        return 0;
    log(tr2(nfcIdentT), 1);
    int count = 0;
    const int r = feigDll->Feig_Identify(readerHandle, uids, &count);
    if (r != 0)
        log(QStringLiteral("Identify Error in TAGsDetectNew: ") + QString::number(r), 0);
    tags->tagCount = count;
    log(tr2(numberOfTagsT) + QString::number(count), 1);
    host().showDetectedTags(count);
    if (count > STRUCT_TAGS_FIELD_STRUCTURE::kEntries) {
        log(tr2(maxTagCntT) + QStringLiteral("32"), 0);
        return -1;
    }

    int i = 0;
    // i advances only for an accepted tag. A refusal removes the UID at i, so the next one takes
    // over its place and table slot: if B of A, B, C is refused, C lands in slot 1.
    while (i < uids->size()) {
        const QString uid = uids->at(i);
        feigDll->lastTagResult = 0;  // a reason found for this tag is its own
        const auto refuse = [&](const QString& line, DriverResult why = DriverResult::NotSupported) {
            log(line, 0);
            uids->removeAt(i);
            if (!notSupportedList.contains(uid))
                notSupportedList.append(uid);
            // A driver done earlier in the run keeps its result; a later read hiccup does not undo it.
            if (mode == 1 && !okList.contains(uid))
                report(uid, failure(why));
        };
        const QString head = QStringLiteral("TAG ") + QString::number(i) + tr2(tagWithUidT) + uid;
        // The table holds 32 entries; an inventory list never holds more UIDs than it reported.
        if (i >= STRUCT_TAGS_FIELD_STRUCTURE::kEntries || uid.size() != 16) {
            refuse(head + tr2(notSupportedQDT));
            continue;
        }
        if (!uid.startsWith(QLatin1String("E0"))) {
            refuse(head + tr2(notSupportedQDT));
            continue;
        }
        STRUCT_TAG_ENTRY_STRUCTURE& e = tags->tags[i];
        // A tag refused just before may have left fields in this slot. The '0' characters set next
        // remain in the serial and password fields of a ZUV entry, whose ident fills neither.
        std::memset(&e, 0, sizeof e);
        std::memset(e.tagSid, '0', sizeof e.tagSid);
        std::memset(e.tagPassword, '0', sizeof e.tagPassword);
        std::memset(e.tagDaliVers, '0', sizeof e.tagDaliVers);
        const bool morvathel = uid.mid(2, 2) == QLatin1String("1D");
        const QString addressing = morvathel ? kMorvathel : kQd;
        if (morvathel)
            fieldFamily = kMorvathel;
        QString ident;
        feigDll->Feig_ReadMultiBlock(readerHandle, feigmap::kIdentFirstBlock, feigmap::kIdentBlockCount, uid, &ident,
                                     addressing);
        copyText(e.tagUid, 16, uid);

        // Twelve zeros in place of the GTIN mean that the ident has to be fetched from a second
        // block range. An answer of the wrong length goes to the other branch and is refused there
        // as a failed read.
        if (ident.size() == 64 && ident.mid(20, 12) == QLatin1String("000000000000")) {
            QString zuv;
            feigDll->Feig_ReadMultiBlock(readerHandle, feigmap::kZuvIdentFirstBlock, feigmap::kZuvIdentBlockCount, uid,
                                         &zuv, addressing);
            // The last field starts at 36 and is 6 long, hence 42 characters. This branch sets no
            // area addresses, so they stay 0.
            if (zuv.size() < 42) {
                refuse(head + QStringLiteral(" ident could not be read"), DriverResult::ReadFailed);
                continue;
            }
            FeigCopyStringToFieldAry(zuv.mid(0, 12), e.tagGtin, 6);
            FeigCopyStringToFieldAry(zuv.mid(12, 4), e.tagFw, 2);
            FeigCopyStringToFieldAry(zuv.mid(32, 4), e.tagHw, 2);
            copyText(e.tagDaliVers, 6, zuv.mid(36, 6));
            host().CheckZUVDriver(kZuv);
            fieldFamily = kZuv;
            entryFamily[i] = kZuv;
        } else {
            const QString family = morvathel ? kMorvathel : kQd;
            host().CheckZUVDriver(family);
            fieldFamily = family;
            entryFamily[i] = family;
            // The CRC is stored low byte first, so a stored 3412 matches a computed 1234. It
            // covers the other 60 characters, and no field is copied before it fits.
            const bool crcOk = ident.size() == 64 &&
                               Feig_Dll_Class::FeigCrc16(ident.mid(4, 60)) == Feig_Dll_Class::ReverseBytes(ident.left(4));
            if (!crcOk) {
                refuse(head + tr2(wrongCrcT), ident.size() == 64 ? DriverResult::NotSupported : DriverResult::ReadFailed);
                continue;
            }
            FeigCopyStringToFieldAry(ident.mid(20, 12), e.tagGtin, 6);
            FeigCopyStringToFieldAry(ident.mid(32, 4), e.tagFw, 2);
            FeigCopyStringToFieldAry(ident.mid(52, 4), e.tagHw, 2);
            copyText(e.tagDaliVers, 6, ident.mid(56, 6));
            copyText(e.tagSid, 16, ident.mid(36, 16));
            e.rwAdr = lowFirst16(ident.mid(4, 4));
            e.rwSize = lowFirst16(ident.mid(8, 4));
            e.roAdr = lowFirst16(ident.mid(12, 4));
            e.roSize = lowFirst16(ident.mid(16, 4));
            // The images hold at most 510 / 254 data bytes from a block boundary; a larger or
            // misplaced area would be read and written past them.
            if (!feigmap::rwAreaUsable(e.rwAdr, e.rwSize) || !feigmap::roAreaUsable(e.roAdr, e.roSize)) {
                refuse(head + QStringLiteral(" has an area layout that cannot be handled"));
                continue;
            }
            // Built from the tag's own ident at run time; never stored, shown or logged.
            copyText(e.tagPassword, 8,
                     Feig_Dll_Class::FeigCrc16(ident.mid(20, 12)) + Feig_Dll_Class::FeigCrc16(ident.mid(36, 16)));
        }

        // A data set is never written into another model's driver, whatever its family.
        if (mode == 1) {
            // CheckTagIdent reads tagTable, not the tags argument, so a caller using mode 1 must
            // pass tagTable itself.
            const int c = CheckTagIdent(i);
            if (c == -2) {
                refuse(head + tr2(fwDoesNotMatchT) + QStringLiteral("-2"), DriverResult::FirmwareMismatch);
                continue;
            }
            if (c == -1) {
                refuse(head + tr2(gtinDoesNotMatchT) + QStringLiteral("-1"), DriverResult::GtinMismatch);
                continue;
            }
            log(head + tr2(matchesIdentT) + QString::number(c), 0);
        }
        ++i;
    }
    // Entries past the accepted tags would otherwise still show an earlier detection's tags.
    for (int k = int(uids->size()); k < STRUCT_TAGS_FIELD_STRUCTURE::kEntries; ++k) {
        std::memset(&tags->tags[k], 0, sizeof tags->tags[k]);
        entryFamily[k].clear();
    }
    return count;
}

// The GTIN is compared before the firmware, so -2 means the right GTIN with other firmware. -1
// stands for another GTIN or an entry out of range.
int32_t Feig_Tag_Class::CheckTagIdent(int32_t entry)
{
    if (entry < 0 || entry >= STRUCT_TAGS_FIELD_STRUCTURE::kEntries)
        return -1;
    const STRUCT_TAG_ENTRY_STRUCTURE& e = tagTable.tags[entry];
    QString a, b;
    FeigCopyFieldAryToString(&a, driverData.drvGtin, 6);
    FeigCopyFieldAryToString(&b, e.tagGtin, 6);
    if (a != b) {
        log(QStringLiteral("GTIN does not match !"), 0);
        return -1;
    }
    FeigCopyFieldAryToString(&a, driverData.drvFw, 2);
    FeigCopyFieldAryToString(&b, e.tagFw, 2);
    if (a != b) {
        log(QStringLiteral("FW does not match !"), 0);
        return -2;
    }
    return 0;
}

// With tries 0 the wait lasts until a tag comes or readGo is cleared; 50 tries take at least about
// 5 seconds at the nominal pause. -1 means tries out of range, -2 no usable tag, -4 and -5 a
// failed RW or RO read. A wait ended through readGo returns 0, as success does.
int32_t Feig_Tag_Class::ReadTag(int32_t tries, int32_t mode)
{
    if (tries > 100 || tries < 0)
        return -1;
    FeigTagHost& h = host();
    h.setReadActive(true);
    struct Clear {
        FeigTagHost& h;
        ~Clear() { h.setReadActive(false); }
    } clear{h};

    int attempts = 0;
    bool found = false;
    while (readGo) {
        // okList is emptied as well, so a driver programmed before the read-out can be programmed
        // again afterwards.
        uidList.clear();
        okList.clear();
        notSupportedList.clear();
        TagsDetectNew(&tagTable, &uidList, 0);
        h.pause(100);
        h.processMessages();
        h.showLists(uidList, okList, notSupportedList);
        h.lvTagIdentShow(&tagTable);
        // The reads below address entry 0, so the first accepted UID must be the one in that slot.
        if (tagTable.tagCount > 0 && !uidList.isEmpty() && uidList.first() == tagTable.tags[0].uidText()) {
            found = true;
            break;
        }
        // Every pass without a usable tag counts, refused tags included, so that the wait ends.
        if (tries != 0 && ++attempts >= tries)
            return -2;
    }
    if (!found)
        return 0;
    if (mode == 1)
        return 0;
    // A ZUV entry has no area addresses to read from, so its read-out ends with the ident.
    if (familyOf(0) != kZuv) {
        if (FeigReadTagRW2(readerHandle, 0) != 0) {
            log(tr2(errorTagRWReadT), 0);
            return -4;
        }
        h.lvTagRWShow(&tagTable, &rwReadImage, 0);
        if (FeigReadTagRO(readerHandle, 0) != 0) {
            log(tr2(errorTagROReadT), 0);
            return -5;
        }
        h.lvTagROShow(&tagTable, &roImage, 0);
    }
    if (feigDll)
        feigDll->Feig_Buzzer(readerHandle, 1);
    return 0;
}

int32_t Feig_Tag_Class::GetUidList()
{
    if (!feigDll)
        return 0;
    int count = 0;
    const int r = feigDll->Feig_Identify(readerHandle, &uidList, &count);
    if (r != 0)
        log(QStringLiteral("Identify Error in GetUidList: ") + QString::number(r), 0);
    // Goes from the back so that a removal does not shift the elements still to be checked.
    for (int i = int(uidList.size()) - 1; i >= 0; --i)
        if (!uidList[i].startsWith(QLatin1String("E0"))) {
            if (!notSupportedList.contains(uidList[i]))
                notSupportedList.append(uidList[i]);
            uidList.removeAt(i);
        }
    host().showLists(uidList, okList, notSupportedList);
    return 0;
}
