// Display texts of the stored Midnight values: a point's minute count and its speed byte.
#pragma once

#include <QString>
#include <cstdint>

// Stored minute count to "hh:mm": before 15:00 hour * 60 + minute, from 15:00 on
// hour * 60 + minute - 1440; 0 (not set) gives "". Raises EConvertError on text that is no integer.
QString MidnightTimeToText(const QString& stored);
QString MidnightTimeToText(int32_t minutes);
// Stored speed byte (resolution code 0/64/128/192 plus 0..60 steps) to seconds; "" outside every band.
// Raises EConvertError on text that is no integer.
QString MidnightSpeedToText(const QString& stored);
QString MidnightSpeedToText(int32_t code);

// What a point's time edit shows for a stored value: "" for a point that is not set. A stored
// text that is no whole number is shown as it is.
QString midnightTimeEditText(const QString& stored);
// What a point's speed label shows: " - " for no speed, "" outside every band; a stored text that
// is no whole number is shown as it is.
QString midnightSpeedLabelText(const QString& stored);
