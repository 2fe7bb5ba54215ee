// The reader libraries (serial ports, USB readers, reader protocol) behind one interface.
// Only the reader wrapper calls it. Calls keep the library names; every call that writes into a
// caller's buffer takes the buffer's capacity and never writes more (text answers end with a zero
// byte inside the capacity). The default implementation is a simulated world (simworld.h).
#pragma once

#include <QString>
#include <cstdint>

namespace feiglib {

// Status values of the reader protocol calls (FEISC_0x..). Negative values are library errors.
constexpr int kOk = 0x00;
constexpr int kWriteDone = 0x01;      // a transparent write that the tag acknowledged
constexpr int kNoTransponder = 0x83;  // no tag answered: it left the field, or never was there
constexpr int kLengthError = 0x81;    // request text malformed (odd length, no hex, wrong count)
constexpr int kBufferOverflow = 0x93; // the answer does not fit into the caller's buffer
constexpr int kMoreData = 0x94;       // inventory: more tags than the answer buffer holds
constexpr int kIsoError = 0x95;       // the tag answered with an error frame (flags 01, then the code)

// Library errors (negative results).
constexpr int kErrUnknownHandle = -4010;
constexpr int kErrTimeout = -1232;    // nothing answered on the port
constexpr int kErrNoDevice = -1100;   // port or device cannot be opened
constexpr int kErrBadParameter = -4030;
constexpr int kErrScanFailed = -1110;

// ISO/IEC 15693 error codes carried in an error frame.
constexpr int kIsoNotSupported = 0x01;
constexpr int kIsoFormatError = 0x02;
constexpr int kIsoOptionNotSupported = 0x03;
constexpr int kIsoUnknownError = 0x0F;
constexpr int kIsoBlockNotAvailable = 0x10;
constexpr int kIsoBlockLocked = 0x12;

class FeigLibrary {
public:
    virtual ~FeigLibrary() = default;

    // Serial ports.
    virtual int FECOM_GetDLLVersion(char* buffer, int capacity) = 0;
    virtual int FECOM_DetectPort(int portNumber) = 0;
    virtual int FECOM_OpenPort(const char* portNumber) = 0;
    virtual int FECOM_ClosePort(int port) = 0;
    virtual int FECOM_SetPortPara(int port, const char* para, const char* value) = 0;
    virtual int FECOM_GetPortPara(int port, const char* para, char* value, int capacity) = 0;
    virtual int FECOM_DoPortCmd(int port, const char* cmd, const char* value) = 0;

    // USB readers.
    virtual int FEUSB_GetDLLVersion(char* buffer, int capacity) = 0;
    virtual int FEUSB_ClearScanList() = 0;
    virtual int FEUSB_Scan(int option) = 0;
    virtual int FEUSB_GetScanListSize() = 0;
    virtual int FEUSB_GetScanListPara(int index, const char* para, char* value, int capacity) = 0;
    virtual int FEUSB_OpenDevice(uint32_t deviceId) = 0;
    virtual int FEUSB_CloseDevice(int device) = 0;

    // Reader protocol. busAdr is 0xFF everywhere in this program.
    virtual int FEISC_GetDLLVersion(char* buffer, int capacity) = 0;
    virtual int FEISC_NewReader(int portOrDevice) = 0;
    virtual int FEISC_DeleteReader(int reader) = 0;
    virtual int FEISC_SetReaderPara(int reader, const char* para, const char* value) = 0;
    virtual int FEISC_GetReaderPara(int reader, const char* para, char* value, int capacity) = 0;
    virtual int FEISC_0x66_ReaderInfo(int reader, uint8_t busAdr, uint8_t mode, char* answer, int capacity,
                                      int dataFormat) = 0;
    virtual int FEISC_0x81_WriteConfBlock(int reader, uint8_t busAdr, uint8_t cfgAdr, const char* data,
                                          int dataFormat) = 0;
    virtual int FEISC_0x82_SaveConfBlock(int reader, uint8_t busAdr, uint8_t cfgAdr) = 0;
    virtual int FEISC_0x8B_WriteConfiguration(int reader, uint8_t busAdr, uint8_t mode, uint8_t bank,
                                              uint8_t location, uint8_t count, uint8_t size,
                                              const uint8_t* data) = 0;  // data: 64 bytes
    virtual int FEISC_0x8C_ResetConfiguration(int reader, uint8_t busAdr, uint8_t mode, uint8_t bank,
                                              uint8_t location, uint8_t cfgAdr, uint8_t count) = 0;
    // Host command: request bytes; the answer comes back as hex text, answerLen its length in characters.
    virtual int FEISC_0xB0_ISOCmd(int reader, uint8_t busAdr, const uint8_t* request, int requestLen,
                                  char* answer, int capacity, int* answerLen, int dataFormat) = 0;
    // Transparent command: request and answer as hex text; lengths in characters.
    virtual int FEISC_0xBF_ISOTranspCmd(int reader, uint8_t busAdr, int mode, int answerBits, const char* request,
                                        int requestLen, char* answer, int capacity, int* answerLen,
                                        int dataFormat) = 0;
    virtual int FEISC_0x71_SetOutput(int reader, uint8_t busAdr, uint8_t outputMode, uint8_t outputFlags,
                                     uint8_t time, uint8_t reserved) = 0;
    virtual int FEISC_0x72_SetOutput(int reader, uint8_t busAdr, uint8_t mode, uint8_t count,
                                     const uint8_t* data) = 0;  // data: 4 bytes

    // The host's registry below HKEY_LOCAL_MACHINE (the SERIALCOMM values live there). "" when missing.
    virtual QString RegistryReadLocalMachine(const QString& key, const QString& value) = 0;
};

// The library in use. Without an installed one, the simulated world named by the setting "simworld"
// (environment variable NFC_SIMWORLD) is loaded, else the "simworld.json" beside the executable.
FeigLibrary& library();
// Installs an implementation (not owned); nullptr returns to the default.
void setLibrary(FeigLibrary* impl);
// Path of the world file the default library loads, and the error of the last load ("" when none).
QString defaultWorldPath();
QString defaultWorldLoadError();

// Copies text into a caller's buffer of the given capacity, always zero-terminated, cut when it is longer.
// Returns the number of characters copied.
int copyBounded(const QByteArray& text, char* buffer, int capacity);

}  // namespace feiglib
