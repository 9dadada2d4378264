#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// Readers of store values that never trip over SQL NULL (a null QVariant).
// Blank text (empty after trimming) reads as 0 in the numeric readers.

// Null → ""; otherwise the value as text.
QString NzStr(const QVariant &value);
// Null or blank → 0; otherwise the value as a single-precision number.
float NzSingle(const QVariant &value);
// Null or blank → 0; otherwise the value rounded to a 16-bit integer (halves to even).
qint16 NzInt(const QVariant &value);
// Null or blank → 0; otherwise the value rounded to a 32-bit integer (halves to even).
qint32 NzLong(const QVariant &value);
