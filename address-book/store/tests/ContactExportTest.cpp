#include "ContactCsv.h"
#include "ContactFixtures.h"
#include "DS2XML.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QProcess>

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
    ASSERT_TRUE(lint.waitForFinished(10000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

TEST(DataPacketText, TypeAndValueTexts)
{
    EXPECT_EQ(FieldTypeText({QStringLiteral("N"), FieldType::String, 50}), QByteArray("\"string\" WIDTH=\"50\""));
    EXPECT_EQ(FieldTypeText({QStringLiteral("N"), FieldType::AutoInc, 0, false, true}),
              QByteArray("\"i4\" SUBTYPE=\"Autoinc\" readonly=\"true\""));
    EXPECT_EQ(FieldTypeText({QStringLiteral("N"), FieldType::Currency, 0, true, true}),
              QByteArray("\"r8\" SUBTYPE=\"Money\" required=\"true\" readonly=\"true\""));
    const FieldDef stamp{QStringLiteral("T"), FieldType::DateTime};
    EXPECT_EQ(FieldValueText(stamp, QDateTime(QDate(2024, 3, 7), QTime(0, 0))), QByteArray("20240307"));
    EXPECT_EQ(FieldValueText(stamp, QDateTime(QDate(2024, 3, 7), QTime(9, 5, 4, 7))),
              QByteArray("20240307T09:05:04007"));
    EXPECT_EQ(FieldValueText({QStringLiteral("B"), FieldType::Boolean}, true), QByteArray("TRUE"));
    EXPECT_EQ(ZeroPad(7, 3), QByteArray("007"));
    EXPECT_EQ(ZeroPad(12345, 3), QByteArray("12345"));
}

} // namespace
