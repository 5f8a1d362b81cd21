// The value of a control-code answer: the number it begins with.
#include "composer/control_code.h"
#include "tests/support/loud_failure.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// The rows fix how an answer is read: blanks are ignored wherever they stand, full-width digits
// count like ASCII ones, and the longest number at the start is taken. Nothing is clamped to the
// range of codes, so -1 and 256 come back as they are.
class tst_control_code : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void value_data();
    void value();
};

void tst_control_code::value_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<double>("value");

    QTest::newRow("digits") << u"27"_s << 27.0;
    QTest::newRow("zero") << u"0"_s << 0.0;
    QTest::newRow("highest code") << u"255"_s << 255.0;
    QTest::newRow("leading zeros") << u"007"_s << 7.0;
    QTest::newRow("negative") << u"-1"_s << -1.0;
    QTest::newRow("explicit plus") << u"+12"_s << 12.0;
    QTest::newRow("fraction") << u"1.5"_s << 1.5;
    QTest::newRow("fraction without integer part") << u".5"_s << 0.5;
    QTest::newRow("point without fraction") << u"5."_s << 5.0;
    QTest::newRow("just above the highest") << u"255.5"_s << 255.5;
    QTest::newRow("exponent") << u"1e3"_s << 1000.0;
    QTest::newRow("capital exponent with sign") << u"25E+1"_s << 250.0;
    QTest::newRow("negative exponent") << u"2560e-1"_s << 256.0;
    // Overflow gives infinity, which still compares as greater than any upper limit.
    QTest::newRow("exponent beyond any double") << u"1e999"_s << qInf();
    // An exponent counts only if a digit follows the e and its optional sign; otherwise the number
    // ends before the e.
    QTest::newRow("exponent without digits is not read") << u"1e"_s << 1.0;
    QTest::newRow("exponent with a sign only") << u"3e-"_s << 3.0;

    QTest::newRow("leading blank") << u" 27"_s << 27.0;
    QTest::newRow("blank between digits") << u"2 56"_s << 256.0;
    QTest::newRow("blanks everywhere") << u" 1 2\t3 "_s << 123.0;
    QTest::newRow("blank after the sign") << u"- 1"_s << -1.0;
    QTest::newRow("blank inside the exponent") << u"1 e 3"_s << 1000.0;
    QTest::newRow("full-width blank") << u"2\u300056"_s << 256.0;

    QTest::newRow("trailing letters end the number") << u"12abc"_s << 12.0;
    QTest::newRow("second point ends the number") << u"1.2.3"_s << 1.2;
    QTest::newRow("hexadecimal is read as its leading zero") << u"0x1FF"_s << 0.0;

    // An answer with no number gives 0, the same value as a typed "0", so the result alone cannot
    // tell them apart.
    QTest::newRow("letters") << u"abc"_s << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("blanks only") << u"   "_s << 0.0;
    QTest::newRow("sign only") << u"-"_s << 0.0;
    QTest::newRow("point only") << u"."_s << 0.0;
    QTest::newRow("two signs") << u"--1"_s << 0.0;
    QTest::newRow("exponent without mantissa") << u"e5"_s << 0.0;
    // As a Japanese input method types them.
    QTest::newRow("full-width digits") << u"２５６"_s << 256.0;
    QTest::newRow("full-width digits among ASCII ones") << u"2５5"_s << 255.0;
    QTest::newRow("full-width digits after a point") << u"1.５"_s << 1.5;
}

void tst_control_code::value()
{
    QFETCH(QString, answer);
    QFETCH(double, value);
    // QCOMPARE allows doubles a small relative difference, so 1.2 need not match to the last bit.
    QCOMPARE(control_code_value(answer), value);
}

QTEST_GUILESS_MAIN(tst_control_code)
#include "tst_control_code.moc"
