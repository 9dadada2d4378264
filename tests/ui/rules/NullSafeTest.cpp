#include "NullSafe.h"

#include <gtest/gtest.h>

TEST(NullSafe, NullReadsAsEmptyOrZero)
{
    EXPECT_EQ(NzStr(QVariant()), QString());
    EXPECT_EQ(NzSingle(QVariant()), 0.0f);
    EXPECT_EQ(NzInt(QVariant()), 0);
    EXPECT_EQ(NzLong(QVariant()), 0);
}

TEST(NullSafe, BlankTextReadsAsZeroInTheNumericReaders)
{
    for (const QString &blank : {QString(), QStringLiteral(""), QStringLiteral("  "), QStringLiteral(" \t ")}) {
        EXPECT_EQ(NzInt(blank), 0);
        EXPECT_EQ(NzLong(blank), 0);
        EXPECT_EQ(NzSingle(blank), 0.0f);
        EXPECT_EQ(NzStr(blank), blank); // text stays text, blanks and all
    }
}

TEST(NullSafe, ValuesConvertToTheReadersTypes)
{
    EXPECT_EQ(NzStr(QVariant(12)), QStringLiteral("12"));
    EXPECT_EQ(NzStr(QVariant(1.5)), QStringLiteral("1.5"));
    EXPECT_EQ(NzStr(QStringLiteral("浦和")), QStringLiteral("浦和"));

    EXPECT_FLOAT_EQ(NzSingle(QVariant(0.1)), 0.1f);
    EXPECT_FLOAT_EQ(NzSingle(QStringLiteral(" 2.5 ")), 2.5f);

    EXPECT_EQ(NzInt(QVariant(123)), 123);
    EXPECT_EQ(NzInt(QStringLiteral("45")), 45);
    EXPECT_EQ(NzInt(QVariant(2.5)), 2); // halves go to the even neighbour
    EXPECT_EQ(NzInt(QVariant(3.5)), 4);
    EXPECT_EQ(NzInt(QVariant(-2.7)), -3);
    EXPECT_EQ(NzInt(QVariant(40000)), 32767); // beyond 16 bits stops at the limit
    EXPECT_EQ(NzLong(QVariant(40000)), 40000);
    EXPECT_EQ(NzLong(QVariant(qint64(1) << 40)), 2147483647);
    EXPECT_EQ(NzLong(QStringLiteral("abc")), 0);
}
