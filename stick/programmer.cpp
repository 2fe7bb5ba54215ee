/*
 * Drives a wireless tag programming device through a serial radio gateway. A timer step reads port
 * bytes into a ring buffer, the parser cuts them into packets, and these go either to the response
 * handler or to the telegram decoder, which rebuilds a tag from its ident, RW and R blocks in that
 * order. In the other direction, button handlers take a command scope, check their input and hand
 * short hex telegrams to one common sender. Packet handlers don't open the follow-up prompts
 * themselves: they raise shared flags that the next timer step turns into message boxes. Telegrams
 * count only from the paired device, so pairing must come first.
 */
#include "programmer.h"

#include "app/constants.h"
#include "platform/clock.h"
#include "app/profile.h"
#include "logdb/logrun.h"
#include "logdb/stickentries.h"
#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/errorboundary.h"
#include "platform/messagebox.h"
#include "stick/crc.h"
#include "stick/serialdevices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QThread>

using namespace stick;

// Tag areas as received, each opening with a little-endian CRC16 in bytes 0 and 1 that is
// calculated from byte 2 on. The ident also holds the RW size in bytes 4 and 5 and the R size in
// bytes 8 and 9, low byte first.
uint8_t tagident[kTagBufferSize];
uint8_t tagrwdata[kTagBufferSize];
uint8_t tagrdata[kTagBufferSize];
// Raised while a packet is handled and consumed by SendToUserMessageInfo. globalInfo_flag is the
// one Timer1Timer looks at, so either of the other two has no effect until it is set as well.
bool globalInfo_flag = false;
bool nfcProgramerFW_flag = false;
bool sendSettingsToProgrammer_flag = false;
ReceivedTagStatus receivedTag;

// In these pairs the English text comes first and the German second. Both must keep the same
// placeholders, because the same arg() calls fill either one.
const QString identNotHexT[2] = {
    QStringLiteral("Length Error: the ident '%1' is not 36 hex digits (GTIN 12, FW 4, serial 16, HW 4): nothing sent"),
    QStringLiteral("Längenfehler: die Kennung '%1' hat nicht 36 Hex-Ziffern (GTIN 12, FW 4, Seriennummer 16, HW 4): "
                   "nichts gesendet"),
};
const QString dataLineNotHexT[2] = {
    QStringLiteral("Length Error: data line %1 '%2' is not 6 hex digits: nothing sent"),
    QStringLiteral("Längenfehler: Datenzeile %1 '%2' hat nicht 6 Hex-Ziffern: nichts gesendet"),
};
const QString noDataLinesT[2] = {
    QStringLiteral("Length Error: no data lines: nothing sent"),
    QStringLiteral("Längenfehler: keine Datenzeilen: nichts gesendet"),
};
const QString senderBusyT[2] = {
    QStringLiteral("Another send is still running: command ignored"),
    QStringLiteral("Ein anderer Sendevorgang läuft noch: Befehl ignoriert"),
};
const QString repeatedBlockT[2] = {
    QStringLiteral("<- TAG %1 Block %2 repeated: ignored"),
    QStringLiteral("<- TAG-%1-Block %2 wiederholt: ignoriert"),
};
const QString otherTagBlockT[2] = {
    QStringLiteral("<- TAG %1 Block %2 differs from the one received: another tag whose first blocks were lost; "
                   "the tag is not taken"),
    QStringLiteral("<- TAG-%1-Block %2 weicht vom empfangenen ab: ein anderer Tag, dessen erste Blöcke verloren "
                   "gingen; der Tag wird nicht übernommen"),
};
const QString truncatedFrameT[2] = {
    QStringLiteral("Warning: Incomplete frame dropped, the rest of it did not come!"),
    QStringLiteral("Warnung: Unvollständiger Rahmen verworfen, der Rest davon kam nicht!"),
};
const QString startNoPortT[2] = {
    QStringLiteral("No EnOcean gateway port is open: the NFC programming device cannot be used."),
    QStringLiteral("Kein EnOcean-Gateway-Port ist geöffnet: das NFC-Programmiergerät kann nicht benutzt werden."),
};
const QString startNotPairedT[2] = {
    QStringLiteral("No NFC programming device is paired: press \"Send pairing request\" first."),
    QStringLiteral("Kein NFC-Programmiergerät ist gekoppelt: zuerst \"Send pairing request\" drücken."),
};

namespace {
void clearTagBuffers()
{
    std::fill(std::begin(tagident), std::end(tagident), uint8_t{0});
    std::fill(std::begin(tagrwdata), std::end(tagrwdata), uint8_t{0});
    std::fill(std::begin(tagrdata), std::end(tagrdata), uint8_t{0});
}
}  // namespace

// Resets only the state at file level. The block progress of a ProgrammerLink lives in the object
// and is left as it is.
void resetStickReception()
{
    clearTagBuffers();
    globalInfo_flag = nfcProgramerFW_flag = sendSettingsToProgrammer_flag = false;
    receivedTag = ReceivedTagStatus{};
}

void ProgrammerHost::processEvents() { QCoreApplication::processEvents(); }

QList<int> ProgrammerHost::driverLogProfiles(const QString& id) const
{
    return profilesToLog(driversLogOn_, slotTicked_, *profiles_, &STRUCT_XML_FILE_VARIABLES::enOceanHandHeldID,
                         id);
}

namespace {
// Only the low 8 bits are shown, and hex4 below keeps the low 16. Both give a fixed width with
// leading zeros, which the telegram builders rely on: 5 becomes "05" here and "0005" there.
QString hex2(unsigned v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }
QString hex4(unsigned v) { return QStringLiteral("%1").arg(v & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper(); }

int nibble(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    // No hex digit has this value, so callers test for a negative result.
    return -1;
}

// Pairs of hex digits from the left; a pair that is not hex gives 0.
QByteArray hexPairs(const QString& hex)
{
    // An odd last digit has no partner and is dropped: "0E1" gives the single byte 0x0E.
    QByteArray r;
    for (int i = 0; i + 1 < hex.size(); i += 2) {
        const int a = nibble(hex[i]), b = nibble(hex[i + 1]);
        r.append(static_cast<char>(a < 0 || b < 0 ? 0 : a * 16 + b));
    }
    return r;
}

QString nowText()
{
    const QDateTime now = programclock::now();
    const QLocale loc;
    return loc.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') + loc.toString(now.time(), QLocale::LongFormat);
}

// Reads four bytes with the high byte first: 01 02 03 04 gives 0x01020304. The caller must have
// checked that dataIndex + 3 lies inside the packet data.
uint32_t be32(const Esp3Packet& p, int dataIndex)
{
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v = (v << 8) | p.data(dataIndex + k);
    return v;
}

// Shortest data length of each incoming telegram (RORG, FrameID, fields, sender ID, status).
int minimumDataLength(uint8_t frameId)
{
    // The last five bytes are the sender ID and the status. A data block, for example, has RORG
    // and FrameID, a two-byte index and six data bytes, which makes 10, and 5 more give 15. The
    // handlers index the packet without further checks, so a new field needs a new minimum here.
    switch (frameId) {
    case 0x10: return 12;
    case 0x16:
    case 0x17:
    case 0x18: return 15;
    case 0x19:
    case 0x1B: return 8;
    case 0x1A: return 19;
    default: return 7;
    }
}

// The two bytes taken off are the CRC16 in front: the sizes a tag reports don't count it.
constexpr int kMaxRwSize = kTagAreaSize - 2;  // what the buffers and the Tag Info copies hold
constexpr int kMaxRoSize = 256 - 2;
}  // namespace

// The result is 10 characters long with a lower case x and upper case digits, such as 0x0000ABCD.
// parseIdText accepts this form, and callers cut the prefix off with mid(2).
QString idText(uint32_t id) { return QStringLiteral("0x") + QStringLiteral("%1").arg(id, 8, 16, QLatin1Char('0')).toUpper(); }

// Strict counterpart of idText: exactly ten characters, a lower case "0x" and eight hex digits of
// either case. Pass a null id just to check the text. On failure *id keeps its old value.
bool parseIdText(const QString& text, uint32_t* id)
{
    if (text.size() != 10 || !text.startsWith(QStringLiteral("0x")))
        return false;
    uint32_t v = 0;
    for (int i = 2; i < 10; ++i) {
        const int n = nibble(text[i]);
        if (n < 0)
            return false;
        v = (v << 4) | static_cast<uint32_t>(n);
    }
    if (id)
        *id = v;
    return true;
}

// The timer gets its interval and handler here but is not started. sinceLastSend_ does start,
// because sendPayload reads its elapsed time before the first telegram has gone out.
ProgrammerLink::ProgrammerLink(ProgrammerHost& host, QObject* parent) : QObject(parent), host_(host)
{
    timer1_.setInterval(110);
    connect(&timer1_, &QTimer::timeout, this, [this] { guarded([&] { Timer1Timer(); }); });
    sinceLastSend_.start();
}

ProgrammerLink::~ProgrammerLink() = default;

// ---- gateway link ----

void ProgrammerLink::ButtonSearchComPortsClick()
{
    // Joins the texts of each serial device into one description, then looks in it for the port
    // name and for the gateway's hardware ID. A device without "(COM" in its texts is passed over.
    QStringList ports;
    for (const SerialDeviceEntry& d : SerialDeviceTable::instance().devices()) {
        QStringList parts;
        if (!d.hardwareId.isEmpty())
            parts << QLatin1Char(' ') + d.hardwareId;
        if (!d.friendlyName.isEmpty())
            parts << QStringLiteral(" Friendly name: ") + d.friendlyName;
        if (!d.deviceDescription.isEmpty())
            parts << QStringLiteral(" Description: ") + d.deviceDescription;
        if (!d.manufacturer.isEmpty())
            parts << QStringLiteral(" Manufacturer: ") + d.manufacturer;
        if (parts.isEmpty())
            continue;
        const QString desc = parts.join(QString());
        const int at = desc.indexOf(QStringLiteral("(COM"));
        if (at < 0)
            continue;
        // Six characters from behind the bracket are enough for a three-digit port. "(COM3)" gives
        // "COM3)" and is cut at the bracket to "COM3"; "(COM123)" gives "COM123" with nothing left
        // to cut.
        QString name = desc.mid(at + 1, 6).trimmed();
        const int close = name.indexOf(QLatin1Char(')'));
        if (close >= 0)
            name = name.left(close);
        if (desc.contains(kGatewayHardwareId))
            ports << name;
    }
    // Preselects the last port found; an empty list gives -1, which is no selection.
    host_.setPortItems(ports, static_cast<int>(ports.size()) - 1);
    if (ports.size() >= 2)
        showMessage(tr2(enOceanPortsT), QStringLiteral("Info"), MsgButtons::Ok, MsgIcon::Information);
}

void ProgrammerLink::OpenPortButtonClick()
{
    // The button is a toggle: with a port open, the click only closes it.
    if (portOpen()) {
        CloseCom();
        host_.setOpenButtonCaption(tr2(openPortT));
        ownId = 0;
        return;
    }
    const QString item = host_.selectedPortText();
    if (item.isEmpty())
        return;
    // Skips the "COM" in front, so "COM12" gives 12. Text that is no number gives 0.
    portNumber_ = StrToIntDef(item.mid(3), 0);
    InitCom(portNumber_);
    if (portOpen()) {
        host_.setStatusPanel(0, QStringLiteral("Port ") + QString::number(portNumber_) + tr2(openedT));
        host_.setOpenButtonCaption(tr2(closePortT));
        // The reply to this request brings the gateway's own ID, which DecodeRadioTelegram
        // compares with the destination of incoming telegrams. handleResponse picks it up later,
        // in a timer step.
        const uint8_t code = CO_RD_VERSION;
        SendUsartCCDataFrame(1, &code);
    } else {
        showMessage(tr2(connectErrorT), applicationTitle());
    }
}

// On failure the port object is dropped again, so com_ never stays set to a port that did not
// open. Bytes left over from before the open are cleared on success.
bool ProgrammerLink::InitCom(int port)
{
    com_ = std::make_unique<TComClass>(port, 57600);
    if (!com_->isOpen()) {
        com_.reset();
        return false;
    }
    ClearCom();
    return true;
}

// Besides closing the port this brings the display back to its unconnected state. It is also
// called from the read and write error paths, so it must not depend on a port that still works.
void ProgrammerLink::CloseCom()
{
    host_.setStatusPanel(0, QStringLiteral("Port closed"));
    host_.setStatusPanel(1, QString());
    host_.setStickInfo(QStringLiteral("Stick Info: None"));
    host_.setOpenButtonCaption(tr2(openPortT));
    com_.reset();
    // The next gateway may be another one: its own ID comes with the version reply after the open.
    ownId = 0;
}

void ProgrammerLink::ClearCom()
{
    if (com_)
        com_->ClearCom();
}

// Returns 1 when the bytes were written and 2 otherwise. A closed port gives 2 without a message,
// while a failed write closes the port and shows the error.
int ProgrammerLink::WriteCom(const QByteArray& bytes)
{
    if (!portOpen())
        return 2;
    if (com_->WriteCom(bytes.constData(), static_cast<unsigned long>(bytes.size())) == 1)
        return 1;
    // The text must be fetched before CloseCom destroys the object that holds it.
    const QString why = com_->lastErrorText();
    CloseCom();
    showMessage(QStringLiteral("Error: Failed with error %1: %2\n").arg(-1).arg(why), tr2(errorT),
                MsgButtons::Ok, MsgIcon::Error);
    return 2;
}

void ProgrammerLink::Timer1Timer()
{
    // Prompts are shown before parsing_ is set, so the ticks that arrive while a box is open still
    // read and decode packets. prompting_ keeps those ticks from opening a second prompt.
    if (globalInfo_flag && !prompting_)
        SendToUserMessageInfo();
    // A tick that comes while a packet is being handled (a log line or a box runs the message loop)
    // leaves the bytes where they are; the outer step goes on with them.
    if (!portOpen() || parsing_)
        return;
    parsing_ = true;
    // Clears the flag on each way out, early returns and exceptions included. A flag left set
    // would stop reception for good.
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{parsing_};
    // Reads no more than the ring can take, so no byte is lost between port and ring. With a full
    // ring the read is skipped and parsing alone makes room.
    const int room = std::min(256, ring.freeSpace());
    if (room > 0) {
        com_->setReadTimeouts(TComClass::ReadTimeouts{true, 0, 0, 20});
        uint8_t buf[256];
        unsigned long n = 0;
        const int r = com_->ReadCom(0, buf, static_cast<unsigned long>(room), n);
        // 2 is a failed read. The port is closed, since otherwise each further tick would run into
        // the same error.
        if (r == 2) {
            const QString why = com_->lastErrorText();
            CloseCom();
            host_.setOpenButtonCaption(tr2(openPortT));
            ownId = 0;
            outputLog(QStringLiteral("Error: ") + why);
            return;
        }
        if (n == 0) {
            // A whole telegram comes within milliseconds: the start of one that is still unfinished
            // after a step that brought nothing lost its rest on the line.
            if (!ring.empty())
                ProcessUsartData(true);
            return;
        }
        for (unsigned long i = 0; i < n && i < sizeof buf; ++i)
            ring.write(buf[i]);
    }
    ProcessUsartData();
}

void ProgrammerLink::ProcessUsartData(bool nothingNew)
{
    // parseRing reports what it finds through this callback. Damaged frames only leave a log line.
    // An intact packet is logged whatever its type, but only radio telegrams and responses are
    // handled further.
    parseRing(ring, [this](const ParseResult& r) {
        switch (r.event) {
        case ParseEvent::Waiting: break;
        case ParseEvent::HeaderCrc:
            outputLog(tr2(headerCrcT) + hex2(r.computed) + QStringLiteral(" read: 0x") + hex2(r.received));
            break;
        case ParseEvent::TooLong: outputLog(tr2(errorLengthT)); break;
        case ParseEvent::Incomplete: outputLog(tr2(errorFrameT)); break;
        case ParseEvent::Truncated: outputLog(tr2(truncatedFrameT)); break;
        case ParseEvent::DataCrc:
            outputLog(tr2(errorCrcT) + hex2(r.computed) + QStringLiteral(" read: 0x") + hex2(r.received));
            break;
        case ParseEvent::Packet:
            outputLog(QStringLiteral("<- ") + hexBytes(r.packet.frame(), false));
            if (r.packet.type == RadioErp1)
                DecodeRadioTelegram(r.packet);
            else if (r.packet.type == Response)
                handleResponse(r.packet);
            break;
        }
    }, nothingNew);
}

// A response does not say which command it answers, so it is told apart by its length: 33 data
// bytes for the version, 8 for the duty cycle, 1 for a plain return code. Other lengths are
// ignored.
void ProgrammerLink::handleResponse(const Esp3Packet& p)
{
    const auto ver = [&](int at) {
        return QStringLiteral("%1.%2.%3b%4").arg(p.data(at)).arg(p.data(at + 1)).arg(p.data(at + 2)).arg(p.data(at + 3));
    };
    // Byte 0 is the return code, 1 to 4 the application version, 5 to 8 the API version, and the
    // ID starts at 9. The reply is taken only while ownId is 0, which is why closing the port
    // resets it.
    if (p.dataLength == 33 && p.optionalLength == 0 && p.data(0) == 0 && ownId == 0) {
        if (host_.useOwnIdTicked())
            ownId = be32(p, 9);
        host_.setStatusPanel(3, QStringLiteral("Own ID : ") + idText(ownId));
        const QString info = QStringLiteral("USB300 Stick info: APP Version: ") + ver(1) + QStringLiteral(" API Version: ") + ver(5);
        host_.setStickInfo(info);
        outputLog(QStringLiteral("<- ") + info);
        // The duty cycle button is enabled only for API version 2.6 and later 2.x versions.
        if (p.data(5) == 2 && p.data(6) >= 6)
            host_.setDutyCycleButtonEnabled(true);
        return;
    }
    if (p.dataLength == 8 && p.optionalLength == 0 && p.data(0) == 0) {
        outputLog(QStringLiteral("Duty Cycle Info: Available %: %1 % Slots: %2 Slot period: %3 s, Time left: %4 s, Avail after Slot: %5 %.")
                      .arg(p.data(1))
                      .arg(p.data(2))
                      .arg(p.data(3) * 256 + p.data(4))
                      .arg(p.data(5) * 256 + p.data(6))
                      .arg(p.data(7)));
        return;
    }
    if (p.dataLength == 1 && p.optionalLength == 0) {
        outputLog(QStringLiteral("<- ok"));
        host_.setStatusPanel(2, QStringLiteral("ok"));
        // Ends the wait in sendPayload, which holds the next telegram back until the previous one
        // is answered.
        responseReceived = true;
    }
}

// Wraps the payload in a radio packet with ownId as the sender. The frame is logged even when the
// port is closed, so the log shows attempts as well as sent telegrams.
void ProgrammerLink::SendUsartDataFrame(uint8_t n, const uint8_t* payload, uint32_t destination)
{
    const QByteArray pkt = buildRadioErp1(payload, n, ownId, destination);
    outputLog(tr2(sendingT) + hexBytes(pkt, true));
    if (portOpen())
        WriteCom(pkt);
    else
        showMessage(tr2(comNotOpenT), QStringLiteral("COM Error"));
}

void ProgrammerLink::SendUsartCCDataFrame(uint8_t m, const uint8_t* data)
{
    const QByteArray pkt = buildCommonCommand(data, m);
    outputLog(QStringLiteral("-> send 0x") + hexBytes(pkt, true));
    if (portOpen())
        WriteCom(pkt);
    else
        showMessage(tr2(comNotOpenT), QStringLiteral("COM Error"));
}

void ProgrammerLink::GetStickVersionButtonClick()
{
    const uint8_t code = CO_RD_VERSION;
    SendUsartCCDataFrame(1, &code);
}

void ProgrammerLink::Button14Click()
{
    const uint8_t code = CO_GET_DUTYCYCLE_LIMIT;
    SendUsartCCDataFrame(1, &code);
}

// ---- telegram decoder ----

void ProgrammerLink::DecodeRadioTelegram(const Esp3Packet& p)
{
    // Radio traffic of other kinds is normal on this channel and is dropped without a log line.
    if (p.data(0) != kRorgProgrammer)
        return;
    // Sender (data) and destination (optional data) must both be inside the packet.
    if (p.dataLength < 7 || p.optionalLength < 6) {
        outputLog(QStringLiteral("<- Telegram too short, ignored"));
        return;
    }
    // The sender ID is the four bytes before the final status byte: with 15 data bytes it sits at
    // 10 to 13. The destination is counted from the end of the optional data in the same way, so 7
    // optional bytes put it at 1 to 4.
    telegramSenderId = be32(p, p.dataLength - 5);
    uint32_t dest = 0;
    for (int k = 0; k < 4; ++k)
        dest = (dest << 8) | p.optional(p.optionalLength - 6 + k);
    telegramDestinationId = dest;
    // Only telegrams addressed to this gateway go on; broadcasts and answers meant for another
    // gateway end here with a log line.
    if (telegramDestinationId != ownId) {
        outputLog(tr2(targetProblemT) + idText(telegramDestinationId).mid(2) + QStringLiteral(" OwnID: 0x") +
                  idText(ownId).mid(2));
        return;
    }
    const uint8_t frameId = p.data(1);
    const bool known = frameId == 0x10 || (frameId >= 0x16 && frameId <= 0x1B);
    // Unknown FrameIDs skip the length check and reach the default case, which logs them without
    // reading any field.
    if (known && p.dataLength < minimumDataLength(frameId)) {
        outputLog(QStringLiteral("<- Telegram too short for FrameID %1, ignored").arg(hex2(frameId)));
        return;
    }
    switch (frameId) {
    case 0x10: pairingAccepted(p); break;
    case 0x16:
        if (fromPairedDevice(QStringLiteral("TAG Ident Block")))
            identBlock(p);
        break;
    case 0x17:
    case 0x18:
        if (fromPairedDevice(frameId == 0x17 ? QStringLiteral("TAG RW-Data Block") : QStringLiteral("TAG R-Data Block")))
            dataBlock(p, frameId == 0x17);
        break;
    case 0x19:
        if (!fromPairedDevice(QStringLiteral("End Tag Frame")))
            break;
        if (p.data(2) == 0xE0) {
            outputLog(tr2(endTagT) + idText(telegramSenderId).mid(2));
        } else {
            outputLog(tr2(qdDataWrongT) + hex2(p.data(2)));
            // Closes the gates in dataBlock, so further area blocks are refused until a new ident
            // has been received in full.
            identBlocksComplete = false;
            rwBlocksComplete = false;
            // The stick itself found the tag's data damaged.
            receivedTag.identGood = receivedTag.rwGood = receivedTag.roGood = false;
        }
        break;
    case 0x1A:
        if (fromPairedDevice(QStringLiteral("Feedback Frame")))
            feedbackFrame(p);
        break;
    case 0x1B:
        if (fromPairedDevice(QStringLiteral("Transfer complete")))
            transferComplete(p);
        break;
    default: outputLog(tr2(unknownQDTagT) + hex2(frameId) + QStringLiteral("!! ")); break;
    }
}

// Compares the sender with the receiver ID the host shows. An empty or malformed ID matches no
// device, so nothing but a pairing answer is taken before pairing. The parameter only names the
// telegram in the log.
bool ProgrammerLink::fromPairedDevice(const QString& what)
{
    uint32_t paired = 0;
    if (parseIdText(host_.receiverId(), &paired) && paired == telegramSenderId)
        return true;
    outputLog(QStringLiteral("<- ") + what + QStringLiteral(" from ") + idText(telegramSenderId) +
              QStringLiteral(", which is not the paired device: ignored"));
    return false;
}

// Opens the time window in which pairingAccepted takes an answer.
void ProgrammerLink::expectPairing() { sincePairingRequest_.start(); }

void ProgrammerLink::pairingAccepted(const Esp3Packet& p)
{
    // Anyone in radio range can send this telegram: it is taken only as the answer to our request.
    if (!sincePairingRequest_.isValid() || sincePairingRequest_.elapsed() > pairingWindowMs) {
        outputLog(QStringLiteral("<- Pairing answer from ") + idText(telegramSenderId) +
                  QStringLiteral(" without a pairing request: ignored"));
        return;
    }
    // The answer comes in two forms. The short one has the ID at 2 to 5 and its CRC8 at 6; with 14
    // data bytes two version bytes follow the ID and the CRC8 moves to 8.
    const bool withFw = p.dataLength == 14;
    uint8_t bytes[6];
    const int n = withFw ? 6 : 4;
    for (int i = 0; i < n; ++i)
        bytes[i] = p.data(2 + i);
    // The CRC covers the ID and, if present, the version, but neither RORG nor FrameID.
    const uint8_t calc = CRC8(bytes, static_cast<size_t>(n));
    const uint8_t read = p.data(withFw ? 8 : 6);
    if (calc != read) {
        outputLog(tr2(errorCrcT) + hex2(calc) + QStringLiteral(" ... CRC8 read: 0x") + hex2(read));
        return;
    }
    // The ID inside the answer and the sender of the telegram must be the same, because later
    // telegrams are checked by their sender alone.
    const uint32_t stickId = be32(p, 2);
    if (stickId != telegramSenderId) {
        outputLog(QStringLiteral("<- Pairing answer for ") + idText(stickId) + QStringLiteral(" sent by ") +
                  idText(telegramSenderId) + QStringLiteral(": ignored"));
        return;
    }
    const QString id = idText(stickId);
    if (withFw) {
        stickFwMajor = p.data(6);
        stickFwMinor = p.data(7);
    }
    const QString fw = QString::number(stickFwMajor) + QLatin1Char('.') + QString::number(stickFwMinor);
    host_.setReceiverVersion(fw);
    host_.setReceiverFw(fw);
    // Major and minor are compared as separate numbers: 2.9 and 1.20 are below 2.10, while 2.10
    // and 3.0 are not. The flags only schedule the update question, since a packet is still being
    // handled here.
    if (stickFwMajor < 2 || (stickFwMajor == 2 && stickFwMinor < 10)) {
        nfcProgramerFW_flag = true;
        globalInfo_flag = true;
    }
    // One request accepts one answer. A second device that replies later in the window is turned
    // away.
    sincePairingRequest_.invalidate();
    outputLog(tr2(pairingT) + id + QStringLiteral(" FW Version: ") + fw);
    host_.setReceiverId(id);
    host_.mainState().programmingDeviceKind = 0;
    // The profile names the device that is really paired, so its log rows find each other.
    STRUCT_XML_FILE_VARIABLES& profile = activeProfile(host_.profiles());
    profile.enOceanHandHeldID = id;
    profile.programmer_Nfc_FW = fw;
}

// Forgets the progress only. The bytes received and receivedTag stay, so a tag that was read
// before remains available until the next one starts.
void ProgrammerLink::forgetTagBlocks()
{
    identBlocksComplete = false;
    rwBlocksComplete = false;
    rwBlockCount = 0;
    rBlockCount = 0;
    rwSeen_.fill(false);
    rSeen_.fill(false);
}

void ProgrammerLink::startNewTag()
{
    forgetTagBlocks();
    // Nothing of the previous tag may pass for part of this one.
    clearTagBuffers();
    // The sequence number goes up with each tag started, so a reader of receivedTag can tell a new
    // tag from the same one still being received.
    receivedTag = ReceivedTagStatus{false, false, false, receivedTag.sequence + 1};
}

void ProgrammerLink::blockAgain(const QString& area, int index, const uint8_t* stored, const Esp3Packet& p, int from,
                                int n)
{
    // The radio repeats telegrams; a block with other bytes is no repeat but the next tag's, whose
    // first blocks were lost. Nothing of that tag is taken until the next ident block 0.
    bool same = true;
    // stored points to the block's place in the tag buffer, and from is where its bytes start in
    // the packet.
    for (int i = 0; i < n; ++i)
        same = same && stored[i] == p.data(from + i);
    if (same) {
        outputLog(tr2(repeatedBlockT).arg(area).arg(index));
        return;
    }
    outputLog(tr2(otherTagBlockT).arg(area).arg(index));
    startNewTag();
    // State 0 refuses ident blocks 1 to 4. The area blocks are refused too, since startNewTag has
    // cleared both completion flags.
    identBlockState = 0;
}

void ProgrammerLink::identBlock(const Esp3Packet& p)
{
    // The ident arrives as blocks 0 to 4 of seven bytes, and identBlockState is the number of the
    // block due next. In state 3, block 1 is compared as a repeat, block 3 is taken and block 4 is
    // refused because 3 is still missing.
    const int n = p.data(2);
    if (n >= 1 && n <= 4 && n < identBlockState) {
        blockAgain(QStringLiteral("Ident"), n, tagident + 7 * n, p, 3, 7);
        return;
    }
    // Block 0 is accepted in any state and never compared, so a repeated block 0 starts the tag
    // again as well.
    const bool take = n == 0 || (n >= 1 && n <= 4 && identBlockState == n);
    if (!take) {
        outputLog(tr2(tagIdentUnknownT) + QString::number(n));
        return;
    }
    // Block 0 starts a tag, also the next one that a stick in read mode reports.
    if (n == 0)
        startNewTag();
    identBlockState = n + 1;
    for (int i = 0; i < 7; ++i)
        tagident[7 * n + i] = p.data(3 + i);
    outputLog(tr2(tagBlockT) + QString::number(n + 1));
    if (n != 4)
        return;
    outputLog(tr2(tagBlockAllT));
    // The CRC covers bytes 2 to 31; the last three of the 35 bytes received lie outside it. The
    // stored value has its low byte first, so 34 12 reads as 0x1234.
    const uint16_t calc = TagCRC16(tagident + 2, 30, 0xFFFF);
    const uint16_t stored = static_cast<uint16_t>(tagident[0] + 256 * tagident[1]);
    if (calc == stored) {
        outputLog(QStringLiteral("<- TAG Ident CRC16 okay!"));
        const int rwSize = tagident[4] + 256 * tagident[5];
        const int roSize = tagident[8] + 256 * tagident[9];
        if (rwSize > kMaxRwSize || roSize > kMaxRoSize) {
            // More than the buffers hold: none of this tag's area blocks is taken.
            outputLog(QStringLiteral("<- TAG area sizes too large (RW 0x%1, R 0x%2): area blocks are not taken")
                          .arg(hex4(static_cast<unsigned>(rwSize)), hex4(static_cast<unsigned>(roSize))));
            // No index is below 0, so dataBlock refuses each block. identBlocksComplete also stays
            // false, as startNewTag left it.
            rwBlocksExpected = 0;
            rBlocksExpected = 0;
        } else {
            // Whole blocks of six bytes, with room for the CRC in front: a size of 100 gives 16 +
            // 2 = 18 blocks or 108 bytes, enough for the 102 bytes needed.
            rwBlocksExpected = static_cast<uint16_t>(rwSize / 6 + 2);
            rBlocksExpected = static_cast<uint16_t>(roSize / 6 + 2);
            // The area sizes are known only now: the RW blocks open with a good ident alone.
            identBlocksComplete = true;
            receivedTag.identGood = true;
        }
    } else {
        // After a CRC error identBlocksComplete stays false. The sizes in such an ident can't be
        // relied on, so none of its area blocks are taken.
        showMessage(tr2(tagIdenterrorT), tr2(errorT), MsgButtons::Ok, MsgIcon::Error);
        outputLog(tr2(tagIdenterrorCRCT) + hex4(calc) + tr2(errorCrcSixteenReadT) + hex4(stored));
    }
}

// Stores a six-byte block of the RW or R area. Within an area the blocks may come in any order,
// but the areas may not mix: RW needs a good ident, and R needs the whole RW area.
void ProgrammerLink::dataBlock(const Esp3Packet& p, bool rw)
{
    // The block index has its high byte first, unlike the sizes and CRCs stored in the tag itself.
    const int k = p.data(2) * 256 + p.data(3);
    const bool gate = rw ? identBlocksComplete : rwBlocksComplete;
    const int expected = rw ? rwBlocksExpected : rBlocksExpected;
    uint8_t* buf = rw ? tagrwdata : tagrdata;
    auto& seen = rw ? rwSeen_ : rSeen_;
    // Block k fills bytes 6k to 6k + 5, so the last of them must lie inside the buffer. The index
    // must also fit the table of seen blocks, which is used right after this.
    if (!(k < expected && gate) || 6 * k + 5 >= kTagBufferSize || k >= static_cast<int>(seen.size())) {
        outputLog(tr2(rw ? tagRWUnknownT : tagRUnknownT) + QString::number(k));
        return;
    }
    // A block that came already is not counted again.
    if (seen[static_cast<size_t>(k)]) {
        blockAgain(rw ? QStringLiteral("RW") : QStringLiteral("R"), k, buf + 6 * k, p, 4, 6);
        return;
    }
    seen[static_cast<size_t>(k)] = true;
    int& count = rw ? rwBlockCount : rBlockCount;
    ++count;
    for (int i = 0; i < 6; ++i)
        buf[6 * k + i] = p.data(4 + i);
    outputLog(tr2(rw ? tagRWReceivedT : tagRReceivedT) + QString::number(count) + QStringLiteral(" received from ID ") +
              idText(telegramSenderId).mid(2));
    // Counting works as a test for completeness because repeats never reach the counter: the count
    // equals the expected number only when each index has come once.
    if (count == expected) {
        outputLog(tr2(rw ? tagBlockRWAllT : tagBlockRAllT));
        const int sizeAt = rw ? 4 : 8;
        // The size comes from the ident, from byte 4 for RW and byte 8 for R. The upper bound
        // keeps the CRC calculation inside the buffer together with the two CRC bytes in front.
        const int size = std::min(tagident[sizeAt] + 256 * tagident[sizeAt + 1], rw ? kMaxRwSize : kMaxRoSize);
        const uint16_t calc = TagCRC16(buf + 2, static_cast<uint16_t>(size), 0xFFFF);
        const uint16_t stored = static_cast<uint16_t>(buf[0] + 256 * buf[1]);
        const bool good = calc == stored;
        (rw ? receivedTag.rwGood : receivedTag.roGood) = good;
        if (good) {
            outputLog(rw ? QStringLiteral("<- TAG RW CRC16 okay!") : QStringLiteral("<- TAG R CRC16 okay!"));
        } else {
            showMessage(tr2(rw ? tagRWerrorT : tagRerrorT), tr2(errorT), MsgButtons::Ok, MsgIcon::Error);
            outputLog(tr2(rw ? tagRWerrorCRCT : tagRerrorCRCT) + hex4(calc) + tr2(errorCrcSixteenReadT) + hex4(stored));
        }
        // Set even when the CRC was wrong, so the R area is still received and judged on its own.
        // Whether the RW data is good is told by receivedTag.rwGood alone.
        if (rw)
            rwBlocksComplete = true;
    } else if (rw) {
        rwBlocksComplete = false;
    }
}

// Takes the serial number a device reports from bytes 2 to 9 and its own ID from 10 to 13, and
// logs the driver for the matching profiles.
void ProgrammerLink::feedbackFrame(const Esp3Packet& p)
{
    quint64 serial = 0;
    for (int i = 0; i < 8; ++i)
        serial = (serial << 8) | p.data(2 + i);
    // The eight bytes are one number with the high byte first, shown in decimal and padded to 16
    // digits: 01 00 at the end gives 0000000000000256.
    const QString serialText = QStringLiteral("%1").arg(serial, 16, 10, QLatin1Char('0'));
    const uint32_t reported = be32(p, 10);
    const QString id = idText(reported);
    if (reported != telegramSenderId) {
        outputLog(QStringLiteral("<- Feedback Frame names ") + id + QStringLiteral(" but comes from ") +
                  idText(telegramSenderId) + QStringLiteral(": ignored"));
        return;
    }
    outputLog(tr2(feedbackFrameT) + serialText + QStringLiteral(" from ") + id);
    // Each profile returned gets its own row. A failed write is reported and the loop goes on with
    // the next profile.
    for (int slot : host_.driverLogProfiles(id)) {
        const LogOutcome out = WriteDriversToDatabaseInAppdataWithSettings(
            host_.mainState(), host_.profiles()[slot].programmer_Nfc_FW, idText(ownId), id, serialText, logLocation);
        if (!out.ok())
            showWriteFailure(QStringLiteral("Feedback Frame"), out.errors.join(QLatin1Char('\n')));
    }
}

// The device confirms a transfer with one checksum, which must equal the transferCrc built up by
// sendIdent and sendDataLines. On a mismatch neither a log row nor a prompt follows.
void ProgrammerLink::transferComplete(const Esp3Packet& p)
{
    if (p.data(2) != transferCrc) {
        outputLog(tr2(errorCrcT) + hex2(transferCrc) + tr2(errorCrcReceivedT) + hex2(p.data(2)));
        return;
    }
    outputLog(tr2(transferCompleteT) + idText(telegramSenderId).mid(2));
    if (host_.settingsLogOn()) {
        // The row names the device that confirmed the transfer (the paired one), whatever the profile kept.
        const LogOutcome out = WriteSettingsToDatabaseInAppdata(activeProfile(host_.profiles()), idText(telegramSenderId),
                                                                host_.receiverFw(), host_.mainState(), logLocation);
        if (!out.ok())
            showWriteFailure(QStringLiteral("Transfer complete"), out.errors.join(QLatin1Char('\n')));
    }
    // Leaves the message to the next timer step, after this packet has been dealt with.
    globalInfo_flag = true;
    sendSettingsToProgrammer_flag = true;
}

void ProgrammerLink::showWriteFailure(const QString& where, const QString& detail)
{
    outputLog(tr2(logWriteFailedLineT).arg(where + QStringLiteral(": ") + detail));
    showMessage(detail, tr2(errorT), MsgButtons::Ok, MsgIcon::Error);
}

// ---- senders ----

// Holds the senders off for the life of one command.
class CommandScope {
public:
    // A scope that was refused must not end the command that is already running, so ok_ remembers
    // whether this one began it. Handlers test the scope and return when it is false.
    explicit CommandScope(ProgrammerLink& l) : link_(l), ok_(l.beginCommand()) {}
    ~CommandScope()
    {
        if (ok_)
            link_.endCommand();
    }
    explicit operator bool() const { return ok_; }

private:
    ProgrammerLink& link_;
    bool ok_;
};

// A second command can arrive during the first because sendPayload and the message boxes process
// events. Without the flag its telegrams would mix with those of a running transfer and change
// transferCrc.
bool ProgrammerLink::beginCommand()
{
    if (sending_) {
        outputLog(tr2(senderBusyT));
        return false;
    }
    sending_ = true;
    host_.setSendersEnabled(false);
    return true;
}

void ProgrammerLink::endCommand()
{
    sending_ = false;
    host_.setSendersEnabled(true);
}

// An empty text means that the device can be used; otherwise the text says why not. The port is
// checked before the pairing.
QString ProgrammerLink::startRefusal() const
{
    if (!portOpen())
        return tr2(startNoPortT);
    if (!parseIdText(host_.receiverId(), nullptr))
        return tr2(startNotPairedT);
    return QString();
}

void ProgrammerLink::Send(const QString& hex, bool broadcast)
{
    // The scope lives until the end of the if statement, so it covers the whole send. It suits
    // single telegrams; handlers that send several hold their own scope and call sendPayload
    // directly.
    if (CommandScope scope{*this})
        sendPayload(hex, broadcast);
}

// The one way out for device telegrams: waits if asked to, checks the hex text, chooses the
// destination and sends. The caller must hold a CommandScope. Refused text ends in the status
// panel and sends nothing.
void ProgrammerLink::sendPayload(const QString& hex, bool broadcast)
{
    if (host_.sendDelayTicked() && !responseReceived) {
        // Waits for the answer to the previous telegram, but not beyond sendWaitMs since it was
        // sent. Events must be processed in the loop: the timer step that reads the answer and
        // sets responseReceived runs on them.
        while (sinceLastSend_.elapsed() < sendWaitMs && !responseReceived) {
            QThread::msleep(100);
            host_.processEvents();
        }
    }
    // Both are reset before the write, so an answer to this telegram can't be wiped out
    // afterwards.
    sinceLastSend_.restart();
    responseReceived = false;
    const int len = static_cast<int>(hex.size());
    outputLog(tr2(qdPayloadT) + hex + QStringLiteral(" L: ") + QString::number(len));
    if (len % 2 != 0) {
        host_.setStatusPanel(1, nowText() + tr2(errorNotEvenT) + QString::number(len));
        return;
    }
    if (len == 0) {
        host_.setStatusPanel(1, nowText() + tr2(errorNothingToSendT) + QString::number(len));
        return;
    }
    // At most 18 digits pass, which is 9 bytes. The ident, data and user text telegrams have
    // exactly that length with their CRC8, so none of them has room for another byte.
    if (len >= 20) {
        host_.setStatusPanel(1, nowText() + tr2(errorTooMuchToSendT) + QString::number(len));
        return;
    }
    if (broadcast) {
        targetId = kBroadcastId;
    } else {
        const QString r = host_.receiverId();
        if (r.size() != 10) {
            host_.setStatusPanel(1, nowText() + tr2(missingReceiverT));
            return;
        }
        uint32_t id = 0;
        targetId = parseIdText(r, &id) ? id : 0;
    }
    const QByteArray bytes = hexPairs(hex);
    QString shown;
    for (int i = 0; i < bytes.size(); ++i)
        shown += QStringLiteral("0x") + hex.mid(2 * i, 2) + QLatin1Char(' ');
    SendUsartDataFrame(static_cast<uint8_t>(bytes.size()), reinterpret_cast<const uint8_t*>(bytes.constData()), targetId);
    host_.setStatusPanel(1, nowText() + tr2(sentT) + shown);
}

namespace {
// An empty text passes, so callers check the length as well.
bool allHex(const QString& t)
{
    for (QChar c : t)
        if (nibble(c) < 0)
            return false;
    return true;
}

QString withoutBlanks(QString line)
{
    line.remove(QLatin1Char(' '));
    return line;
}
}  // namespace

// The order of the four fields is the order on the wire, because sendIdent cuts the joined text by
// position only.
QString ProgrammerLink::identText() const
{
    return host_.tagEdit(0) + host_.tagEdit(1) + host_.tagEdit(2) + host_.tagEdit(3);
}

// Returns an empty text if the ident can be sent, as dataRefusal does for the data lines.
QString ProgrammerLink::identRefusal(const QString& ident) const
{
    return ident.size() == 36 && allHex(ident) ? QString() : tr2(identNotHexT).arg(ident);
}

QString ProgrammerLink::dataRefusal(const QStringList& lines) const
{
    if (lines.isEmpty())
        return tr2(noDataLinesT);
    for (int i = 0; i < lines.size(); ++i) {
        // Blanks inside a line are allowed, so "01 02 03" counts as six digits. The message quotes
        // the line as entered and counts from 1.
        const QString line = withoutBlanks(lines[i]);
        if (line.size() != 6 || !allHex(line))
            return tr2(dataLineNotHexT).arg(i + 1).arg(lines[i]);
    }
    return QString();
}

// Sends the 36 digits as three telegrams of 0E, part number, six ident bytes and CRC8. The second
// one is 0E 01 with digits 13 to 24. The ident must have passed identRefusal.
void ProgrammerLink::sendIdent(const QString& ident)
{
    // Starts the checksum of a new transfer. sendDataLines doesn't reset it, so data lines sent by
    // a separate click run on from the last ident.
    transferCrc = 0;
    for (int f = 0; f < 3; ++f) {
        const QString part = ident.mid(12 * f, 12);
        outputLog(tr2(identDataSendT) + part + QLatin1Char('\''));
        QString tel = QStringLiteral("0E") + hex2(static_cast<unsigned>(f)) + part;
        const QByteArray b = hexPairs(tel);
        uint8_t crc = 0;
        for (int i = 0; i < b.size(); ++i) {
            crc = crc8Step(crc, static_cast<uint8_t>(b[i]));
            // The telegram CRC covers all eight bytes and starts at 0 each time; transferCrc runs
            // on across telegrams and leaves out the code and the part number.
            if (i >= 2)
                transferCrc = crc8Step(transferCrc, static_cast<uint8_t>(b[i]));
        }
        tel += hex2(crc);
        sendPayload(tel, false);
    }
}

void ProgrammerLink::sendDataLines(const QStringList& lines)
{
    const int c = static_cast<int>(lines.size());
    for (int i = 0; i < c; ++i) {
        QString tel = QStringLiteral("0F") + hex4(static_cast<unsigned>(c)) + hex4(static_cast<unsigned>(i)) +
                      withoutBlanks(lines[i]);
        const QByteArray b = hexPairs(tel);
        uint8_t crc = 0;
        for (int k = 0; k < b.size(); ++k) {
            crc = crc8Step(crc, static_cast<uint8_t>(b[k]));
            // Of the bytes at 5 to 7 that come from the line, the last one enters transferCrc; the
            // two before it count in the telegram CRC only.
            if (k >= 7)
                transferCrc = crc8Step(transferCrc, static_cast<uint8_t>(b[k]));
        }
        tel += hex2(crc);
        sendPayload(tel, false);
    }
}

// Takes the text of a refusal check and returns true if the handler must stop; an empty text lets
// the transfer go on.
bool ProgrammerLink::refuseTransfer(const QString& why)
{
    if (why.isEmpty())
        return false;
    host_.setStatusPanel(1, tr2(lengthErrorT));
    outputLog(why);
    return true;
}

// A transfer goes out whole or not at all: every part is checked before the first telegram.
void ProgrammerLink::SendTagButtonClick()
{
    CommandScope scope{*this};
    if (!scope)
        return;
    const QString ident = identText();
    host_.setLabelTotal(ident);
    if (refuseTransfer(identRefusal(ident)))
        return;
    sendIdent(ident);
}

void ProgrammerLink::SendProgrammingDataClick()
{
    CommandScope scope{*this};
    if (!scope)
        return;
    const QStringList lines = host_.memoDataLines();
    if (refuseTransfer(dataRefusal(lines)))
        return;
    sendDataLines(lines);
}

void ProgrammerLink::SendTagDataButtonClick()
{
    CommandScope scope{*this};
    if (!scope)
        return;
    const QString ident = identText();
    host_.setLabelTotal(ident);
    const QStringList lines = host_.memoDataLines();
    QString why = identRefusal(ident);
    if (why.isEmpty())
        why = dataRefusal(lines);
    // With both parts checked here, a bad data line can't leave the device with an ident alone.
    if (refuseTransfer(why))
        return;
    sendIdent(ident);
    // This pause between the ident and the first line is made whether or not the send delay is
    // ticked.
    QThread::msleep(200);
    sendDataLines(lines);
}

void ProgrammerLink::SendPairingRequestButtonClick()
{
    CommandScope scope{*this};
    if (!scope)
        return;
    // Checked before expectPairing, so no window is opened for a request that can't go out.
    if (!portOpen()) {
        showMessage(tr2(comNotOpenT), QStringLiteral("COM Error"), MsgButtons::Ok);
        return;
    }
    // The window opens before the request is sent, so the answer can't arrive ahead of it.
    expectPairing();
    sendPayload(QStringLiteral("10"), true);
}

// Sends the user text as four telegrams of six characters. Text over 24 bytes is reported but
// still sent, cut to 24; shorter text is filled up with blanks, so old text in the device is
// overwritten to the end.
void ProgrammerLink::Button7Click()
{
    CommandScope scope{*this};
    if (!scope)
        return;
    QByteArray text = toCp1252(host_.userText());
    if (text.size() > 24)
        host_.setStatusPanel(1, tr2(lengthErrorT));
    outputLog(tr2(textSendT) + fromCp1252(text) + QLatin1Char('\''));
    text = text.left(24);
    while (text.size() < 24)
        text.append(' ');
    for (int p = 0; p < 4; ++p) {
        const QByteArray part = text.mid(6 * p, 6);
        outputLog(tr2(partT) + QString::number(p + 1, 16).toUpper() + tr2(usertextSendT) + fromCp1252(part) +
                  QLatin1Char('\''));
        uint8_t t[9] = {0x15, static_cast<uint8_t>(p)};
        for (int i = 0; i < 6; ++i) {
            const uint8_t c = static_cast<uint8_t>(part[i]);
            // Anything outside printable ASCII is replaced by 0x7E, the tilde: an umlaut such as
            // 0xFC is sent as 0x7E. The log line above still shows the text as entered.
            t[2 + i] = (c < 0x20 || c >= 0x7F) ? 0x7E : c;
        }
        t[8] = CRC8(t, 8);
        sendPayload(hexBytes(QByteArray(reinterpret_cast<const char*>(t), 9), false), false);
    }
}

void ProgrammerLink::SelectNFCsensitivityButtonClick()
{
    Send(QStringLiteral("11") + (host_.sensitivityIndex() == 1 ? QStringLiteral("40") : QStringLiteral("30")), false);
}

void ProgrammerLink::CalibrationButtonClick()
{
    // Held while the question is open, so no other command can be sent before the user has
    // answered.
    CommandScope scope{*this};
    if (!scope)
        return;
    if (showMessage(tr2(newCalibrationT), QStringLiteral("Attention"), MsgButtons::OkCancel) == MsgResult::Ok)
        sendPayload(QStringLiteral("12"), false);
}

void ProgrammerLink::SwichReadButtonClick()
{
    CommandScope scope{*this};
    if (!scope)
        return;
    sendPayload(QStringLiteral("13"), false);
    // The reset follows the send because the wait in sendPayload can still take in blocks; these
    // are forgotten too. Reading then begins with the next ident block 0.
    identBlockState = 0;
    forgetTagBlocks();
}

void ProgrammerLink::SwitchProgButtonClick() { Send(QStringLiteral("14"), false); }

// ---- prompts ----

void ProgrammerLink::SendToUserMessageInfo()
{
    prompting_ = true;
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{prompting_};
    // Each flag is cleared before its box opens. Packets are still handled while a box is shown
    // and may raise a flag again; clearing it afterwards would lose that prompt.
    globalInfo_flag = false;
    if (sendSettingsToProgrammer_flag) {
        sendSettingsToProgrammer_flag = false;
        showMessage(tr2(sendToProgrammerT), QStringLiteral("Info"), MsgButtons::Ok, MsgIcon::Information);
    }
    if (nfcProgramerFW_flag) {
        nfcProgramerFW_flag = false;
        const QString q = tr2(updateNecessaryT) + QStringLiteral("2") + QLatin1Char('.') + QStringLiteral("10") +
                          QLatin1Char('\n') + tr2(updateT);
        if (showMessage(q, QStringLiteral("Info"), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes)
            host_.showFirmwareUpdater();
        // The pairing is dropped whatever the answer was. With the receiver ID empty, telegrams of
        // the device are ignored and addressed sends are refused until it is paired again.
        targetId = 0;
        host_.setReceiverId(QString());
        host_.setReceiverFw(QString());
    }
}
