#pragma once
// Helpers of the RTF stream tests.

#include "RichTextProperties.h"
#include "RichTextStreams.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

namespace rtftest {

// Name generator of parameterised tests: the row's name (or the row itself when it
// is a string) with everything but letters and digits as '_'.
struct RowName {
    static std::string clean(std::string n)
    {
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    }
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        if constexpr (std::is_convertible_v<decltype(info.param), const char*>)
            return clean(info.param);
        else
            return clean(info.param.name);
    }
};

inline QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(SUITE_TEST_DATA_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// The first table of the text, a row a line: each cell's text ("+" between its
// paragraphs, "{...}" around a table in it), with its span when it is merged.
inline QString tableCellText(const QTextTableCell& cell);

inline QString layoutOf(const QTextTable* table)
{
    QStringList rows;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            QString text = tableCellText(cell);
            if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                text += QStringLiteral("[%1x%2]").arg(cell.rowSpan()).arg(cell.columnSpan());
            cells << text;
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('/'));
}

inline QString tableCellText(const QTextTableCell& cell)
{
    QStringList parts;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (const auto* inner = qobject_cast<const QTextTable*>(it.currentFrame()))
            parts << QLatin1Char('{') + layoutOf(inner) + QLatin1Char('}');
        else if (it.currentBlock().isValid())
            parts << it.currentBlock().text();
    }
    parts.removeAll(QString());
    return parts.join(QLatin1Char('+'));
}

inline QString layoutOf(const QTextDocument& d)
{
    for (QTextFrame* child : d.rootFrame()->childFrames())
        if (const auto* table = qobject_cast<const QTextTable*>(child))
            return layoutOf(table);
    return QStringLiteral("no table");
}

inline QString textOf(const QTextDocument& d)
{
    return platform::plainTextOf(d, QStringLiteral("\n"));
}

// Reads RTF; the status must be success unless `mayFail`.
inline void read(const QByteArray& rtf, QTextDocument& d, bool mayFail = false)
{
    const platform::Status s = platform::readRichText(rtf, d, platform::StreamFormat::Rtf);
    if (!mayFail) {
        EXPECT_TRUE(s.ok()) << s.error().toStdString();
    }
}

// The character format of the first run that is `needle` (blanks aside), else of the
// first run that contains it. blockWith likewise.
inline QTextCharFormat formatOf(const QTextDocument& d, const QString& needle)
{
    for (bool exact : {true, false})
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (exact ? it.fragment().text().trimmed() == needle : it.fragment().text().contains(needle))
                    return it.fragment().charFormat();
    ADD_FAILURE() << "no run with " << needle.toStdString();
    return {};
}

inline QTextBlock blockWith(const QTextDocument& d, const QString& needle)
{
    for (bool exact : {true, false})
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            if (exact ? b.text().trimmed() == needle.trimmed() : b.text().contains(needle))
                return b;
    ADD_FAILURE() << "no paragraph with " << needle.toStdString();
    return {};
}

// Format properties as text, without the ones that are bookkeeping of one document
// (list object indexes, picture resource names).
inline QString describe(const QTextFormat& f)
{
    QStringList out;
    const auto props = f.properties();
    for (auto it = props.begin(); it != props.end(); ++it) {
        if (it.key() == QTextFormat::ObjectIndex || it.key() == QTextFormat::ImageName)
            continue;
        QString value;
        const QVariant& v = it.value();
        if (v.typeId() == QMetaType::QByteArray)
            value = QString::fromLatin1(v.toByteArray().toHex().left(64)) + QString::number(v.toByteArray().size());
        else if (v.canConvert<QString>())
            value = v.toString();
        else if (v.typeId() == QMetaType::QBrush)
            value = v.value<QBrush>().color().name();
        else if (v.typeId() == QMetaType::QStringList)
            value = v.toStringList().join(QLatin1Char('|'));
        else if (v.typeId() == QMetaType::QVariantMap) { // kept RTF: all of it counts
            const QVariantMap map = v.toMap();
            for (auto m = map.begin(); m != map.end(); ++m)
                value += m.key() + QLatin1Char(':') + (m.value().typeId() == QMetaType::QByteArray ? QString::fromLatin1(m.value().toByteArray())
                                                        : m.value().toStringList().join(QLatin1Char('|'))) + QLatin1Char(';');
        }
        else
            value = QString::fromLatin1(v.typeName());
        out << QString::number(it.key(), 16) + QLatin1Char('=') + value;
    }
    return out.join(QLatin1Char(' '));
}

// The whole document as text: every paragraph with its format and every run with its
// format, so two documents compare equal exactly when the model is the same.
inline QString dump(const QTextDocument& d)
{
    QString out;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        out += QStringLiteral("[P ") + describe(b.blockFormat()) + QStringLiteral("]\n");
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out += QStringLiteral("  <") + it.fragment().text() + QStringLiteral("> ")
                + describe(it.fragment().charFormat()) + QLatin1Char('\n');
    }
    return out;
}

// A small PNG (4 x 3, green) as the hex a \pict holds.
inline QByteArray pngHex()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

// Written and read again, the document is the same model.
inline void expectSameAfterWriteAndRead(const QTextDocument& d)
{
    QTextDocument back;
    read(platform::writeRichText(d, platform::StreamFormat::Rtf), back);
    EXPECT_EQ(dump(back).toStdString(), dump(d).toStdString());
}

} // namespace rtftest
