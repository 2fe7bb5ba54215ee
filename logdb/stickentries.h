// The log entries of the programming stick: a settings row when the stick confirms a transfer, a
// drivers row for each driver it reports programmed.
#pragma once

#include "logdb/logentries.h"

// Appends the settings row of the active profile, identified by the stick's id and firmware texts
// (enOcean_HandHeldID, programmer_NFC_FW); Feig_HandHeldID stays NULL.
LogOutcome WriteSettingsToDatabaseInAppdata(const STRUCT_XML_FILE_VARIABLES& profile, const MainState& main,
                                            const LogLocation& where = {});
// The same row for the given stick: the id and firmware of the device that confirmed the transfer.
LogOutcome WriteSettingsToDatabaseInAppdata(const STRUCT_XML_FILE_VARIABLES& profile, const QString& stickId,
                                            const QString& stickFw, const MainState& main,
                                            const LogLocation& where = {});

// Appends one drivers row. Its parameters come from the newest settings row whose enOcean_HandHeldID
// equals programmerId exactly, and are NULL when there is none; a looked-up zone or position text
// that is not empty becomes the main window's text.
LogOutcome WriteDriversToDatabaseInAppdataWithSettings(MainState& main, const QString& programmerFw,
                                                       const QString& gatewayId, const QString& programmerId,
                                                       const QString& serialNumber, const LogLocation& where = {});
