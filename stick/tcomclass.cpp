/*
 * Opens a serial port by COM number and does blocking reads and writes on it. InitCom looks up the
 * device path, configures the port and drains it; port_ is set only once the whole setup has
 * succeeded, and the other calls test it through isOpen. Reads wait as timeouts_ says, which
 * ClearCom replaces for the time of its draining. Nothing here locks, so calls on one object must
 * not overlap.
 */
#include "tcomclass.h"

#include "stick/serialdevices.h"

#include <QElapsedTimer>
#include <QSerialPort>

// The result is dropped here; isOpen and lastErrorText tell whether the port opened.
TComClass::TComClass(int port, int baud) { InitCom(port, baud); }

// Has to be defined where QSerialPort is a complete type, because the header only forward-declares
// it for the unique_ptr.
TComClass::~TComClass() { Close(); }

bool TComClass::InitCom(int port, int baud)
{
    // Stored before anything can fail, so RestartCom can try the same port again after a failed
    // open.
    comNumber_ = port;
    baudRate_ = baud;
    lastError_.clear();
    // Time-outs set earlier through setReadTimeouts do not survive a reopening.
    timeouts_ = ReadTimeouts{};
    const QString path = SerialDeviceTable::instance().pathOf(comDeviceName(port));
    if (path.isEmpty()) {
        lastError_ = QStringLiteral("The system cannot find the file specified.");
        port_.reset();
        return false;
    }
    auto p = std::make_unique<QSerialPort>();
    p->setPortName(path);
    if (!p->open(QIODevice::ReadWrite)) {
        lastError_ = p->errorString();
        port_.reset();
        return false;
    }
    if (!p->setBaudRate(baud) || !p->setDataBits(QSerialPort::Data8) || !p->setParity(QSerialPort::NoParity) ||
        !p->setStopBits(QSerialPort::OneStop) || !p->setFlowControl(QSerialPort::NoFlowControl)) {
        lastError_ = p->errorString();
        p->close();
        port_.reset();
        return false;
    }
    port_ = std::move(p);
    // Needs port_ to be set already, since ClearCom returns at once on a closed port.
    ClearCom();
    // Modem lines are optional (a pseudo-terminal has none).
    port_->setRequestToSend(false);
    port_->setDataTerminalReady(true);
    // A port without modem lines may leave an error behind from the two calls above; it must not
    // count against later reads.
    port_->clearError();
    return true;
}

bool TComClass::RestartCom()
{
    // InitCom keeps the old port open until the new one is set up, and QSerialPort opens a device
    // exclusively, so the same device must be closed first.
    Close();
    return InitCom(comNumber_, baudRate_);
}

bool TComClass::isOpen() const { return port_ && port_->isOpen(); }

void TComClass::ClearCom()
{
    if (!isOpen())
        return;
    const ReadTimeouts saved = timeouts_;
    timeouts_ = ReadTimeouts{true, 0, 0, 10};
    uint8_t b;
    unsigned long n = 0;
    // Bounded: a peer that never stops sending cannot hold us here for ever.
    for (int i = 0; i < 65536 && ReadCom(0, &b, 1, n) == 1; ++i) {
    }
    timeouts_ = saved;
}

int TComClass::ReadCom(unsigned long, uint8_t* buffer, unsigned long count, unsigned long& readCount)
{
    readCount = 0;
    if (!isOpen())
        return 2;
    if (count == 0)
        return 4;
    QElapsedTimer clock;
    clock.start();
    // With the default time-outs a bounded read of 20 bytes gets 20 * 1 + 100 = 120 ms in all.
    const qint64 total = timeouts_.anyByte ? timeouts_.constant
                                           : static_cast<qint64>(timeouts_.multiplier) * static_cast<qint64>(count) +
                                                 timeouts_.constant;
    while (readCount < count) {
        if (port_->bytesAvailable() == 0) {
            if (timeouts_.anyByte && readCount > 0)
                break;
            qint64 wait = total - clock.elapsed();
            // Once the first byte is in, a gap longer than `interval` ends the read, even with
            // time left in the total.
            if (!timeouts_.anyByte && readCount > 0)
                wait = std::min<qint64>(wait, timeouts_.interval);
            if (wait <= 0)
                break;
            if (!port_->waitForReadyRead(static_cast<int>(wait))) {
                const auto err = port_->error();
                port_->clearError();
                if (err != QSerialPort::TimeoutError && err != QSerialPort::NoError) {
                    lastError_ = port_->errorString();
                    return 2;
                }
                if (port_->bytesAvailable() == 0 && readCount > 0)
                    break;
                // Back to the top, where the remaining time is worked out anew; the read ends
                // there once it is used up.
                continue;
            }
        }
        const qint64 n = port_->read(reinterpret_cast<char*>(buffer) + readCount,
                                     static_cast<qint64>(count - readCount));
        if (n < 0) {
            lastError_ = port_->errorString();
            return 2;
        }
        readCount += static_cast<unsigned long>(n);
        if (timeouts_.anyByte)
            break;
    }
    // Also 1 for a short read, so the caller has to compare readCount with what it asked for.
    return readCount > 0 ? 1 : 4;
}

int TComClass::WriteCom(const void* buffer, unsigned long count)
{
    if (!isOpen())
        return 2;
    const qint64 n = port_->write(static_cast<const char*>(buffer), static_cast<qint64>(count));
    if (n != static_cast<qint64>(count)) {
        lastError_ = port_->errorString();
        return 2;
    }
    // write() only queues the bytes; this waits until they have been handed to the system. The
    // 2000 ms hold for each wait, not for the whole buffer.
    while (port_->bytesToWrite() > 0) {
        if (!port_->waitForBytesWritten(2000)) {
            lastError_ = port_->errorString();
            port_->clearError();
            return 2;
        }
    }
    return 1;
}

int TComClass::WriteComand(const QString& text)
{
    if (!isOpen())
        return 2;
    const QByteArray bytes = text.toLatin1();
    // WriteCom is skipped for an empty text, which counts as written; only the line feed goes out
    // then.
    const int r = bytes.isEmpty() ? 1 : WriteCom(bytes.constData(), static_cast<unsigned long>(bytes.size()));
    const char lf = '\n';
    WriteCom(&lf, 1);
    return r;
}

int TComClass::SetTimeout(unsigned long)
{
    if (!isOpen())
        return 2;
    // Goes back to the default time-outs whatever the argument, and success is 0 here, not 1 as
    // for reads and writes.
    timeouts_ = ReadTimeouts{};
    return 0;
}

int TComClass::GetComState() const { return isOpen() ? comNumber_ : -1; }

QString TComClass::GetComStateText() const
{
    return isOpen() ? QStringLiteral("Ready on COM%1").arg(comNumber_) : QStringLiteral("Com zu");
}

void TComClass::Close()
{
    // The COM number and speed are kept for RestartCom; a second call finds no port and does
    // nothing.
    if (port_) {
        port_->close();
        port_.reset();
    }
}
