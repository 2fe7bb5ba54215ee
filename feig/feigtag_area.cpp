// Tag area access: read, build, write the changed blocks, verify, change flag, read-only area, and the
// register road of "ZUV" tags.
#include "app/constants.h"
#include "app/profile.h"
#include "feig/feigdll.h"
#include "feig/feigtag.h"
#include "feig/feigtaghost.h"
#include "platform/conversions.h"

#include <cstring>

namespace {

const QString kZuv = QStringLiteral("ZUV");
// The family string picks the addressing of a reader command and whether a password is presented
// before an area is read, written or verified.
const QString kMorvathel = QStringLiteral("Morvathel");
const QString kQd = QStringLiteral("QD");

// The addressing a reader command takes for a family.
QString commandFamily(const QString& family) { return family == kMorvathel ? kMorvathel : kQd; }
bool wantsPassword(const QString& family) { return family != kZuv && family != kMorvathel; }

// Gives exactly eight hex digits, one four-byte block. An area with rwSize 20 has 22 bytes or 44
// digits, so its sixth slice holds four digits, and "A1B2" becomes "A1B2FFFF".
QString padF(const QString& s) { return s.size() >= 8 ? s.left(8) : s + QString(8 - s.size(), QLatin1Char('F')); }

// CRC of the data bytes 2 .. size + 1 as TagCRC16 gives it (store low byte first = CRC high byte first).
uint16_t areaCrc(const uint8_t* image, int size)
{
    return Feig_Tag_Class::TagCRC16(image + 2, uint16_t(size), 0xFFFF);
}

// A CRC of 0x1234 fits when image[0] is 0x34 and image[1] is 0x12. The log lines print byte 1
// before byte 0 so that both values read the same way.
bool crcMatches(const uint8_t* image, uint16_t crc) { return image[0] == (crc & 0xFF) && image[1] == (crc >> 8); }

// Image bytes (first, count) that feed a register; count 0: the register takes a fixed text.
struct ZuvSlice {
    int start = 96;
    int count = 2;
    // False keeps a register from being written: zuvRegisterHeld then refuses it whatever the data
    // set holds.
    bool writable = true;
};
// The curve slices join without gap or overlap: 237 takes bytes 22-24, 238 to 246 take four bytes
// each from 25 to 60, and 247 takes byte 61. A change to one slice has to keep this in step with
// ZuvLayout::imageIndex.
ZuvSlice zuvSlice(int block)
{
    switch (block) {
    case 96: return {96, 2};
    case 232: case 233: case 234: case 235: case 236: return {22, 0};  // fixed texts of the light curve
    case 237: return {22, 3};
    case 247: return {61, 1};
    case 292: return {62, 1};
    default:
        // Block 240, for example, starts at 25 + 4 * 2 = 33 and takes bytes 33 to 36.
        if (block >= 238 && block <= 246)
            return {25 + 4 * (block - 238), 4};
        // 228: no position of the data set feeds it; it keeps what the driver holds.
        return {96, 2, false};
    }
}

}  // namespace

// Turns a data set address into a position in the register image, or into kLifeTime or
// kNoRegister. A group whose start is negative is left out and matches no address. The first
// two-byte group is swapped: with current = 10, address 10 goes to byte 97 and address 11 to byte
// 96.
int ZuvLayout::imageIndex(int a) const
{
    // The register image keeps the current high byte first, at 96-97; the curve at 22-61; the DC
    // level at 62.
    if (current >= 0 && (a == current || a == current + 1))
        return 97 - (a - current);
    // Five groups of eight bytes lie one after the other from byte 22. With level[2] = 100,
    // address 103 gives 22 + 16 + 3 = 41.
    for (int k = 0; k < 5; ++k)
        if (level[k] >= 0 && a >= level[k] && a < level[k] + 8)
            return 22 + 8 * k + (a - level[k]);
    if (dcLevel >= 0 && a == dcLevel)
        return 62;
    if (lifeTime >= 0 && a >= lifeTime && a < lifeTime + lifeTimeSize)
        return kLifeTime;
    return kNoRegister;
}

// A register counts as held when all the image bytes that feed it came from the current data set.
// Register 237 needs bytes 22, 23 and 24; with one of them missing it is not written, so no
// leftover byte reaches the tag.
bool Feig_Tag_Class::zuvRegisterHeld(int block) const
{
    const ZuvSlice sl = zuvSlice(block);
    if (!sl.writable)
        return false;
    // The fixed texts of the light curve go with the curve itself.
    const int start = sl.count == 0 ? 22 : sl.start;
    // Forty bytes from 22 on reach to byte 61, the whole curve. A single missing curve byte
    // therefore also holds back the fixed texts of 232 to 236.
    const int count = sl.count == 0 ? 40 : sl.count;
    for (int k = start; k < start + count; ++k)
        if (!zuvHeld[k])
            return false;
    return true;
}

// Uses the entry as an index without a check, so the caller has to run validEntry first. A reader
// library that is not there gives the same -3 as a refused password.
int32_t Feig_Tag_Class::presentPassword(int32_t reader, int32_t entry)
{
    const STRUCT_TAG_ENTRY_STRUCTURE& e = tagTable.tags[entry];
    log(tr2(currentPasswordT), 1);
    if (!feigDll || feigDll->PresentPWtoTag(reader, e.uidText(), e.passwordText()) != 0) {
        log(tr2(errorWrongPassT), 0);
        return -3;
    }
    return 0;
}

// Reads the area block by block into one string of hex digits and stops at the first failure. The
// return value decides success: without a reader library it is false while *result stays 0. After
// a failure the text still holds the blocks read up to then.
bool Feig_Tag_Class::readAreaBlocks(int32_t reader, const STRUCT_TAG_ENTRY_STRUCTURE& e, int adr, int size,
                                    const QString& family, QString* text, int* result)
{
    text->clear();
    *result = 0;
    if (!feigDll)
        return false;
    const int first = feigmap::areaFirstBlock(adr);
    const int n = feigmap::areaBlockCount(size);
    text->reserve(n * 8);
    QString block;
    for (int b = first; b < first + n; ++b) {
        const int r = feigDll->ReadBlockFromTag(reader, e.uidText(), &block, b, commandFamily(family));
        // Eight digits are four bytes. A shorter block would move the digits of all later blocks
        // to wrong positions in the image, so it ends the read even when the reader reports
        // success.
        if (r != 0 || block.size() != 8) {
            *result = r != 0 ? r : Feig_Dll_Class::kShortAnswer;
            return false;
        }
        text->append(block);
    }
    return true;
}

// Shared by the read/write and the read-only area. Gives -3 for the password, -1 for a failed
// block read, -4 for text that cannot be converted and 0 otherwise. It does not look at the CRC,
// which is left to the callers, and they must have checked the entry and the area.
int32_t Feig_Tag_Class::readAreaImage(int32_t reader, int32_t entry, int adr, int size, uint8_t* image,
                                      int capacity)
{
    const STRUCT_TAG_ENTRY_STRUCTURE& e = tagTable.tags[entry];
    const QString family = familyOf(entry);
    if (wantsPassword(family) && presentPassword(reader, entry) != 0)
        return -3;
    host().pause(200);
    QString text;
    int r = 0;
    if (!readAreaBlocks(reader, e, adr, size, family, &text, &r))
        return -1;
    log(tr2(dataReadT) + text + tr2(lengthT) + QString::number(text.size()), 1);
    if (FeigCopyStringToFieldAry(text, image, capacity) < 0) {
        log(tr2(errorTagConvertT), 0);
        return -4;
    }
    return 0;
}

int32_t Feig_Tag_Class::FeigReadTagRW2(int32_t reader, int32_t entry)
{
    log(tr2(readingTagT) + QString::number(entry), 1);
    // Cleared before the first check, so a failed read leaves FF bytes here and not the area of
    // the tag read before.
    std::memset(rwReadImage.data, 0xFF, sizeof rwReadImage.data);
    if (!validEntry(entry))
        return -1;
    const QString family = familyOf(entry);
    const STRUCT_TAG_ENTRY_STRUCTURE& e = tagTable.tags[entry];
    // Register tags have no area to read here. The result is still 0, with the image left at FF,
    // so that a caller can go on to build the registers.
    if (family == kZuv) {
        host().pause(200);
        log(tr2(dataReadT) + tr2(lengthT) + QStringLiteral("0"), 1);
        return 0;
    }
    if (!feigmap::rwAreaUsable(e.rwAdr, e.rwSize))
        return -1;
    if (const int32_t r = readAreaImage(reader, entry, e.rwAdr, e.rwSize, rwReadImage.data, feigmap::kRwImageSize);
        r != 0)
        return r;
    // On a mismatch the image stays filled although -2 is returned; FeigCreateNewTagRW looks at
    // the same CRC to decide whether to restore the area.
    const uint16_t crc = areaCrc(rwReadImage.data, e.rwSize);
    if (!crcMatches(rwReadImage.data, crc)) {
        log(tr2(errorTagRWCrcT), 0);
        log(QStringLiteral("CRC of TAGRW Block: Read: 0x") + IntToHex(rwReadImage.data[1], 2) +
                IntToHex(rwReadImage.data[0], 2) + QStringLiteral(" - Calculated: 0x") + IntToHex(crc, 4),
            1);
        return -2;
    }
    // Reached after a matching CRC, so the copy kept per UID is a sound one. It covers the two CRC
    // bytes and the data, and a later sound read replaces it.
    areaAsFound.insert(e.uidText(), QByteArray(reinterpret_cast<const char*>(rwReadImage.data), e.rwSize + 2));
    return 0;
}

// Builds the image to be written from the data set. For an area tag, 1 means that it is not usable
// or that some address lies outside it; for a register tag, 1 means that no register can be
// written.
int32_t Feig_Tag_Class::FeigCreateNewTagRW(int32_t entry)
{
    log(QStringLiteral("Create new TAGRW Block out of the configured data"), 1);
    if (!validEntry(entry))
        return 1;
    // The count comes from the driver data and is held within the array, so the loops below cannot
    // run past dataPairs.
    const int pairs = std::clamp(driverData.dataPairCount, 0, STRUCT_DRIVER_DATA_FIELD_STRUCTURE::kPairs);
    // Keeps the low byte of a value: 0x1A5 is written as 0xA5.
    const auto pairByte = [&](int k) { return uint8_t(driverData.dataPairs[k].data & 0xFF); };
    if (familyOf(entry) == kZuv) {
        // Register tags: each byte lands by its offset inside its group of the model's layout (where
        // the order of the lines puts it when every group is chosen); a group left out leaves its
        // registers alone instead of shifting the following values into them.
        std::fill(std::begin(zuvHeld), std::end(zuvHeld), false);
        // FeigVerifyTagRW2 compares all entries of this list, so entries of an earlier build must
        // be gone before new registers are written.
        zuvWritten.clear();
        int lifeTimeBytes = 0, others = 0;
        for (int k = 0; k < pairs; ++k) {
            const int index = zuvLayout.imageIndex(driverData.dataPairs[k].address);
            // The lifetime has to be sorted out before the test for negative indexes, so that it
            // gets its own message and is not counted among the other bytes.
            if (index == ZuvLayout::kLifeTime) {
                ++lifeTimeBytes;
            } else if (index < 0) {
                ++others;
            } else {
                // This branch does not clear the image first, so it can hold bytes of an earlier
                // build. zuvHeld marks the ones set now, and the two must be set together.
                rwNewImage.data[index] = pairByte(k);
                zuvHeld[index] = true;
            }
        }
        if (lifeTimeBytes > 0)
            log(QStringLiteral("The driver has no register for the lifetime: not written"), 1);
        if (others > 0)
            log(QString::number(others) + QStringLiteral(" bytes of the data set have no register on this driver: not written"),
                0);
        // Without a single register to write there is nothing to program.
        bool any = false;
        for (int reg : feigmap::kZuvWriteRegisters)
            any = any || zuvRegisterHeld(reg);
        return any ? 0 : 1;
    }
    const STRUCT_TAG_ENTRY_STRUCTURE& e = tagTable.tags[entry];
    if (!feigmap::rwAreaUsable(e.rwAdr, e.rwSize))
        return 1;
    // Starts from the area as read, so bytes the data set does not mention keep their values when
    // their block is written.
    std::memcpy(rwNewImage.data, rwReadImage.data, sizeof rwNewImage.data);
    // An area whose CRC does not fit was damaged by a write that went wrong (landed on another block,
    // flipped a bit, was torn): the bytes outside the data set go back to what the driver held.
    const auto found = areaAsFound.constFind(e.uidText());
    if (!crcMatches(rwReadImage.data, areaCrc(rwReadImage.data, e.rwSize)) && found != areaAsFound.cend() &&
        found->size() == e.rwSize + 2) {
        std::memcpy(rwNewImage.data, found->constData(), size_t(found->size()));
        log(QStringLiteral("TAGRW restored to the area as read before"), 0);
    }
    // An address outside the area sets the result to 1 but does not stop the build: the remaining
    // pairs and the CRC still go into the image.
    int result = 0;
    for (int k = 0; k < pairs; ++k) {
        const int a = driverData.dataPairs[k].address;
        // The first two bytes of the area belong to the CRC and cannot be set by the data set.
        // With rwAdr 100 and rwSize 20, addresses 102 to 121 are taken and land at image bytes 2
        // to 21.
        if (a >= e.rwAdr + 2 && a <= e.rwAdr + e.rwSize + 1)
            rwNewImage.data[a - e.rwAdr] = pairByte(k);
        else
            result = 1;
    }
    // Has to follow the last change to the data bytes, or the stored CRC would not fit the area.
    const uint16_t crc = areaCrc(rwNewImage.data, e.rwSize);
    rwNewImage.data[0] = uint8_t(crc & 0xFF);
    rwNewImage.data[1] = uint8_t(crc >> 8);
    log(QStringLiteral("Calculated CRC of new TAGRW Block: ") + IntToHex(crc, 4), 1);
    return result;
}

// Writes the blocks in which the new image differs from the one read, so rwReadImage must hold
// what this tag has now. A result of 1 means that the tag already had the data and the pending
// flag. A result of 0 means that the block loop has run; FeigVerifyTagRW2 shows whether the tag
// holds the data.
int32_t Feig_Tag_Class::FeigWriteTagRW2(int32_t reader, int32_t entry)
{
    if (!validEntry(entry) || !feigDll)
        return -4;
    const STRUCT_TAG_ENTRY_STRUCTURE& e = tagTable.tags[entry];
    if (!feigmap::rwAreaUsable(e.rwAdr, e.rwSize))
        return -4;
    const QString family = familyOf(entry);
    const int n = e.rwSize + 2;
    QString newText, oldText;
    FeigCopyFieldAryToString(&newText, rwNewImage.data, n);
    FeigCopyFieldAryToString(&oldText, rwReadImage.data, n);
    if (newText == oldText) {
        // This call is more than a query: when the flag is not pending yet, it writes the flag
        // block itself. It gives 1 just when the flag was already there.
        if (FeigTagChangeFlag(reader, entry) == 1) {
            log(tr2(rwDataUnchangedT), 0);
            return 1;
        }
        log(QStringLiteral("RW matches but ChangeFlag not valid - reprogramming"), 1);
    }
    log(tr2(writingTagT) + QString::number(entry), 1);
    log(tr2(dataToWriteT) + newText + tr2(lengthT) + QString::number(newText.size()), 1);
    if (wantsPassword(family) && presentPassword(reader, entry) != 0)
        return -3;
    const int first = feigmap::areaFirstBlock(e.rwAdr);
    const int blocks = feigmap::areaBlockCount(e.rwSize);
    for (int i = 0; i < blocks; ++i) {
        const int b = first + i;
        // Slice i covers image bytes 4 * i to 4 * i + 3. A change in byte 9 is in digits 18 and 19
        // and so falls into slice 2, block first + 2. Changed data usually brings in the first
        // block too, as that holds the CRC.
        const QString ns = padF(newText.mid(8 * i, 8));
        const QString os = padF(oldText.mid(8 * i, 8));
        if (ns != os) {
            host().pause(200);
            const int r = feigDll->WriteBlockToTag(reader, e.uidText(), ns, b, commandFamily(family));
            log(tr2(writingBlockT) + QString::number(b) + QStringLiteral(" Data: ") + ns + tr2(resultT) +
                    QString::number(r),
                3);
        } else {
            log(tr2(skippedWritingT) + QString::number(b), 1);
        }
    }
    return 0;
}

// Reads back what was written and compares it: register tags against the zuvWritten list, area
// tags against rwNewImage. Differences and unreadable blocks both give -2, a refused password -3
// and a failed conversion -4.
int32_t Feig_Tag_Class::FeigVerifyTagRW2(int32_t reader, int32_t entry)
{
    std::memset(rwVerifyImage.data, 0xFF, sizeof rwVerifyImage.data);
    log(tr2(verifyingT) + QString::number(entry), 1);
    if (!validEntry(entry) || !feigDll)
        return -2;
    const STRUCT_TAG_ENTRY_STRUCTURE& e = tagTable.tags[entry];
    const QString family = familyOf(entry);
    // With an empty list nothing was written, and that counts as one error, so a run without any
    // register write is not reported as verified.
    if (family == kZuv) {
        // Every register written, the change register included once it is, must hold what was sent.
        int errors = zuvWritten.isEmpty() ? 1 : 0;
        for (const auto& [block, written] : zuvWritten) {
            QString text;
            if (!readZuvBlock(reader, entry, block, &text)) {
                log(QStringLiteral("ReadBlock Error in FeigVerifyTagRW2: ") + QString::number(feigDll->lastTagResult), 0);
                ++errors;
            } else if (text.compare(written, Qt::CaseInsensitive) != 0) {
                // Both sides are hex text, in which "ab" and "AB" are the same byte.
                log(QStringLiteral("Register ") + QString::number(block) + QStringLiteral(" Read: 0x") + text +
                        QStringLiteral(" | Written: 0x") + written,
                    0);
                ++errors;
            }
        }
        ++verificationCnt;
        log(QStringLiteral("Number of verify errors found: ") + QString::number(errors), 0);
        return errors == 0 ? 0 : -2;
    }
    if (!feigmap::rwAreaUsable(e.rwAdr, e.rwSize))
        return -2;
    if (wantsPassword(family) && presentPassword(reader, entry) != 0)
        return -3;
    host().pause(200);
    const int first = feigmap::areaFirstBlock(e.rwAdr);
    const int blocks = feigmap::areaBlockCount(e.rwSize);
    QString text;
    text.reserve(blocks * 8);
    QString block;
    int failedBlocks = 0;
    for (int b = first; b < first + blocks; ++b) {
        const int r = feigDll->ReadBlockFromTag(reader, e.uidText(), &block, b, commandFamily(family));
        if (r != 0 || block.size() != 8) {
            log(QStringLiteral("ReadBlock Error in FeigVerifyTagRW2: ") + QString::number(r), 0);
            // Keeps the following blocks in place; the block itself counts as not verified.
            block = QStringLiteral("FFFFFFFF");
            ++failedBlocks;
        }
        text.append(block);
    }
    log(tr2(dataToVerifyT) + text + tr2(lengthT) + QString::number(text.size()), 1);
    if (FeigCopyStringToFieldAry(text, rwVerifyImage.data, feigmap::kRwImageSize) < 0) {
        log(tr2(errorTagConvertT), 0);
        return -4;
    }
    // Starts with the unreadable blocks because their FF filler could equal the wanted bytes and
    // would then pass the comparison below.
    int errors = failedBlocks;
    const int n = e.rwSize + 2;
    // Asked once before the loop, so the hex text of each mismatch is built only when that level
    // is shown.
    const bool detail = host().showsLevel(1);
    for (int k = 0; k < n; ++k)
        if (rwVerifyImage.data[k] != rwNewImage.data[k]) {
            log(tr2(verifyErrorByteT) + QString::number(k) + tr2(doesNotMatchT), 0);
            if (detail)
                log(QStringLiteral("Read: 0x") + IntToHex(rwVerifyImage.data[k], 2) + QStringLiteral(" | Written: 0x") +
                        IntToHex(rwNewImage.data[k], 2),
                    1);
            ++errors;
        }
    ++verificationCnt;
    log(QStringLiteral("Number of verify errors found: ") + QString::number(errors), 0);
    const uint16_t crc = areaCrc(rwVerifyImage.data, e.rwSize);
    if (!crcMatches(rwVerifyImage.data, crc)) {
        log(tr2(errorTagRWCrcT), 0);
        log(QStringLiteral("CRC of TAGRW Block: Read: 0x") + IntToHex(rwVerifyImage.data[1], 2) +
                IntToHex(rwVerifyImage.data[0], 2) + QStringLiteral(" - Calculated: 0x") + IntToHex(crc, 4),
            1);
        return -2;
    }
    return errors == 0 ? 0 : -2;
}

// Makes sure the tag carries the mark for changed data. Gives 1 when an area tag already had it, 0
// when it was written and read back, -1 for a failed access, -2 when the block read back differs
// and -4 for text that cannot be converted. The register branch writes its mark without checking
// for an earlier one, so it does not give 1.
int32_t Feig_Tag_Class::FeigTagChangeFlag(int32_t reader, int32_t entry)
{
    if (!validEntry(entry) || !feigDll)
        return -1;
    const STRUCT_TAG_ENTRY_STRUCTURE& e = tagTable.tags[entry];
    const QString family = familyOf(entry);
    if (family == kZuv) {
        // The tag takes whole blocks only: the change mark replaces the first two bytes of its block.
        QString old;
        if (!readZuvBlock(reader, entry, feigmap::kZuvChangeRegister, &old)) {
            log(tr2(errorTagCFReadT) + QString::number(feigDll->lastTagResult), 0);
            return -1;
        }
        // The rest of the block as the driver came: a write of this run that flipped a bit there
        // is not carried on.
        const QString uid = e.uidText();
        // The first value seen for a UID stays; later calls use it even when the block now reads
        // differently.
        if (!zuvChangeRestAsFound.contains(uid))
            zuvChangeRestAsFound.insert(uid, old.mid(4, 4));
        const QString text = QString::fromLatin1(feigmap::kZuvChangeText) + zuvChangeRestAsFound.value(uid);
        log(tr2(writeT) + text + tr2(lengthT) + QString::number(text.size()), 1);
        host().pause(200);
        const bool written = writeZuvBlock(reader, entry, feigmap::kZuvChangeRegister, text);
        log(tr2(writeTagInfoT) + QString::number(feigmap::kZuvChangeRegister) + QStringLiteral(" Data: ") + text +
                tr2(resultT) + QString::number(written ? 1 : feigDll->lastTagResult),
            1);
        // Added before the result is looked at, so FeigVerifyTagRW2 also checks a change mark
        // whose write failed.
        zuvWritten.append({feigmap::kZuvChangeRegister, text});
        // Without the change mark the driver never takes the new registers over.
        if (!written)
            return -1;
        QString back;
        if (!readZuvBlock(reader, entry, feigmap::kZuvChangeRegister, &back))
            return -1;
        log(tr2(verifyTagInfoBlockT) + back + tr2(lengthT) + QString::number(back.size()), 1);
        if (back.compare(text, Qt::CaseInsensitive) != 0) {
            log(QStringLiteral("ChangeFlag not set after writing"), 0);
            return -2;
        }
        return 0;
    }
    const QString cmdFamily = commandFamily(family);
    QString text;
    int r = feigDll->ReadBlockFromTag(reader, e.uidText(), &text, feigmap::kTagCfBlock, cmdFamily);
    if (r != 0) {
        log(tr2(errorTagCFReadT) + QString::number(r), 0);
        return -1;
    }
    log(tr2(readTagInfoBlockT) + text + tr2(lengthT) + QString::number(text.size()), 1);
    uint8_t cf[4] = {};
    if (text.size() != 8 || FeigCopyStringToFieldAry(text, cf, 4) != 4) {
        log(tr2(errorConvertTaginfoT), 0);
        return -4;
    }
    const QString uid = e.uidText();
    // Bytes 0 and 1 of this block are the CRC, low byte first, over bytes 2 and 3. Byte 3 is the
    // flag, and byte 2 is carried along unchanged.
    if (crcMatches(cf, TagCRC16(cf + 2, 2, 0xFFFF))) {
        // Remembered from a block with a fitting CRC, so that a later damaged read can be repaired
        // with it.
        tagCfByte2AsFound.insert(uid, cf[2]);
        if (cf[3] == feigmap::kChangeFlagPending) {
            log(tr2(changeFlagSetT), 0);
            return 1;
        }
    } else {
        // A torn or damaged block would refuse the driver for good: it is written whole again, with
        // the byte 2 the driver held.
        log(tr2(errorTagInfoCrcT) + QStringLiteral(" - rewriting block 32"), 0);
        // For a UID with no remembered value the byte just read is kept.
        cf[2] = tagCfByte2AsFound.value(uid, cf[2]);
    }
    cf[3] = feigmap::kChangeFlagPending;
    // The flag is part of the summed bytes, so the CRC has to be worked out after cf[3] is set.
    const uint16_t crc = TagCRC16(cf + 2, 2, 0xFFFF);
    cf[0] = uint8_t(crc & 0xFF);
    cf[1] = uint8_t(crc >> 8);
    QString out;
    FeigCopyFieldAryToString(&out, cf, 4);
    log(tr2(writeT) + out + tr2(lengthT) + QString::number(out.size()), 1);
    host().pause(200);
    // The result of this write is logged and then replaced by that of the read below; the block
    // read back decides the outcome.
    r = feigDll->WriteBlockToTag(reader, e.uidText(), out, feigmap::kTagCfBlock, cmdFamily);
    log(tr2(writeTagInfoT) + QStringLiteral("32") + QStringLiteral(" Data: ") + out + tr2(resultT) + QString::number(r),
        1);
    // The flag counts only when the tag holds it afterwards.
    r = feigDll->ReadBlockFromTag(reader, e.uidText(), &text, feigmap::kTagCfBlock, cmdFamily);
    log(tr2(verifyTagInfoBlockT) + text + tr2(lengthT) + QString::number(text.size()), 1);
    if (r != 0)
        return -1;
    uint8_t back[4] = {};
    if (text.size() != 8 || FeigCopyStringToFieldAry(text, back, 4) != 4) {
        log(tr2(errorConvertTagcfDataT), 0);
        return -4;
    }
    if (std::memcmp(back, cf, 4) != 0) {
        log(QStringLiteral("ChangeFlag not set after writing"), 0);
        return -2;
    }
    return 0;
}

// Fills roImage from the read-only area. Unlike in FeigReadTagRW2, a CRC that does not fit is
// logged and the result stays 0, with the bytes left in the image.
int32_t Feig_Tag_Class::FeigReadTagRO(int32_t reader, int32_t entry)
{
    log(tr2(readingTagT) + QString::number(entry), 0);
    std::memset(roImage.data, 0xFF, sizeof roImage.data);
    if (!validEntry(entry))
        return -1;
    const STRUCT_TAG_ENTRY_STRUCTURE& e = tagTable.tags[entry];
    const QString family = familyOf(entry);
    if (family == kZuv || !feigmap::roAreaUsable(e.roAdr, e.roSize))
        return -1;
    if (const int32_t r = readAreaImage(reader, entry, e.roAdr, e.roSize, roImage.data, feigmap::kRoImageSize); r != 0)
        return r;
    if (!crcMatches(roImage.data, areaCrc(roImage.data, e.roSize)))
        log(tr2(errorTagRWCrcT), 0);
    return 0;
}

// Looks at the flag block without writing to the tag: 1 for a pending change, 0 for none. A CRC
// mismatch gives -2 here, where FeigTagChangeFlag would rewrite the block.
int32_t Feig_Tag_Class::ReadTagInfo(int32_t reader, int32_t entry)
{
    if (!validEntry(entry) || !feigDll)
        return -1;
    const STRUCT_TAG_ENTRY_STRUCTURE& e = tagTable.tags[entry];
    const QString family = familyOf(entry);
    if (wantsPassword(family) && presentPassword(reader, entry) != 0)
        return -3;
    host().pause(200);
    QString text;
    const int r = feigDll->ReadBlockFromTag(reader, e.uidText(), &text, feigmap::kTagCfBlock, commandFamily(family));
    if (r != 0) {
        log(tr2(errorTagCFReadT) + QString::number(r), 0);
        return -1;
    }
    log(tr2(readTagInfoBlockT) + text + tr2(lengthT) + QString::number(text.size()), 1);
    uint8_t cf[4] = {};
    if (text.size() != 8 || FeigCopyStringToFieldAry(text, cf, 4) != 4) {
        log(tr2(errorConvertTagcfDataT), 0);
        return -4;
    }
    if (!crcMatches(cf, TagCRC16(cf + 2, 2, 0xFFFF))) {
        log(tr2(errorTagInfoCrcT), 0);
        return -2;
    }
    if (cf[3] == feigmap::kChangeFlagPending) {
        log(tr2(changeFlagSetT), 0);
        return 1;
    }
    return 0;
}

// ---- "ZUV" registers ----

int32_t Feig_Tag_Class::ReadZUV(int32_t reader, int32_t entry, int32_t block)
{
    log(tr2(readingTagT) + QString::number(entry), 1);
    // Uses the same image as FeigReadTagRW2, so a call discards an area read before.
    std::memset(rwReadImage.data, 0xFF, sizeof rwReadImage.data);
    host().pause(200);
    if (!validEntry(entry) || !feigDll)
        return -1;
    QString data;
    if (feigDll->ReadBlockFromTag(reader, tagTable.tags[entry].uidText(), &data, block, kZuv) != 0)
        return -1;
    QString taken;
    bool known = true;
    if (familyOf(entry) == kZuv) {
        // Picks the digits that carry the value, two per byte: mid(4, 4) is bytes 2 and 3, mid(2,
        // 2) is byte 1. Blocks not listed end in -1 although they were read.
        switch (block) {
        case 96: taken = data; break;
        case 232: taken = data.mid(0, 2); break;
        case 237: case 239: case 241: case 243: case 245: taken = data.mid(4, 4); break;
        case 292: taken = data.mid(2, 2); break;
        default: known = false; break;
        }
    } else {
        known = false;
    }
    log(tr2(dataReadT) + taken + tr2(lengthT) + QString::number(taken.size()), 1);
    if (!known || taken.isEmpty())
        return -1;
    bool ok = false;
    int32_t value = int32_t(taken.toUInt(&ok, 16));
    if (!ok)
        return -1;
    // These registers hold ten times the returned value: data "0000012C" gives "012C", which is
    // 300, and the result is 30.
    if (block >= 237 && block <= 245)
        value /= 10;
    // The image gets the digits as they were read, from byte 0 on, and not the divided value.
    FeigCopyStringToFieldAry(taken, rwReadImage.data, feigmap::kRwImageSize);
    return value;
}

// True means that a full block of four bytes is in the text. The callers take the reason for a
// failure from lastTagResult.
bool Feig_Tag_Class::readZuvBlock(int32_t reader, int32_t entry, int block, QString* text)
{
    text->clear();
    if (!validEntry(entry) || !feigDll)
        return false;
    // The register form of the read returns parts of a block; the plain form with two-byte block
    // numbers returns all four bytes.
    const int r = feigDll->ReadBlockFromTag(reader, tagTable.tags[entry].uidText(), text, block, kQd);
    return r == 0 && text->size() == 2 * feigmap::kBlockSize;
}

bool Feig_Tag_Class::writeZuvBlock(int32_t reader, int32_t entry, int block, const QString& text)
{
    if (!validEntry(entry) || !feigDll || text.size() != 2 * feigmap::kBlockSize)
        return false;
    // A register write reports success as 1, while the reads report it as 0; the two tests must
    // not be made alike.
    return feigDll->WriteBlockToTag(reader, tagTable.tags[entry].uidText(), text, block, kZuv) == 1;
}

// Writes one register from rwNewImage. A result of 0 covers both a register written and one left
// alone, -4 is a failed conversion and -5 a write the tag did not take.
int32_t Feig_Tag_Class::FeigWriteTagRW2_ZUV(int32_t reader, int32_t entry, int32_t block)
{
    const ZuvSlice sl = zuvSlice(block);
    QString slice;
    // Registers with a fixed text have no slice of their own; bytes 96 and 97 stand in, and for
    // these blocks they reach the log line but not the tag.
    if (FeigCopyFieldAryToStringZUV(&slice, rwNewImage.data, sl.count == 0 ? 2 : sl.count, kZuv,
                                    sl.count == 0 ? 96 : sl.start) != 0) {
        log(tr2(errorTagConvertT), 0);
        return -4;
    }
    log(tr2(writingTagT) + QString::number(entry), 1);
    log(tr2(dataToWriteT) + slice + tr2(lengthT) + QString::number(slice.size()), 1);
    // Only the registers whose bytes the data set holds: the others keep what the driver holds.
    if (!validEntry(entry) || familyOf(entry) != kZuv || !feigDll || !zuvRegisterHeld(block))
        return 0;
    QString text;
    // Fills the slice up to the eight digits that writeZuvBlock insists on. For 96 a slice of
    // "012C" becomes "FFFF012C", and for 292 a slice of "80" becomes "800100FE".
    switch (block) {
    case 96: text = QStringLiteral("FFFF") + slice; break;
    case 232: text = QStringLiteral("01FFFFFF"); break;
    case 233: case 234: case 235: case 236: text = QStringLiteral("FFFFFFFF"); break;
    case 237: text = QStringLiteral("FF") + slice; break;
    case 247: text = slice + QStringLiteral("FFFFFF"); break;
    case 292: text = slice + QStringLiteral("0100FE"); break;
    default: text = slice; break;
    }
    // Only a four-byte slice of 238 to 246 can be all zeros, as the other texts contain fixed
    // digits. Such a register is not written and not listed, so the verification does not look at
    // it.
    if (text == QLatin1String("00000000"))
        return 0;
    host().pause(200);
    const bool ok = writeZuvBlock(reader, entry, block, text);
    // Listed whether or not the write worked, so FeigVerifyTagRW2 compares this register in both
    // cases.
    zuvWritten.append({block, text});
    log(tr2(writingBlockT) + QString::number(block) + QStringLiteral(" Data: ") + text + tr2(resultT) +
            QString::number(ok ? 1 : feigDll->lastTagResult),
        3);
    // A register the tag did not take leaves the driver half programmed.
    return ok ? 0 : -5;
}
