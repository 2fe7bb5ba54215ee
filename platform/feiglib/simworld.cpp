// Simulated reader world and its JSON loader.
//
// Tag memory of the simulated "QD" and "Morvathel" driver tags (tag byte addresses):
//   IdentData  blocks 0-7     bytes 0-31   CRC, area addresses and sizes, GTIN, FW, serial, HW, DALI version
//   TAGCF      block 32       bytes 128-131 CRC over bytes 2-3, byte 3 the change flag (0x55 = pending)
//   TAGRW      rwAdr 160      blocks 40-118: CRC at 160-161, parameter bytes 162-475 (rwSize 314)
//   TAGRO      roAdr 480      blocks 120-135: CRC at 480-481, data bytes 482-543 (roSize 62)
// A model's parameter addresses must lie in 162-475 (read-write) or 482-543 (read-only).
// "QD" tags have 512 blocks and want their password before TAGRW and TAGRO are read or TAGRW is
// written; "Morvathel" tags have 256 blocks, one-byte block numbers and no password.
// "ZUV" tags: ident blocks 0-7 with an all-zero GTIN, the real ident in blocks 104-109 (GTIN, FW at
// bytes 6-7, HW at 16-17, DALI version at 18-20), registers 96, 228, 232-247, 292 and the change
// register 134; 320 blocks, two-byte block numbers, no password.
// Every tag has blocks of 4 bytes and refuses a write of any other length.
//
// World file (JSON):
// {
//   "versions": {"FECOM": "...", "FEUSB": "...", "FEISC": "..."},
//   "serialcomm": {"\\Device\\USBSER000": "COM3"},
//   "ports": [{"number": 3, "kind": "bluetooth" | "silent" | "empty",
//              "deviceId": "8 hex", "deviceName": "12 hex", "type": "01", "tags": [...]}],
//   "usbScanFails": false,
//   "usb": [{"deviceId": "8 hex", "deviceName": "ID ISC.PRH101-U", "familyName": "...", "tags": [...]}]
// }
// A tag: {"uid": "E002...", "family": "QD" | "Morvathel" | "ZUV", "contents": "factory" | "fresh",
//         "gtin": "12 hex", "fw": "4 hex", "hw": "4 hex", "serial": "16 hex", "dali": "6 hex",
//         "password": "8 hex" (default: derived from GTIN and serial), "changeFlag": false,
//         "rwAdr": 160, "rwSize": 314, "roAdr": 480, "roSize": 62,
//         "rw": {"262": "5E01"}, "ro": {...}, "raw": {"0": "FFFF"}}
// "rw"/"ro" keys are tag byte addresses inside the area (the area CRC is recomputed); "raw" bytes are
// written last as they are, to make broken tags.
#include "platform/feiglib/simworld.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstring>

namespace feiglib {

namespace {

// Success is told by ok alone, because an empty text is valid and gives empty bytes too. "5E01"
// gives the bytes 5E 01; an odd length or a character that is no hex digit gives ok = false.
QByteArray hexBytes(const QString& hex, bool* ok)
{
    *ok = false;
    if (hex.size() % 2 != 0)
        return {};
    const auto digit = [](char16_t u) {
        return u >= '0' && u <= '9' ? u - '0' : u >= 'A' && u <= 'F' ? u - 'A' + 10 : u >= 'a' && u <= 'f' ? u - 'a' + 10 : -1;
    };
    QByteArray bytes(hex.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int hi = digit(hex[2 * i].unicode());
        const int lo = digit(hex[2 * i + 1].unicode());
        if (hi < 0 || lo < 0)
            return {};
        bytes[i] = char(hi << 4 | lo);
    }
    *ok = true;
    return bytes;
}

QString hexText(const QByteArray& bytes)
{
    QString text(bytes.size() * 2, Qt::Uninitialized);
    QChar* out = text.data();
    // The casts to uint8_t matter where char is signed: a byte such as 0xE0 would otherwise be
    // negative and index before the digit string.
    for (const char c : bytes) {
        *out++ = QLatin1Char("0123456789ABCDEF"[uint8_t(c) >> 4]);
        *out++ = QLatin1Char("0123456789ABCDEF"[uint8_t(c) & 0xF]);
    }
    return text;
}

QString hex2(int v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

// Stores the checksum of n bytes from "from" with the high byte first, unlike the low-byte-first
// numbers of putLe16. Call it after the covered bytes have their final values; both ranges must
// lie inside mem, as nothing is clipped here.
void putCrc(QByteArray& mem, int at, int from, int n)
{
    const uint16_t crc = simCrc16(reinterpret_cast<const uint8_t*>(mem.constData()) + from, n);
    mem[at] = char(crc >> 8);
    mem[at + 1] = char(crc & 0xFF);
}

// Low byte first: the size 314 is 0x013A and is stored as 3A 01.
void putLe16(QByteArray& mem, int at, int v)
{
    mem[at] = char(v & 0xFF);
    mem[at + 1] = char((v >> 8) & 0xFF);
}

// Bytes that would fall outside mem are dropped, so the memory keeps its size and a "raw" entry
// beyond the last block has no effect.
void putBytes(QByteArray& mem, int at, const QByteArray& b)
{
    for (int i = 0; i < b.size() && at + i < mem.size(); ++i)
        if (at + i >= 0)
            mem[at + i] = b[i];
}

QString maskPasswordFrame(const QString& request)
{
    // "021F", flags, B3 or B1, maker code, UID (8 bytes), password number, then 4 password bytes
    const QString cmd = request.mid(6, 2).toUpper();
    // The password starts at character 28, after 14 bytes: two of prefix, then flags, command,
    // maker code, eight of UID and the password number. A request shorter than 36 characters holds
    // no complete password and is kept as it is.
    if (request.size() >= 36 && (cmd == QLatin1String("B3") || cmd == QLatin1String("B1")))
        return request.left(28) + QStringLiteral("********") + request.mid(36);
    return request;
}

}  // namespace

// Works through the bits of a byte from the lowest up, starting at 0xFFFF and inverting the
// result. For n = 0 the loop does not run and the result is 0, which is what an area of size 0
// gets as its checksum.
uint16_t simCrc16(const uint8_t* data, int n)
{
    uint16_t crc = 0xFFFF;
    for (int i = 0; i < n; ++i) {
        uint8_t b = data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = ((crc ^ b) & 1) ? uint16_t((crc >> 1) ^ 0x8408) : uint16_t(crc >> 1);
            b >>= 1;
        }
    }
    return uint16_t(~crc);
}

QString simFamilyName(SimFamily f)
{
    switch (f) {
    case SimFamily::Morvathel: return QStringLiteral("Morvathel");
    case SimFamily::ZUV: return QStringLiteral("ZUV");
    default: return QStringLiteral("QD");
    }
}

QString SimTag::uidText() const { return hexText(uid); }

SimWorld::SimWorld() = default;
SimWorld::~SimWorld() = default;

// Drops the world and the handles opened on it. The raw Reader pointers in usb_, ports_, scanList_
// and openDevices_ point into objects that readers_ owns, so they have to go together with it.
// nextHandle_ keeps counting, so an old handle is reported as unknown instead of naming a newer
// object. The trace and the version texts are kept as well.
void SimWorld::clear()
{
    readers_.clear();
    usb_.clear();
    ports_.clear();
    serialComm_.clear();
    scanList_.clear();
    openPorts_.clear();
    openDevices_.clear();
    readerObjects_.clear();
    portParams_.clear();
    injections_.clear();
    usbScanFails_ = false;
}

// ---- building ----

SimTag SimWorld::makeTag(const SimTagSpec& s)
{
    SimTag t;
    bool ok = false;
    t.uid = hexBytes(s.uid, &ok);
    // A UID that is not exactly eight bytes becomes eight zero bytes, so that later code can rely
    // on the length, for instance when it reads uid[1].
    if (!ok || t.uid.size() != 8)
        t.uid = QByteArray(8, '\0');
    t.family = s.family;
    // The block count fixes both the memory size and the length of the access list: 512 blocks are
    // 2048 bytes, 320 are 1280 and 256 are 1024. Block checks go by this count, so access must
    // keep one entry per block.
    const int blocks = s.family == SimFamily::Morvathel ? 256 : s.family == SimFamily::ZUV ? 320 : 512;
    t.memory = QByteArray(blocks * 4, char(0xFF));
    t.access.assign(size_t(blocks), 0);

    // Brings a hex text to exactly n bytes: a longer one keeps its first n, a shorter one is
    // filled with zeros on the left, so "12" for two bytes gives 00 12. Missing or invalid text
    // gives zeros only. The fixed lengths let the ident offsets and the password checksums below
    // work without further checks.
    auto field = [](const QString& hex, int n) {
        bool good = false;
        QByteArray b = hexBytes(hex, &good);
        if (!good)
            b.clear();
        b = b.left(n);
        while (b.size() < n)
            b.prepend('\0');
        return b;
    };
    const QByteArray gtin = field(s.gtin, 6), fw = field(s.fw, 2), hw = field(s.hw, 2),
                     serial = field(s.serial, 8), dali = field(s.dali, 3);

    if (s.family == SimFamily::ZUV) {
        // A fresh tag keeps the 0xFF fill throughout; the write locks further down are set for it
        // all the same.
        if (!s.fresh) {
            QByteArray& m = t.memory;
            std::fill(m.begin(), m.begin() + 32, '\0');
            QByteArray ident(24, '\0');
            putBytes(ident, 0, gtin);
            putBytes(ident, 6, fw);
            putBytes(ident, 16, hw);
            putBytes(ident, 18, dali);
            // 24 bytes fill blocks 104 to 109 exactly, which are the blocks locked below.
            putBytes(m, 104 * 4, ident);
            // Factory registers: 350 mA, a flat light curve at 100 %, DC level 254.
            putBytes(m, 96 * 4, QByteArray::fromHex("FFFF015E"));
            putBytes(m, 134 * 4, QByteArray::fromHex("0000FFFF"));
            putBytes(m, 228 * 4, QByteArray::fromHex("00FFFFFF"));
            putBytes(m, 232 * 4, QByteArray::fromHex("0119FFFF"));
            // The curve starts at the second byte of block 237 and runs across the block borders:
            // three bytes here, 36 in blocks 238 to 246 and one in block 247. These 40 bytes are
            // twenty values of 03 E8, which is 1000, high byte first. Changing one block alone
            // therefore can split a value.
            putBytes(m, 237 * 4, QByteArray::fromHex("FF03E803"));
            for (int b = 238; b <= 246; ++b)
                putBytes(m, b * 4, QByteArray::fromHex("E803E803"));
            putBytes(m, 247 * 4, QByteArray::fromHex("E8FFFFFF"));
            putBytes(m, 292 * 4, QByteArray::fromHex("FE0100FE"));
        }
        for (int b = 0; b < 8; ++b)
            t.access[size_t(b)] = SimTag::kWriteLocked;
        for (int b = 104; b <= 109; ++b)
            t.access[size_t(b)] = SimTag::kWriteLocked;
    } else {
        QByteArray& m = t.memory;
        // The two extra bytes are the checksum in front of the data, which the size does not
        // count. With the defaults the area ends at 160 + 314 + 2 = 476, and the read-only one at
        // 480 + 62 + 2 = 544.
        const int rwEnd = s.rwAdr + s.rwSize + 2;  // first byte after the area
        const int roEnd = s.roAdr + s.roSize + 2;
        // An area that does not fit the family's memory is not an error: the ident and both areas
        // then stay 0xFF, and no access bits are set for the areas. The loader accepts addresses
        // up to 65535, so this test is what keeps the writes below inside the memory.
        const bool layoutFits = s.rwAdr >= 0 && s.roAdr >= 0 && rwEnd <= m.size() && roEnd <= m.size();
        if (!s.fresh && layoutFits) {
            QByteArray ident(32, '\0');
            putLe16(ident, 2, s.rwAdr);
            putLe16(ident, 4, s.rwSize);
            putLe16(ident, 6, s.roAdr);
            putLe16(ident, 8, s.roSize);
            putBytes(ident, 10, gtin);
            putBytes(ident, 16, fw);
            putBytes(ident, 18, serial);
            putBytes(ident, 26, hw);
            putBytes(ident, 28, dali);
            // Covers bytes 2 to 31, so it must follow the last putBytes into ident.
            putCrc(ident, 0, 2, 30);
            putBytes(m, 0, ident);
            // Change flag block: nothing pending (or pending when asked).
            m[130] = '\0';
            m[131] = s.changeFlag ? char(0x55) : '\0';
            // Covers the two bytes 130 and 131 only and lands at 128 and 129.
            putCrc(m, 128, 130, 2);
            // Keys are absolute tag addresses, not offsets into the area: {"262": "5E01"} sets
            // byte 262 to 5E and byte 263 to 01. The range check goes byte by byte, so an entry
            // that runs over the end is cut, and the two checksum bytes at the start cannot be set
            // here.
            for (auto it = s.rw.begin(); it != s.rw.end(); ++it)
                for (int i = 0; i < it.value().size(); ++i) {
                    const int a = it.key() + i;
                    if (a >= s.rwAdr + 2 && a < rwEnd)
                        m[a] = it.value()[i];
                }
            // Must come after the loop above, or the stored checksum would not match the changed
            // parameters.
            putCrc(m, s.rwAdr, s.rwAdr + 2, s.rwSize);
            for (auto it = s.ro.begin(); it != s.ro.end(); ++it)
                for (int i = 0; i < it.value().size(); ++i) {
                    const int a = it.key() + i;
                    if (a >= s.roAdr + 2 && a < roEnd)
                        m[a] = it.value()[i];
                }
            // The same order holds here: entries first, then the checksum over the 62 data bytes
            // of the default layout.
            putCrc(m, s.roAdr, s.roAdr + 2, s.roSize);
        }
        for (int b = 0; b < 8; ++b)
            t.access[size_t(b)] = SimTag::kWriteLocked;
        // The access bits depend on the layout but not on the contents, so a fresh tag with a
        // fitting layout is protected like a factory one. The change flag block 32 lies outside
        // both default areas and keeps 0, which leaves it readable and writable without a
        // password.
        if (layoutFits) {
            const bool qd = s.family == SimFamily::QD;
            // From the block of the first checksum byte to the block of the last data byte: 160 /
            // 4 = 40 to 475 / 4 = 118. The bits are assigned, not added, so a block that an area
            // shares with the ident loses its write lock, and one that both areas share ends up
            // with the read-only bits.
            for (int b = s.rwAdr / 4; b <= (rwEnd - 1) / 4; ++b)
                t.access[size_t(b)] = qd ? (SimTag::kReadNeedsPassword | SimTag::kWriteNeedsPassword) : 0;
            for (int b = s.roAdr / 4; b <= (roEnd - 1) / 4; ++b)
                t.access[size_t(b)] = uint8_t(SimTag::kWriteLocked | (qd ? SimTag::kReadNeedsPassword : 0));
        }
    }
    // No checksum is computed after this, and the access bits are not asked, so an entry can break
    // a checksum or change the ident. Bytes beyond the memory are dropped by putBytes.
    for (auto it = s.raw.begin(); it != s.raw.end(); ++it)
        putBytes(t.memory, it.key(), it.value());

    // The other families keep an empty password, which tagFrame takes as the sign that the tag
    // does not know the password commands. A given password wins when it is exactly four bytes
    // long.
    if (s.family == SimFamily::QD) {
        bool good = false;
        QByteArray pw = hexBytes(s.password, &good);
        if (good && pw.size() == 4) {
            t.password = pw;
        } else if (s.fresh) {
            t.password = QByteArray(4, '\0');
        } else {
            // Derived from the ident: CRC of the GTIN, then CRC of the serial, each low byte first.
            const uint16_t cg = simCrc16(reinterpret_cast<const uint8_t*>(gtin.constData()), 6);
            const uint16_t cs = simCrc16(reinterpret_cast<const uint8_t*>(serial.constData()), 8);
            t.password = QByteArray();
            // With the checksums 0x1234 for the GTIN and 0xABCD for the serial, the password is 34
            // 12 CD AB.
            t.password.append(char(cg & 0xFF)).append(char(cg >> 8)).append(char(cs & 0xFF)).append(char(cs >> 8));
        }
    }
    return t;
}

// readers_ owns the object and usb_ only points to it. The reader itself does not move when
// readers_ grows, so the returned pointer stays valid until clear().
SimWorld::Reader* SimWorld::addUsbReader(const QString& deviceIdHex, const QString& deviceName,
                                         const QString& familyName)
{
    auto r = std::make_unique<Reader>();
    r->deviceIdHex = deviceIdHex.toUpper();
    r->deviceName = deviceName;
    r->familyName = familyName;
    Reader* p = r.get();
    readers_.push_back(std::move(r));
    usb_.push_back(p);
    return p;
}

SimWorld::Reader* SimWorld::addBluetoothPort(int portNumber, const QString& deviceIdHex,
                                             const QString& deviceNameHex, const QString& typeByte)
{
    auto r = std::make_unique<Reader>();
    r->deviceIdHex = deviceIdHex.toUpper();
    r->deviceName = deviceNameHex.toUpper();
    r->typeByte = typeByte.toUpper();
    Reader* p = r.get();
    readers_.push_back(std::move(r));
    // A port number already in use gets the new entry in place of the old one.
    ports_[portNumber] = Port{PortKind::Bluetooth, p};
    return p;
}

// Adds a port without a reader. resolve() answers a timeout for such a port once it is open, and
// FECOM_OpenPort refuses an Empty one from the start.
void SimWorld::addPort(int portNumber, PortKind kind) { ports_[portNumber] = Port{kind, nullptr}; }

void SimWorld::setSerialComm(const QString& valueName, const QString& value) { serialComm_[valueName] = value; }

// Stores a copy, so later changes go through findTag() and not through the caller's object. A UID
// occurs once per reader: a tag with a known UID replaces the old one at its place in the field,
// memory included, and the inventory order stays the same. A null reader is ignored.
void SimWorld::addTag(Reader* reader, const SimTag& tag)
{
    if (!reader)
        return;
    SimTag entering = tag;
    entering.unlocked = false;  // a tag powers up locked when it enters the field
    for (SimTag& t : reader->field)
        if (t.uid == entering.uid) {
            t = entering;
            return;
        }
    reader->field.append(entering);
}

// Searches the readers in the order they were added and removes the first match only. The tag is
// gone for good, as it is not put into leftTags.
bool SimWorld::removeTag(const QString& uidText)
{
    const QByteArray uid = QByteArray::fromHex(uidText.toLatin1());
    for (auto& r : readers_)
        for (int i = 0; i < r->field.size(); ++i)
            if (r->field[i].uid == uid) {
                r->field.removeAt(i);
                return true;
            }
    return false;
}

// Lets the tag take part in the given number of further frames. With 2, advanceFrames counts 2 to
// 1 and 1 to 0 before two frames that the tag still sees, and removes it before the third. Frames
// to other tags on the same reader count too. Negative numbers become 0, because -1 would mean
// that the tag stays.
void SimWorld::removeTagAfterFrames(const QString& uidText, int frames)
{
    if (SimTag* t = findTag(uidText))
        t->framesLeft = std::max(0, frames);
}

// The pointer leads into the reader's tag list. Do not keep it across addTag, removeTag or a
// command frame, since these can change the list; look the tag up again instead.
SimTag* SimWorld::findTag(const QString& uidText)
{
    const QByteArray uid = QByteArray::fromHex(uidText.toLatin1());
    for (auto& r : readers_)
        for (SimTag& t : r->field)
            if (t.uid == uid)
                return &t;
    return nullptr;
}

QList<SimWorld::Reader*> SimWorld::usbReaders() const { return QList<Reader*>(usb_.begin(), usb_.end()); }

// Null stands for two cases: the number is not in the world, or its port has no reader.
SimWorld::Reader* SimWorld::bluetoothReader(int portNumber) const
{
    auto it = ports_.find(portNumber);
    return it == ports_.end() ? nullptr : it->second.reader;
}

// Queues a result for a call by its library name, or for the next calls of whatever name with "*".
// A count below 1 is taken as 1. injected() uses the entries up in the order they were queued.
void SimWorld::failNext(const QString& call, int result, int times)
{
    injections_.append(Injection{call, result, std::max(1, times)});
}

// Gives copies of the recorded calls in order; an empty name selects them all. Calls that have
// already dropped out because of traceLimit are missing.
QList<SimFrame> SimWorld::frames(const QString& call) const
{
    QList<SimFrame> out;
    for (const SimFrame& f : trace)
        if (call.isEmpty() || f.call == call)
            out.append(f);
    return out;
}

// Ports, devices and reader objects are counted separately, so one opened reader counts as 2: its
// transport and the object made on it. The count is back at 0 once both are closed and deleted.
int SimWorld::openHandleCount() const
{
    return int(openPorts_.size() + openDevices_.size() + readerObjects_.size());
}

// ---- loading ----

bool SimWorld::loadFile(const QString& path, QString* error)
{
    QFile f(path);
    // On failure the world is emptied too, so a caller that ignores the result does not go on with
    // the one loaded before.
    if (!f.open(QIODevice::ReadOnly)) {
        clear();
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(path, f.errorString());
        return false;
    }
    // World files are small; refuse anything that is plainly not one.
    if (f.size() > 16 * 1024 * 1024) {
        clear();
        if (error)
            *error = QStringLiteral("%1 is too large for a world file").arg(path);
        return false;
    }
    return loadJson(f.readAll(), error);
}

// Builds the world while reading, so an error can turn up with half of it in place; fail() then
// empties it again, and the result is either a full world or an empty one. Helpers report errors
// as text, where an empty text means success, and only the outer level calls fail().
bool SimWorld::loadJson(const QByteArray& json, QString* error)
{
    clear();
    auto fail = [&](const QString& why) {
        clear();
        if (error)
            *error = why;
        return false;
    };
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError)
        return fail(QStringLiteral("world file: %1 at offset %2").arg(pe.errorString()).arg(pe.offset));
    if (!doc.isObject())
        return fail(QStringLiteral("world file: the top level is not an object"));
    const QJsonObject root = doc.object();

    // The length must match exactly. The test for codes above 0x7F comes first because isxdigit
    // may not be given a negative char, which a Latin-1 letter can become.
    auto isHex = [](const QString& s, int n) {
        if (s.size() != n)
            return false;
        for (QChar c : s)
            if (c.unicode() > 0x7F || !isxdigit(c.toLatin1()))
                return false;
        return true;
    };
    // Reads an object of decimal addresses and hex texts. A missing object is fine and leaves the
    // map empty. A value that is no string reads as an empty text, which is valid hex and adds an
    // entry without bytes. Whether an address lies in its area is not checked here; makeTag drops
    // the bytes outside.
    auto byteMap = [&](const QJsonValue& v, QMap<int, QByteArray>* out, const QString& where) -> QString {
        if (v.isUndefined())
            return {};
        if (!v.isObject())
            return where + QStringLiteral(" is not an object");
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool okA = false;
            const int adr = it.key().toInt(&okA);
            bool okB = false;
            const QByteArray b = hexBytes(it.value().toString(), &okB);
            if (!okA || adr < 0 || adr > 65535 || !okB)
                return where + QStringLiteral(": bad entry \"%1\"").arg(it.key());
            out->insert(adr, b);
        }
        return {};
    };
    // Adds the tags to the reader one by one, so those before a bad entry are already in place
    // when the error text goes back; the caller's fail() removes them. The path in the message
    // grows with the nesting, for example "ports[0].tags[1].rw".
    auto parseTags = [&](const QJsonValue& v, Reader* reader, const QString& where) -> QString {
        if (v.isUndefined())
            return {};
        if (!v.isArray())
            return where + QStringLiteral(".tags is not a list");
        int i = 0;
        for (const QJsonValue& tv : v.toArray()) {
            const QString w = where + QStringLiteral(".tags[%1]").arg(i++);
            if (!tv.isObject())
                return w + QStringLiteral(" is not an object");
            const QJsonObject o = tv.toObject();
            SimTagSpec s;
            s.uid = o.value(QStringLiteral("uid")).toString().toUpper();
            if (!isHex(s.uid, 16))
                return w + QStringLiteral(": uid must be 16 hex characters");
            // The default also stands in for a value that is not a string; only a string with
            // another name is refused.
            const QString fam = o.value(QStringLiteral("family")).toString(QStringLiteral("QD"));
            if (fam == QLatin1String("QD"))
                s.family = SimFamily::QD;
            else if (fam == QLatin1String("Morvathel"))
                s.family = SimFamily::Morvathel;
            else if (fam == QLatin1String("ZUV"))
                s.family = SimFamily::ZUV;
            else
                return w + QStringLiteral(": unknown family \"%1\"").arg(fam);
            const QString contents = o.value(QStringLiteral("contents")).toString(QStringLiteral("factory"));
            if (contents != QLatin1String("factory") && contents != QLatin1String("fresh"))
                return w + QStringLiteral(": contents must be \"factory\" or \"fresh\"");
            s.fresh = contents == QLatin1String("fresh");
            // The lengths are in characters, twice the byte counts that makeTag uses: 12 for the
            // six bytes of the GTIN. A new field needs the same length in both places, or makeTag
            // pads or cuts it.
            struct HexField {
                const char* key;
                QString* target;
                int n;
            } fields[] = {{"gtin", &s.gtin, 12}, {"fw", &s.fw, 4},   {"hw", &s.hw, 4},
                          {"serial", &s.serial, 16}, {"dali", &s.dali, 6}, {"password", &s.password, 8}};
            for (const HexField& f : fields) {
                const QJsonValue fv = o.value(QLatin1String(f.key));
                // A field left out stays empty in the spec. makeTag then fills it with zeros, or
                // picks the password itself.
                if (fv.isUndefined())
                    continue;
                const QString text = fv.toString().toUpper();
                if (!isHex(text, f.n))
                    return w + QStringLiteral(": %1 must be %2 hex characters").arg(QLatin1String(f.key)).arg(f.n);
                *f.target = text;
            }
            s.changeFlag = o.value(QStringLiteral("changeFlag")).toBool(false);
            s.rwAdr = o.value(QStringLiteral("rwAdr")).toInt(kSimRwAdr);
            s.rwSize = o.value(QStringLiteral("rwSize")).toInt(kSimRwSize);
            s.roAdr = o.value(QStringLiteral("roAdr")).toInt(kSimRoAdr);
            s.roSize = o.value(QStringLiteral("roSize")).toInt(kSimRoSize);
            // Limits the numbers so that the sums in makeTag cannot overflow and fit the 16-bit
            // ident fields. It does not ensure that the areas fit the tag's memory.
            if (s.rwAdr < 0 || s.rwSize < 0 || s.roAdr < 0 || s.roSize < 0 || s.rwAdr > 65535 ||
                s.rwSize > 65535 || s.roAdr > 65535 || s.roSize > 65535)
                return w + QStringLiteral(": area addresses and sizes must be 0..65535");
            // The later maps are read only while there is no error, so the first message is the
            // one returned.
            QString e = byteMap(o.value(QStringLiteral("rw")), &s.rw, w + QStringLiteral(".rw"));
            if (e.isEmpty())
                e = byteMap(o.value(QStringLiteral("ro")), &s.ro, w + QStringLiteral(".ro"));
            if (e.isEmpty())
                e = byteMap(o.value(QStringLiteral("raw")), &s.raw, w + QStringLiteral(".raw"));
            if (!e.isEmpty())
                return e;
            // A UID listed twice for the same reader is not an error; the later entry replaces the
            // earlier one.
            addTag(reader, makeTag(s));
        }
        return {};
    };

    const QJsonObject versions = root.value(QStringLiteral("versions")).toObject();
    // A missing version keeps the text the member holds already, which may come from an earlier
    // load, since clear() does not reset it.
    fecomVersion = versions.value(QStringLiteral("FECOM")).toString(fecomVersion);
    feusbVersion = versions.value(QStringLiteral("FEUSB")).toString(feusbVersion);
    feiscVersion = versions.value(QStringLiteral("FEISC")).toString(feiscVersion);

    const QJsonObject sc = root.value(QStringLiteral("serialcomm")).toObject();
    for (auto it = sc.begin(); it != sc.end(); ++it)
        setSerialComm(it.key(), it.value().toString());

    int i = 0;
    for (const QJsonValue& pv : root.value(QStringLiteral("ports")).toArray()) {
        const QString w = QStringLiteral("ports[%1]").arg(i++);
        const QJsonObject o = pv.toObject();
        // An entry that is no object, or has no number, reads as -1 and is refused by the range
        // check.
        const int number = o.value(QStringLiteral("number")).toInt(-1);
        if (number < 1 || number > 256)
            return fail(w + QStringLiteral(": number must be 1..256"));
        const QString kind = o.value(QStringLiteral("kind")).toString();
        if (kind == QLatin1String("bluetooth")) {
            const QString id = o.value(QStringLiteral("deviceId")).toString().toUpper();
            const QString name = o.value(QStringLiteral("deviceName")).toString().toUpper();
            const QString type = o.value(QStringLiteral("type")).toString(QStringLiteral("01")).toUpper();
            if (!isHex(id, 8) || !isHex(name, 12) || !isHex(type, 2))
                return fail(w + QStringLiteral(": deviceId 8, deviceName 12 and type 2 hex characters"));
            Reader* r = addBluetoothPort(number, id, name, type);
            const QString e = parseTags(o.value(QStringLiteral("tags")), r, w);
            if (!e.isEmpty())
                return fail(e);
        } else if (kind == QLatin1String("silent")) {
            // A silent port can be opened and given a reader object, but commands to that reader
            // end with kErrTimeout.
            addPort(number, PortKind::Silent);
        } else if (kind == QLatin1String("empty")) {
            // An empty port is found by FECOM_DetectPort but cannot be opened.
            addPort(number, PortKind::Empty);
        } else {
            return fail(w + QStringLiteral(": kind must be bluetooth, silent or empty"));
        }
    }
    usbScanFails_ = root.value(QStringLiteral("usbScanFails")).toBool(false);
    // The counter starts again so that messages name the place within the "usb" list.
    i = 0;
    for (const QJsonValue& uv : root.value(QStringLiteral("usb")).toArray()) {
        const QString w = QStringLiteral("usb[%1]").arg(i++);
        const QJsonObject o = uv.toObject();
        const QString id = o.value(QStringLiteral("deviceId")).toString().toUpper();
        if (!isHex(id, 8))
            return fail(w + QStringLiteral(": deviceId must be 8 hex characters"));
        // Only the device ID is checked, because FEUSB_OpenDevice compares it as a number; the two
        // names are plain texts.
        Reader* r = addUsbReader(id, o.value(QStringLiteral("deviceName")).toString(),
                                 o.value(QStringLiteral("familyName")).toString());
        const QString e = parseTags(o.value(QStringLiteral("tags")), r, w);
        if (!e.isEmpty())
            return fail(e);
    }
    // Removes the message of an earlier failed load, which would otherwise remain in the caller's
    // text.
    if (error)
        error->clear();
    return true;
}

// ---- bookkeeping ----

bool SimWorld::injected(const char* call, int handle, int* result)
{
    // The first matching entry is used and counted down by one. After failNext("FEUSB_Scan",
    // kErrScanFailed, 2) two scans fail and the third one runs. The caller returns at once, so an
    // injected command has no effect on the world and does not count as a frame for advanceFrames
    // or frameFault. The reference "in" is invalid after removeAt, so nothing may use it from
    // there on.
    for (int i = 0; i < injections_.size(); ++i) {
        Injection& in = injections_[i];
        if (in.call == QLatin1String(call) || in.call == QLatin1String("*")) {
            *result = in.result;
            if (--in.times <= 0)
                injections_.removeAt(i);
            record(call, handle, QStringLiteral("(injected)"), *result);
            return true;
        }
    }
    return false;
}

void SimWorld::record(const char* call, int handle, const QString& request, int result, const QString& answer,
                      int mode, int bits)
{
    // A limit of 0 turns recording off. Otherwise the new call is added first and the oldest ones
    // go until the limit holds.
    if (traceLimit == 0)
        return;
    trace.push_back(SimFrame{QString::fromLatin1(call), handle, request, result, answer, mode, bits});
    while (trace.size() > traceLimit)
        trace.pop_front();
}

// Follows a reader handle to its transport handle and from there to the simulated reader. Closing
// the port or device does not delete the reader object, so a live reader handle can still end in
// kErrUnknownHandle here. On success err is not touched; the callers set their result to 0
// beforehand and rely on that.
SimWorld::Reader* SimWorld::resolve(int readerHandle, int* err)
{
    auto it = readerObjects_.find(readerHandle);
    if (it == readerObjects_.end()) {
        *err = kErrUnknownHandle;
        return nullptr;
    }
    if (it->second.onPort) {
        auto p = openPorts_.find(it->second.transport);
        if (p == openPorts_.end()) {
            *err = kErrUnknownHandle;
            return nullptr;
        }
        // The entry exists, because FECOM_OpenPort accepts only numbers found in ports_ and only
        // clear() removes them, together with openPorts_.
        const Port& port = ports_[p->second];
        if (port.kind != PortKind::Bluetooth || !port.reader) {
            *err = kErrTimeout;
            return nullptr;
        }
        return port.reader;
    }
    auto d = openDevices_.find(it->second.transport);
    if (d == openDevices_.end()) {
        *err = kErrUnknownHandle;
        return nullptr;
    }
    return d->second;
}

// ---- serial ports ----

int SimWorld::FECOM_GetDLLVersion(char* buffer, int capacity)
{
    copyBounded(fecomVersion.toLatin1(), buffer, capacity);
    return 0;
}

int SimWorld::FECOM_DetectPort(int portNumber)
{
    int r = 0;
    if (injected("FECOM_DetectPort", portNumber, &r))
        return r;
    // Being listed in the world is enough here, whatever the kind of port.
    r = ports_.count(portNumber) ? 0 : kErrNoDevice;
    record("FECOM_DetectPort", portNumber, QString::number(portNumber), r);
    return r;
}

int SimWorld::FECOM_OpenPort(const char* portNumber)
{
    int r = 0;
    if (injected("FECOM_OpenPort", 0, &r))
        return r;
    const QString text = QString::fromLatin1(portNumber ? portNumber : "");
    bool ok = false;
    const int n = text.toInt(&ok);
    auto it = ports_.find(n);
    // A text that is no number gives n = 0, so ok has to be tested as well as the lookup.
    if (!ok || it == ports_.end() || it->second.kind == PortKind::Empty) {
        r = kErrNoDevice;
    } else {
        // A port can be open once only; a second attempt gets the same error as a port that is
        // missing.
        for (const auto& op : openPorts_)
            if (op.second == n) {
                r = kErrNoDevice;  // already open
                break;
            }
        if (r == 0) {
            // Ports, devices and reader objects draw their handles from one counter.
            // FEISC_NewReader depends on this: it gets a bare number and must be able to tell a
            // port from a device.
            r = nextHandle_++;
            openPorts_[r] = n;
        }
    }
    record("FECOM_OpenPort", 0, text, r);
    return r;
}

int SimWorld::FECOM_ClosePort(int port)
{
    int r = 0;
    if (injected("FECOM_ClosePort", port, &r))
        return r;
    r = openPorts_.erase(port) ? 0 : kErrUnknownHandle;
    // Settings belong to the open handle and end with it; a port opened again starts with none.
    portParams_.erase(port);
    record("FECOM_ClosePort", port, {}, r);
    return r;
}

int SimWorld::FECOM_SetPortPara(int port, const char* para, const char* value)
{
    int r = 0;
    if (injected("FECOM_SetPortPara", port, &r))
        return r;
    const QString p = QString::fromLatin1(para ? para : ""), v = QString::fromLatin1(value ? value : "");
    r = openPorts_.count(port) ? 0 : kErrUnknownHandle;
    // Only an open port gets an entry. The name and value are kept as given, without a check, so
    // that FECOM_GetPortPara can return them.
    if (r == 0)
        portParams_[port][p] = v;
    record("FECOM_SetPortPara", port, p + QLatin1Char('=') + v, r);
    return r;
}

int SimWorld::FECOM_GetPortPara(int port, const char* para, char* value, int capacity)
{
    // Must precede the lookup, as portParams_[port] would create an entry for an unknown handle.
    // An unknown parameter name is not an error and gives an empty text with result 0.
    if (!openPorts_.count(port))
        return kErrUnknownHandle;
    copyBounded(portParams_[port].value(QString::fromLatin1(para ? para : "")).toLatin1(), value, capacity);
    return 0;
}

int SimWorld::FECOM_DoPortCmd(int port, const char* cmd, const char* value)
{
    int r = 0;
    if (injected("FECOM_DoPortCmd", port, &r))
        return r;
    const QString c = QString::fromLatin1(cmd ? cmd : ""), v = QString::fromLatin1(value ? value : "");
    // The command has no effect on the simulated port; only the handle is checked and the call is
    // recorded.
    r = openPorts_.count(port) ? 0 : kErrUnknownHandle;
    record("FECOM_DoPortCmd", port, c + QLatin1Char('=') + v, r);
    return r;
}

// ---- USB ----

int SimWorld::FEUSB_GetDLLVersion(char* buffer, int capacity)
{
    copyBounded(feusbVersion.toLatin1(), buffer, capacity);
    return 0;
}

int SimWorld::FEUSB_ClearScanList()
{
    int r = 0;
    if (injected("FEUSB_ClearScanList", 0, &r))
        return r;
    // Devices opened before stay open, because openDevices_ is kept apart from the scan list.
    scanList_.clear();
    record("FEUSB_ClearScanList", 0, {}, 0);
    return 0;
}

int SimWorld::FEUSB_Scan(int option)
{
    int r = 0;
    if (injected("FEUSB_Scan", 0, &r))
        return r;
    if (usbScanFails_) {
        r = kErrScanFailed;
    } else {
        // Scans add up: a device already listed keeps its index and is not listed twice. Only
        // FEUSB_ClearScanList and clear() empty the list.
        for (Reader* u : usb_)
            if (std::find(scanList_.begin(), scanList_.end(), u) == scanList_.end())
                scanList_.push_back(u);
    }
    record("FEUSB_Scan", 0, QString::number(option), r);
    return r;
}

int SimWorld::FEUSB_GetScanListSize()
{
    int r = 0;
    if (injected("FEUSB_GetScanListSize", 0, &r))
        return r;
    r = int(scanList_.size());
    record("FEUSB_GetScanListSize", 0, {}, r);
    return r;
}

int SimWorld::FEUSB_GetScanListPara(int index, const char* para, char* value, int capacity)
{
    int r = 0;
    if (injected("FEUSB_GetScanListPara", index, &r))
        return r;
    const QString p = QString::fromLatin1(para ? para : "");
    QString v;
    // The index is checked before the names, so the accesses below stay inside the list. On an
    // error the caller's buffer is not written. A value too long for the buffer is cut without an
    // error, while the trace holds the full text.
    if (index < 0 || index >= int(scanList_.size())) {
        r = kErrBadParameter;
    } else if (p == QLatin1String("Device-ID")) {
        v = scanList_[size_t(index)]->deviceIdHex;
    } else if (p == QLatin1String("DeviceName")) {
        v = scanList_[size_t(index)]->deviceName;
    } else if (p == QLatin1String("FamilyName")) {
        v = scanList_[size_t(index)]->familyName;
    } else {
        r = kErrBadParameter;
    }
    if (r == 0)
        copyBounded(v.toLatin1(), value, capacity);
    record("FEUSB_GetScanListPara", index, p, r, v);
    return r;
}

int SimWorld::FEUSB_OpenDevice(uint32_t deviceId)
{
    int r = 0;
    if (injected("FEUSB_OpenDevice", 0, &r))
        return r;
    r = kErrNoDevice;
    // Looks through the connected devices, not the scan list, so no scan is needed first. The ID
    // is compared as a number, which makes leading zeros and letter case irrelevant. The first
    // device with this ID decides: when it is open already, the result stays kErrNoDevice.
    for (Reader* u : usb_) {
        bool ok = false;
        if (u->deviceIdHex.toUInt(&ok, 16) == deviceId && ok) {
            bool isOpen = false;
            for (const auto& d : openDevices_)
                isOpen = isOpen || d.second == u;
            if (!isOpen) {
                r = nextHandle_++;
                openDevices_[r] = u;
            }
            break;
        }
    }
    record("FEUSB_OpenDevice", 0, QString::number(deviceId, 16).toUpper(), r);
    return r;
}

int SimWorld::FEUSB_CloseDevice(int device)
{
    int r = 0;
    if (injected("FEUSB_CloseDevice", device, &r))
        return r;
    r = openDevices_.erase(device) ? 0 : kErrUnknownHandle;
    record("FEUSB_CloseDevice", device, {}, r);
    return r;
}

// ---- reader protocol ----

int SimWorld::FEISC_GetDLLVersion(char* buffer, int capacity)
{
    copyBounded(feiscVersion.toLatin1(), buffer, capacity);
    return 0;
}

int SimWorld::FEISC_NewReader(int portOrDevice)
{
    int r = 0;
    if (injected("FEISC_NewReader", portOrDevice, &r))
        return r;
    // Whether anything answers is not tested here, so a silent port gets a reader object as well
    // and the timeout comes with the first command. Several objects on one transport are possible
    // and share its tags.
    if (openPorts_.count(portOrDevice)) {
        r = nextHandle_++;
        readerObjects_[r] = ReaderObject{true, portOrDevice, {}};
    } else if (openDevices_.count(portOrDevice)) {
        r = nextHandle_++;
        readerObjects_[r] = ReaderObject{false, portOrDevice, {}};
    } else {
        r = kErrUnknownHandle;
    }
    record("FEISC_NewReader", portOrDevice, {}, r);
    return r;
}

int SimWorld::FEISC_DeleteReader(int reader)
{
    int r = 0;
    if (injected("FEISC_DeleteReader", reader, &r))
        return r;
    // The port or device below stays open and has to be closed by its own call.
    r = readerObjects_.erase(reader) ? 0 : kErrUnknownHandle;
    record("FEISC_DeleteReader", reader, {}, r);
    return r;
}

int SimWorld::FEISC_SetReaderPara(int reader, const char* para, const char* value)
{
    int r = 0;
    if (injected("FEISC_SetReaderPara", reader, &r))
        return r;
    const QString p = QString::fromLatin1(para ? para : ""), v = QString::fromLatin1(value ? value : "");
    auto it = readerObjects_.find(reader);
    r = it == readerObjects_.end() ? kErrUnknownHandle : 0;
    // Parameters are kept per reader object, not per simulated reader, so a new object on the same
    // port starts without them.
    if (r == 0)
        it->second.params[p] = v;
    record("FEISC_SetReaderPara", reader, p + QLatin1Char('=') + v, r);
    return r;
}

int SimWorld::FEISC_GetReaderPara(int reader, const char* para, char* value, int capacity)
{
    auto it = readerObjects_.find(reader);
    if (it == readerObjects_.end())
        return kErrUnknownHandle;
    copyBounded(it->second.params.value(QString::fromLatin1(para ? para : "")).toLatin1(), value, capacity);
    return 0;
}

int SimWorld::FEISC_0x66_ReaderInfo(int reader, uint8_t, uint8_t mode, char* answer, int capacity, int)
{
    int r = 0;
    if (injected("FEISC_0x66_ReaderInfo", reader, &r))
        return r;
    QString text;
    Reader* rd = resolve(reader, &r);
    if (rd) {
        // For a Bluetooth reader from a world file this is 2 characters of type and 12 of device
        // name, 14 in all, which need a capacity of 15 with the zero byte.
        if (mode == 0x58)
            text = (rd->typeByte + rd->deviceName).left(14);
        else if (mode == 0x80)
            text = rd->deviceIdHex;
        else
            r = kErrBadParameter;
        // A text that does not fit is refused whole instead of being cut by copyBounded, so the
        // caller cannot mistake a part for the answer.
        if (r == 0 && text.size() + 1 > capacity) {
            r = kBufferOverflow;
            text.clear();
        }
        if (r == 0)
            copyBounded(text.toLatin1(), answer, capacity);
    }
    record("FEISC_0x66_ReaderInfo", reader, hex2(mode), r, text);
    return r;
}

int SimWorld::FEISC_0x81_WriteConfBlock(int reader, uint8_t, uint8_t cfgAdr, const char* data, int)
{
    int r = 0;
    if (injected("FEISC_0x81_WriteConfBlock", reader, &r))
        return r;
    const QString d = QString::fromLatin1(data ? data : "");
    Reader* rd = resolve(reader, &r);
    if (rd) {
        bool ok = false;
        hexBytes(d, &ok);
        // A block is 14 bytes, given as 28 hex characters. Other input leaves the stored block as
        // it was.
        if (!ok || d.size() != 28)
            r = kLengthError;
        else
            rd->configBlocks[cfgAdr] = d.toUpper();
    }
    record("FEISC_0x81_WriteConfBlock", reader, QStringLiteral("%1:%2").arg(cfgAdr).arg(d), r);
    return r;
}

int SimWorld::FEISC_0x82_SaveConfBlock(int reader, uint8_t, uint8_t cfgAdr)
{
    int r = 0;
    if (injected("FEISC_0x82_SaveConfBlock", reader, &r))
        return r;
    // Only the error matters here: the call does nothing to the reader except fail when it cannot
    // be reached. The written block already took effect in FEISC_0x81_WriteConfBlock.
    resolve(reader, &r);
    record("FEISC_0x82_SaveConfBlock", reader, QString::number(cfgAdr), r);
    return r;
}

int SimWorld::FEISC_0x8B_WriteConfiguration(int reader, uint8_t, uint8_t mode, uint8_t bank, uint8_t location,
                                            uint8_t count, uint8_t size, const uint8_t* data)
{
    int r = 0;
    if (injected("FEISC_0x8B_WriteConfiguration", reader, &r))
        return r;
    resolve(reader, &r);
    // 64 bytes are read whatever count and size say, so the caller must provide that many; a null
    // pointer is recorded as empty data.
    const QByteArray d = data ? QByteArray(reinterpret_cast<const char*>(data), 64) : QByteArray();
    record("FEISC_0x8B_WriteConfiguration", reader,
           QStringLiteral("%1,%2,%3,%4,%5:%6").arg(mode).arg(bank).arg(location).arg(count).arg(size).arg(hexText(d)),
           r);
    return r;
}

int SimWorld::FEISC_0x8C_ResetConfiguration(int reader, uint8_t, uint8_t mode, uint8_t bank, uint8_t location,
                                            uint8_t cfgAdr, uint8_t count)
{
    int r = 0;
    if (injected("FEISC_0x8C_ResetConfiguration", reader, &r))
        return r;
    // Nothing is reset in configBlocks; the call ends in the reachability check and the trace.
    resolve(reader, &r);
    record("FEISC_0x8C_ResetConfiguration", reader,
           QStringLiteral("%1,%2,%3,%4,%5").arg(mode).arg(bank).arg(location).arg(cfgAdr).arg(count), r);
    return r;
}

// Plans one fault and restarts the count, so frame 0 is the next frame after this call. Frames are
// host commands and transparent commands together, over all readers. faultHit_ becomes true only
// when the fault really came into play, as the chosen frame may be of a kind that it does not
// affect.
void SimWorld::injectFrameFault(int frame, FrameFault fault)
{
    frameNo_ = 0;
    faultFrame_ = frame;
    fault_ = fault;
    faultHit_ = false;
}

// Counts as well as asks, so it must be called exactly once per frame. A negative frame number is
// not reached by the count and leaves the fault without effect.
FrameFault SimWorld::frameFault()
{
    const int n = frameNo_++;
    return n == faultFrame_ ? fault_ : FrameFault::None;
}

// Keeps a copy of the tag with its present memory before removing it, so that returnLeftTags can
// bring it back in the state it had. The index is invalid afterwards, as are references to the
// tag.
void SimWorld::leave(Reader* r, int index)
{
    leftTags.append({r, r->field[index]});
    r->field.removeAt(index);
}

// Clears the countdown first, or a tag that had reached 0 would vanish again at the next frame.
// addTag locks the tag, so the password has to be presented once more, and puts it at the end of
// the field unless its UID is there already.
void SimWorld::returnLeftTags()
{
    for (auto& [r, t] : leftTags) {
        t.framesLeft = -1;
        addTag(r, t);
    }
    leftTags.clear();
}

// Tells from a recorded call whether a fault at that frame could make a difference. It must agree
// with the branches in the two command methods; a fault added there needs a case here.
bool SimWorld::frameFaultApplies(FrameFault fault, const SimFrame& f)
{
    if (fault == FrameFault::None)
        return false;
    if (f.call == QLatin1String("FEISC_0xB0_ISOCmd"))
        // Only the inventory has an answer to cut short.
        return fault == FrameFault::TagLeaves || (fault == FrameFault::ShortAnswer && f.request == QLatin1String("0100"));
    if (f.call != QLatin1String("FEISC_0xBF_ISOTranspCmd"))
        return false;
    // Characters 6 and 7 hold the command, after the four of the prefix "021F" and the two of the
    // flags.
    const QString cmd = f.request.mid(6, 2);
    switch (fault) {
    case FrameFault::TagLeaves:
    case FrameFault::ShortAnswer: return true;
    case FrameFault::WriteRefused:
    case FrameFault::WriteNotDone:
    case FrameFault::WrongBlockWrite:
    case FrameFault::BitFlipWrite:
    case FrameFault::TornWrite: return cmd == QLatin1String("21");
    case FrameFault::ReadFails: return cmd == QLatin1String("20") || cmd == QLatin1String("23");
    case FrameFault::PasswordRefused: return cmd == QLatin1String("B3");
    case FrameFault::None: break;
    }
    return false;
}

// Runs before the command is handled, so a tag whose count is 0 misses the present frame. The loop
// goes backwards because removeAt shifts the tags behind the index. Tags removed here do not go to
// leftTags. A count of -1 is left alone.
void SimWorld::advanceFrames(Reader* r)
{
    for (int i = r->field.size() - 1; i >= 0; --i) {
        SimTag& t = r->field[i];
        if (t.framesLeft == 0)
            r->field.removeAt(i);
        else if (t.framesLeft > 0)
            --t.framesLeft;
    }
}

int SimWorld::FEISC_0xB0_ISOCmd(int reader, uint8_t, const uint8_t* request, int requestLen, char* answer,
                                int capacity, int* answerLen, int)
{
    int r = 0;
    // The outputs are emptied before an error can return, so the caller does not read an old
    // answer after a failed call.
    if (answerLen)
        *answerLen = 0;
    if (capacity > 0 && answer)
        answer[0] = '\0';
    if (injected("FEISC_0xB0_ISOCmd", reader, &r))
        return r;
    const QByteArray req = (request && requestLen > 0)
                               ? QByteArray(reinterpret_cast<const char*>(request), requestLen)
                               : QByteArray();
    QString text;
    Reader* rd = resolve(reader, &r);
    if (rd) {
        // The countdown comes before the fault, so a fault that takes the first tag sees the field
        // as this frame finds it.
        advanceFrames(rd);
        const FrameFault fault = frameFault();
        if (fault == FrameFault::TagLeaves && !rd->field.isEmpty()) {
            leave(rd, 0);
            faultHit_ = true;
        }
        if (req == QByteArray::fromHex("0100")) {
            QString body;
            int n = 0;
            for (const SimTag& t : rd->field) {
                const QString entry = QStringLiteral("0300") + t.uidText();
                // An entry has 20 characters: "0300" and 16 of UID. Two tags need 2 + 40 + 1 = 43
                // places with the count byte and the zero byte. With 42 the first entry fits (23),
                // the second does not, and the answer has the count 01, one entry and the status
                // kMoreData.
                if (2 + body.size() + entry.size() + 1 > capacity) {
                    r = kMoreData;
                    break;
                }
                body += entry;
                ++n;
            }
            // The count goes in last, because it must name the entries that did fit. An empty
            // field gives "00" with the status kOk.
            text = hex2(n & 0xFF) + body;
        } else if (req == QByteArray::fromHex("2600")) {
            // Reset to ready: a presented password stays valid while the tag is in the field.
        } else {
            r = 0x82;  // command not available
        }
        // Two characters are one byte. The status stays as it was, so the caller has to notice the
        // cut from the length.
        if (fault == FrameFault::ShortAnswer && text.size() >= 2) {
            text.chop(2);
            faultHit_ = true;
        }
        // Mostly settled by the loop above; this catches buffers too small even for the count
        // byte, which needs 3 places.
        if (text.size() + 1 > capacity)
            text.clear(), r = kBufferOverflow;
        if (answer && capacity > 0)
            copyBounded(text.toLatin1(), answer, capacity);
        if (answerLen)
            *answerLen = int(text.size());
    }
    record("FEISC_0xB0_ISOCmd", reader, hexText(req), r, text);
    return r;
}

// Carries out one request on the addressed tag and returns the protocol status; ans gets the tag's
// answer, starting with the flags byte. A malformed frame gives kLengthError and an unreachable
// tag kNoTransponder, both without an answer. Once the tag is found, refusals come as kIsoError
// with 01 and the code. The order of the checks matters: lengths are tested before the bytes are
// read, and the block range before the access bits.
int SimWorld::tagFrame(Reader* rd, const QByteArray& frame, QByteArray* ans)
{
    auto isoError = [&](int code) {
        *ans = QByteArray(1, char(0x01)) + char(code);
        return kIsoError;
    };
    if (frame.size() < 2)
        return kLengthError;
    const uint8_t flags = uint8_t(frame[0]);
    const uint8_t cmd = uint8_t(frame[1]);
    const bool custom = cmd >= 0xA0 && cmd <= 0xDF;
    int pos = 2;
    int mfr = -1;
    // Custom commands carry the maker code between command and UID, which moves the UID from
    // offset 2 to 3.
    if (custom) {
        if (frame.size() < 3)
            return kLengthError;
        mfr = uint8_t(frame[2]);
        pos = 3;
    }
    if (!(flags & 0x20))
        return kLengthError;  // only addressed requests are sent by this program
    if (frame.size() < pos + 8)
        return kLengthError;
    QByteArray uid = frame.mid(pos, 8);
    // The frame sends the UID with its last byte first, while the tag keeps it as written in the
    // world file, with E0 at the front.
    std::reverse(uid.begin(), uid.end());
    pos += 8;
    SimTag* tag = nullptr;
    for (SimTag& t : rd->field)
        if (t.uid == uid)
            tag = &t;
    if (!tag)
        return kNoTransponder;
    // The second UID byte is the maker: E002... answers custom commands with the code 02 only.
    if (custom && mfr != uint8_t(tag->uid[1]))
        return kNoTransponder;  // another maker's custom command: the tag stays silent
    const bool ext = flags & 0x08;
    // Refused for this family even when the block number would fit one byte.
    if (ext && tag->family == SimFamily::Morvathel)
        return isoError(kIsoOptionNotSupported);
    const QByteArray params = frame.mid(pos);
    const int bnLen = ext ? 2 : 1;
    // Low byte first in the extended form: 28 01 is block 0x0128 = 296. Without it the largest
    // number is 255, so higher blocks need the extended flag. The parameters are not checked here;
    // callers test their size first.
    auto blockNo = [&](int at) {
        int b = uint8_t(params[at]);
        if (ext)
            b |= int(uint8_t(params[at + 1])) << 8;
        return b;
    };
    // The index goes straight into the access list, so the block must have passed the range check.
    auto readable = [&](int b) {
        return !(tag->access[size_t(b)] & SimTag::kReadNeedsPassword) || tag->unlocked;
    };
    switch (cmd) {
    case 0x20: {  // read single block
        if (params.size() != bnLen)
            return isoError(kIsoFormatError);
        const int b = blockNo(0);
        if (b >= tag->blockCount())
            return isoError(kIsoBlockNotAvailable);
        if (!readable(b))
            return isoError(kIsoUnknownError);
        *ans = QByteArray(1, '\0') + tag->memory.mid(b * 4, 4);
        return kOk;
    }
    case 0x23: {  // read multiple blocks
        if (params.size() != bnLen + 1)
            return isoError(kIsoFormatError);
        const int first = blockNo(0);
        // The request holds the number of blocks less one. First block 40 with 03 reads blocks 40
        // to 43 and gives 17 bytes with the flags.
        const int count = uint8_t(params[bnLen]) + 1;
        if (first + count > tag->blockCount())
            return isoError(kIsoBlockNotAvailable);
        // One protected block refuses the whole read; no part of it is returned.
        for (int b = first; b < first + count; ++b)
            if (!readable(b))
                return isoError(kIsoUnknownError);
        *ans = QByteArray(1, '\0') + tag->memory.mid(first * 4, count * 4);
        return kOk;
    }
    case 0x21: {  // write single block: exactly one block of data, whatever the family
        const int n = int(params.size()) - bnLen;
        if (n != SimTag::kBlockSize)
            return isoError(kIsoFormatError);
        const int b = blockNo(0);
        if (b >= tag->blockCount())
            return isoError(kIsoBlockNotAvailable);
        const uint8_t acc = tag->access[size_t(b)];
        // A write lock holds even after the password was presented, whereas a password bit gives
        // way to it.
        if ((acc & SimTag::kWriteLocked) || ((acc & SimTag::kWriteNeedsPassword) && !tag->unlocked))
            return isoError(kIsoBlockLocked);
        // Only these four bytes change. The area checksum is not updated, so whoever writes
        // parameters has to write the new checksum as well.
        for (int i = 0; i < n; ++i)
            tag->memory[b * SimTag::kBlockSize + i] = params[bnLen + i];
        *ans = QByteArray(1, '\0');
        return kWriteDone;
    }
    case 0xB3:    // present password
    case 0xB1: {  // write password
        if (tag->password.isEmpty())
            return isoError(kIsoNotSupported);
        // One byte for the password number and four for the password.
        if (params.size() != 5)
            return isoError(kIsoFormatError);
        if (uint8_t(params[0]) != 0x01)
            return isoError(kIsoUnknownError);
        const QByteArray pw = params.mid(1, 4);
        if (cmd == 0xB3) {
            // A wrong password also locks a tag that was open before. The state otherwise lasts
            // until the tag enters a field again through addTag.
            tag->unlocked = pw == tag->password;
            if (!tag->unlocked)
                return isoError(kIsoUnknownError);
        } else {
            // Changing the password needs the present one to be accepted first. The tag stays open
            // afterwards, and the new password counts from the next time it is presented.
            if (!tag->unlocked)
                return isoError(kIsoUnknownError);
            tag->password = pw;
        }
        *ans = QByteArray(1, '\0');
        return kOk;
    }
    default:
        return isoError(kIsoNotSupported);
    }
}

// Carries out a single block write with one of three faults. The caller has made sure that index
// is the addressed tag and that the frame is a write holding a full UID. The bytes still go
// through tagFrame, so locks and ranges hold as in a normal write.
int SimWorld::faultyWrite(Reader* rd, int index, const QByteArray& frame, FrameFault fault, QByteArray* ans)
{
    SimTag& t = rd->field[index];
    // Write single block: flags, command, UID (8 bytes), block number (2 bytes with the extended
    // flag), then the block's bytes.
    const bool ext = uint8_t(frame[0]) & 0x08;
    // One byte of flags, one of command and eight of UID come first. A complete write then has 15
    // bytes, or 16 with the extended flag.
    const int at = 10;
    const int bnLen = ext ? 2 : 1;
    if (frame.size() != at + bnLen + SimTag::kBlockSize)
        return tagFrame(rd, frame, ans);  // a malformed write fails as it would anyway
    int block = uint8_t(frame[at]) | (ext ? int(uint8_t(frame[at + 1])) << 8 : 0);
    switch (fault) {
    case FrameFault::WrongBlockWrite: {
        // The block number is taken wrong: the bytes land on a neighbour, which the tag writes if it may.
        const int maxBlock = ext ? std::min(t.blockCount() - 1, 0xFFFF) : std::min(t.blockCount() - 1, 0xFF);
        // Takes the block above, or the one below at the upper end: 40 becomes 41, and 255 in a
        // one-byte request becomes 254. This keeps the number inside the tag and inside its field
        // of the frame.
        block = block + 1 <= maxBlock ? block + 1 : block - 1;
        QByteArray moved = frame;
        moved[at] = char(block & 0xFF);
        if (ext)
            moved[at + 1] = char((block >> 8) & 0xFF);
        // The answer is the one for the neighbour. If that block may be written, the caller sees a
        // normal kWriteDone and only reading back shows the error.
        return tagFrame(rd, moved, ans);
    }
    case FrameFault::BitFlipWrite: {
        const int r = tagFrame(rd, frame, ans);
        if (r == kWriteDone && block < t.blockCount()) {
            // Position and bit follow from the block and the frame count, so a repeated run gives
            // the same damage. For block 42 with frameNo_ at 5, byte 42 * 4 + 2 = 170 changes by
            // the mask 0x20. A refused write has nothing to damage and is left out.
            const int flipAt = block * SimTag::kBlockSize + block % SimTag::kBlockSize;
            t.memory[flipAt] = char(uint8_t(t.memory[flipAt]) ^ (1u << (frameNo_ % 8)));
        }
        return r;
    }
    case FrameFault::TornWrite: {
        // Power is lost part way: the first bytes are stored (when the block may be written at all),
        // the rest keep their old values, and the reader hears nothing.
        const QByteArray before = t.memory;
        if (tagFrame(rd, frame, ans) == kWriteDone && block < t.blockCount()) {
            // Gives 1 to 3, so at least one new byte is stored and at least one old byte stays.
            // With frameNo_ at 5 it is 1 + 5 % 3 = 3, and only the last byte is put back.
            const int taken = 1 + frameNo_ % (SimTag::kBlockSize - 1);
            for (int i = taken; i < SimTag::kBlockSize; ++i)
                t.memory[block * SimTag::kBlockSize + i] = before[block * SimTag::kBlockSize + i];
        }
        ans->clear();
        // Must come after the memory is patched, since leave() copies the tag as it is now; t may
        // not be used from here on. returnLeftTags brings the tag back with the torn block.
        leave(rd, index);
        return kNoTransponder;
    }
    default: return tagFrame(rd, frame, ans);
    }
}

// Checks the request text, lets the addressed tag answer through tagFrame and applies the planned
// fault to this one frame. mode and answerBits go to the trace only and do not influence the
// answer.
int SimWorld::FEISC_0xBF_ISOTranspCmd(int reader, uint8_t, int mode, int answerBits, const char* request,
                                      int requestLen, char* answer, int capacity, int* answerLen, int)
{
    int r = 0;
    if (answerLen)
        *answerLen = 0;
    if (capacity > 0 && answer)
        answer[0] = '\0';
    if (injected("FEISC_0xBF_ISOTranspCmd", reader, &r))
        return r;
    QString req;
    // Reads no further than a zero byte or requestLen. A text that ends early is then shorter than
    // requestLen and is refused below.
    if (request && requestLen > 0)
        req = QString::fromLatin1(request, int(strnlen(request, size_t(requestLen))));
    QString text;
    Reader* rd = resolve(reader, &r);
    if (rd) {
        advanceFrames(rd);
        // Asked for before the request is checked, so a malformed request uses up a frame number
        // too.
        const FrameFault fault = frameFault();
        bool ok = false;
        const QByteArray bytes = hexBytes(req, &ok);
        // An odd length, a character that is no hex digit, a length that differs from requestLen
        // or another prefix than 02 1F ends here, without reaching a tag.
        if (!ok || req.size() != requestLen || bytes.size() < 2 || uint8_t(bytes[0]) != 0x02 ||
            uint8_t(bytes[1]) != 0x1F) {
            r = kLengthError;
        } else {
            const QByteArray frame = bytes.mid(2);
            const uint8_t cmd = frame.size() >= 2 ? uint8_t(frame[1]) : 0;
            // The tag the frame addresses, by its UID (after the maker code for custom commands).
            const int uidAt = cmd >= 0xA0 && cmd <= 0xDF ? 3 : 2;
            // Stays -1 when the tag is absent or the frame is too short for a UID. Faults that
            // change a tag need a valid index; the others can go without.
            int addressed = -1;
            if (frame.size() >= uidAt + 8) {
                QByteArray uid = frame.mid(uidAt, 8);
                std::reverse(uid.begin(), uid.end());
                for (int i = 0; i < rd->field.size(); ++i)
                    if (rd->field[i].uid == uid)
                        addressed = i;
            }
            QByteArray ans;
            if (fault == FrameFault::TagLeaves && addressed >= 0) {
                leave(rd, addressed);
                faultHit_ = true;
                // The tag is out of the field by now, so the normal path gives what a missing tag
                // gives, kNoTransponder for a well-formed request.
                r = tagFrame(rd, frame, &ans);
            } else if (fault == FrameFault::WriteRefused && cmd == 0x21) {
                // The error flag and kIsoBlockLocked. The frame does not reach tagFrame, so the
                // tag's memory stays unchanged.
                ans = QByteArray::fromHex("0112");
                r = kIsoError;
                faultHit_ = true;
            } else if (fault == FrameFault::ReadFails && (cmd == 0x20 || cmd == 0x23)) {
                ans = QByteArray::fromHex("010F");
                r = kIsoError;
                faultHit_ = true;
            } else if (fault == FrameFault::PasswordRefused && cmd == 0xB3) {
                // The tag is locked as after a wrong password. Without this, a tag opened earlier
                // would still give its protected blocks after the refusal.
                if (addressed >= 0)
                    rd->field[addressed].unlocked = false;
                ans = QByteArray::fromHex("010F");
                r = kIsoError;
                faultHit_ = true;
            } else if (fault == FrameFault::WriteNotDone && cmd == 0x21 && addressed >= 0) {
                // The write runs normally and gives its true answer, then the old memory comes
                // back. The caller gets kWriteDone for bytes that are not there.
                const QByteArray before = rd->field[addressed].memory;
                r = tagFrame(rd, frame, &ans);
                rd->field[addressed].memory = before;
                faultHit_ = true;
            } else if ((fault == FrameFault::WrongBlockWrite || fault == FrameFault::BitFlipWrite ||
                        fault == FrameFault::TornWrite) &&
                       cmd == 0x21 && addressed >= 0) {
                r = faultyWrite(rd, addressed, frame, fault, &ans);
                faultHit_ = true;
            } else {
                r = tagFrame(rd, frame, &ans);
            }
            // Drops the last byte and leaves the status alone: a block read gives 4 bytes instead
            // of 5, still with kOk.
            if (fault == FrameFault::ShortAnswer && !ans.isEmpty()) {
                ans.chop(1);
                faultHit_ = true;
            }
            text = hexText(ans);
            // Each byte takes two characters, so a single block read needs 5 * 2 + 1 = 11 places.
            // The tag has already done its work by now: a write can be stored although the caller
            // gets kBufferOverflow.
            if (text.size() + 1 > capacity) {
                text.clear();
                r = kBufferOverflow;
            }
            if (answer && capacity > 0)
                copyBounded(text.toLatin1(), answer, capacity);
            if (answerLen)
                *answerLen = int(text.size());
        }
    }
    // The mask keeps the password out of the trace; the tag itself got the unmasked bytes above.
    record("FEISC_0xBF_ISOTranspCmd", reader, maskPasswordFrame(req), r, text, mode, answerBits);
    return r;
}

int SimWorld::FEISC_0x71_SetOutput(int reader, uint8_t, uint8_t outputMode, uint8_t outputFlags, uint8_t time,
                                   uint8_t reserved)
{
    int r = 0;
    if (injected("FEISC_0x71_SetOutput", reader, &r))
        return r;
    const QString s = QStringLiteral("%1,%2,%3,%4")
                          .arg(hex2(outputMode), hex2(outputFlags), hex2(time),
                               hex2(reserved));
    // outputs lists the commands of this kind in call order and gets only those that reached a
    // reader; the trace has the failed ones too. The prefix tells them from the entries of
    // FEISC_0x72_SetOutput.
    if (Reader* rd = resolve(reader, &r))
        rd->outputs.append(QStringLiteral("71:") + s);
    record("FEISC_0x71_SetOutput", reader, s, r);
    return r;
}

int SimWorld::FEISC_0x72_SetOutput(int reader, uint8_t, uint8_t mode, uint8_t count, const uint8_t* data)
{
    int r = 0;
    if (injected("FEISC_0x72_SetOutput", reader, &r))
        return r;
    // Four bytes are read from data whatever count says; a null pointer leaves the last part
    // empty.
    const QString s = QStringLiteral("%1,%2,%3")
                          .arg(hex2(mode), hex2(count),
                               data ? hexText(QByteArray(reinterpret_cast<const char*>(data), 4)) : QString());
    if (Reader* rd = resolve(reader, &r))
        rd->outputs.append(QStringLiteral("72:") + s);
    record("FEISC_0x72_SetOutput", reader, s, r);
    return r;
}

QString SimWorld::RegistryReadLocalMachine(const QString& key, const QString& value)
{
    // The key is compared without regard to case, but the value name must match exactly as
    // setSerialComm stored it. The lookup is neither recorded nor open to failNext.
    if (key.compare(QLatin1String("Hardware\\DEVICEMAP\\SERIALCOMM"), Qt::CaseInsensitive) != 0)
        return {};
    auto it = serialComm_.find(value);
    return it == serialComm_.end() ? QString() : it->second;
}

}  // namespace feiglib
