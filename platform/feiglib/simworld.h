// A simulated world behind the reader library interface: serial ports, the SERIALCOMM registry
// values, USB readers and, per reader, a field of driver tags that speak ISO/IEC 15693.
// Used on machines without reader hardware (the default) and by the tests.
#pragma once

#include "platform/feiglib/feiglib.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace feiglib {

enum class SimFamily { QD, Morvathel, ZUV };

// What goes wrong at one frame between reader and tags.
enum class FrameFault {
    None,
    TagLeaves,        // the addressed tag (for an inventory the first in the field) leaves before the frame
    WriteRefused,     // a block write is answered with an error and not done
    WriteNotDone,     // a block write is acknowledged but the memory keeps its old bytes
    ReadFails,        // a block read is answered with an error
    PasswordRefused,  // a password is answered with an error; the tag stays locked
    ShortAnswer,      // the answer loses its last byte
    WrongBlockWrite,  // a block write lands on the next block (the previous one at the end) and is acknowledged
    BitFlipWrite,     // a block write is acknowledged but one bit of the block is stored flipped
    TornWrite,        // the tag leaves during a block write: only the first bytes of the block take, no answer
};

// Default area layout of a driver tag's memory (tag byte addresses and data sizes, CRC not counted).
constexpr int kSimRwAdr = 160;   // TAGRW: blocks 40..118, parameter bytes 162..475
constexpr int kSimRwSize = 314;
constexpr int kSimRoAdr = 480;   // TAGRO: blocks 120..135, data bytes 482..543
constexpr int kSimRoSize = 62;

// What a tag is made of; the JSON world file describes tags in these terms.
struct SimTagSpec {
    QString uid;                      // 16 hex characters, most significant byte first ("E0...")
    SimFamily family = SimFamily::QD;
    bool fresh = false;               // all memory 0xFF, as from the chip maker
    QString gtin = QStringLiteral("000000000000");
    QString fw = QStringLiteral("0000");
    QString hw = QStringLiteral("0000");
    QString serial = QStringLiteral("0000000000000000");
    QString dali = QStringLiteral("000000");
    QString password;                 // 8 hex characters; empty: derived from the ident (fresh: all zero)
    int rwAdr = kSimRwAdr, rwSize = kSimRwSize, roAdr = kSimRoAdr, roSize = kSimRoSize;
    bool changeFlag = false;
    QMap<int, QByteArray> rw;         // tag byte address -> bytes inside TAGRW (CRC recomputed)
    QMap<int, QByteArray> ro;         // the same for TAGRO
    QMap<int, QByteArray> raw;        // tag byte address -> bytes written last, CRCs left as they fall
};

struct SimTag {
    QByteArray uid;       // 8 bytes, most significant first
    SimFamily family = SimFamily::QD;
    QByteArray memory;    // 4 bytes a block
    std::vector<uint8_t> access;  // per block, kAccess* bits
    QByteArray password;  // 4 bytes; empty when the tag knows no password command
    bool unlocked = false;
    int framesLeft = -1;  // >= 0: leaves the field after this many more frames
    // Every block holds this many bytes; a write of another length is refused, as real tags do.
    static constexpr int kBlockSize = 4;
    int blockCount() const { return int(memory.size() / kBlockSize); }
    QString uidText() const;

    static constexpr uint8_t kWriteLocked = 1;
    static constexpr uint8_t kReadNeedsPassword = 2;
    static constexpr uint8_t kWriteNeedsPassword = 4;
};

// One recorded library call. Password bytes of password frames are masked as "********".
struct SimFrame {
    QString call;
    int handle = 0;
    QString request;
    int result = 0;
    QString answer;
    int mode = 0;
    int bits = 0;
};

class SimWorld : public FeigLibrary {
public:
    struct Reader {
        QString deviceIdHex;  // 8 hex characters
        QString deviceName;   // USB scan list "DeviceName"; Bluetooth: 12 hex characters of reader info 0x58
        QString familyName;   // USB scan list "FamilyName"
        QString typeByte = QStringLiteral("01");  // Bluetooth reader info 0x58, first byte
        QList<SimTag> field;
        QMap<int, QString> configBlocks;  // written configuration blocks (address -> 28 hex characters)
        QStringList outputs;              // signals given, e.g. "71:30,00,02,00"
    };
    enum class PortKind { Empty, Silent, Bluetooth };

    SimWorld();
    ~SimWorld() override;

    // Loads a world from JSON text; false with a reason on bad input (the world is then empty).
    bool loadJson(const QByteArray& json, QString* error);
    bool loadFile(const QString& path, QString* error);

    // Building a world in code.
    Reader* addUsbReader(const QString& deviceIdHex, const QString& deviceName, const QString& familyName);
    Reader* addBluetoothPort(int portNumber, const QString& deviceIdHex, const QString& deviceNameHex,
                             const QString& typeByte = QStringLiteral("01"));
    void addPort(int portNumber, PortKind kind);  // Empty: cannot be opened; Silent: opens, answers nothing
    void setSerialComm(const QString& valueName, const QString& value);
    void setUsbScanFails(bool fails) { usbScanFails_ = fails; }
    static SimTag makeTag(const SimTagSpec& spec);
    // The tag enters the reader's field; a tag with the same UID there is replaced.
    void addTag(Reader* reader, const SimTag& tag);
    bool removeTag(const QString& uidText);
    void removeTagAfterFrames(const QString& uidText, int frames);
    SimTag* findTag(const QString& uidText);
    QList<Reader*> usbReaders() const;
    Reader* bluetoothReader(int portNumber) const;

    // Failure injection: the next `times` calls of the named library function (e.g.
    // "FEISC_0xBF_ISOTranspCmd"; "*" for any call) return `result` and do nothing else.
    void failNext(const QString& call, int result, int times = 1);

    // One fault at the tag frame numbered `frame` (0-based, counting inventories and tag commands from
    // this call on). Tags that leave through it wait in `leftTags` until returnLeftTags().
    void injectFrameFault(int frame, FrameFault fault);
    int tagFramesSeen() const { return frameNo_; }
    bool frameFaultHit() const { return faultHit_; }
    // Whether a fault can take effect at a recorded frame (its call and request).
    static bool frameFaultApplies(FrameFault fault, const SimFrame& frame);
    QList<QPair<Reader*, SimTag>> leftTags;
    void returnLeftTags();

    // Trace of the calls made; kept to the last `traceLimit` entries.
    std::deque<SimFrame> trace;
    size_t traceLimit = 20000;
    QList<SimFrame> frames(const QString& call) const;
    void clearTrace() { trace.clear(); }
    int openHandleCount() const;

    // FeigLibrary
    int FECOM_GetDLLVersion(char* buffer, int capacity) override;
    int FECOM_DetectPort(int portNumber) override;
    int FECOM_OpenPort(const char* portNumber) override;
    int FECOM_ClosePort(int port) override;
    int FECOM_SetPortPara(int port, const char* para, const char* value) override;
    int FECOM_GetPortPara(int port, const char* para, char* value, int capacity) override;
    int FECOM_DoPortCmd(int port, const char* cmd, const char* value) override;
    int FEUSB_GetDLLVersion(char* buffer, int capacity) override;
    int FEUSB_ClearScanList() override;
    int FEUSB_Scan(int option) override;
    int FEUSB_GetScanListSize() override;
    int FEUSB_GetScanListPara(int index, const char* para, char* value, int capacity) override;
    int FEUSB_OpenDevice(uint32_t deviceId) override;
    int FEUSB_CloseDevice(int device) override;
    int FEISC_GetDLLVersion(char* buffer, int capacity) override;
    int FEISC_NewReader(int portOrDevice) override;
    int FEISC_DeleteReader(int reader) override;
    int FEISC_SetReaderPara(int reader, const char* para, const char* value) override;
    int FEISC_GetReaderPara(int reader, const char* para, char* value, int capacity) override;
    int FEISC_0x66_ReaderInfo(int reader, uint8_t busAdr, uint8_t mode, char* answer, int capacity,
                              int dataFormat) override;
    int FEISC_0x81_WriteConfBlock(int reader, uint8_t busAdr, uint8_t cfgAdr, const char* data,
                                  int dataFormat) override;
    int FEISC_0x82_SaveConfBlock(int reader, uint8_t busAdr, uint8_t cfgAdr) override;
    int FEISC_0x8B_WriteConfiguration(int reader, uint8_t busAdr, uint8_t mode, uint8_t bank, uint8_t location,
                                      uint8_t count, uint8_t size, const uint8_t* data) override;
    int FEISC_0x8C_ResetConfiguration(int reader, uint8_t busAdr, uint8_t mode, uint8_t bank, uint8_t location,
                                      uint8_t cfgAdr, uint8_t count) override;
    int FEISC_0xB0_ISOCmd(int reader, uint8_t busAdr, const uint8_t* request, int requestLen, char* answer,
                          int capacity, int* answerLen, int dataFormat) override;
    int FEISC_0xBF_ISOTranspCmd(int reader, uint8_t busAdr, int mode, int answerBits, const char* request,
                                int requestLen, char* answer, int capacity, int* answerLen,
                                int dataFormat) override;
    int FEISC_0x71_SetOutput(int reader, uint8_t busAdr, uint8_t outputMode, uint8_t outputFlags, uint8_t time,
                             uint8_t reserved) override;
    int FEISC_0x72_SetOutput(int reader, uint8_t busAdr, uint8_t mode, uint8_t count,
                             const uint8_t* data) override;
    QString RegistryReadLocalMachine(const QString& key, const QString& value) override;

    // Versions reported by the three libraries.
    QString fecomVersion = QStringLiteral("SIM-FECOM 1.0");
    QString feusbVersion = QStringLiteral("SIM-FEUSB 1.0");
    QString feiscVersion = QStringLiteral("SIM-FEISC 1.0");

private:
    struct Port {
        PortKind kind = PortKind::Empty;
        Reader* reader = nullptr;
    };
    struct ReaderObject {
        bool onPort = false;
        int transport = 0;  // port or device handle
        QMap<QString, QString> params;
    };
    bool injected(const char* call, int handle, int* result);
    void record(const char* call, int handle, const QString& request, int result, const QString& answer = {},
                int mode = 0, int bits = 0);
    // The reader behind a reader handle; *err gets a library error when there is none that answers.
    Reader* resolve(int readerHandle, int* err);
    void advanceFrames(Reader* r);
    int tagFrame(Reader* r, const QByteArray& frame, QByteArray* answerBytes);
    // A block write to the tag at `index` that goes wrong as `fault` says.
    int faultyWrite(Reader* r, int index, const QByteArray& frame, FrameFault fault, QByteArray* answerBytes);
    void clear();
    // The fault for the frame now handled, if any; counts the frame.
    FrameFault frameFault();
    void leave(Reader* r, int index);

    int frameNo_ = 0;
    int faultFrame_ = -1;
    FrameFault fault_ = FrameFault::None;
    bool faultHit_ = false;
    std::vector<std::unique_ptr<Reader>> readers_;
    std::vector<Reader*> usb_;
    std::map<int, Port> ports_;
    std::map<QString, QString> serialComm_;
    bool usbScanFails_ = false;
    std::vector<Reader*> scanList_;
    std::map<int, int> openPorts_;        // handle -> port number
    std::map<int, Reader*> openDevices_;  // handle -> USB reader
    std::map<int, ReaderObject> readerObjects_;
    std::map<int, QMap<QString, QString>> portParams_;
    int nextHandle_ = 1;
    struct Injection {
        QString call;
        int result;
        int times;
    };
    QList<Injection> injections_;
};

// CRC-16 of ISO/IEC 15693 over bytes (reflected 0x8408, start 0xFFFF, complemented).
uint16_t simCrc16(const uint8_t* data, int n);
QString simFamilyName(SimFamily f);

}  // namespace feiglib
