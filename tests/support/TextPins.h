#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QTest>

#include <initializer_list>

// The tests that hold each text of a Qt-side catalogue to the words the operator must read: the one place
// the tests spell those texts out, every other test takes them from the catalogue.
namespace zelvik::test {

struct TextPin {
    const char* name;
    const QString& text;
    const char* expected; // UTF-8
};

// A Qt Test data function's rows: one a text.
inline void addTextPinRows(std::initializer_list<TextPin> pins) {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    for (const TextPin& pin : pins)
        QTest::newRow(pin.name) << pin.text << QString::fromUtf8(pin.expected);
}

// The row's text reads as expected and, like all the program's texts, fits its Windows-1250, one byte a
// character.
inline void checkTextPinRow() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
    QStringEncoder windows1250("windows-1250");
    const QByteArray bytes = windows1250.encode(text);
    QVERIFY(!windows1250.hasError());
    QCOMPARE(bytes.size(), text.size());
}

} // namespace zelvik::test
