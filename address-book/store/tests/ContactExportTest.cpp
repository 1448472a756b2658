#include "ContactCsv.h"
#include "ContactFixtures.h"
#include "Cp1252.h"
#include "DS2XML.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>

using namespace address_book;
using namespace address_book::fixtures;

namespace {

QString data(const QString& name)
{
    return testing_support::dataFile(SUITE_TEST_DATA_DIR, name);
}

// Three contacts that touch every rule of the two writers.
void fillSample(ContactStore& store)
{
    ContactRecord full = contact(QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("ann@example.org"));
    full.setText(Internet_Contact, QStringLiteral("ann.smith"));
    full.setText(Street_Address, QStringLiteral("12 High St, Flat 3")); // a comma: one more CSV column
    full.setText(City, QStringLiteral("Leeds"));
    full.setText(Postal_Code, QStringLiteral("LS1 4AP"));
    full.setText(Country, QStringLiteral("England"));
    full.setText(Phone, QStringLiteral("0113 555 0101"));
    full.setText(Fax, QStringLiteral("0113 555 0102"));
    full.setText(Cell, QStringLiteral("07700 900123"));
    full.setText(WebPage, QStringLiteral("https://ann.example.org/"));
    full.image = QByteArray("BM-never-exported");
    append(store, full);

    append(store, contact(QStringLiteral("Solo"), QString())); // only the number and the name

    ContactRecord marks = contact(QStringLiteral("Quote"), QStringLiteral("O'Neil & <Sons>"));
    marks.setText(Internet_Contact, QStringLiteral("say \"hi\""));
    QByteArray notes = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}\\f0 ";
    while (notes.size() < 300)
        notes += "a & b < c \"d\" ";
    notes += "\\par}";
    marks.notes = notes;
    append(store, marks);
}

class ContactExportTest : public ::testing::Test {
protected:
    testing_support::TempProgramFolder folder;
    ContactStore store;
    void SetUp() override { ASSERT_TRUE(store.open(folder.file(QStringLiteral("Data/Contavo.cds"))).ok()); }

    QByteArray csv()
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(writeContactsCsv(store, out).ok());
        return out.data();
    }
    QByteArray xml()
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(DataSetToXml(store, out).ok());
        return out.data();
    }
};

TEST_F(ContactExportTest, WritesTheGoldenFiles)
{
    fillSample(store);
    EXPECT_EQ(csv(), fixtures::fileBytes(data(QStringLiteral("contacts.csv"))));
    EXPECT_EQ(xml(), fixtures::fileBytes(data(QStringLiteral("contacts.xml"))));
}

TEST_F(ContactExportTest, AnEmptyStoreGivesTheHeaderAndTheFieldList)
{
    EXPECT_EQ(csv(), QByteArray("Name,Surname,Email,Internet_Contact,Street_Address,City,Postal_Code,Country,Phone,Fax,"
                                "Cell,WebPage\r\n"));
    EXPECT_TRUE(xml().endsWith("</METADATA><ROWDATA></ROWDATA></DATAPACKET>"));
}

TEST_F(ContactExportTest, XmlPassesAnIndependentChecker)
{
    fillSample(store);
    const QString path = folder.file(QStringLiteral("out.xml"));
    ASSERT_TRUE(DataSetToXml(store, path).ok());
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    ASSERT_TRUE(lint.waitForFinished(60000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

// The ROW attributes of a packet as an independent XML reader (Python's) gets them.
QList<QVariantMap> rowsReadBack(const QString& path)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json, sys, xml.etree.ElementTree as ET\n"
                                 "rows = [r.attrib for r in ET.parse(sys.argv[1]).getroot().iter('ROW')]\n"
                                 "sys.stdout.write(json.dumps(rows, ensure_ascii=True))\n"),
                  path});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QList<QVariantMap> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array())
        rows.append(row.toObject().toVariantMap());
    return rows;
}

// Regression: accented letters went out as raw Windows-1252 bytes with no encoding
// named (an XML reader takes the file for UTF-8 and rejects it), characters outside
// Windows-1252 as "?", and a note's line breaks raw into attribute values, where
// every reader turns them into blanks.
TEST_F(ContactExportTest, XmlValuesComeBackWholeThroughAnXmlReader)
{
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    ContactRecord r = contact(QStringLiteral("Zoë"), QStringLiteral("Łukasz ") + face, QStringLiteral("zoë@example.org"));
    r.setText(City, QStringLiteral("Tab\there"));
    r.notes = "{\\rtf1\\ansi\r\nFirst line\\par\r\nSecond \xe9 line\\par\n}";
    append(store, r);
    append(store, contact(QStringLiteral("Bell\x07"), QStringLiteral("<&\"'>")));
    const QString path = folder.file(QStringLiteral("out.xml"));
    ASSERT_TRUE(DataSetToXml(store, path).ok());

    const QByteArray bytes = fixtures::fileBytes(path);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?><!-- Generated by Tavrel Office Contavo Export -->  "
                                 "<DATAPACKET Version=\"2.0\">"));
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c < 0x7F; }));
    const QList<QVariantMap> rows = rowsReadBack(path);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(QStringLiteral("Name")).toString(), QStringLiteral("Zoë"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Surname")).toString(), QStringLiteral("Łukasz ") + face);
    EXPECT_EQ(rows[0].value(QStringLiteral("Email")).toString(), QStringLiteral("zoë@example.org"));
    EXPECT_EQ(rows[0].value(QStringLiteral("City")).toString(), QStringLiteral("Tab\there"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Notes")).toString(), platform::Cp1252::toUnicode(r.notes));
    // XML has no bell character, not even as a reference: it becomes U+FFFD.
    EXPECT_EQ(rows[1].value(QStringLiteral("Name")).toString(), QStringLiteral("Bell\uFFFD"));
    EXPECT_EQ(rows[1].value(QStringLiteral("Surname")).toString(), QStringLiteral("<&\"'>"));
}

TEST(DataPacketText, TheCutComesBeforeTheEscapesAndKeepsWholeCharacters)
{
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        const char* what;
        QString value;
        QByteArray written;
    } cases[] = {
        {"marks", QStringLiteral("a&b<c\"d>e"), " N=\"a&amp;b&lt;c&quot;d>e\""},
        {"line breaks", QStringLiteral("1\r\n2"), " N=\"1&#13;&#10;2\""},
        {"beyond ASCII", QStringLiteral("é€") + face, " N=\"&#233;&#8364;&#128512;\""},
        {"lone surrogate", QString(QChar(0xD800)), " N=\"&#65533;\""},
        {"cut to 255", QString(300, u'&'), " N=\"" + QByteArray(255, 'x').replace("x", "&amp;") + '"'},
        {"pair at the cut", QString(254, u'a') + face + u'z', " N=\"" + QByteArray(254, 'a') + "&#128512;\""},
        {"empty", QString(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        WriteFieldAttribute(out, "N", c.value);
        EXPECT_EQ(out.data(), c.written);
    }
}

TEST(DataPacketText, TypeAndValueTexts)
{
    EXPECT_EQ(FieldTypeText({QStringLiteral("N"), FieldType::String, 50}), QByteArray("\"string\" WIDTH=\"50\""));
    EXPECT_EQ(FieldTypeText({QStringLiteral("N"), FieldType::AutoInc, 0, false, true}),
              QByteArray("\"i4\" SUBTYPE=\"Autoinc\" readonly=\"true\""));
    EXPECT_EQ(FieldTypeText({QStringLiteral("N"), FieldType::Currency, 0, true, true}),
              QByteArray("\"r8\" SUBTYPE=\"Money\" required=\"true\" readonly=\"true\""));
    const FieldDef stamp{QStringLiteral("T"), FieldType::DateTime};
    EXPECT_EQ(FieldValueText(stamp, QDateTime(QDate(2024, 3, 7), QTime(0, 0))), QStringLiteral("20240307"));
    EXPECT_EQ(FieldValueText(stamp, QDateTime(QDate(2024, 3, 7), QTime(9, 5, 4, 7))),
              QStringLiteral("20240307T09:05:04007"));
    EXPECT_EQ(FieldValueText({QStringLiteral("B"), FieldType::Boolean}, true), QStringLiteral("TRUE"));
    EXPECT_EQ(ZeroPad(7, 3), QByteArray("007"));
    EXPECT_EQ(ZeroPad(12345, 3), QByteArray("12345"));
}

} // namespace
