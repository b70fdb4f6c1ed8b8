/*
 * Checks the room arithmetic and the number texts under Qt Test. The tests that work from tables
 * come in pairs: a function ending in _data fills a table, and its partner runs once for each row,
 * fetching the inputs by column name and comparing what Module1 returns with the expected columns.
 * Known rooms come from RoomCases, which also turns a result into its four texts. The tests share
 * no state, so none depends on another having run.
 */
#include "module1.h"
#include "room_cases.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

// Qt Test finds the tests through the meta-object, so each must stay a private slot, and a data
// function must carry its test's name followed by _data. Q_OBJECT in a .cpp file is also why the
// generated .moc is included at the end.
class CalculationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownTexts_data();
    void shownTexts();
    void factorAtThreshold_data();
    void factorAtThreshold();
    void sameResultInAnyOrder();
    void propertiesOverManyRooms();
    void formatSingle_data();
    void formatSingle();
    void formatInteger_data();
    void formatInteger();
};

// Column names and types are a contract with shownTexts: QFETCH and QTEST look them up by name at
// run time, so a mismatch shows up as a failing test and not as a compile error.
void CalculationTest::shownTexts_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("volume");
    QTest::addColumn<QByteArray>("quantity");
    QTest::addColumn<QByteArray>("cylinders");
    QTest::addColumn<QByteArray>("total");
    QTest::addColumn<bool>("hasVolume");
    for (const auto &room : RoomCases::roomCases) {
        // The dimensions are widened to int because the type streamed in must be the column's own.
        // The expected texts are read up to their closing null, which holds as long as the views
        // in roomCases cover whole string literals.
        QTest::newRow(QByteArray(room.name.data(), static_cast<qsizetype>(room.name.size())).constData())
            << int{room.width} << int{room.length} << int{room.height} << QByteArray(room.volume.data())
            << QByteArray(room.quantity.data()) << QByteArray(room.cylinders.data()) << QByteArray(room.total.data())
            << room.hasVolume;
    }
}

void CalculationTest::shownTexts()
{
    QFETCH(int, width);
    QFETCH(int, length);
    QFETCH(int, height);
    const auto result = Module1::Recalculate(static_cast<std::int16_t>(width), static_cast<std::int16_t>(length),
                                             static_cast<std::int16_t>(height));
    const auto texts = RoomCases::shownTexts(result);
    // Each text is converted to QByteArray, the type of the column it is compared with. The first
    // difference ends the function for this row, so later figures go unreported until it is
    // resolved.
    QTEST(QByteArray::fromStdString(texts.volume), "volume");
    QTEST(QByteArray::fromStdString(texts.quantity), "quantity");
    QTEST(QByteArray::fromStdString(texts.cylinders), "cylinders");
    QTEST(QByteArray::fromStdString(texts.total), "total");
    QTEST(result.HasVolume, "hasVolume");
}

// The factor jumps at 71.874 m³: the threshold room itself still takes 1.6.
void CalculationTest::factorAtThreshold_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("factor");
    // 66 * 33 * 33 is 71874 thousandths of a cubic metre and 115 * 25 * 25 is 71875, so these two
    // rows sit on either side of the change with no possible volume between them.
    QTest::newRow("71.874 m³ takes 1.6") << 66 << 33 << 33 << 1.6;
    QTest::newRow("71.875 m³ takes 1.33") << 115 << 25 << 25 << 1.33;
    QTest::newRow("72 m³ takes 1.33") << 72 << 100 << 10 << 1.33;
}

void CalculationTest::factorAtThreshold()
{
    QFETCH(int, width);
    QFETCH(int, length);
    QFETCH(int, height);
    QFETCH(double, factor);
    const auto result = Module1::Recalculate(static_cast<std::int16_t>(width), static_cast<std::int16_t>(length),
                                             static_cast<std::int16_t>(height));
    // QCOMPARE on doubles allows a tiny relative difference, so last-bit rounding passes while the
    // wrong factor does not: 71.874 m³ gives 114.9984 kg at 1.6 but about 95.59 kg at 1.33.
    QCOMPARE(result.Quantity, static_cast<double>(result.Volume) * factor);
}

void CalculationTest::sameResultInAnyOrder()
{
    for (const auto &room : RoomCases::roomCases) {
        std::array<std::int16_t, 3> dimensions{room.width, room.length, room.height};
        // Sorting first makes next_permutation visit every distinct order before it returns false.
        // The sorted order serves as the reference, so a room with three equal dimensions has
        // nothing left to compare.
        std::sort(dimensions.begin(), dimensions.end());
        const auto first = Module1::Recalculate(dimensions[0], dimensions[1], dimensions[2]);
        while (std::next_permutation(dimensions.begin(), dimensions.end())) {
            const auto other = Module1::Recalculate(dimensions[0], dimensions[1], dimensions[2]);
            QCOMPARE(other.Volume, first.Volume);
            QCOMPARE(other.Quantity, first.Quantity);
            QCOMPARE(other.Cylinders, first.Cylinders);
            QCOMPARE(other.TotalQuantity, first.TotalQuantity);
        }
    }
}

void CalculationTest::propertiesOverManyRooms()
{
    const auto broken = RoomCases::firstRoomBreakingProperties();
    QVERIFY2(!broken, broken.value_or("").c_str());
}

// The separator is a byte string and not a single character, because it may take more than one
// byte in UTF-8.
void CalculationTest::formatSingle_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0.0F << QByteArray(".") << QByteArray("0");
    QTest::newRow("negative zero") << -0.0F << QByteArray(".") << QByteArray("0");
    QTest::newRow("0.1 keeps its leading zero") << 0.1F << QByteArray(".") << QByteArray("0.1");
    QTest::newRow("12.3") << 12.3F << QByteArray(".") << QByteArray("12.3");
    QTest::newRow("100 has no separator") << 100.0F << QByteArray(".") << QByteArray("100");
    QTest::newRow("0.001") << 0.001F << QByteArray(".") << QByteArray("0.001");
    QTest::newRow("0.0016") << 0.0016000000759959221F << QByteArray(".") << QByteArray("0.0016");
    QTest::newRow("114.9984") << 114.99840087890625F << QByteArray(".") << QByteArray("114.9984");
    QTest::newRow("198.7619") << 198.76185974121094F << QByteArray(".") << QByteArray("198.7619");
    QTest::newRow("32797.8") << 32797.8F << QByteArray(".") << QByteArray("32797.8");
    QTest::newRow("1000000") << 1000000.0F << QByteArray(".") << QByteArray("1000000");
    QTest::newRow("1330000") << 1330000.0F << QByteArray(".") << QByteArray("1330000");
    QTest::newRow("eight digits round to seven") << 12345678.0F << QByteArray(".") << QByteArray("12345680");
    // 1234.5625 and 1234.4375 are exact in binary, so these are true ties at the seventh digit:
    // the first stays at the even 2, the second goes from 7 up to the even 8.
    QTest::newRow("tie rounds down to even") << 1234.5625F << QByteArray(".") << QByteArray("1234.562");
    QTest::newRow("tie rounds up to even") << 1234.4375F << QByteArray(".") << QByteArray("1234.438");
    QTest::newRow("comma") << 71.874F << QByteArray(",") << QByteArray("71,874");
    QTest::newRow("comma below one") << 0.0016F << QByteArray(",") << QByteArray("0,0016");
    QTest::newRow("comma, whole number") << 96.0F << QByteArray(",") << QByteArray("96");
    // The literal is split because \xab would otherwise read the digits of "874" as part of the
    // escape.
    QTest::newRow("two-byte separator") << 71.874F << QByteArray("\xd9\xab") << QByteArray("71\xd9\xab" "874");
    QTest::newRow("negative") << -2.5F << QByteArray(".") << QByteArray("-2.5");
}

void CalculationTest::formatSingle()
{
    QFETCH(float, value);
    QFETCH(QByteArray, separator);
    // The temporary string behind the separator's view lives until the whole comparison ends, so
    // the view stays valid during the call.
    QTEST(QByteArray::fromStdString(Module1::FormatSingle(value, separator.toStdString())), "text");
}

void CalculationTest::formatInteger_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0 << QByteArray("0");
    QTest::newRow("largest count") << 29556 << QByteArray("29556");
    QTest::newRow("largest total") << 1330020 << QByteArray("1330020");
    QTest::newRow("negative") << -45 << QByteArray("-45");
    // Its magnitude, 2147483648, does not fit in a signed 32-bit integer, so this row catches a
    // conversion that negates the value first.
    QTest::newRow("most negative") << std::numeric_limits<std::int32_t>::min() << QByteArray("-2147483648");
}

void CalculationTest::formatInteger()
{
    QFETCH(int, value);
    QTEST(QByteArray::fromStdString(Module1::FormatInteger(value)), "text");
}

// The main function made here creates no application object, so a test added to this class cannot
// rely on one.
QTEST_APPLESS_MAIN(CalculationTest)

#include "calculation_test.moc"
