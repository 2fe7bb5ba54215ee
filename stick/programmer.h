// The link to the programming stick: the gateway's serial port and ESP3 packets, the programmer
// telegrams in both directions, and the prompts they raise. The window supplies its controls through
// ProgrammerHost; everything else lives here, without widgets.
#pragma once

#include "app/mainstate.h"
#include "app/profile.h"
#include "logdb/logconnection.h"
#include "stick/esp3.h"
#include "stick/tcomclass.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <array>
#include <memory>

// Reception buffers, filled by the decoder and read by the Tag Info window.
// A tag area in its record layout (CRC and data) holds at most 512 bytes; the reception buffers hold
// the whole 6-byte blocks the stick sends for it: a 510-byte area comes as 510 / 6 + 2 = 87 blocks.
inline constexpr int kTagAreaSize = 512;
inline constexpr int kTagBufferSize = 6 * ((kTagAreaSize - 2) / 6 + 2);
extern uint8_t tagident[kTagBufferSize];
extern uint8_t tagrwdata[kTagBufferSize];
extern uint8_t tagrdata[kTagBufferSize];
// Prompts for the window, shown at the next tick.
extern bool globalInfo_flag;
extern bool nfcProgramerFW_flag;
extern bool sendSettingsToProgrammer_flag;
// What the decoder knows of the tag whose ident block 0 came last: which parts arrived whole with a
// good CRC. The sequence number grows with every new tag, so a reader can tell that the buffers
// have moved on to another tag since it looked.
struct ReceivedTagStatus {
    bool identGood = false;
    bool rwGood = false;
    bool roGood = false;
    uint32_t sequence = 0;
    bool complete() const { return identGood && rwGood && roGood; }
};
extern ReceivedTagStatus receivedTag;
// Back to the state at program start (buffers zero, no prompt pending).
void resetStickReception();

// Messages of the stick link beyond the shared table.
extern const QString identNotHexT[2];      // %1 the ident text
extern const QString dataLineNotHexT[2];   // %1 the line number, %2 the line
extern const QString noDataLinesT[2];
extern const QString senderBusyT[2];
extern const QString repeatedBlockT[2];    // %1 Ident, RW or R, %2 the index
extern const QString otherTagBlockT[2];    // %1 Ident, RW or R, %2 the index
extern const QString truncatedFrameT[2];
extern const QString startNoPortT[2];
extern const QString startNotPairedT[2];

// Controls and main-window services the link reads and fills. The plain form keeps the values itself.
class ProgrammerHost {
public:
    virtual ~ProgrammerHost() = default;
    // One line of the protocol log; the host then lets the message loop run once.
    virtual void outputLog(const QString& line) { log.append(line); }
    virtual void processEvents();

    virtual QString receiverId() const { return receiverId_; }
    virtual void setReceiverId(const QString& t) { receiverId_ = t; }
    virtual QString receiverFw() const { return receiverFw_; }
    virtual void setReceiverFw(const QString& t) { receiverFw_ = t; }
    virtual void setReceiverVersion(const QString& t) { receiverVersion_ = t; }
    virtual QString receiverVersion() const { return receiverVersion_; }
    virtual QStringList memoDataLines() const { return memoData_; }
    virtual QString tagEdit(int which) const { return tagEdits_[static_cast<size_t>(which)]; }  // GTIN, FW, serial, HW
    virtual QString userText() const { return userText_; }
    virtual int sensitivityIndex() const { return sensitivity_; }
    virtual bool sendDelayTicked() const { return sendDelay_; }
    virtual bool useOwnIdTicked() const { return useOwnId_; }
    virtual void setStatusPanel(int i, const QString& t) { status_[static_cast<size_t>(i)] = t; }
    virtual QString statusPanel(int i) const { return status_[static_cast<size_t>(i)]; }
    virtual void setStickInfo(const QString& t) { stickInfo_ = t; }
    virtual void setDutyCycleButtonEnabled(bool on) { dutyCycleEnabled_ = on; }
    virtual void setLabelTotal(const QString& t) { labelTotal_ = t; }
    virtual void setOpenButtonCaption(const QString& t) { openCaption_ = t; }
    virtual void setPortItems(const QStringList& items, int selected) { portItems_ = items, portSelected_ = selected; }
    virtual QString selectedPortText() const { return portSelected_ >= 0 ? portItems_.value(portSelected_) : QString(); }
    // Main window.
    virtual bool settingsLogOn() const { return settingsLogOn_; }
    virtual QList<int> driverLogProfiles(const QString& id) const;
    virtual MainState& mainState() { return main_; }
    // The profiles: the programmed one is logged, the read-out one filled.
    virtual ProfileSet& profiles() { return *profiles_; }
    // Modal Firmware Updater, offered when a paired stick's firmware is too old.
    virtual void showFirmwareUpdater() { ++updaterShown; }
    // The senders' controls: off while a command sends (its waits run the message loop).
    virtual void setSendersEnabled(bool on) { sendersEnabled = on; }

    // The plain values (tests and hosts without a window).
    ProfileSet ownProfiles_;
    ProfileSet* profiles_ = &ownProfiles_;
    QStringList log;
    QString receiverId_, receiverFw_, receiverVersion_, userText_, stickInfo_, labelTotal_, openCaption_;
    QStringList memoData_;
    std::array<QString, 4> tagEdits_;
    std::array<QString, 4> status_;
    int sensitivity_ = 0;
    bool sendDelay_ = true, useOwnId_ = true, dutyCycleEnabled_ = false, settingsLogOn_ = false;
    QStringList portItems_;
    int portSelected_ = -1;
    bool driversLogOn_ = false;
    std::array<bool, 3> slotTicked_{true, false, false};
    MainState main_;
    int updaterShown = 0;
    bool sendersEnabled = true;
};

class ProgrammerLink : public QObject {
    Q_OBJECT
public:
    explicit ProgrammerLink(ProgrammerHost& host, QObject* parent = nullptr);
    ~ProgrammerLink() override;

    // Gateway link.
    void ButtonSearchComPortsClick();
    void OpenPortButtonClick();
    bool InitCom(int port);
    void CloseCom();
    void ClearCom();
    void CloseSoftware() { ClearCom(); }
    int WriteCom(const QByteArray& bytes);
    void Timer1Timer();
    // nothingNew: the receive step brought no byte, so nothing unfinished in the ring will complete.
    void ProcessUsartData(bool nothingNew = false);
    void SendUsartDataFrame(uint8_t n, const uint8_t* payload, uint32_t destination);
    void SendUsartCCDataFrame(uint8_t m, const uint8_t* data);
    void GetStickVersionButtonClick();
    void Button14Click();
    bool portOpen() const { return com_ && com_->isOpen(); }
    int portNumber() const { return portNumber_; }
    QTimer& timer1() { return timer1_; }

    // Telegram decoder, for one RADIO_ERP1 packet that passed both CRC8 checks.
    void DecodeRadioTelegram(const stick::Esp3Packet& packet);

    // Senders.
    void Send(const QString& hex, bool broadcast);
    void SendTagButtonClick();
    void SendProgrammingDataClick();
    void SendTagDataButtonClick();
    void SendPairingRequestButtonClick();
    void Button7Click();
    void SelectNFCsensitivityButtonClick();
    void CalibrationButtonClick();
    void SwichReadButtonClick();
    void SwitchProgButtonClick();
    bool sending() const { return sending_; }
    // Why "Start" cannot hand over to a working stick (no open gateway, no paired device), or "".
    QString startRefusal() const;

    // A pairing answer is taken only within this time after a pairing request, and only the first.
    void expectPairing();
    int pairingWindowMs = 30000;

    // Prompts raised by the decoder.
    void SendToUserMessageInfo();

    // State.
    uint32_t ownId = 0;
    uint32_t targetId = 0;
    uint32_t telegramSenderId = 0;
    uint32_t telegramDestinationId = 0;
    bool responseReceived = true;
    int identBlockState = 0;
    bool identBlocksComplete = false;
    bool rwBlocksComplete = false;
    int rwBlockCount = 0;
    int rBlockCount = 0;
    uint16_t rwBlocksExpected = 0;
    uint16_t rBlocksExpected = 0;
    uint8_t stickFwMajor = 0;
    uint8_t stickFwMinor = 0;
    uint8_t transferCrc = 0;
    stick::Esp3Ring ring;

    // How long Send waits for the gateway's acknowledgement while "10s Send Delay" is ticked.
    int sendWaitMs = 10000;
    // Where the log rows go (empty: the per-user database folder).
    LogLocation logLocation;

private:
    void outputLog(const QString& line) { host_.outputLog(line); }
    void handleResponse(const stick::Esp3Packet& p);
    void pairingAccepted(const stick::Esp3Packet& p);
    void identBlock(const stick::Esp3Packet& p);
    void dataBlock(const stick::Esp3Packet& p, bool rw);
    void feedbackFrame(const stick::Esp3Packet& p);
    void transferComplete(const stick::Esp3Packet& p);
    bool fromPairedDevice(const QString& what);
    void showWriteFailure(const QString& where, const QString& detail);
    // No block of the current tag counts as received.
    void forgetTagBlocks();
    void startNewTag();
    // A block of the current tag that came already (its bytes at `stored`, in the telegram from data
    // byte `from`): a repeat when its n bytes are the same; otherwise another tag's, so the current one
    // is over and the new one incomplete.
    void blockAgain(const QString& area, int index, const uint8_t* stored, const stick::Esp3Packet& p, int from, int n);
    // One command at a time: false (and a log line) while another one sends.
    bool beginCommand();
    void endCommand();
    friend class CommandScope;
    void sendPayload(const QString& hex, bool broadcast);
    void sendIdent(const QString& ident);
    void sendDataLines(const QStringList& lines);
    QString identText() const;
    // The refusal texts of a transfer's parts; "" when they may go out.
    QString identRefusal(const QString& ident) const;
    QString dataRefusal(const QStringList& lines) const;
    // Shows a refusal (true) on the status line and in the log; false for "".
    bool refuseTransfer(const QString& why);

    ProgrammerHost& host_;
    std::unique_ptr<TComClass> com_;
    int portNumber_ = 0;
    QTimer timer1_;
    QElapsedTimer sinceLastSend_;
    QElapsedTimer sincePairingRequest_;  // invalid: no request outstanding
    bool parsing_ = false;
    bool prompting_ = false;
    bool sending_ = false;
    // Area blocks taken for the current tag, so that a repeated block is not counted twice.
    std::array<bool, 128> rwSeen_{};
    std::array<bool, 128> rSeen_{};
};

// "0x" and eight upper-case hex digits.
QString idText(uint32_t id);
// The stick ID of a receiver edit ("0x" and 8 hex digits); false when the text is not of that form.
bool parseIdText(const QString& text, uint32_t* id);
