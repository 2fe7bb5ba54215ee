// A simulated EnOcean gateway with a programming stick behind it, and the stick's own USB serial port
// with its bootloader, each on a pseudo-terminal that the program opens through its serial code.
// The simulator runs on a thread of its own, so blocking reads on the program's side are answered.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sticksim {

// A driver tag as the stick reads it: the 32-byte ident block and both areas with their CRCs.
struct SimTag {
    std::array<uint8_t, 32> ident{};
    QByteArray rw;  // CRC (2 bytes, high first) and rwSize data bytes
    QByteArray ro;  // the same for the read-only area
};
// Builds a tag with correct CRCs. gtin 12 hex digits, fw and hw 4, serial as a number.
SimTag makeTag(const QString& gtin, const QString& fw, const QString& hw, uint64_t serial, int rwAdr,
               const QByteArray& rwData, int roAdr, const QByteArray& roData);

// What the radio does to the telegrams the stick sends, each counted from 0 from the moment the faults
// are set: a lost one never arrives, a repeated one arrives twice, a late one arrives after the telegram
// sent behind it.
struct RadioFaults {
    QList<int> lost, repeated, late;
};

struct Config {
    int gatewayCom = 5;             // COM number under which the gateway is listed
    int stickUsbCom = 6;            // COM number of the stick's own USB serial port
    uint32_t gatewayId = 0xFF8A1234u;
    uint32_t stickId = 0x0194ABCDu;
    uint8_t fwMajor = 2;
    uint8_t fwMinor = 12;
    bool pairingWithFirmware = true;  // 14-byte pairing answer with the firmware bytes
    uint32_t magicCode = 0x5AA5C33Cu;
    bool registerStickUsb = true;     // fill the USB enumeration entries of the stick
};

// One firmware block the bootloader took.
struct FlashBlock {
    uint16_t address;
    QByteArray data;
};

class StickSimulator {
public:
    explicit StickSimulator(const Config& config = {});
    ~StickSimulator();
    StickSimulator(const StickSimulator&) = delete;
    StickSimulator& operator=(const StickSimulator&) = delete;

    bool ok() const { return gwMaster_ >= 0 && usbMaster_ >= 0; }
    const Config& config() const { return cfg_; }
    QString gatewayPath() const { return gwPath_; }
    QString stickUsbPath() const { return usbPath_; }

    // The tag that "Switch to Read" reports.
    void setTag(const SimTag& tag);
    void clearTag();
    // A tag laid on the stick: one in read mode ("Switch to Read" until "Switch to Prog") reports it
    // at once, as it reports every tag it reads; otherwise it is kept for the next "Switch to Read".
    void presentTag(const SimTag& tag);
    bool inReadMode() const { return readMode_; }
    // Bytes the line adds in front of every packet the gateway sends from now on (noise, a stray
    // sync byte, the cut-off head of a packet); empty for a clean line.
    void setLineNoise(const QByteArray& bytes);
    void setRadioFaults(const RadioFaults& faults);
    // The gateway's USB plug: pulled, the program's port fails; plugged again, it is a new device node
    // under the same COM name, and may be another gateway with another ID.
    void unplugGateway();
    void plugGateway(uint32_t gatewayId);
    // The stick reports a programmed driver.
    void sendFeedback(uint64_t serial);
    // A telegram from the stick (payload starts with the FrameID) to the given destination; by
    // default from the stick's ID to the gateway's.
    void sendTelegram(const QByteArray& payload, uint32_t destination = 0, uint32_t sender = 0);
    // Raw bytes to the program on the gateway port.
    void sendRaw(const QByteArray& bytes);
    // Bytes written to the program's gateway port so far.
    int bytesSent() const { return bytesSent_; }
    // Behaviour switches.
    void setAnswerPairing(bool on) { answerPairing_ = on; }
    void setAckRadio(bool on) { ackRadio_ = on; }
    // A bootloader that answers this byte to everything (a failing one); -1 for the normal answers.
    void setBootAnswer(int byte) { bootAnswer_ = byte; }

    // What arrived (copies).
    QList<QByteArray> gatewayFrames() const;   // ESP3 packets the gateway took
    QList<QByteArray> stickTelegrams() const;  // payloads the stick took (FrameID first)
    uint8_t deviceTransferCrc() const;
    int transfersCompleted() const { return transfersCompleted_; }
    bool inBootloader() const { return bootloader_; }
    bool firmwareStarted() const { return started_; }
    QList<FlashBlock> flashed() const;
    int refusedBootBytes() const { return refusedBoot_; }
    // Line speed the program set on each port.
    int gatewayBaud() const { return gwBaud_; }
    int stickUsbBaud() const { return usbBaud_; }

    // Waits (pumping nothing) until the predicate holds or the time is over.
    static bool waitUntil(const std::function<bool()>& pred, int ms);

private:
    void run();
    void gatewayBytes(const uint8_t* b, int n);
    void usbBytes(const uint8_t* b, int n);
    void handlePacket(uint8_t type, const QByteArray& data, const QByteArray& opt);
    void handleTelegram(const QByteArray& payload, uint32_t dest);
    void reportTag();
    void reportTag(const SimTag& tag);
    bool openGatewayPty();
    // Runs the job on the simulator's thread and returns when it has run.
    void onSimThread(const std::function<void()>& job);
    void toGateway(const QByteArray& packet);  // a packet, behind the line noise
    void writeGateway(const QByteArray& bytes);
    void toUsb(const QByteArray& bytes);
    void telegramOut(const QByteArray& payload, uint32_t dest, uint32_t sender);
    void overTheAir(const QByteArray& packet);
    static int lineSpeed(int fd);

    Config cfg_;
    int gwMaster_ = -1, gwSlave_ = -1, usbMaster_ = -1, usbSlave_ = -1;
    QString gwPath_, usbPath_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mu_;
    std::deque<std::function<void()>> jobs_;  // run on the simulator's thread
    QByteArray gwIn_, usbIn_;
    QList<QByteArray> frames_, telegrams_;
    bool hasTag_ = false;
    SimTag tag_;
    std::atomic<uint8_t> devCrc_{0};
    std::atomic<int> transfersCompleted_{0};
    std::atomic<int> bytesSent_{0};
    std::atomic<bool> answerPairing_{true}, ackRadio_{true};
    std::atomic<bool> readMode_{false};
    std::atomic<int> bootAnswer_{-1};
    QByteArray noise_;  // guarded by mu_
    RadioFaults faults_;  // guarded by mu_, with the two below
    int radioCount_ = 0;
    QByteArray heldBack_;  // a late telegram waiting for the next one
    std::atomic<bool> bootloader_{false}, started_{false};
    std::atomic<int> refusedBoot_{0};
    std::atomic<int> gwBaud_{0}, usbBaud_{0};
    QList<FlashBlock> flash_;
};

// Firmware script records (the bootloader protocol of the simulated stick: sync 0x7F, write blocks
// 'W' addr-hi addr-lo len data xor, go 'G'; each answered 0x79, a bad block 0x1F).
inline constexpr uint8_t kBootAck = 0x79;
inline constexpr uint8_t kBootNack = 0x1F;
QByteArray bootWriteBlock(uint16_t address, const QByteArray& data);

}  // namespace sticksim
