/*
 * Plays the gateway and the programming stick on two pseudo-terminals, so a program can open them
 * like serial ports. One thread reads both: gateway bytes become checked packets and then
 * telegrams, whose answers pass a layer that can lose, repeat or delay them, while USB bytes drive
 * a small bootloader. Other threads steer it through queued jobs that this thread runs between
 * reads. The mutex mu_ guards the job queue, the tag, the faults and the recorded traffic; it must
 * not be held while a packet is sent, because sending locks it again.
 */
#include "sticksim.h"

#include "stick/crc.h"
#include "stick/esp3.h"
#include "stick/serialdevices.h"

#include <chrono>
#include <future>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace sticksim {

using namespace stick;

namespace {
QByteArray hexBytesOf(const QString& hex) { return QByteArray::fromHex(hex.toLatin1()); }

// Appends the highest byte first: 0x12345678 becomes 12 34 56 78.
void put32(QByteArray& a, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        a.append(static_cast<char>(v >> (24 - 8 * k)));
}

QByteArray withCrc(const QByteArray& data)
{
    const uint16_t c = TagCRC16(reinterpret_cast<const uint8_t*>(data.constData()), static_cast<uint16_t>(data.size()), 0xFFFF);
    // TagCRC16 is byte-swapped: its low byte is the CRC's high byte, stored first.
    QByteArray r;
    r.append(static_cast<char>(c & 0xFF));
    r.append(static_cast<char>(c >> 8));
    return r + data;
}

// The slave end stays open here as well. That keeps the terminal alive when the program closes its
// own descriptor, and lets lineSpeed read the speed the program has set.
bool openPty(int& master, int& slave, QString& path)
{
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return false;
    // Raw mode stops the terminal from echoing bytes or translating line ends and control
    // characters, which would corrupt binary packets.
    termios t{};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
    // A non-blocking master keeps a full buffer from stalling the simulator thread; writeGateway
    // retries instead.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    path = QString::fromLocal8Bit(name);
    return true;
}

// The speed constants are codes that need not equal the baud rate, hence the table. A speed not
// listed gives 0.
int speedOf(speed_t s)
{
    switch (s) {
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}
}  // namespace

// Builds the 32-byte ident record and both areas. The sizes in the record count the data alone,
// without the two CRC bytes that withCrc puts in front of each area. Addresses and sizes are
// stored low byte first, the serial number high byte first.
SimTag makeTag(const QString& gtin, const QString& fw, const QString& hw, uint64_t serial, int rwAdr,
               const QByteArray& rwData, int roAdr, const QByteArray& roData)
{
    SimTag t;
    auto& id = t.ident;
    auto le16 = [&](int at, int v) {
        id[static_cast<size_t>(at)] = static_cast<uint8_t>(v & 0xFF);
        id[static_cast<size_t>(at + 1)] = static_cast<uint8_t>((v >> 8) & 0xFF);
    };
    le16(2, rwAdr);
    le16(4, static_cast<int>(rwData.size()));
    le16(6, roAdr);
    le16(8, static_cast<int>(roData.size()));
    // Longer hex texts are cut to the width of their field: six bytes for the GTIN, two each for
    // firmware and hardware.
    const QByteArray g = hexBytesOf(gtin), f = hexBytesOf(fw), h = hexBytesOf(hw);
    for (int i = 0; i < 6 && i < g.size(); ++i)
        id[static_cast<size_t>(10 + i)] = static_cast<uint8_t>(g[i]);
    for (int i = 0; i < 2 && i < f.size(); ++i)
        id[static_cast<size_t>(16 + i)] = static_cast<uint8_t>(f[i]);
    for (int i = 0; i < 8; ++i)
        id[static_cast<size_t>(18 + i)] = static_cast<uint8_t>(serial >> (56 - 8 * i));
    for (int i = 0; i < 2 && i < h.size(); ++i)
        id[static_cast<size_t>(26 + i)] = static_cast<uint8_t>(h[i]);
    id[28] = 0x01;  // DALI version
    // The CRC comes last because it covers bytes 2 to 31, so each field must be in place before it
    // is computed.
    const uint16_t c = TagCRC16(&id[2], 30, 0xFFFF);
    id[0] = static_cast<uint8_t>(c & 0xFF);
    id[1] = static_cast<uint8_t>(c >> 8);
    t.rw = withCrc(rwData);
    t.ro = withCrc(roData);
    return t;
}

// The check byte is the XOR of everything before it. Address 0x0800 with the single data byte AA
// gives 57 08 00 01 AA and then F4. The length field is one byte, so a block carries at most 255
// data bytes.
QByteArray bootWriteBlock(uint16_t address, const QByteArray& data)
{
    QByteArray b;
    b.append('W');
    b.append(static_cast<char>(address >> 8));
    b.append(static_cast<char>(address & 0xFF));
    b.append(static_cast<char>(data.size()));
    b.append(data);
    uint8_t x = 0;
    for (char c : b)
        x ^= static_cast<uint8_t>(c);
    b.append(static_cast<char>(x));
    return b;
}

StickSimulator::StickSimulator(const Config& config) : cfg_(config)
{
    // When a terminal cannot be opened the thread is never started, which is why the destructor
    // asks whether it is joinable.
    if (!openGatewayPty() || !openPty(usbMaster_, usbSlave_, usbPath_))
        return;
    auto& table = SerialDeviceTable::instance();
    if (cfg_.registerStickUsb) {
        const QString usbCom = QStringLiteral("COM%1").arg(cfg_.stickUsbCom);
        table.add({usbCom, usbPath_, QStringLiteral("USB\\") + kStickUsbHardwareId,
                   kStickDeviceDescription + QStringLiteral(" (%1)").arg(usbCom), kStickDeviceDescription,
                   QStringLiteral("Simulated")});
        // The enumeration key names the same COM port as the table entry, so a search by either
        // way ends at usbPath_.
        table.setUsbEnumInstances(kStickUsbHardwareId,
                                  {UsbEnumInstance{QStringLiteral("6&2A1B3C4D&0&1"), kStickDeviceDescription, usbCom, true}});
    }
    // The thread starts last, when both descriptors and the table entries are in place.
    thread_ = std::thread([this] { run(); });
}

bool StickSimulator::openGatewayPty()
{
    if (!openPty(gwMaster_, gwSlave_, gwPath_))
        return false;
    const QString gwCom = QStringLiteral("COM%1").arg(cfg_.gatewayCom);
    SerialDeviceTable::instance().add({gwCom, gwPath_, kGatewayHardwareId, QStringLiteral("USB Serial Port (%1)").arg(gwCom),
                                       QStringLiteral("USB Serial Port"), QStringLiteral("FTDI")});
    return true;
}

// Runs the job on the simulator thread and returns when it is done. It must not be called from
// that thread, which would then wait for itself, nor with mu_ held, because the thread needs the
// lock to fetch the job.
void StickSimulator::onSimThread(const std::function<void()>& job)
{
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    {
        std::lock_guard<std::mutex> l(mu_);
        // Capturing by reference works because the wait below keeps this stack frame alive until
        // the job has finished.
        jobs_.push_back([&] {
            job();
            done.set_value();
        });
    }
    finished.wait();
}

void StickSimulator::unplugGateway()
{
    onSimThread([this] {
        SerialDeviceTable::instance().remove(QStringLiteral("COM%1").arg(cfg_.gatewayCom));
        ::close(gwMaster_);
        ::close(gwSlave_);
        // With -1 poll skips the entry and writeGateway returns early, so the loop runs on without
        // a gateway.
        gwMaster_ = gwSlave_ = -1;
        // Half a packet from before the unplugging must not be joined to bytes that arrive after
        // the next plugging.
        gwIn_.clear();
    });
}

// Call it after unplugGateway, since opening overwrites the stored descriptors. The ID changes on
// the simulator thread because the packet handlers read it there.
void StickSimulator::plugGateway(uint32_t gatewayId)
{
    onSimThread([this, gatewayId] {
        cfg_.gatewayId = gatewayId;
        openGatewayPty();
    });
}

StickSimulator::~StickSimulator()
{
    // The thread has to end before the descriptors close, as it may be polling or writing to them.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    auto& table = SerialDeviceTable::instance();
    table.remove(QStringLiteral("COM%1").arg(cfg_.gatewayCom));
    if (cfg_.registerStickUsb) {
        table.remove(QStringLiteral("COM%1").arg(cfg_.stickUsbCom));
        table.removeUsbEnumKey(kStickUsbHardwareId);
    }
    for (int fd : {gwMaster_, gwSlave_, usbMaster_, usbSlave_})
        if (fd >= 0)
            ::close(fd);
}

// Polls the condition every 2 ms on the calling thread. The condition is tested before the clock,
// so it is evaluated at least once even with a time of 0.
bool StickSimulator::waitUntil(const std::function<bool()>& pred, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Terminal settings belong to the device and not to a descriptor, so the speed the program sets on
// its own descriptor shows up here.
int StickSimulator::lineSpeed(int fd)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return 0;
    return speedOf(cfgetispeed(&t));
}

void StickSimulator::run()
{
    uint8_t buf[512];
    while (!stop_) {
        std::deque<std::function<void()>> jobs;
        {
            std::lock_guard<std::mutex> l(mu_);
            // Taking the whole queue at once lets the jobs run without the lock, which they need
            // free because sending a telegram takes it. Jobs queued meanwhile wait for the next
            // round.
            jobs.swap(jobs_);
        }
        for (auto& j : jobs)
            j();
        pollfd fds[2] = {{gwMaster_, POLLIN, 0}, {usbMaster_, POLLIN, 0}};
        // The 2 ms timeout bounds how long a new job or the stop flag goes unnoticed while the
        // ports are silent.
        if (poll(fds, 2, 2) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(gwMaster_, buf, sizeof buf);
            if (n > 0) {
                gwBaud_ = lineSpeed(gwSlave_);
                gatewayBytes(buf, static_cast<int>(n));
            }
        }
        if (fds[1].revents & POLLIN) {
            const ssize_t n = ::read(usbMaster_, buf, sizeof buf);
            if (n > 0) {
                // The speed is read before the bytes are handled because the bootloader judges
                // them by it.
                usbBaud_ = lineSpeed(usbSlave_);
                usbBytes(buf, static_cast<int>(n));
            }
        }
        // A hung-up terminal makes poll return at once each time; the pause keeps the loop from
        // spinning.
        if ((fds[0].revents | fds[1].revents) & (POLLHUP | POLLERR))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Puts the configured noise bytes before the packet, so the receiver has to find the sync byte
// behind them.
void StickSimulator::toGateway(const QByteArray& packet)
{
    QByteArray noise;
    {
        std::lock_guard<std::mutex> l(mu_);
        noise = noise_;
    }
    writeGateway(noise + packet);
}

void StickSimulator::writeGateway(const QByteArray& bytes)
{
    if (gwMaster_ < 0)
        return;  // unplugged
    // A write may take only part of the bytes, or none while the terminal's buffer is full, so the
    // loop continues at the offset reached. After 1000 tries the rest is dropped, so that a
    // program that has stopped reading cannot hold the thread for ever.
    int off = 0;
    for (int tries = 0; off < bytes.size() && tries < 1000; ++tries) {
        const ssize_t n = ::write(gwMaster_, bytes.constData() + off, static_cast<size_t>(bytes.size() - off));
        if (n > 0) {
            off += static_cast<int>(n);
            bytesSent_ += static_cast<int>(n);
        } else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void StickSimulator::toUsb(const QByteArray& bytes)
{
    // Callers send a single byte, so no write can be split; a failed one drops the byte.
    if (::write(usbMaster_, bytes.constData(), static_cast<size_t>(bytes.size())) < 0) {
    }
}

// ---- gateway ----

void StickSimulator::gatewayBytes(const uint8_t* b, int n)
{
    // Bytes collect here until a whole packet is present, since one read may end in the middle of
    // a packet or bring several.
    gwIn_.append(reinterpret_cast<const char*>(b), n);
    while (!gwIn_.isEmpty()) {
        if (static_cast<uint8_t>(gwIn_[0]) != kSync) {
            gwIn_.remove(0, 1);
            continue;
        }
        if (gwIn_.size() < 6)
            return;
        const auto* h = reinterpret_cast<const uint8_t*>(gwIn_.constData());
        // On a bad header CRC only the sync byte goes, because the real start of a packet may lie
        // among the bytes after it.
        if (CRC8(h + 1, 4) != h[5]) {
            gwIn_.remove(0, 1);
            continue;
        }
        // The total is six header bytes, data, optional data and one CRC byte. A command with one
        // data byte and no optional data takes 1 + 0 + 7 = 8 bytes.
        const int dl = h[1] * 256 + h[2], ol = h[3];
        const int total = dl + ol + 7;
        if (gwIn_.size() < total)
            return;
        // The packet is copied out before the buffer is cut, so the pointer into the copy stays
        // valid.
        const QByteArray pkt = gwIn_.left(total);
        gwIn_.remove(0, total);
        const auto* p = reinterpret_cast<const uint8_t*>(pkt.constData());
        if (CRC8(p + 6, static_cast<size_t>(dl + ol)) != p[total - 1])
            continue;
        {
            std::lock_guard<std::mutex> l(mu_);
            frames_.append(pkt);
        }
        handlePacket(p[4], pkt.mid(6, dl), pkt.mid(6 + dl, ol));
    }
}

void StickSimulator::handlePacket(uint8_t type, const QByteArray& data, const QByteArray& opt)
{
    if (type == CommonCommand && !data.isEmpty()) {
        const uint8_t code = static_cast<uint8_t>(data[0]);
        if (code == CO_RD_VERSION) {
            // The answer has 33 bytes: return code 0, two versions, the gateway ID and the chip
            // version of four bytes each, and a 16-byte name. The explicit length there keeps its
            // trailing zeros.
            QByteArray r(1, '\0');
            r.append(QByteArray::fromHex("02060301"));  // application version 2.6.3.1
            r.append(QByteArray::fromHex("02060301"));  // API version 2.6.3.1
            put32(r, cfg_.gatewayId);
            r.append(QByteArray::fromHex("45010300"));  // chip version
            r.append(QByteArray("GATEWAY SIM\0\0\0\0\0", 16));
            toGateway(buildPacket(Response, r, {}));
        } else if (code == CO_GET_DUTYCYCLE_LIMIT) {
            toGateway(buildPacket(Response, QByteArray::fromHex("0064140E10012C5A"), {}));
        } else {
            toGateway(buildPacket(Response, QByteArray(1, '\x02'), {}));  // not supported
        }
        return;
    }
    // These are the smallest sizes the code below can take apart: seven data bytes hold the
    // telegram type, one payload byte, four sender bytes and the status; five optional bytes reach
    // to the end of the destination.
    if (type != RadioErp1 || data.size() < 7 || opt.size() < 5)
        return;
    // The acknowledgement comes before the type check, so radio packets of other types get one
    // too.
    if (ackRadio_)
        toGateway(buildPacket(Response, QByteArray(1, '\0'), {}));
    if (static_cast<uint8_t>(data[0]) != kRorgProgrammer)
        return;
    uint32_t dest = 0;
    for (int k = 1; k <= 4; ++k)
        dest = (dest << 8) | static_cast<uint8_t>(opt[k]);
    // Cuts off the type in front and the sender and status behind: 15 data bytes leave a payload
    // of 9.
    handleTelegram(data.mid(1, data.size() - 6), dest);
}

// ---- the stick behind the gateway ----

void StickSimulator::telegramOut(const QByteArray& payload, uint32_t dest, uint32_t sender)
{
    // Builds the same layout that handlePacket takes apart, with sender and destination high byte
    // first.
    QByteArray data(1, static_cast<char>(kRorgProgrammer));
    data.append(payload);
    put32(data, sender);
    data.append('\0');
    QByteArray opt(1, '\x01');
    put32(opt, dest);
    opt.append('\xC0');
    opt.append('\0');
    overTheAir(buildPacket(RadioErp1, data, opt));
}

void StickSimulator::overTheAir(const QByteArray& packet)
{
    QList<QByteArray> out;
    {
        std::lock_guard<std::mutex> l(mu_);
        // Telegrams count from 0 since the last setRadioFaults, and lost ones count as well. A
        // number listed as both lost and late is lost.
        const int n = radioCount_++;
        if (faults_.lost.contains(n))
            return;
        // Only one telegram is held at a time, and it follows the next one that goes out: with
        // number 2 late the order is 0, 1, 3, 2, 4. Without a later telegram it is never sent.
        if (faults_.late.contains(n) && heldBack_.isEmpty()) {
            heldBack_ = packet;
            return;
        }
        out << packet;
        if (faults_.repeated.contains(n))
            out << packet;
        if (!heldBack_.isEmpty())
            out << heldBack_;
        heldBack_.clear();
    }
    // Sending happens after the lock is released because toGateway takes it again.
    for (const QByteArray& p : out)
        toGateway(p);
}

void StickSimulator::handleTelegram(const QByteArray& payload, uint32_t dest)
{
    {
        // Recording comes before any check, so the list also holds telegrams for other
        // destinations and ones with a bad CRC.
        std::lock_guard<std::mutex> l(mu_);
        telegrams_.append(payload);
    }
    if (payload.isEmpty())
        return;
    const uint8_t frameId = static_cast<uint8_t>(payload[0]);
    const auto* p = reinterpret_cast<const uint8_t*>(payload.constData());
    // Pairing requests are handled before the destination check below, which would discard a
    // broadcast.
    if (frameId == 0x10) {
        if (dest != kBroadcastId || !answerPairing_)
            return;
        QByteArray a(1, '\x10');
        put32(a, cfg_.stickId);
        if (cfg_.pairingWithFirmware) {
            a.append(static_cast<char>(cfg_.fwMajor));
            a.append(static_cast<char>(cfg_.fwMinor));
        }
        // The CRC skips the frame byte and covers the ID and, if sent, the two firmware bytes, so
        // it runs over four or six bytes.
        a.append(static_cast<char>(CRC8(reinterpret_cast<const uint8_t*>(a.constData()) + 1, static_cast<size_t>(a.size() - 1))));
        telegramOut(a, cfg_.gatewayId, cfg_.stickId);
        return;
    }
    if (dest != cfg_.stickId)
        return;
    switch (frameId) {
    case 0x0E:  // Ident Data: frame number, six bytes, CRC8
        if (payload.size() == 9 && CRC8(p, 8) == p[8]) {
            // Frame 0 restarts the transfer CRC and later frames continue it. Only the six data
            // bytes count, not the frame number, and a telegram with a bad CRC8 is dropped without
            // an answer.
            uint8_t c = p[1] == 0 ? 0 : devCrc_.load();
            for (int i = 2; i < 8; ++i)
                c = crc8Step(c, p[i]);
            devCrc_ = c;
        }
        break;
    case 0x0F:  // Programming Data: count, index, address, data, CRC8
        if (payload.size() == 9 && CRC8(p, 8) == p[8]) {
            // The data byte alone enters the transfer CRC, which carries on from the ident frames;
            // index and address stay out.
            devCrc_ = crc8Step(devCrc_.load(), p[7]);
            const int count = p[1] * 256 + p[2], index = p[3] * 256 + p[4];
            // The index starts at 0: with a count of 300 the bytes 01 2B, index 299, end the
            // transfer. Earlier telegrams are not checked for gaps, so only the CRC sent back can
            // reveal a lost one.
            if (index + 1 == count) {
                ++transfersCompleted_;
                QByteArray a(1, '\x1B');
                a.append(static_cast<char>(devCrc_.load()));
                telegramOut(a, cfg_.gatewayId, cfg_.stickId);
            }
        }
        break;
    case 0x13:
        // The mode stays on after this report, so that presentTag can report further tags until
        // frame 0x14 ends it.
        readMode_ = true;
        reportTag();
        break;
    case 0x14: readMode_ = false; break;
    default: break;
    }
}

void StickSimulator::reportTag()
{
    SimTag tag;
    {
        std::lock_guard<std::mutex> l(mu_);
        if (!hasTag_)
            return;
        // The tag is copied under the lock and sent without it, as sending needs the lock.
        tag = tag_;
    }
    reportTag(tag);
}

void StickSimulator::reportTag(const SimTag& tag)
{
    QByteArray ident(reinterpret_cast<const char*>(tag.ident.data()), 32);
    // Three zero bytes fill the 32-byte record up to 35, which is five frames of seven bytes.
    ident.append(QByteArray(3, '\0'));
    for (int n = 0; n < 5; ++n) {
        QByteArray a(1, '\x16');
        a.append(static_cast<char>(n));
        a.append(ident.mid(7 * n, 7));
        telegramOut(a, cfg_.gatewayId, cfg_.stickId);
    }
    const auto blocks = [&](char frame, const QByteArray& area) {
        const int size = static_cast<int>(area.size()) - 2;
        // A 10-byte area has 12 bytes with its CRC and goes out as 10 / 6 + 2 = 3 blocks, or 18
        // bytes.
        const int count = size / 6 + 2;
        // The last blocks reach past the area into tag memory that holds nothing: zero bytes.
        QByteArray padded = area;
        padded.append(QByteArray(6 * count - static_cast<int>(padded.size()) + 6, '\0'));
        for (int k = 0; k < count; ++k) {
            QByteArray a(1, frame);
            a.append(static_cast<char>(k >> 8));
            a.append(static_cast<char>(k & 0xFF));
            a.append(padded.mid(6 * k, 6));
            telegramOut(a, cfg_.gatewayId, cfg_.stickId);
        }
    };
    blocks('\x17', tag.rw);
    blocks('\x18', tag.ro);
    telegramOut(QByteArray::fromHex("19E0"), cfg_.gatewayId, cfg_.stickId);
}

// ---- the stick's USB port and bootloader ----

void StickSimulator::usbBytes(const uint8_t* b, int n)
{
    usbIn_.append(reinterpret_cast<const char*>(b), n);
    if (!bootloader_) {
        // Normal operation: only the magic code matters.
        QByteArray magic;
        // The magic code is expected low byte first: 0x11223344 arrives as 44 33 22 11.
        for (int k = 0; k < 4; ++k)
            magic.append(static_cast<char>(cfg_.magicCode >> (8 * k)));
        const int at = static_cast<int>(usbIn_.indexOf(magic));
        if (at >= 0) {
            bootloader_ = true;
            usbIn_.clear();
        } else if (usbIn_.size() > 3) {
            // The last three bytes are kept because a magic code split over two reads can have at
            // most three of its four bytes in the first.
            usbIn_ = usbIn_.right(3);
        }
        return;
    }
    // The bootloader talks only at its own line speed.
    if (usbBaud_ != 19200) {
        // Bytes at another speed are counted and discarded without an answer.
        refusedBoot_ += static_cast<int>(usbIn_.size());
        usbIn_.clear();
        return;
    }
    if (bootAnswer_ >= 0) {
        // A failing bootloader: it takes nothing and gives the same byte for every block it is sent.
        usbIn_.clear();
        toUsb(QByteArray(1, static_cast<char>(bootAnswer_.load())));
        return;
    }
    while (!usbIn_.isEmpty()) {
        const uint8_t c = static_cast<uint8_t>(usbIn_[0]);
        if (c == 0x7F) {
            usbIn_.remove(0, 1);
            toUsb(QByteArray(1, static_cast<char>(kBootAck)));
        } else if (c == 'G') {
            usbIn_.remove(0, 1);
            started_ = true;
            bootloader_ = false;
            toUsb(QByteArray(1, static_cast<char>(kBootAck)));
            return;
        } else if (c == 'W') {
            // The length sits in the fourth byte, so four bytes are needed to learn the block's
            // size: 5 + len with header and check byte, or 21 for 16 data bytes. An incomplete
            // block stays in the buffer for the next read.
            if (usbIn_.size() < 4)
                return;
            const int len = static_cast<uint8_t>(usbIn_[3]);
            if (usbIn_.size() < 5 + len)
                return;
            const QByteArray blk = usbIn_.left(5 + len);
            usbIn_.remove(0, 5 + len);
            uint8_t x = 0;
            for (int i = 0; i < 4 + len; ++i)
                x ^= static_cast<uint8_t>(blk[i]);
            // A block with a wrong check byte is consumed whole and refused, and nothing is
            // stored.
            if (x != static_cast<uint8_t>(blk[4 + len])) {
                toUsb(QByteArray(1, static_cast<char>(kBootNack)));
                continue;
            }
            {
                std::lock_guard<std::mutex> l(mu_);
                // The casts to unsigned matter: a plain char of 0x80 may count as -128 and spoil
                // the address.
                flash_.append({static_cast<uint16_t>(static_cast<uint8_t>(blk[1]) * 256 + static_cast<uint8_t>(blk[2])),
                               blk.mid(4, len)});
            }
            toUsb(QByteArray(1, static_cast<char>(kBootAck)));
        } else {
            usbIn_.remove(0, 1);
            ++refusedBoot_;
            toUsb(QByteArray(1, static_cast<char>(kBootNack)));
        }
    }
}

// ---- test controls ----

void StickSimulator::setTag(const SimTag& tag)
{
    std::lock_guard<std::mutex> l(mu_);
    tag_ = tag;
    hasTag_ = true;
}

void StickSimulator::presentTag(const SimTag& tag)
{
    std::lock_guard<std::mutex> l(mu_);
    tag_ = tag;
    hasTag_ = true;
    // The job carries its own copy, so two tags presented in quick succession are both reported
    // even though tag_ holds only the second. Read mode is checked when the job runs, not when it
    // is queued.
    jobs_.push_back([this, tag] {
        if (readMode_)
            reportTag(tag);
    });
}

void StickSimulator::clearTag()
{
    std::lock_guard<std::mutex> l(mu_);
    hasTag_ = false;
}

void StickSimulator::sendFeedback(uint64_t serial)
{
    QByteArray a(1, '\x1A');
    for (int i = 0; i < 8; ++i)
        a.append(static_cast<char>(serial >> (56 - 8 * i)));
    put32(a, cfg_.stickId);
    sendTelegram(a);
}

void StickSimulator::sendTelegram(const QByteArray& payload, uint32_t destination, uint32_t sender)
{
    // A 0 stands for the simulator's own gateway or stick ID, looked up now and not when the job
    // runs.
    const uint32_t d = destination ? destination : cfg_.gatewayId;
    const uint32_t s = sender ? sender : cfg_.stickId;
    std::lock_guard<std::mutex> l(mu_);
    jobs_.push_back([this, payload, d, s] { telegramOut(payload, d, s); });
}

void StickSimulator::sendRaw(const QByteArray& bytes)
{
    std::lock_guard<std::mutex> l(mu_);
    // Raw bytes go straight to the port, past the faults and without added noise.
    jobs_.push_back([this, bytes] { writeGateway(bytes); });
}

void StickSimulator::setRadioFaults(const RadioFaults& faults)
{
    std::lock_guard<std::mutex> l(mu_);
    faults_ = faults;
    // Restarting the count makes the fault numbers relative to this call; a telegram still held
    // back is discarded.
    radioCount_ = 0;
    heldBack_.clear();
}

void StickSimulator::setLineNoise(const QByteArray& bytes)
{
    std::lock_guard<std::mutex> l(mu_);
    noise_ = bytes;
}

QList<QByteArray> StickSimulator::gatewayFrames() const
{
    // Returns a copy taken under the lock, since the simulator thread may be appending.
    std::lock_guard<std::mutex> l(mu_);
    return frames_;
}

QList<QByteArray> StickSimulator::stickTelegrams() const
{
    std::lock_guard<std::mutex> l(mu_);
    return telegrams_;
}

uint8_t StickSimulator::deviceTransferCrc() const
{
    return devCrc_.load();
}

QList<FlashBlock> StickSimulator::flashed() const
{
    std::lock_guard<std::mutex> l(mu_);
    return flash_;
}

}  // namespace sticksim
