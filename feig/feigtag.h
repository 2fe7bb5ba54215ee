// Driver tag memory map, the tag records and the tag sequence object that holds them.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>
#include <cstdint>

class Feig_Dll_Class;
class FeigTagHost;

// ---- memory map ----
namespace feigmap {
constexpr int kBlockSize = 4;
constexpr int kIdentFirstBlock = 0;   // IdentData: blocks 0-7, tag bytes 0-31
constexpr int kIdentBlockCount = 8;
constexpr int kIdentSize = 32;
constexpr int kTagCfBlock = 32;       // TAGCF: CRC over bytes 2-3, byte 3 the change flag
constexpr uint8_t kChangeFlagPending = 0x55;
constexpr int kRwImageSize = 512;
constexpr int kRoImageSize = 256;
constexpr int kMaxRwSize = kRwImageSize - 2;
constexpr int kMaxRoSize = kRoImageSize - 2;
// "ZUV" register tags.
constexpr int kZuvIdentFirstBlock = 104;
constexpr int kZuvIdentBlockCount = 6;
constexpr int kZuvChangeRegister = 134;
inline const char* const kZuvChangeText = "4113";
constexpr int kZuvWriteRegisters[19] = {96, 232, 233, 234, 235, 236, 237, 238, 239, 240,
                                        241, 242, 243, 244, 245, 246, 247, 292, 228};
constexpr int kZuvReadRegisters[8] = {96, 232, 237, 239, 241, 243, 245, 292};

// Blocks an area of `size` data bytes (plus its 2 CRC bytes) occupies, and its first block.
constexpr int areaBlockCount(int size) { return (size + 2 + kBlockSize - 1) / kBlockSize; }
constexpr int areaFirstBlock(int adr) { return adr / kBlockSize; }
// An area the images can hold: on a block boundary and not larger than its image.
constexpr bool rwAreaUsable(int adr, int size) { return adr >= 0 && adr % 4 == 0 && size >= 0 && size <= kMaxRwSize; }
constexpr bool roAreaUsable(int adr, int size) { return adr >= 0 && adr % 4 == 0 && size >= 0 && size <= kMaxRoSize; }

// The fields of IdentData (blocks 0-7).
struct IdentFields {
    uint16_t storedCrc = 0;  // bytes 0-1, high byte first
    uint16_t computedCrc = 0;
    int rwAdr = 0, rwSize = 0, roAdr = 0, roSize = 0;
    uint8_t gtin[6] = {};
    uint8_t fw[2] = {};
    uint8_t serial[8] = {};
    uint8_t hw[2] = {};
    uint8_t dali[3] = {};
    bool crcOk() const { return storedCrc == computedCrc; }
    bool gtinZero() const;
    uint64_t serialNumber() const;  // most significant byte first
};
IdentFields decodeIdent(const uint8_t (&bytes)[kIdentSize]);

// Family of a tag: all-zero GTIN "ZUV", else IC manufacturer 0x1D (UID characters 3-4) "Morvathel", else "QD".
QString tagFamily(bool gtinAllZero, const QString& uidText);
// The reader addressing the family takes: "Morvathel" one-byte block numbers, everything else two-byte.
inline bool oneByteBlockNumbers(const QString& family) { return family == QLatin1String("Morvathel"); }
// The change flag of a TAGCF block is pending when byte 3 is 0x55, whatever byte 2 holds.
inline bool changeFlagPending(const uint8_t (&tagCf)[4]) { return tagCf[3] == kChangeFlagPending; }
}  // namespace feigmap

// Where the bytes that feed the registers of a "ZUV" driver lie in the data set: the tag byte address
// of each group's first byte as the driver model places it (-1: the model has no such group). A byte
// goes to the register image by its offset inside its own group, so that a model's own addresses, or a
// group left out, never move a value into another register.
struct ZuvLayout {
    int current = 262;                        // 2 bytes, low byte first
    int lifeTime = 264, lifeTimeSize = 20;    // no register takes these bytes
    int level[5] = {284, 292, 300, 308, 316};  // 8 bytes each: four curve points, high byte first
    int dcLevel = 324;                        // 1 byte
    static constexpr int kNoRegister = -1;
    static constexpr int kLifeTime = -2;
    // The register image byte for a data byte at `address`, kLifeTime for a lifetime byte, or
    // kNoRegister.
    int imageIndex(int address) const;
};

// ---- records ----
struct STRUCT_TAG_ENTRY_STRUCTURE {
    char tagUid[16];       // UID, upper-case hex, most significant byte first; no terminator
    uint8_t tagGtin[6];
    char tagSid[16];       // serial number bytes as upper-case hex in tag order
    uint8_t tagFw[2];
    char tagPassword[8];   // built at run time from the tag's ident; never logged, shown or stored
    uint8_t tagHw[2];
    char tagDaliVers[6];
    int32_t rwAdr;
    int32_t rwSize;
    int32_t roAdr;
    int32_t roSize;

    QString uidText() const { return QString::fromLatin1(tagUid, 16); }
    QString sidText() const { return QString::fromLatin1(tagSid, 16); }
    QString passwordText() const { return QString::fromLatin1(tagPassword, 8); }
    QString daliVersText() const { return QString::fromLatin1(tagDaliVers, 6); }
};

struct STRUCT_TAGS_FIELD_STRUCTURE {
    static constexpr int kEntries = 32;
    STRUCT_TAG_ENTRY_STRUCTURE tags[kEntries];
    int32_t tagCount;  // as the inventory reported; may exceed kEntries, never read past them
};

struct STRUCT_TAGS_RW_STRUCTURE {
    uint8_t data[feigmap::kRwImageSize];
};

struct STRUCT_TAGS_RO_STRUCTURE {
    uint8_t data[feigmap::kRoImageSize];
};

struct STRUCT_DATA_PAIR_STRUCTURE {
    int32_t address;
    int32_t data;
};

struct STRUCT_DRIVER_DATA_FIELD_STRUCTURE {
    static constexpr int kPairs = 510;
    uint8_t drvGtin[6];
    uint8_t drvFw[2];
    uint8_t drvSid[8];
    uint8_t drvHw[2];
    uint8_t drvDaliVers[6];
    STRUCT_DATA_PAIR_STRUCTURE dataPairs[kPairs];
    int32_t dataPairCount;
    bool isSet() const { return drvGtin[0] != 0; }
};

// What became of one driver in the field during a programming cycle.
enum class DriverResult {
    Programmed,           // written, verified twice, change flag read back, logged
    Unchanged,            // already held this data set with its change flag set
    GtinMismatch,
    FirmwareMismatch,
    NotSupported,         // not an ISO/IEC 15693 driver tag, a broken ident or an area layout not handled
    ReadFailed,
    PasswordRefused,
    DataOutsideArea,      // the data set holds bytes outside the tag's parameter area
    WriteFailed,
    VerifyFailed,
    ChangeFlagNotReadBack,
    TagLeft,              // the tag stopped answering: it left the field
};
struct DriverReport {
    QString uid;
    DriverResult result = DriverResult::Programmed;
    QString serial;        // luminaire serial number written; empty when the data set counts none
    int daliAddress = -1;  // DALI short address written; -1 when the data set counts none
    bool logged = true;    // a programmed driver has its drivers rows (or none are wanted)
    bool programmed() const { return result == DriverResult::Programmed || result == DriverResult::Unchanged; }
};
// One result line of the write window: the UID, "programmed" with the values written, or "skipped"
// with the reason.
QString driverResultLine(const DriverReport& report);

// Count of verifications, shared by all tags (a written tag is verified twice).
extern int32_t verificationCnt;

// The tag sequence object: the tag table, area images and the driver data set of one reader loop or
// one read-out. The detection, area access and programming operations build on these members.
class Feig_Tag_Class {
public:
    Feig_Tag_Class(int32_t readerHandle, Feig_Dll_Class* dll);
    ~Feig_Tag_Class();
    Feig_Tag_Class(const Feig_Tag_Class&) = delete;
    Feig_Tag_Class& operator=(const Feig_Tag_Class&) = delete;

    STRUCT_TAGS_FIELD_STRUCTURE tagTable{};
    STRUCT_TAGS_RW_STRUCTURE rwReadImage{};
    STRUCT_TAGS_RW_STRUCTURE rwNewImage{};
    STRUCT_TAGS_RW_STRUCTURE rwVerifyImage{};
    STRUCT_DRIVER_DATA_FIELD_STRUCTURE driverData{};
    STRUCT_TAGS_RO_STRUCTURE roImage{};
    bool loopRun = false;
    bool busy = false;
    bool readGo = false;
    int32_t readerHandle = -1;
    QStringList uidList;
    QStringList okList;
    QStringList notSupportedList;
    QStringList modDataSN;
    QStringList modDataAdr;
    uint64_t serialCounter = 0;
    int32_t daliAddressCounter = 0;
    // The highest values the model allows; the count-up asks before going past them.
    uint64_t serialMaximum = ~uint64_t(0) - 1;
    int32_t daliAddressMaximum = 63;
    Feig_Dll_Class* feigDll = nullptr;  // not owned
    // Family of each table entry as the detection sorted it. A field may hold tags of several
    // families; each operation on an entry takes that entry's own family.
    QString entryFamily[STRUCT_TAGS_FIELD_STRUCTURE::kEntries];
    // Register tags: which bytes of rwNewImage the data set set, and the blocks written to the entry
    // (with the text written) that a verification reads back.
    ZuvLayout zuvLayout;
    bool zuvHeld[feigmap::kRwImageSize] = {};
    QList<QPair<int, QString>> zuvWritten;
    // Drivers programmed with this data set (each counts once in the total of the run).
    QStringList programmedThisRun;
    // Per driver (UID), what it held before a write of this run could go wrong: its TAGRW area
    // (CRC and data bytes) as last read with a good CRC, and byte 2 of its TAGCF block as last read
    // with a good CRC. A write that landed elsewhere, flipped a bit or was torn is undone from these.
    QHash<QString, QByteArray> areaAsFound;
    QHash<QString, uint8_t> tagCfByte2AsFound;
    // Register drivers: the last two bytes of the change register as first read in this run.
    QHash<QString, QString> zuvChangeRestAsFound;

    // The window that shows and logs what the operations do (not owned); none: nothing is shown.
    void setHost(FeigTagHost* host);
    FeigTagHost& host() const;

    // ---- detection ----
    // Inventory into the table: the number of tags reported, -1 above 32 (no entry filled). On return
    // `uids` holds the UIDs that passed, in the order of the table's entries. Mode 1 also compares each
    // tag's identity with the data set.
    int32_t TagsDetectNew(STRUCT_TAGS_FIELD_STRUCTURE* tags, QStringList* uids, int32_t mode);
    // 0 identity equal, -1 GTIN differs, -2 firmware differs (the hardware version is not compared).
    int32_t CheckTagIdent(int32_t entry);
    // Waits for a tag (tries 1..100 inventories, 0 until readGo is cleared) and reads it: 0 done or
    // stopped, -1 tries out of range, -2 no tag, -4 TAGRW read failed, -5 TAGRO read failed.
    // Mode 1 takes the ident only.
    int32_t ReadTag(int32_t tries, int32_t mode);
    int32_t GetUidList();

    // ---- area access (results as the operations state) ----
    int32_t FeigReadTagRW2(int32_t reader, int32_t entry);
    int32_t FeigCreateNewTagRW(int32_t entry);
    int32_t FeigWriteTagRW2(int32_t reader, int32_t entry);
    int32_t FeigVerifyTagRW2(int32_t reader, int32_t entry);
    int32_t FeigTagChangeFlag(int32_t reader, int32_t entry);
    int32_t FeigReadTagRO(int32_t reader, int32_t entry);
    int32_t ReadTagInfo(int32_t reader, int32_t entry);

    // ---- "ZUV" registers ----
    // The register's value, or -1 (read failed, not a "ZUV" tag, or not a readable register).
    int32_t ReadZUV(int32_t reader, int32_t entry, int32_t block);
    int32_t FeigWriteTagRW2_ZUV(int32_t reader, int32_t entry, int32_t block);

    // ---- programming cycle ----
    // 0 handled, 1 no tag (or more than 32), -1 no data set or stopped, -2 / -3 a counter restart declined.
    int32_t FeigHandlingSeq();
    int32_t AdrCountUp();
    int32_t SNcountUp();
    void ClearList();
    void DisplayRefresh();
    void ShowDataSet();

    // The family an operation on the entry uses.
    QString familyOf(int32_t entry) const;

    // CRC-16 of ISO/IEC 15693 from `initial`, complemented, with its two bytes exchanged.
    static uint16_t TagCRC16(const uint8_t* bytes, uint16_t length, uint16_t initial);
    // Hex text into bytes (a pair that is not hex gives 0); the number of bytes, or -1 when they do
    // not fit into `capacity`.
    static int FeigCopyStringToFieldAry(const QString& hex, uint8_t* bytes, int capacity);
    static int FeigCopyFieldAryToString(QString* out, const uint8_t* bytes, int n);
    static int FeigCopyFieldAryToStringZUV(QString* out, const uint8_t* bytes, int n, const QString& family, int start);

private:
    void log(const QString& text, int level) const;
    bool validEntry(int32_t entry) const;
    // Reads the blocks of an area into `text`; false at the first failed block (its result in *result).
    bool readAreaBlocks(int32_t reader, const STRUCT_TAG_ENTRY_STRUCTURE& e, int adr, int size,
                        const QString& family, QString* text, int* result);
    // Password (for the families that take one), the area's blocks, then the image: 0, -1 (read),
    // -3 (password) or -4 (the text does not fit the image).
    int32_t readAreaImage(int32_t reader, int32_t entry, int adr, int size, uint8_t* image, int capacity);
    int32_t presentPassword(int32_t reader, int32_t entry);
    int32_t countUp(bool address);
    // The reason of a failure: the given one, or TagLeft when the tag stopped answering.
    DriverResult failure(DriverResult reason) const;
    void report(const QString& uid, DriverResult result, bool logged = true);
    // Reads one whole 4-byte block of a register tag; false when the read fails.
    bool readZuvBlock(int32_t reader, int32_t entry, int block, QString* text);
    bool writeZuvBlock(int32_t reader, int32_t entry, int block, const QString& text);
    // Whether the data set holds every byte a register is written from.
    bool zuvRegisterHeld(int block) const;
    FeigTagHost* host_ = nullptr;
};
