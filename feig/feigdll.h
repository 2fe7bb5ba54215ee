// The reader wrapper: finds, opens, configures and closes FEIG readers and speaks ISO/IEC 15693
// to the tags in their field. Byte sequences travel as upper-case hex text.
#pragma once

#include "platform/feiglib/feiglib.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// Connection kind of the FEIG path: "FeigBT" a Bluetooth reader on a virtual COM port, any other
// text a USB reader. Held for the device selection dialog (TForm11::feigConnectionKind refers to it).
extern QString feigConnectionKind;

struct FeigDeviceEntry {
    // USB group (scan list parameters).
    char DeviceName[22] = {};
    char FamilyName[32] = {};
    char deviceIdHex[36] = {};
    uint32_t deviceId = 0;
    // Bluetooth group.
    QString btDeviceIdHex;
    uint32_t btDeviceId = 0;
    QString btDeviceName;
    char btPortNumber[4] = {};
    QString btFamilyName;
    // Handles of the opened reader.
    int portHandle = -1;
    int btFeiscHandle = -1;
    int usbDeviceHandle = -1;
    int usbFeiscHandle = -1;
    // Which group is open now; closing a group that is not open is refused.
    bool btOpen = false;
    bool usbOpen = false;
};

class Feig_Dll_Class {
public:
    static constexpr int kDeviceTableSize = 15;
    static constexpr int kBlockAnswerChars = 512;
    static constexpr int kInventoryAnswerChars = 1024;
    // Results of the wrapper itself (the library's own results are passed on).
    static constexpr int kBadArgument = -90;
    static constexpr int kShortAnswer = -91;

    explicit Feig_Dll_Class(feiglib::FeigLibrary* library = nullptr);
    ~Feig_Dll_Class();
    Feig_Dll_Class(const Feig_Dll_Class&) = delete;
    Feig_Dll_Class& operator=(const Feig_Dll_Class&) = delete;

    int btReaderHandle = -1;
    int detectPortHandle = -1;
    int btPortHandle = -1;
    std::array<FeigDeviceEntry, kDeviceTableSize> devices{};
    int deviceCount = 0;

    // Log lines (text, level); the tag password never appears in them.
    std::function<void(const QString&, int)> logger;
    // Library result of the last tag command; feiglib::kNoTransponder: the tag did not answer.
    int lastTagResult = 0;
    // Password tried once when a tag refuses its own; empty: none. From the setting "tagPasswordFallback".
    QString fallbackPassword;

    // Reader side.
    int Feig_FeigDevicesDetectStart();
    int Feig_FeigDevicesDetect();
    int Feig_OpenFeigDevice(int index, const QString& kind);
    int Feig_DeviceConfiguration(int index);
    int Feig_CloseFeigDevice(int index, const QString& communication);
    void Feig_FECOM_GetDLLVersion(char* buffer, int capacity);
    void Feig_FEISC_GetDLLVersion(char* buffer, int capacity);
    void Feig_FEUSB_GetDLLVersion(char* buffer, int capacity);

    // Tag side.
    int Feig_Identify(int reader, QStringList* uids, int* count);
    int Feig_ReadMultiBlock(int reader, int firstBlock, int count, const QString& uid, QString* data,
                            const QString& family);
    int ReadBlockFromTag(int reader, const QString& uid, QString* data, int block, const QString& family);
    int WriteBlockToTag(int reader, const QString& uid, const QString& data, int block, const QString& family);
    int PresentPWtoTag(int reader, const QString& uid, const QString& password);
    int WritePWtoTag(int reader, const QString& uid, const QString& password);
    void Feig_Buzzer(int reader, int mode);

    // Hex text conversions.
    static int FeigCopyFieldToString(QString* out, const unsigned char* field, int n);
    // Writes Length(text) bytes; -1 (and nothing written) when they do not fit into `capacity`.
    static int FeigCopyStringToField(const QString& text, unsigned char* field, int capacity);
    static QString ReverseBytes(const QString& hex);
    static QString FeigCrc16(const QString& hex);

    // Single-call forwarders to the library.
    int Feig_FEISC_DeleteReader(int reader);
    int Feig_FEUSB_CloseDevice(int device);
    int Feig_FEISC_0x81_WriteConfBlock(int reader, uint8_t busAdr, uint8_t cfgAdr, const char* data, int format);
    int Feig_FECOM_OpenPort(const char* port);
    int Feig_FEISC_NewReader(int portOrDevice);
    int Feig_FEUSB_OpenDevice(uint32_t deviceId);
    int Feig_FEISC_SetReaderPara(int reader, const char* para, const char* value);
    int Feig_FEUSB_ClearScanList();
    int Feig_FEUSB_Scan(int option);
    int Feig_FEUSB_GetScanListSize();
    int Feig_FEUSB_GetScanListPara(int index, const char* para, char* value, int capacity);
    int Feig_FEISC_0xB0_ISOCmd(int reader, uint8_t busAdr, const uint8_t* request, int requestLen, char* answer,
                               int capacity, int* answerLen, int format);
    int Feig_FEISC_0xBF_ISOTranspCmd(int reader, uint8_t busAdr, int mode, int bits, const char* request,
                                     int requestLen, char* answer, int capacity, int* answerLen, int format);
    int Feig_FEISC_0x71_SetOutput(int reader, uint8_t busAdr, uint8_t mode, uint8_t flags, uint8_t time,
                                  uint8_t reserved);
    int Feig_FEISC_0x82_SaveConfBlock(int reader, uint8_t busAdr, uint8_t cfgAdr);
    int Feig_FEISC_GetReaderPara(int reader, const char* para, char* value, int capacity);
    int Feig_FECOM_ClosePort(int port);
    int Feig_FECOM_GetPortPara(int port, const char* para, char* value, int capacity);

private:
    int detect(bool forDialog);
    int detectBluetooth(bool forDialog);
    int detectUsb(bool forDialog);
    // The handle a tag command goes to: a fresh Bluetooth reader handle, or the caller's.
    int commandHandle(int reader);
    int transparent(int reader, int mode, int bits, const QString& request, QString* answer, int capacity);
    // The same with the request in bytes; the answer's characters stay in answerBuffer_ (*length of them).
    int transparentBytes(int reader, int mode, int bits, const QByteArray& request, int capacity, int* length);
    // "021F", the flags, the command, the UID low byte first and the block number as the family takes
    // it; empty for a UID or block the request cannot carry.
    QByteArray blockRequest(const char* command, const QString& uid, int block, const QString& family);
    int presentOnce(int reader, const QString& uid, const QString& password, uint8_t command);
    QString blockText(int block, const QString& family, bool* ok) const;
    void log(const QString& text, int level) const;
    feiglib::FeigLibrary& lib_;
    std::vector<char> answerBuffer_;
    // The UID of the last block request and its text low byte first: an area is read block by block.
    QString requestUid_;
    QByteArray requestUidBytes_;
};
