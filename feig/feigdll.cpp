/*
 * Finds, opens and configures NFC readers over USB or a Bluetooth serial port and sends tag
 * commands through the reader library. Detection fills the devices table, opening stores the
 * handles in the entry, and only then can tag commands run. Block and password commands are built
 * as hex text and pass through transparentBytes, which leaves the answer in one shared buffer and
 * the library's result in lastTagResult. On Bluetooth, commandHandle makes a new reader handle for
 * each command, so commands on one object must not overlap.
 */
#include "feig/feigdll.h"

#include "tagimage/lockcode.h"

#include "app/constants.h"
#include "app/profile.h"
#include "feig/feigsettings.h"
#include "platform/conversions.h"
#include "platform/messagebox.h"

#include <QDebug>
#include <cstring>
#include <vector>

// Detection, tag commands and the buzzer compare this with "FeigBT"; any other text means USB.
// Opening takes its own kind argument, and closing expects "Bluetooth" instead.
QString feigConnectionKind = QStringLiteral("FeigBT");

namespace {

// Windows lists the present serial ports under this key, with the device name as value name and
// the port, such as COM7, as its data.
const QString kSerialCommKey = QStringLiteral("Hardware\\DEVICEMAP\\SERIALCOMM");
// blockRequest spells out the same prefix as bytes; the two must stay equal.
const QString kRequestPrefix = QStringLiteral("021F");

// An empty text passes, so callers test the length as well. The 0x7F test keeps negative char
// values away from isxdigit, whose behaviour is undefined for them.
bool isHexText(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0x7F || !isxdigit(c.toLatin1()))
            return false;
    return true;
}

// Returns 0 for unreadable text, which a caller cannot tell from a real zero.
uint32_t hexValue(const QString& s)
{
    bool ok = false;
    const uint32_t v = s.toUInt(&ok, 16);
    return ok ? v : 0;
}

// The mask keeps the result to two digits whatever the argument.
QString hex2(int v) { return IntToHex(v & 0xFF, 2); }

void copyIntoField(char* field, int capacity, const QString& text)
{
    feiglib::copyBounded(text.toLatin1(), field, capacity);
}

}  // namespace

// A null library selects feiglib::library(); passing one lets the object run on a different
// implementation.
Feig_Dll_Class::Feig_Dll_Class(feiglib::FeigLibrary* library)
    : fallbackPassword(tagPasswordFallback()), lib_(library ? *library : feiglib::library())
{
}

Feig_Dll_Class::~Feig_Dll_Class() = default;

// Without a logger only level 0 messages are printed; those of other levels are dropped.
void Feig_Dll_Class::log(const QString& text, int level) const
{
    if (logger)
        logger(text, level);
    else if (level == 0)
        qInfo().noquote() << text;
}

// ---- conversions ----

int Feig_Dll_Class::FeigCopyFieldToString(QString* out, const unsigned char* field, int n)
{
    if (!out)
        return -1;
    out->clear();
    // Tested before the null field, so zero bytes from a null field is a success with an empty
    // text.
    if (n <= 0)
        return 0;
    if (!field)
        return -1;
    out->reserve(n);
    for (int i = 0; i < n; ++i)
        out->append(QChar(ushort(field[i])));  // bytes above 0x7F become the Latin-1 character
    return 0;
}

int Feig_Dll_Class::FeigCopyStringToField(const QString& text, unsigned char* field, int capacity)
{
    // An empty text succeeds and leaves the field as it was, even when the field is null.
    if (text.isEmpty())
        return 0;
    if (!field || text.size() > capacity)
        return -1;
    // Writes only as many bytes as the text has: no terminator is added and the rest of the field
    // is not cleared.
    for (int k = 0; k < text.size(); ++k)
        field[k] = static_cast<unsigned char>(text[k].unicode() & 0xFF);
    return 0;
}

// Swaps whole digit pairs, not single digits: "012C" becomes "2C01". An odd last digit is dropped.
QString Feig_Dll_Class::ReverseBytes(const QString& hex)
{
    const int pairs = int(hex.size()) / 2;
    QString out(pairs * 2, Qt::Uninitialized);
    for (int i = 0; i < pairs; ++i) {
        out[2 * (pairs - 1 - i)] = hex[2 * i];
        out[2 * (pairs - 1 - i) + 1] = hex[2 * i + 1];
    }
    return out;
}

QString Feig_Dll_Class::FeigCrc16(const QString& hex)
{
    // A pair that is not hex counts as 0, as before.
    const int pairs = int(hex.size()) / 2;
    // One byte for each full digit pair; an odd last digit does not enter the checksum.
    QByteArray bytes(pairs, '\0');
    for (int i = 0; i < pairs; ++i)
        bytes[i] = char(hex.mid(i * 2, 2).toUInt(nullptr, 16));
    // The tag CRC comes byte-swapped, which is the low-byte-first order of this text.
    return IntToHex(::TagCRC16(0xFFFF, reinterpret_cast<const uint8_t*>(bytes.constData()), uint16_t(pairs)), 4);
}

// ---- detection ----

int Feig_Dll_Class::Feig_FeigDevicesDetectStart() { return detect(true); }
int Feig_Dll_Class::Feig_FeigDevicesDetect() { return detect(false); }

// Returns the number of readers found. "Nothing found" is 123 for the dialog and -1 otherwise, and
// those returns leave deviceCount as it was, so callers should go by the result.
int Feig_Dll_Class::detect(bool forDialog)
{
    return feigConnectionKind == QLatin1String("FeigBT") ? detectBluetooth(forDialog) : detectUsb(forDialog);
}

int Feig_Dll_Class::detectBluetooth(bool forDialog)
{
    const int notFound = forDialog ? 123 : -1;
    // The dialog's detection looks at this first device name only; the other one also tries the
    // next two.
    QString value = lib_.RegistryReadLocalMachine(kSerialCommKey, QStringLiteral("\\Device\\USBSER000"));
    if (!forDialog) {
        if (value.isEmpty())
            value = lib_.RegistryReadLocalMachine(kSerialCommKey, QStringLiteral("\\Device\\USBSER001"));
        if (value.isEmpty())
            value = lib_.RegistryReadLocalMachine(kSerialCommKey, QStringLiteral("\\Device\\USBSER002"));
    }
    if (value.isEmpty())
        return notFound;
    // Copy counts from 1, so "COM12" gives "12". Text without a number gives 0 and the search
    // starts at port 0.
    const int start = StrToIntDef(Copy(value, 4, 3), 0);
    if (start > 256)
        return notFound;

    FeigDeviceEntry& e = devices[0];
    // Deletes the reader before closing the port it was created on. Both handles are set to -1, so
    // a second call does nothing.
    auto dropProbe = [&] {
        if (btReaderHandle >= 0)
            lib_.FEISC_DeleteReader(btReaderHandle);
        btReaderHandle = -1;
        if (detectPortHandle >= 0)
            lib_.FECOM_ClosePort(detectPortHandle);
        detectPortHandle = -1;
    };
    // Tries the ports upwards from the registered one. The first that returns a valid device ID
    // and takes the configuration ends the search and fills entry 0.
    for (int p = std::max(start, 0); p <= 256; ++p) {
        if (lib_.FECOM_DetectPort(p) != 0)
            continue;
        const QByteArray portText = QByteArray::number(p);
        const int port = lib_.FECOM_OpenPort(portText.constData());
        if (port < 0)
            continue;
        // Stored before the reader is created, so that dropProbe can close the port if that fails.
        detectPortHandle = port;
        btReaderHandle = lib_.FEISC_NewReader(port);
        if (btReaderHandle < 0) {
            dropProbe();
            continue;
        }
        lib_.FECOM_SetPortPara(port, "Baud", "921600");
        lib_.FECOM_SetPortPara(port, "TxTimeControl", "5");
        lib_.FECOM_DoPortCmd(port, "SetDTR", "ON");
        lib_.FECOM_DoPortCmd(port, "SetRTS", "ON");
        lib_.FEISC_SetReaderPara(btReaderHandle, "FrameSupport", "Advanced");

        char info[64] = {};
        int r = lib_.FEISC_0x66_ReaderInfo(btReaderHandle, 0xFF, 0x58, info, int(sizeof info), 1);
        const QString type = QString::fromLatin1(info);
        // The first two characters select the family name and the next twelve are the device name.
        // A shorter answer is not an error: the device ID below decides whether the port counts.
        if (r == 0 && type.size() >= 14) {
            e.btFamilyName = type.left(2) == QLatin1String("01") ? QStringLiteral("HF-BLE") : QString();
            e.btDeviceName = type.mid(2, 12);
            copyIntoField(e.btPortNumber, int(sizeof e.btPortNumber), QString::number(p));
        } else if (forDialog && r < 0) {
            // For the dialog a failed type query ends the whole search; otherwise the same port is
            // still asked for its ID.
            dropProbe();
            return notFound;
        }
        char id[64] = {};
        r = lib_.FEISC_0x66_ReaderInfo(btReaderHandle, 0xFF, 0x80, id, int(sizeof id), 1);
        const QString idText = QString::fromLatin1(id);
        // The ID needs eight hex digits. Anything else means this is not a usable reader, and the
        // search goes on with the next port.
        if (r != 0 || idText.size() < 8 || !isHexText(idText.left(8))) {
            dropProbe();
            continue;
        }
        e.btDeviceIdHex = idText.left(8).toUpper();
        e.btDeviceId = hexValue(e.btDeviceIdHex);
        // The port answered; its number is the reader's even when the type query did not answer.
        copyIntoField(e.btPortNumber, int(sizeof e.btPortNumber), QString::number(p));

        uint8_t block[64] = {};
        block[1] = 0x13;
        // The reset is sent only after an accepted write. If either fails, the search stops and
        // returns the library's negative code instead of the not-found value.
        r = lib_.FEISC_0x8B_WriteConfiguration(btReaderHandle, 0xFF, 2, 1, 1, 1, 62, block);
        if (r >= 0)
            r = lib_.FEISC_0x8C_ResetConfiguration(btReaderHandle, 0xFF, 2, 1, 1, 0x13, 1);
        if (r < 0) {
            dropProbe();
            return r;
        }
        // Releases the port, because Feig_OpenFeigDevice opens it again from the stored port
        // number.
        dropProbe();
        deviceCount = 1;
        return 1;
    }
    return notFound;
}

int Feig_Dll_Class::detectUsb(bool forDialog)
{
    const int notFound = forDialog ? 123 : -1;
    lib_.FEUSB_ClearScanList();
    if (lib_.FEUSB_Scan(15) < 0)
        return notFound;
    int n = lib_.FEUSB_GetScanListSize();
    // A scan that ran but found no reader returns 0, unlike the not-found value of a failed scan.
    if (n <= 0) {
        deviceCount = 0;
        return 0;
    }
    // The table holds 15 readers; further ones are not listed.
    n = std::min(n, kDeviceTableSize);
    for (int i = 0; i < n; ++i) {
        FeigDeviceEntry& e = devices[size_t(i)];
        // Read into a local buffer of the same size, so the entry's ID is replaced only after the
        // query has succeeded.
        char id[sizeof e.deviceIdHex] = {};
        if (lib_.FEUSB_GetScanListPara(i, "Device-ID", id, int(sizeof id)) != 0)
            return notFound;
        std::memcpy(e.deviceIdHex, id, sizeof id);
        e.deviceId = hexValue(QString::fromLatin1(e.deviceIdHex));
        // The name queries below are not checked, so the old texts go first; otherwise a reader
        // could appear under the name of the one that held this entry before.
        std::memset(e.DeviceName, 0, sizeof e.DeviceName);
        std::memset(e.FamilyName, 0, sizeof e.FamilyName);
        lib_.FEUSB_GetScanListPara(i, "DeviceName", e.DeviceName, int(sizeof e.DeviceName));
        lib_.FEUSB_GetScanListPara(i, "FamilyName", e.FamilyName, int(sizeof e.FamilyName));
    }
    deviceCount = n;
    return n;
}

// ---- opening, configuration, closing ----

int Feig_Dll_Class::Feig_OpenFeigDevice(int index, const QString& kind)
{
    // Returns the index on success, -1 for a bad index, -2 when the port or device does not open,
    // -3 when no reader handle is made and -4 when a USB reader refuses its frame setting. The
    // operator sees a message for -2 to -4 only.
    if (index < 0 || index >= kDeviceTableSize)
        return -1;
    FeigDeviceEntry& e = devices[size_t(index)];
    auto error = [](const QString (&msg)[2]) { showMessage(tr2(msg), tr2(errorT), MsgButtons::Ok); };
    if (kind == QLatin1String("FeigBT")) {
        // An entry that is already open counts as success and keeps its handles.
        if (e.btOpen)
            return index;
        const int port = lib_.FECOM_OpenPort(e.btPortNumber);
        if (port < 0) {
            error(cantFindDeviceT);
            return -2;
        }
        // Kept outside the entry too, because commandHandle creates its reader handles on this
        // port.
        btPortHandle = port;
        const int reader = lib_.FEISC_NewReader(port);
        if (reader < 0) {
            lib_.FECOM_ClosePort(port);
            error(cantHandleDeviceT);
            return -3;
        }
        e.portHandle = port;
        e.btFeiscHandle = reader;
        e.btOpen = true;
        Feig_DeviceConfiguration(index);
        return index;
    }
    if (e.usbOpen)
        return index;
    const int device = lib_.FEUSB_OpenDevice(e.deviceId);
    if (device < 0) {
        error(cantFindDeviceT);
        return -2;
    }
    const int reader = lib_.FEISC_NewReader(device);
    if (reader < 0) {
        lib_.FEUSB_CloseDevice(device);
        error(cantHandleDeviceT);
        return -3;
    }
    // On refusal the steps are undone in reverse order, reader first and then device, so nothing
    // stays open behind an entry marked closed.
    if (lib_.FEISC_SetReaderPara(reader, "FrameSupport", "Advanced") != 0) {
        lib_.FEISC_DeleteReader(reader);
        lib_.FEUSB_CloseDevice(device);
        error(cantSetReaderParaT);
        return -4;
    }
    e.usbDeviceHandle = device;
    e.usbFeiscHandle = reader;
    e.usbOpen = true;
    // The result is not looked at: the reader counts as open even if it refuses its configuration.
    Feig_DeviceConfiguration(index);
    return index;
}

int Feig_Dll_Class::Feig_DeviceConfiguration(int index)
{
    if (index < 0 || index >= kDeviceTableSize)
        return -1;
    const FeigDeviceEntry& e = devices[size_t(index)];
    // Configuration goes through the USB reader handle; an entry without an open USB reader has none.
    if (!e.usbOpen)
        return 0;
    // The exact name read during detection selects the configuration. A reader with any other name
    // is left as it is, and the result is 0.
    const QString name = QString::fromLatin1(e.DeviceName);
    const int h = e.usbFeiscHandle;
    if (name == QLatin1String("ID CPR30.xx"))
        return lib_.FEISC_0x81_WriteConfBlock(h, 0xFF, 4, "0000000000000000000000000004", 1);
    if (name == QLatin1String("ID ISC.PRH101-U")) {
        // The second block is written only if the first was accepted, and the result is that of
        // the last write tried.
        int r = lib_.FEISC_0x81_WriteConfBlock(h, 0xFF, 1, "000008010000001E000000000000", 1);
        if (r >= 0)
            r = lib_.FEISC_0x81_WriteConfBlock(h, 0xFF, 2, "000000A900000096000A0A000000", 1);
        return r;
    }
    if (name == QLatin1String("ID ISC.LR1002"))
        return lib_.FEISC_0x81_WriteConfBlock(h, 0xFF, 1, "000008010000012C000000029500", 1);
    return 0;
}

int Feig_Dll_Class::Feig_CloseFeigDevice(int index, const QString& communication)
{
    if (index < 0 || index >= kDeviceTableSize)
        return -1;
    FeigDeviceEntry& e = devices[size_t(index)];
    if (communication == QLatin1String("Bluetooth")) {
        if (!e.btOpen)
            return -1;
        // The reader handle goes before the port it stands on. The entry counts as closed only
        // once the port has closed; closing an entry that is not open returns -1.
        lib_.FEISC_DeleteReader(e.btFeiscHandle);
        const int r = lib_.FECOM_ClosePort(e.portHandle);
        if (r >= 0)
            e.btOpen = false;
        return r;
    }
    if (!e.usbOpen)
        return -1;
    lib_.FEISC_DeleteReader(e.usbFeiscHandle);
    const int r = lib_.FEUSB_CloseDevice(e.usbDeviceHandle);
    if (r >= 0)
        e.usbOpen = false;
    return r;
}

void Feig_Dll_Class::Feig_FECOM_GetDLLVersion(char* buffer, int capacity) { lib_.FECOM_GetDLLVersion(buffer, capacity); }
void Feig_Dll_Class::Feig_FEISC_GetDLLVersion(char* buffer, int capacity) { lib_.FEISC_GetDLLVersion(buffer, capacity); }
void Feig_Dll_Class::Feig_FEUSB_GetDLLVersion(char* buffer, int capacity) { lib_.FEUSB_GetDLLVersion(buffer, capacity); }

// ---- tag commands ----

int Feig_Dll_Class::commandHandle(int reader)
{
    // On USB the caller's handle is used as it is. On Bluetooth it is ignored in favour of a new
    // handle on btPortHandle.
    if (feigConnectionKind != QLatin1String("FeigBT"))
        return reader;
    // The handle of the previous command is deleted only now, not after its command, because
    // Feig_Buzzer still uses it in between.
    if (btReaderHandle >= 0)
        lib_.FEISC_DeleteReader(btReaderHandle);
    btReaderHandle = lib_.FEISC_NewReader(btPortHandle);
    if (btReaderHandle < 0)
        return btReaderHandle;
    // A new handle has none of these settings yet. They match those in detectBluetooth and have to
    // be changed in both places.
    lib_.FECOM_SetPortPara(btPortHandle, "Baud", "921600");
    lib_.FECOM_SetPortPara(btPortHandle, "TxTimeControl", "5");
    lib_.FECOM_DoPortCmd(btPortHandle, "SetDTR", "ON");
    lib_.FECOM_DoPortCmd(btPortHandle, "SetRTS", "ON");
    lib_.FEISC_SetReaderPara(btReaderHandle, "FrameSupport", "Advanced");
    return btReaderHandle;
}

// Sends one request and reports the length of the answer, whose characters stay in answerBuffer_
// until the next command overwrites them. A negative result from commandHandle returns early and
// leaves lastTagResult unchanged.
int Feig_Dll_Class::transparentBytes(int reader, int mode, int bits, const QByteArray& request, int capacity,
                                     int* length)
{
    *length = 0;
    const int h = commandHandle(reader);
    if (h < 0)
        return h;
    // One answer buffer for all commands: a programming cycle sends hundreds.
    if (answerBuffer_.size() < size_t(capacity) + 1)
        answerBuffer_.resize(size_t(capacity) + 1);
    // Fetched after the resize, which may have moved the buffer. The terminator set next makes an
    // unanswered command read as length 0.
    char* buf = answerBuffer_.data();
    buf[0] = '\0';
    int len = 0;
    const int r = lib_.FEISC_0xBF_ISOTranspCmd(h, 0xFF, mode, bits, request.constData(), int(request.size()), buf,
                                               capacity + 1, &len, 1);
    // The reported length is first limited to the buffer and then cut at the first zero character,
    // so callers never read past the real answer.
    len = std::clamp(len, 0, capacity);
    *length = int(strnlen(buf, size_t(len)));
    lastTagResult = r;
    return r;
}

int Feig_Dll_Class::transparent(int reader, int mode, int bits, const QString& request, QString* answer,
                                int capacity)
{
    answer->clear();
    int len = 0;
    const int r = transparentBytes(reader, mode, bits, request.toLatin1(), capacity, &len);
    // The text is handed over even when the command failed, so callers must check the result
    // before using it.
    if (len > 0)
        *answer = QString::fromLatin1(answerBuffer_.data(), len);
    return r;
}

// Builds the request up to and including the block number; WriteBlockToTag appends the data. With
// command "20", block 300 (hex 012C) and a two-byte family the text is "021F", "2A", "20", the
// reversed UID and "2C01". An empty result means a bad block number or UID.
QByteArray Feig_Dll_Class::blockRequest(const char* command, const QString& uid, int block, const QString& family)
{
    const bool morvathel = family == QLatin1String("Morvathel");
    if (block < 0 || block > (morvathel ? 0xFF : 0xFFFF))
        return {};
    // The reversed UID is kept for the next call, since a cycle sends many requests to the same
    // tag. It is cleared before the check, so a malformed UID cannot leave the previous tag's
    // bytes in use.
    if (uid != requestUid_ || requestUidBytes_.isEmpty()) {
        requestUidBytes_.clear();
        requestUid_.clear();
        if (uid.size() != 16 || !isHexText(uid))
            return {};
        requestUidBytes_ = ReverseBytes(uid).toLatin1();
        requestUid_ = uid;
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QByteArray req;
    req.reserve(32);
    req.append("021F");
    req.append(morvathel ? "22" : "2A");
    req.append(command);
    req.append(requestUidBytes_);
    // The block number low byte first.
    for (int b = 0; b < (morvathel ? 1 : 2); ++b) {
        const int v = (block >> (8 * b)) & 0xFF;
        req.append(kDigits[v >> 4]);
        req.append(kDigits[v & 0xF]);
    }
    return req;
}

// Gives the block number in the same form as blockRequest: one byte for "Morvathel", otherwise two
// with the low byte first, so 300 becomes "2C01". Text comes back even for a number out of range;
// only ok tells.
QString Feig_Dll_Class::blockText(int block, const QString& family, bool* ok) const
{
    if (family == QLatin1String("Morvathel")) {
        *ok = block >= 0 && block <= 0xFF;
        return IntToHex(block, 2);
    }
    *ok = block >= 0 && block <= 0xFFFF;
    return ReverseBytes(IntToHex(block, 4));
}

int Feig_Dll_Class::Feig_Identify(int reader, QStringList* uids, int* count)
{
    // Set before anything can fail, so the caller never sees an old count. The uids list is not
    // cleared: new entries are appended to it.
    if (count)
        *count = 0;
    const bool bt = feigConnectionKind == QLatin1String("FeigBT");
    const int h = commandHandle(reader);
    if (h < 0)
        return -2;
    std::vector<char> buf(kInventoryAnswerChars + 1, '\0');
    int len = 0;
    const uint8_t inventory[2] = {0x01, 0x00};
    const int r = lib_.FEISC_0xB0_ISOCmd(h, 0xFF, inventory, 2, buf.data(), int(buf.size()), &len, 2);
    // A failed inventory is a failure on either connection, never an empty field.
    if (r != 0) {
        if (bt)
            log(QStringLiteral("Bluetooth inventory failed, result: %1").arg(r), 1);
        return -2;
    }
    len = std::clamp(len, 0, kInventoryAnswerChars);
    // An inventory that worked but returned no text gives -3, while a failed one gives -2.
    if (len == 0)
        return -3;
    const QString answer = QString::fromLatin1(buf.data(), int(strnlen(buf.data(), size_t(len))));
    // Two characters come first, then 20 for each tag, of which the last 16 are the UID. With 42
    // characters there are 42 / 20 = 2 tags, their UIDs starting at 6 and 26.
    const int n = int(answer.size()) / 20;
    if (count)
        *count = n;
    for (int i = 0; i < n; ++i) {
        const QString uid = answer.mid(6 + 20 * i, 16);
        // ISO 15693 UIDs start with E0; other entries are left out of the list but still included
        // in count.
        if (uid.size() == 16 && uid.startsWith(QLatin1String("E0")) && uids)
            uids->append(uid);
    }
    const uint8_t reset[2] = {0x26, 0x00};
    len = 0;
    const int rr = lib_.FEISC_0xB0_ISOCmd(reader, 0xFF, reset, 2, buf.data(), int(buf.size()), &len, 2);
    return rr == 0 ? 0 : -3;
}

int Feig_Dll_Class::Feig_ReadMultiBlock(int reader, int firstBlock, int count, const QString& uid, QString* data,
                                        const QString& family)
{
    // On every failure data keeps its old content, unlike in ReadBlockFromTag, which clears it
    // first.
    bool ok = false;
    const QString bn = blockText(firstBlock, family, &ok);
    if (!ok || count < 1 || count > 63 || uid.size() != 16 || !isHexText(uid) || !data)
        return kBadArgument;
    const QString flags = family == QLatin1String("Morvathel") ? QStringLiteral("22") : QStringLiteral("2A");
    // The request carries the number of blocks less one, so four blocks are asked for as "03".
    const QString req = kRequestPrefix + flags + QStringLiteral("23") + ReverseBytes(uid) + bn + hex2(count - 1);
    QString answer;
    // Four blocks give 32 * 4 + 24 = 152 bits, and one block gives the 56 that ReadBlockFromTag
    // passes.
    const int r = transparent(reader, 1, 32 * count + 24, req, &answer, kBlockAnswerChars);
    if (r != 0)
        return r;
    // Two characters precede the data and each block has eight, so four blocks need at least 34.
    if (answer.size() < 2 + 8 * count)
        return kShortAnswer;
    *data = answer.mid(2, 8 * count);
    return 0;
}

int Feig_Dll_Class::ReadBlockFromTag(int reader, const QString& uid, QString* data, int block, const QString& family)
{
    // Cleared first, so a failed read cannot leave the text of an earlier block behind.
    if (data)
        data->clear();
    const QByteArray req = blockRequest("20", uid, block, family);
    if (req.isEmpty() || !data)
        return kBadArgument;
    int len = 0;
    const int r = transparentBytes(reader, 1, 56, req, kBlockAnswerChars, &len);
    if (r != 0)
        return r;
    if (len < 10)
        return kShortAnswer;
    const char* answer = answerBuffer_.data();
    // Shortens the piece to what has arrived. The length test above guarantees at least ten
    // characters, so each start position used below lies inside the answer.
    const auto take = [&](int from, int n) { *data = QString::fromLatin1(answer + from, std::min(n, len - from)); };
    // This family's text depends on the block. From the answer "0011223344", block 96 gives
    // "3344", 232 gives "22" and 237 gives "00112233", while other families get "11223344". A
    // block not listed returns 0 with empty data.
    if (family == QLatin1String("ZUV")) {
        switch (block) {
        case 96: take(6, 4); break;
        case 232: take(4, 2); break;
        case 237: case 239: case 241: case 243: case 245: case 292: take(0, 8); break;
        default: break;
        }
    } else {
        take(2, 8);
    }
    return 0;
}

int Feig_Dll_Class::WriteBlockToTag(int reader, const QString& uid, const QString& data, int block,
                                    const QString& family)
{
    // Every tag takes exactly one whole block of 4 bytes.
    if (data.size() != 8 || !isHexText(data))
        return -3;
    // The block number and UID are checked while the request is built, so an empty request means
    // nothing was sent.
    QByteArray req = blockRequest("21", uid, block, family);
    if (req.isEmpty())
        return -3;
    req.append(data.toUpper().toLatin1());
    int len = 0;
    const int r = transparentBytes(reader, 1, 56, req, kBlockAnswerChars, &len);
    // Success is 1 here, not 0 as in the read methods, and only kWriteDone counts. Every failure
    // becomes -3; for a command that was sent, lastTagResult keeps the library's own code.
    return r == feiglib::kWriteDone ? 1 : -3;
}

// Shared by presenting (command B3) and writing (B1) a password. The UID goes out byte-reversed,
// the password in the order given, only in upper case. Lengths are not checked here.
int Feig_Dll_Class::presentOnce(int reader, const QString& uid, const QString& password, uint8_t command)
{
    const QString req = kRequestPrefix + QStringLiteral("22") + hex2(command) + QStringLiteral("02") + ReverseBytes(uid) +
                        QStringLiteral("01") + password.toUpper();
    QString answer;
    return transparent(reader, 2, 56, req, &answer, kBlockAnswerChars);
}

int Feig_Dll_Class::PresentPWtoTag(int reader, const QString& uid, const QString& password)
{
    // Returns 0 when a password was accepted, -2 when the tag refused and -3 when the request was
    // malformed or the command failed. The log lines name the tag or the result but not the
    // password.
    if (uid.size() != 16 || !isHexText(uid) || password.size() != 8 || !isHexText(password)) {
        log(QStringLiteral("Tag password not presented: malformed request"), 0);
        return -3;
    }
    int r = presentOnce(reader, uid, password, 0xB3);
    if (r == 0)
        return 0;
    // Only kIsoError is taken as a refusal by the tag. With any other error the password was not
    // judged, so trying the fallback would tell nothing.
    if (r != feiglib::kIsoError) {
        log(QStringLiteral("Tag password command failed, result: %1").arg(r), 0);
        return -3;
    }
    // With no fallback, or one equal to the password just refused, a second attempt is left out.
    if (fallbackPassword.isEmpty() || fallbackPassword.compare(password, Qt::CaseInsensitive) == 0)
        return -2;
    log(QStringLiteral("Tag %1 refused its password; presenting the fallback password").arg(uid), 0);
    r = presentOnce(reader, uid, fallbackPassword, 0xB3);
    if (r == 0) {
        log(QStringLiteral("Tag %1 accepted the fallback password").arg(uid), 0);
        return 0;
    }
    if (r == feiglib::kIsoError)
        return -2;
    log(QStringLiteral("Tag password command failed, result: %1").arg(r), 0);
    return -3;
}

int Feig_Dll_Class::WritePWtoTag(int reader, const QString& uid, const QString& password)
{
    if (uid.size() != 16 || !isHexText(uid) || password.size() != 8 || !isHexText(password))
        return -3;
    // Uses the same result codes as PresentPWtoTag, but there is no second attempt with the
    // fallback.
    const int r = presentOnce(reader, uid, password, 0xB1);
    if (r == 0)
        return 0;
    return r == feiglib::kIsoError ? -2 : -3;
}

void Feig_Dll_Class::Feig_Buzzer(int reader, int mode)
{
    // On Bluetooth the signal goes to the handle left by the last tag command, and the reader
    // argument is not used. Mode 1 selects the first signal, any other mode the second.
    if (feigConnectionKind == QLatin1String("FeigBT")) {
        const uint8_t ok[4] = {0x41, 0x0F, 0x00, 0x02};
        const uint8_t bad[4] = {0x41, 0x0B, 0x00, 0x0A};
        lib_.FEISC_0x72_SetOutput(btReaderHandle, 0xFF, 1, 1, mode == 1 ? ok : bad);
    } else {
        lib_.FEISC_0x71_SetOutput(reader, 0xFF, 0x30, 0, mode == 1 ? 2 : 4, 0);
    }
}

// ---- forwarders ----

int Feig_Dll_Class::Feig_FEISC_DeleteReader(int reader) { return lib_.FEISC_DeleteReader(reader); }
// Like the other forwarders, this passes its arguments on and returns the library's result. The
// devices table is not updated, so an entry opened by Feig_OpenFeigDevice should be closed with
// Feig_CloseFeigDevice, which also resets its open flag.
int Feig_Dll_Class::Feig_FEUSB_CloseDevice(int device) { return lib_.FEUSB_CloseDevice(device); }
int Feig_Dll_Class::Feig_FEISC_0x81_WriteConfBlock(int reader, uint8_t busAdr, uint8_t cfgAdr, const char* data,
                                                   int format)
{
    return lib_.FEISC_0x81_WriteConfBlock(reader, busAdr, cfgAdr, data, format);
}
// The returned port is not stored anywhere in this object, so the caller has to keep it and close
// it.
int Feig_Dll_Class::Feig_FECOM_OpenPort(const char* port) { return lib_.FECOM_OpenPort(port); }
int Feig_Dll_Class::Feig_FEISC_NewReader(int portOrDevice) { return lib_.FEISC_NewReader(portOrDevice); }
int Feig_Dll_Class::Feig_FEUSB_OpenDevice(uint32_t deviceId) { return lib_.FEUSB_OpenDevice(deviceId); }
int Feig_Dll_Class::Feig_FEISC_SetReaderPara(int reader, const char* para, const char* value)
{
    return lib_.FEISC_SetReaderPara(reader, para, value);
}
int Feig_Dll_Class::Feig_FEUSB_ClearScanList() { return lib_.FEUSB_ClearScanList(); }
int Feig_Dll_Class::Feig_FEUSB_Scan(int option) { return lib_.FEUSB_Scan(option); }
int Feig_Dll_Class::Feig_FEUSB_GetScanListSize() { return lib_.FEUSB_GetScanListSize(); }
int Feig_Dll_Class::Feig_FEUSB_GetScanListPara(int index, const char* para, char* value, int capacity)
{
    return lib_.FEUSB_GetScanListPara(index, para, value, capacity);
}
// The answer goes into the caller's buffer; answerBuffer_ and lastTagResult stay untouched.
int Feig_Dll_Class::Feig_FEISC_0xB0_ISOCmd(int reader, uint8_t busAdr, const uint8_t* request, int requestLen,
                                           char* answer, int capacity, int* answerLen, int format)
{
    return lib_.FEISC_0xB0_ISOCmd(reader, busAdr, request, requestLen, answer, capacity, answerLen, format);
}
// Uses the given handle directly, without the new Bluetooth handle that commandHandle would make.
int Feig_Dll_Class::Feig_FEISC_0xBF_ISOTranspCmd(int reader, uint8_t busAdr, int mode, int bits, const char* request,
                                                 int requestLen, char* answer, int capacity, int* answerLen, int format)
{
    return lib_.FEISC_0xBF_ISOTranspCmd(reader, busAdr, mode, bits, request, requestLen, answer, capacity, answerLen,
                                        format);
}
// Goes to the given reader whatever the connection kind; Feig_Buzzer is the method that chooses by
// it.
int Feig_Dll_Class::Feig_FEISC_0x71_SetOutput(int reader, uint8_t busAdr, uint8_t mode, uint8_t flags, uint8_t time,
                                              uint8_t reserved)
{
    return lib_.FEISC_0x71_SetOutput(reader, busAdr, mode, flags, time, reserved);
}
int Feig_Dll_Class::Feig_FEISC_0x82_SaveConfBlock(int reader, uint8_t busAdr, uint8_t cfgAdr)
{
    return lib_.FEISC_0x82_SaveConfBlock(reader, busAdr, cfgAdr);
}
int Feig_Dll_Class::Feig_FEISC_GetReaderPara(int reader, const char* para, char* value, int capacity)
{
    return lib_.FEISC_GetReaderPara(reader, para, value, capacity);
}
// Leaves btPortHandle and the entry's btOpen flag as they are, so it suits only ports opened
// through Feig_FECOM_OpenPort.
int Feig_Dll_Class::Feig_FECOM_ClosePort(int port) { return lib_.FECOM_ClosePort(port); }
int Feig_Dll_Class::Feig_FECOM_GetPortPara(int port, const char* para, char* value, int capacity)
{
    return lib_.FECOM_GetPortPara(port, para, value, capacity);
}
