// One serial port, opened when the object is made: whole-buffer writes, single reads under fixed
// time-outs, draining, reopening and a short state text. Calls block; there is no thread.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class QSerialPort;

class TComClass {
public:
    // How a read waits. Bounded: at most `interval` ms between bytes and `multiplier` ms per requested
    // byte plus `constant` ms in all. AnyByte: returns at once with what is buffered, else waits up to
    // `constant` ms for the first bytes.
    struct ReadTimeouts {
        bool anyByte = false;
        int interval = 2;
        int multiplier = 1;
        int constant = 100;
    };

    explicit TComClass(int port, int baud = 19200);
    ~TComClass();
    TComClass(const TComClass&) = delete;
    TComClass& operator=(const TComClass&) = delete;

    // Opens and sets up the port (8N1, no flow control), drains it, clears RTS and sets DTR.
    bool InitCom(int port, int baud);
    bool RestartCom();
    // Drops pending input: byte by byte until none comes within 10 ms.
    void ClearCom();
    // 1 bytes came, 4 none came, 2 failure or closed port. The time-out argument is not used; the
    // port's read time-outs decide.
    int ReadCom(unsigned long timeout, uint8_t* buffer, unsigned long count, unsigned long& readCount);
    // 1 all bytes written, 2 otherwise or closed.
    int WriteCom(const void* buffer, unsigned long count);
    // The text's bytes (Latin-1) and a line feed.
    int WriteComand(const QString& text);
    int SetTimeout(unsigned long);
    void ResetDongel() { ClearCom(); }
    int GetComState() const;
    QString GetComStateText() const;
    void Close();

    bool isOpen() const;
    void setReadTimeouts(const ReadTimeouts& t) { timeouts_ = t; }
    ReadTimeouts readTimeouts() const { return timeouts_; }
    int comNumber() const { return comNumber_; }
    int baudRate() const { return baudRate_; }
    // The system's text for the last failure ("" when none).
    QString lastErrorText() const { return lastError_; }

private:
    std::unique_ptr<QSerialPort> port_;
    int comNumber_ = 0;
    int baudRate_ = 19200;
    ReadTimeouts timeouts_;
    QString lastError_;
};
