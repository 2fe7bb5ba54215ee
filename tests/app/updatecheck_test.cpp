#include "app/updatecheck.h"
#include "platform/conversions.h"
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(HttpDate, PreferredFormAndItsFailures)
{
    EXPECT_EQ(HTTPDateToDateTime(QStringLiteral("Sun, 06 Nov 1994 08:49:37 GMT")),
              QDateTime(QDate(1994, 11, 6), QTime(8, 49, 37)));
    EXPECT_EQ(HTTPDateToDateTime(QStringLiteral("  Tue,  01\tDec 2026 23:00:05  GMT ")),
              QDateTime(QDate(2026, 12, 1), QTime(23, 0, 5)));
    struct C {
        const char* text;
        const char* message;  // nullptr: a conversion error
    } failures[] = {
        {"Sunday, 06-Nov-94 08:49:37 GMT", "Invalid HTTP date format"},  // RFC 850 form: four items
        {"Sun Nov  6 08:49:37 1994", "Invalid HTTP date format"},        // asctime form: five items
        {"", "Invalid HTTP date format"},
        {"Sun, 06 NOV 1994 08:49:37 GMT", "Invalid month in HTTP date"},
        {"Sun, 31 Nov 1994 08:49:37 GMT", nullptr},
        {"Sun, 06 Nov 1994 24:00:00 GMT", nullptr},
        {"Sun, 06 Nov 1994 08:49 GMT", nullptr},
        {"Sun, x6 Nov 1994 08:49:37 GMT", nullptr},
    };
    for (const auto& c : failures) {
        try {
            HTTPDateToDateTime(QString::fromLatin1(c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EConvertError&) {
            EXPECT_EQ(c.message, nullptr) << c.text;
        } catch (const std::runtime_error& e) {
            ASSERT_NE(c.message, nullptr) << c.text << ": " << e.what();
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A quoted item may hold blanks and counts as one item.
    EXPECT_THROW(HTTPDateToDateTime(QStringLiteral("\"Sun, 06\" Nov 1994 08:49:37 GMT")), std::exception);
}

TEST(HttpDate, RegistryTextsReadBackTheSame)
{
    QDateTime t;
    ASSERT_TRUE(readUpdateDateTime(updateDateTimeText(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))), t));
    EXPECT_EQ(t, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    EXPECT_EQ(updateDateTimeText(QDateTime(QDate(2026, 3, 4), QTime(0, 0))), QStringLiteral("2026-03-04"));
    ASSERT_TRUE(readUpdateDateTime(QStringLiteral("2000-01-01"), t));
    EXPECT_EQ(t, updateFallbackTime());
    EXPECT_FALSE(readUpdateDateTime(QStringLiteral("04.03.2026"), t));
}

const QByteArray kModelFile = "<?xml version=\"1.0\"?><ModelSelection/>";

class FakeHttp : public UpdateHttp {
public:
    HttpResult get(const QString&) override
    {
        ++gets;
        if (!getResult.ok)
            return getResult;
        return getResult;
    }
    HttpResult head(const QString&) override
    {
        ++heads;
        HttpResult r;
        r.ok = true;
        r.status = 200;
        r.lastModified = lastModified;
        return r;
    }
    int gets = 0, heads = 0;
    QString lastModified = QStringLiteral("Mon, 14 Dec 2026 10:00:00 GMT");
    HttpResult getResult{true, 200, kModelFile, {}, {}};
};

class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.internetAvailable = true;
        env.folder = dir.path() + QStringLiteral("/ZED idadaduvuvadu Zudodiva QD");
        env.serverUrl = QStringLiteral("https://server/nfc_model.xml");
        env.http = &http;
        env.validate = [](const QByteArray& b, QString& why) {
            why = QStringLiteral("no model file");
            return b.contains("<ModelSelection");
        };
        env.askUpdate = [this] {
            ++asks;
            return answer;
        };
        env.today = QDate(2026, 12, 21);
        TRegistry reg;
        if (reg.OpenKey(kRegistryRootKey + QStringLiteral("\\NFC_model"), false)) {
            for (const char* v : {"Path", "DateUpdateFile", "DateUserToday", "UserAskedToday"})
                reg.DeleteValue(QString::fromLatin1(v));
        }
    }
    void store(const QString& update, const QString& today, const QString& asked)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kRegistryRootKey + QStringLiteral("\\NFC_model"), true));
        reg.WriteString(QStringLiteral("DateUpdateFile"), update);
        reg.WriteString(QStringLiteral("DateUserToday"), today);
        reg.WriteString(QStringLiteral("UserAskedToday"), asked);
    }
    QString stored(const char* name)
    {
        TRegistry reg;
        EXPECT_TRUE(reg.OpenKey(kRegistryRootKey + QStringLiteral("\\NFC_model"), false));
        return reg.ReadString(QString::fromLatin1(name));
    }
    void writeLocal(const QByteArray& content)
    {
        QDir().mkpath(env.folder);
        QFile f(local());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray localContent()
    {
        QFile f(local());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString local() const { return env.folder + QStringLiteral("/nfc_model.xml"); }

    QTemporaryDir dir;
    FakeHttp http;
    UpdateCheckEnvironment env;
    int asks = 0;
    bool answer = true;
};

TEST_F(UpdateCheck, NoNetworkOpensTheWindowAndTouchesNothing)
{
    env.internetAvailable = false;
    const auto out = runModelFileUpdateCheck(env);
    EXPECT_TRUE(out.openDriverSelect);
    EXPECT_EQ(http.gets + http.heads, 0);
    EXPECT_FALSE(QFileInfo::exists(env.folder));
}

TEST_F(UpdateCheck, FirstUseDownloadsAndAsksAsWell)
{
    const auto out = runModelFileUpdateCheck(env);
    EXPECT_TRUE(out.openDriverSelect) << out.error.toStdString();
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(http.gets, 2);  // once for the missing copy, once for the Yes
    EXPECT_EQ(localContent(), kModelFile);
    EXPECT_EQ(stored("DateUpdateFile"), QStringLiteral("2026-12-14 10:00:00"));
    EXPECT_EQ(stored("DateUserToday"), QStringLiteral("2026-12-21"));
    EXPECT_EQ(stored("UserAskedToday"), QStringLiteral("Yes"));
    EXPECT_EQ(stored("Path"), local());
}

TEST_F(UpdateCheck, DecisionTable)
{
    struct C {
        const char* name;
        const char* update;
        const char* today;
        const char* asked;
        bool haveCopy;
        const char* lastModified;
        int wantAsks;
        int wantGets;
    } cases[] = {
        {"unchanged", "2026-12-14 10:00:00", "2026-12-01", "Yes", true, nullptr, 0, 0},
        {"copy deleted, unchanged", "2026-12-14 10:00:00", "2026-12-01", "Yes", false, nullptr, 0, 1},
        {"newer, earlier day", "2026-12-01", "2026-12-01", "Yes", true, nullptr, 1, 1},
        {"newer, same day: recorded without asking", "2026-12-01", "2026-12-21", "Yes", true, nullptr, 0, 0},
        {"newer, same day, not asked yet", "2026-12-01", "2026-12-21", "No", true, nullptr, 1, 1},
        {"unreadable stored time offers the file", "14.12.2026", "2026-12-01", "Yes", true, nullptr, 1, 1},
        {"obsolete date form: fallback, no question", "2000-01-01", "2026-12-01", "Yes", true,
         "Monday, 14-Dec-26 10:00:00 GMT", 0, 0},
        {"capital month: fallback", "2000-01-01", "2026-12-01", "Yes", true, "Mon, 14 DEC 2026 10:00:00 GMT", 0, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        store(QString::fromLatin1(c.update), QString::fromLatin1(c.today), QString::fromLatin1(c.asked));
        QFile::remove(local());
        if (c.haveCopy)
            writeLocal("<ModelSelection old/>");
        if (c.lastModified)
            http.lastModified = QString::fromLatin1(c.lastModified);
        http.gets = 0;
        asks = 0;
        const auto out = runModelFileUpdateCheck(env);
        EXPECT_TRUE(out.openDriverSelect) << c.name;
        EXPECT_EQ(asks, c.wantAsks) << c.name;
        EXPECT_EQ(http.gets, c.wantGets) << c.name;
        const QString recorded = c.lastModified ? QStringLiteral("2000-01-01") : QStringLiteral("2026-12-14 10:00:00");
        EXPECT_EQ(stored("DateUpdateFile"), recorded) << c.name;
        EXPECT_EQ(stored("DateUserToday"), QStringLiteral("2026-12-21")) << c.name;
        http = FakeHttp();
    }
}

TEST_F(UpdateCheck, NoKeepsTheCopyButRecordsTheServerTime)
{
    store(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-01"), QStringLiteral("Yes"));
    writeLocal("<ModelSelection old/>");
    answer = false;
    const auto out = runModelFileUpdateCheck(env);
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(localContent(), QByteArray("<ModelSelection old/>"));
    EXPECT_EQ(stored("DateUpdateFile"), QStringLiteral("2026-12-14 10:00:00"));
    EXPECT_TRUE(out.openDriverSelect);
}

TEST_F(UpdateCheck, ErrorPagesAndBrokenFilesNeverReplaceTheCopy)
{
    struct C {
        int status;
        QByteArray body;
    } cases[] = {{404, "<html>Not found</html>"}, {200, "<html>maintenance</html>"}, {500, kModelFile}};
    for (const auto& c : cases) {
        SetUp();
        store(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-01"), QStringLiteral("Yes"));
        writeLocal("<ModelSelection old/>");
        http.getResult = HttpResult{true, c.status, c.body, {}, {}};
        const auto out = runModelFileUpdateCheck(env);
        EXPECT_EQ(localContent(), QByteArray("<ModelSelection old/>")) << c.status;
        EXPECT_FALSE(out.refused.isEmpty()) << c.status;
        EXPECT_TRUE(out.error.isEmpty());
        EXPECT_TRUE(out.openDriverSelect);
        // Not taken, so it is offered again next time.
        EXPECT_EQ(stored("DateUpdateFile"), QStringLiteral("2026-12-01"));
    }
}

TEST_F(UpdateCheck, TransportFailureStopsWithItsMessage)
{
    http.getResult = HttpResult{false, 0, {}, {}, QStringLiteral("Host server not found")};
    const auto out = runModelFileUpdateCheck(env);
    EXPECT_FALSE(out.openDriverSelect);
    EXPECT_EQ(out.error, QStringLiteral("Host server not found"));
    EXPECT_FALSE(QFileInfo::exists(local()));
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey(kRegistryRootKey + QStringLiteral("\\NFC_model"), false) &&
                 reg.ValueExists(QStringLiteral("DateUpdateFile")));
}

TEST_F(UpdateCheck, FolderThatCannotBeMadeStopsSilently)
{
    env.folder = QStringLiteral("/proc/none/ZED idadaduvuvadu Zudodiva QD");
    const auto out = runModelFileUpdateCheck(env);
    EXPECT_FALSE(out.openDriverSelect);
    EXPECT_TRUE(out.error.isEmpty());
    EXPECT_EQ(http.gets + http.heads, 0);
}

// The network client against a small server on the loopback address.
TEST(UpdateHttpClient, HeadAndGetOverLoopback)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* s = server.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
            const QByteArray req = s->readAll();
            const bool head = req.startsWith("HEAD");
            const bool missing = req.contains("/missing");
            QByteArray resp = missing ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n";
            resp += "Last-Modified: Mon, 14 Dec 2026 10:00:00 GMT\r\nContent-Length: " +
                    QByteArray::number(kModelFile.size()) + "\r\nConnection: close\r\n\r\n";
            if (!head)
                resp += kModelFile;
            s->write(resp);
            s->disconnectFromHost();
        });
    });
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    auto http = makeNetworkUpdateHttp();
    const HttpResult h = http->head(base + QStringLiteral("/nfc_model.xml"));
    EXPECT_TRUE(h.ok);
    EXPECT_EQ(h.lastModified, QStringLiteral("Mon, 14 Dec 2026 10:00:00 GMT"));
    const HttpResult g = http->get(base + QStringLiteral("/nfc_model.xml"));
    EXPECT_EQ(g.status, 200);
    EXPECT_EQ(g.body, kModelFile);
    const HttpResult m = http->get(base + QStringLiteral("/missing"));
    EXPECT_TRUE(m.ok);
    EXPECT_EQ(m.status, 404);
    server.close();
    const HttpResult dead = http->get(QStringLiteral("http://127.0.0.1:1/nfc_model.xml"));
    EXPECT_FALSE(dead.ok);
    EXPECT_FALSE(dead.error.isEmpty());
}

}  // namespace
