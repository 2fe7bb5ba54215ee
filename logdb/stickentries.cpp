/*
 * Writes the stick's rows into the settings log and the drivers log. A settings row pairs the
 * given stick id and firmware with the active profile. A drivers row takes two steps: its
 * parameters are looked up in the settings log by programmer id, then inserted after the ids into
 * the drivers log. The column lists built here and the value lists passed with them carry no names
 * on the value side, so both must keep the same order.
 */
#include "stickentries.h"

namespace {
const QString& settingsInsertText()
{
    // Built on the first call and reused afterwards. The two stick columns lead because their
    // values are handed over first, as {stickId, stickFw}.
    static const QString t = [] {
        QStringList cols{QStringLiteral("enOcean_HandHeldID"), QStringLiteral("programmer_NFC_FW")};
        for (const IdentityColumn& c : kIdentityColumns)
            cols.append(QString::fromLatin1(c.name));
        return insertTextFor(cols + parameterColumnNames());
    }();
    return t;
}

const QString& driversInsertText()
{
    // Same order as the value list in WriteDriversToDatabaseInAppdataWithSettings. Here
    // enOcean_HandHeldID receives the gateway id; the stick's own id goes to programmerID.
    static const QString t = insertTextFor(QStringList{QStringLiteral("enOcean_HandHeldID"),
                                                       QStringLiteral("programmer_NFC_FW"), QStringLiteral("programmerID"),
                                                       QStringLiteral("serialNumber")} +
                                           parameterColumnNames());
    return t;
}
}  // namespace

LogOutcome WriteSettingsToDatabaseInAppdata(const STRUCT_XML_FILE_VARIABLES& profile, const MainState& main,
                                            const LogLocation& where)
{
    return WriteSettingsToDatabaseInAppdata(profile, profile.enOceanHandHeldID, profile.programmer_Nfc_FW, main, where);
}

LogOutcome WriteSettingsToDatabaseInAppdata(const STRUCT_XML_FILE_VARIABLES& profile, const QString& stickId,
                                            const QString& stickFw, const MainState& main, const LogLocation& where)
{
    return insertSettingsRow(settingsInsertText(), {stickId, stickFw}, profile, main, where);
}

LogOutcome WriteDriversToDatabaseInAppdataWithSettings(MainState& main, const QString& programmerFw,
                                                       const QString& gatewayId, const QString& programmerId,
                                                       const QString& serialNumber, const LogLocation& where)
{
    LogOutcome out;
    std::array<SqlValue, kParameterColumnCount> params;  // all NULL: no settings row for this stick
    {
        LogConnection settings(where, settingsLogSchemaOfDriverEntries());
        if (settings.isOpen()) {
            if (auto row = readNewestSettingsRow(settings, SettingsKey::Stick, programmerId)) {
                params = driverParametersFromSettingsRow(*row, main);
            }
        }
        // A failed lookup does not stop the entry: its errors are kept and the drivers row is
        // still tried, with NULL parameters.
        settings.close();
        out.takeErrors(settings);
    }

    LogConnection drivers(where, driversLogSchema());
    if (drivers.isOpen()) {
        QList<SqlValue> values{gatewayId, programmerFw, programmerId, serialNumber};
        for (const SqlValue& v : params)
            values.append(v);
        if (drivers.run(driversInsertText(), values))
            out.rowId = drivers.lastInsertId();
    }
    drivers.close();
    out.takeErrors(drivers);
    return out;
}
