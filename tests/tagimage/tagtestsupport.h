// Small builders for tag image tests: parameter blocks, snapshots and line lists.
#pragma once

#include "platform/messagebox.h"
#include "tagimage/tagimage.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

// The helpers turn short test data into profile blocks, run one calculation group with message
// boxes recorded, and print Qt strings readably when a check fails. A test fills a snapshot with
// setBlock, passes it to runGroup, and hands the GroupRun to one of the two expect functions
// before comparing its lines.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << '"' << s.toStdString() << '"'; }
inline std::ostream& operator<<(std::ostream& os, const QStringList& l)
{
    return os << '[' << l.join(QLatin1Char(' ')).toStdString() << ']';
}

// The address is stored as decimal text, as profile values are. The limits and size of the block
// stay untouched, while step and offset are overwritten with empty text when left out.
inline void setBlock(STRUCT_XML_VARIABLES_STRUCTURE& b, const QString& value, int address, const QString& step = {},
                     const QString& offset = {})
{
    b.defaultValue = value;
    b.address = QString::number(address);
    b.step = step;
    b.offset = offset;
}

// "0418FE 0419E5" -> list
inline QStringList L(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The data fields of lines, in order: "2C 01".
inline QString dataOf(const QStringList& lines)
{
    QStringList d;
    for (const QString& l : lines)
        d << l.right(2);
    return d.join(QLatin1Char(' '));
}

struct GroupRun {
    QStringList lines;
    int result = 0;
    QList<MessageBoxCall> boxes;
};

template <class F>
GroupRun runGroup(F calc, const TagImageSnapshot& s)
{
    // The recorder must exist before calc runs so that its messages land in calls, which is copied
    // out before the recorder goes away.
    RecordingMessageBoxes boxes;
    GroupRun r;
    r.result = calc(s, r.lines);
    r.boxes = boxes.calls;
    return r;
}

inline void expectConversionFailure(const GroupRun& r)
{
    EXPECT_EQ(r.result, 1);
    // ASSERT leaves this function before boxes[0] is read from an empty list, but the calling test
    // carries on.
    ASSERT_EQ(r.boxes.size(), 1);
    // The message names the field that failed.
    EXPECT_TRUE(r.boxes[0].text.startsWith(QStringLiteral("Problem during conversion of a value: ")))
        << r.boxes[0].text.toStdString();
    EXPECT_EQ(r.boxes[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(r.boxes[0].icon, MsgIcon::Warning);
}

inline void expectClean(const GroupRun& r)
{
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.boxes.isEmpty());
}
