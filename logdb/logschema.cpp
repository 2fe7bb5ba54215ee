/*
 * Supplies the names, CREATE texts and index texts of the settings and drivers log files, and ties
 * log columns to the profile or main-window members that feed them. The lists and schemas answered
 * by reference are built on first call and kept in function-local statics, so callers share one
 * object. A CREATE list and upkeepColumns() together give the full table of a file;
 * kParameterColumns and the report lists name the same columns again in their own order. A column
 * added or renamed in one of them has to be followed through the others.
 */
#include "logschema.h"

#include <cstring>

// The index texts and createTextFor() spell the table name as a literal, and createTextFor() does
// so with the column type too; a change to kLogTable or kLogColumnType does not reach them.
const QString kLogTable = QStringLiteral("ProgrammedLines");
const QString kSettingsLogFile = QStringLiteral("programmedSettingsData_ver_1.db");
const QString kDriversLogFile = QStringLiteral("programmedDriversData_ver_1.db");
const QString kLogColumnType = QStringLiteral("text NULL");

namespace {
// Empty parts are dropped, so a literal may end in a blank. Where a list runs over several
// adjacent literals that blank is needed: without it "sub250BusPower" and "sub251Format" would
// fuse into one column name.
QStringList words(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The tail of both CREATE texts: the first thirteen parameter columns.
const char* const kCreateParameters =
    "nomCurrent lifeTime CLO_L1 CLO_L2 CLO_L3 CLO_L4 CLO_L5 DC_level extNTC_Temp1 extNTC_Level1 extNTC_Temp2 "
    "extNTC_Level2 extNTC_CutOffTemp";

// Works on its own copy, so the shared list of settingsCreateColumns() keeps its spelling. The two
// extNTC_Temp columns stay as they are. SQLite compares column names without regard to ASCII case,
// so a statement fits a table made with either spelling.
QStringList withCapitalNtc(QStringList columns)
{
    for (QString& c : columns)
        if (c == QLatin1String("extNTC_Level1") || c == QLatin1String("extNTC_Level2") ||
            c == QLatin1String("extNTC_CutOffTemp"))
            c[0] = QLatin1Char('E');
    return columns;
}

// Newest-first listings walk this index instead of sorting the table.
const QString kDatetimeIndex =
    QStringLiteral("CREATE INDEX IF NOT EXISTS [ProgrammedLines_datetime] ON [ProgrammedLines] ([datetime]);");
// The programming stick's driver entry looks up the newest settings row of a stick id.
const QString kStickIndex = QStringLiteral(
    "CREATE INDEX IF NOT EXISTS [ProgrammedLines_enOcean_datetime] ON [ProgrammedLines] ([enOcean_HandHeldID], "
    "[datetime]);");
// A driver found holding its data set already is looked up by its serial number.
const QString kSerialIndex =
    QStringLiteral("CREATE INDEX IF NOT EXISTS [ProgrammedLines_serialNumber] ON [ProgrammedLines] ([serialNumber]);");
}  // namespace

// No name here is also in a CREATE list, so a new settings table grows from 23 to 105 columns
// after id and a drivers table from 18 to 100. Both report lists drop the first entry by its
// position, so Feig_HandHeldID has to stay first.
const QStringList& upkeepColumns()
{
    static const QStringList c = words(
        "Feig_HandHeldID LstLevel LstMode LstHold sub250BusPower "
        "sub251Format sub251LumGtin sub251LumSN sub251year sub251week sub251InputPwr sub251minPwr sub251ACminVolt "
        "sub251ACmaxVolt sub251LightOut sub251CRI sub251CCT sub251LightType sub251color sub251LumIdent "
        "sub253LumLifeTime sub253RefTemp sub253UsefulStarts sub253LedStartRes sub253LedOnTimeRes daAdress "
        "daScene0 daScene1 daScene2 daScene3 daScene4 daScene5 daScene6 daScene7 daScene8 daScene9 daScene10 "
        "daScene11 daScene12 daScene13 daScene14 daScene15 "
        "daMaxLevel daMinLevel daPowerOnLeve daSysFailLevel daExtendedFadeTimeBase daExtendedFadeTimeMult "
        "daFadeTime daFadeRate daGroups daFastFadeTime "
        "MidnightLevel1 MidnightLevel2 MidnightLevel3 MidnightLevel4 MidnightLevel5 MidnightLevel6 "
        "MidnightTime1 MidnightTime2 MidnightTime3 MidnightTime4 MidnightTime5 MidnightTime6 "
        "MidnightSpeed1 MidnightSpeed2 MidnightSpeed3 MidnightSpeed4 MidnightSpeed5 MidnightSpeed6 "
        "MidnightDSTOn MidnightDSTOFF MidnightDSToffset "
        "MidnightDSTTimeZone MidnightTimeZoneHours MidnightTimeZoneMinutes MidnightDSTLongitude MidnightDSTLatitude "
        "PWLock PWLockSet PWLockNew CloTestMode");
    return c;
}

// Ten names and the thirteen of kCreateParameters. datetime and enOcean_HandHeldID are needed by
// the two indexes of this file and are not among the upkeep columns, so a table gets them from the
// CREATE text alone. The names familyName to editSerial follow the order of kIdentityColumns.
const QStringList& settingsCreateColumns()
{
    static const QStringList c =
        words("datetime enOcean_HandHeldID programmer_NFC_FW familyName type ref_number editGTIN editFW editHW "
              "editSerial") +
        words(kCreateParameters);
    return c;
}

// Five names and the thirteen of kCreateParameters. serialNumber has to be here because
// kSerialIndex names it and the column upkeep does not add it.
const QStringList& driversCreateColumns()
{
    static const QStringList c =
        words("datetime enOcean_HandHeldID programmer_NFC_FW programmerID serialNumber") + words(kCreateParameters);
    return c;
}

// For the single column datetime the list part becomes "([id] INTEGER  NOT NULL PRIMARY KEY
// AUTOINCREMENT, [datetime] text NULL );", and an empty list leaves a table with id alone. The
// brackets keep a name such as type from being read as a keyword; a name must not hold a closing
// bracket itself. On an existing table the statement changes nothing, so a column added to a
// CREATE list reaches new tables only.
QString createTextFor(const QStringList& columns)
{
    QString t = QStringLiteral("CREATE TABLE IF NOT EXISTS [ProgrammedLines] ([id] INTEGER  NOT NULL PRIMARY KEY AUTOINCREMENT");
    for (const QString& c : columns)
        t += QStringLiteral(", [") + c + QStringLiteral("] text NULL");
    t += QStringLiteral(" );");
    return t;
}

// The schema copies the file name and index texts, which are globals of this file. A first call
// from the static initializer of another file could come before they are constructed.
const LogFileSchema& settingsLogSchema()
{
    static const LogFileSchema s{kSettingsLogFile, createTextFor(settingsCreateColumns()), {kDatetimeIndex, kStickIndex}};
    return s;
}

// Same file and indexes as settingsLogSchema(); the capital E takes effect only if this connection
// is the one that creates the table.
const LogFileSchema& settingsLogSchemaOfDriverEntries()
{
    static const LogFileSchema s{kSettingsLogFile, createTextFor(withCapitalNtc(settingsCreateColumns())),
                                 {kDatetimeIndex, kStickIndex}};
    return s;
}

const LogFileSchema& driversLogSchema()
{
    static const LogFileSchema s{kDriversLogFile, createTextFor(driversCreateColumns()), {kDatetimeIndex, kSerialIndex}};
    return s;
}

using P = STRUCT_XML_FILE_VARIABLES;
// PC and MC each fill one of the two member pointers and leave the other null, and that null tells
// a reader of the table where the text comes from.
#define PC(col, member) ParameterColumn{col, &P::member, nullptr}
#define MC(col, member) ParameterColumn{col, nullptr, &MainState::member}

// The order is that of kCreateParameters followed by upkeepColumns() without its first entry: 13 +
// 81 = 94. Column and member names can differ, as with CLO_L1 to CLO_L5, which take Level0 to
// Level4. kParameterColumnCount has to match the entries: too many do not compile, too few leave
// null names at the end, which parameterColumnIndex() would hand to strcmp.
const std::array<ParameterColumn, kParameterColumnCount> kParameterColumns = {{
    PC("nomCurrent", current),
    PC("lifeTime", lifeTime),
    PC("CLO_L1", Level0),
    PC("CLO_L2", Level1),
    PC("CLO_L3", Level2),
    PC("CLO_L4", Level3),
    PC("CLO_L5", Level4),
    PC("DC_level", dcLevel),
    PC("extNTC_Temp1", Temp1),
    PC("extNTC_Level1", ExtNTCLevel1),
    PC("extNTC_Temp2", Temp2),
    PC("extNTC_Level2", ExtNTCLevel2),
    PC("extNTC_CutOffTemp", CutOffTemp),
    PC("LstLevel", LstLevel),
    PC("LstMode", LstMode),
    PC("LstHold", LstHold),
    PC("sub250BusPower", DaliSwitch),
    PC("sub251Format", sub251Format),
    PC("sub251LumGtin", sub251LumGtin),
    PC("sub251LumSN", sub251LumSN),
    PC("sub251year", sub251year),
    PC("sub251week", sub251week),
    PC("sub251InputPwr", sub251InputPwr),
    PC("sub251minPwr", sub251minPwr),
    PC("sub251ACminVolt", sub251ACminVolt),
    PC("sub251ACmaxVolt", sub251ACmaxVolt),
    PC("sub251LightOut", sub251LightOut),
    PC("sub251CRI", sub251CRI),
    PC("sub251CCT", sub251CCT),
    PC("sub251LightType", sub251LightType),
    PC("sub251color", sub251color),
    PC("sub251LumIdent", sub251LumIdent),
    PC("sub253LumLifeTime", sub253LumLifeTime),
    PC("sub253RefTemp", sub253RefTemp),
    PC("sub253UsefulStarts", sub253UsefulStarts),
    PC("sub253LedStartRes", sub253LedStartRes),
    PC("sub253LedOnTimeRes", sub253LedOnTimeRes),
    PC("daAdress", daAdress),
    PC("daScene0", daScene0),
    PC("daScene1", daScene1),
    PC("daScene2", daScene2),
    PC("daScene3", daScene3),
    PC("daScene4", daScene4),
    PC("daScene5", daScene5),
    PC("daScene6", daScene6),
    PC("daScene7", daScene7),
    PC("daScene8", daScene8),
    PC("daScene9", daScene9),
    PC("daScene10", daScene10),
    PC("daScene11", daScene11),
    PC("daScene12", daScene12),
    PC("daScene13", daScene13),
    PC("daScene14", daScene14),
    PC("daScene15", daScene15),
    PC("daMaxLevel", daMaxLevel),
    PC("daMinLevel", daMinLevel),
    PC("daPowerOnLeve", daPowerOnLevel),
    PC("daSysFailLevel", daSysFailLevel),
    PC("daExtendedFadeTimeBase", daExtendedFadeTimeBase),
    PC("daExtendedFadeTimeMult", daExtendedFadeTimeMult),
    PC("daFadeTime", daFadeTime),
    PC("daFadeRate", daFadeRate),
    PC("daGroups", daGroups),
    PC("daFastFadeTime", daFastFadeTime),
    PC("MidnightLevel1", MidnightLevel1),
    PC("MidnightLevel2", MidnightLevel2),
    PC("MidnightLevel3", MidnightLevel3),
    PC("MidnightLevel4", MidnightLevel4),
    PC("MidnightLevel5", MidnightLevel5),
    PC("MidnightLevel6", MidnightLevel6),
    PC("MidnightTime1", MidnightTime1),
    PC("MidnightTime2", MidnightTime2),
    PC("MidnightTime3", MidnightTime3),
    PC("MidnightTime4", MidnightTime4),
    PC("MidnightTime5", MidnightTime5),
    PC("MidnightTime6", MidnightTime6),
    PC("MidnightSpeed1", MidnightSpeed1),
    PC("MidnightSpeed2", MidnightSpeed2),
    PC("MidnightSpeed3", MidnightSpeed3),
    PC("MidnightSpeed4", MidnightSpeed4),
    PC("MidnightSpeed5", MidnightSpeed5),
    PC("MidnightSpeed6", MidnightSpeed6),
    PC("MidnightDSTOn", MidnightDSTOn),
    PC("MidnightDSTOFF", MidnightDSTOFF),
    PC("MidnightDSToffset", MidnightDSToffset),
    MC("MidnightDSTTimeZone", midnightTimeZone),
    MC("MidnightTimeZoneHours", midnightTimeZoneHours),
    MC("MidnightTimeZoneMinutes", midnightTimeZoneMinutes),
    MC("MidnightDSTLongitude", midnightLongitude),
    MC("MidnightDSTLatitude", midnightLatitude),
    PC("PWLock", pwLock),
    PC("PWLockSet", pwLockSet),
    PC("PWLockNew", pwLockNewPW),
    PC("CloTestMode", CloTestMode),
}};

#undef PC
#undef MC

// Entry i is the name of kParameterColumns[i], so an index from parameterColumnIndex() fits this
// list too.
QStringList parameterColumnNames()
{
    QStringList r;
    for (const ParameterColumn& c : kParameterColumns)
        r.append(QString::fromLatin1(c.name));
    return r;
}

// Compares case exactly: "extNTC_Level1" gives 9, while the spelling with a capital E gives -1.
// The name must not be null.
int parameterColumnIndex(const char* name)
{
    for (int i = 0; i < kParameterColumnCount; ++i)
        if (std::strcmp(kParameterColumns[static_cast<size_t>(i)].name, name) == 0)
            return i;
    return -1;
}

// These are plain texts of the profile, whereas a PC entry above points to a parameter structure.
const std::array<IdentityColumn, kIdentityColumnCount> kIdentityColumns = {{
    {"familyName", &P::familyName},
    {"type", &P::type},
    {"ref_number", &P::ref_number},
    {"editGTIN", &P::editGTIN},
    {"editFW", &P::editFW},
    {"editHW", &P::editHW},
    {"editSerial", &P::editSerial},
}};

const QStringList& driversReportColumns()
{
    static const QStringList c = [] {
        QStringList r = words("datetime Feig_HandHeldID enOcean_HandHeldID programmer_NFC_FW programmerID serialNumber") +
                        words(kCreateParameters);
        // Feig_HandHeldID already stands second in the list, so it is skipped here and appears
        // once: 6 + 13 + 81 = 100 columns.
        r += upkeepColumns().mid(1);
        return r;
    }();
    return c;
}

// The parameters are spelled out instead of taken from kCreateParameters because lifeTime is not
// part of this report. With sub253LumLifeTime left out below as well, the count is 23 + 80 = 103.
const QStringList& settingsReportColumns()
{
    static const QStringList c = [] {
        QStringList r = words("datetime Feig_HandHeldID enOcean_HandHeldID programmer_NFC_FW familyName type ref_number "
                              "editGTIN editFW editHW editSerial nomCurrent CLO_L1 CLO_L2 CLO_L3 CLO_L4 CLO_L5 DC_level "
                              "extNTC_Temp1 extNTC_Level1 extNTC_Temp2 extNTC_Level2 extNTC_CutOffTemp");
        for (const QString& u : upkeepColumns().mid(1))
            if (u != QLatin1String("sub253LumLifeTime"))
                r += u;
        return r;
    }();
    return c;
}
