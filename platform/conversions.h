// Number conversions with the rules of the original class library, used everywhere.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>

// Raised when a text is not a valid number; the message is the one users see.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// Decimal separator used by StrToFloat/FloatToStr/FormatFloat when none is given.
QChar defaultDecimalSeparator();
void setDefaultDecimalSeparator(QChar c);

// Integers: optional leading blanks, a sign, decimal digits or a "$", "0x" or "x" hex prefix; nothing after.
int32_t StrToInt(const QString& s);
int32_t StrToIntDef(const QString& s, int32_t def);
bool TryStrToInt(const QString& s, int32_t& out);
int64_t StrToInt64(const QString& s);
int64_t StrToInt64Def(const QString& s, int64_t def);
bool TryStrToInt64(const QString& s, int64_t& out);
uint32_t StrToUInt(const QString& s);

// Floats: blanks around are allowed, the given decimal separator, an optional exponent.
double StrToFloat(const QString& s);
double StrToFloat(const QString& s, QChar decimalSeparator);
double StrToFloatDef(const QString& s, double def);
bool TryStrToFloat(const QString& s, double& out, QChar decimalSeparator);
bool TryStrToFloat(const QString& s, double& out);

// Upper-case hexadecimal with at least `digits` digits (negative values as 32-bit two's complement).
QString IntToHex(int64_t value, int digits);
QString IntToStr(int64_t value);
// Fifteen significant digits, fixed form unless the exponent is too large or small.
QString FloatToStr(double value);
QString FloatToStr(double value, QChar decimalSeparator);
// Format masks of "0", "#", ".", "," and literals; sections split by ";" (positive;negative;zero).
QString FormatFloat(const QString& format, double value);
QString FormatFloat(const QString& format, double value, QChar decimalSeparator);

// 1-based helpers for texts, as the original string type counts.
int Pos(const QString& sub, const QString& s);  // 0 when absent
QString Copy(const QString& s, int index1, int count);
