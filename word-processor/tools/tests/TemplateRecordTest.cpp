#include "TemplateCatalog.h"
#include "TypeList.h"
#include "TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

using testing_support::TempProgramFolder;

namespace {

TEST(TemplateRecord, EncodesLengthPrefixedFieldsOfFixedCapacity)
{
    const QByteArray bytes = TemplateRecord::make("Letters", "/t/a.qtm").encode();
    ASSERT_EQ(bytes.size(), 282);
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes.mid(1, 7), "Letters");
    EXPECT_EQ(bytes[26], 8);
    EXPECT_EQ(bytes.mid(27, 8), "/t/a.qtm");
    EXPECT_EQ(bytes.mid(35), QByteArray(282 - 35, '\0'));
}

TEST(TemplateRecord, MakeCutsToTheCapacities)
{
    const TemplateRecord r = TemplateRecord::make(QString(30, 'c'), QString(300, 'p'));
    EXPECT_EQ(r.Category, QString(25, 'c'));
    EXPECT_EQ(r.FileName, QString(255, 'p'));
    EXPECT_EQ(TemplateRecord::decode(r.encode()).FileName, r.FileName);
}

// Regression: a length byte above the capacity read past the field, into the next
// field or the next record.
TEST(TemplateRecord, LengthsReadFromAFileAreClamped)
{
    QByteArray bytes = TemplateRecord::make("Cat", "/p.qtm").encode();
    bytes[0] = char(200);
    const TemplateRecord r = TemplateRecord::decode(bytes);
    EXPECT_EQ(r.Category.size(), 25);
    EXPECT_EQ(r.FileName, "/p.qtm");
}

TEST(TemplateRecord, ShortTailIsIgnored)
{
    QByteArray bytes = TemplateRecord::make("A", "/1.qtm").encode() + TemplateRecord::make("B", "/2.qtm").encode();
    bytes += QByteArray(281, 'x');
    const QList<TemplateRecord> records = TemplateRecord::decodeAll(bytes);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[1].Category, "B");
    EXPECT_TRUE(TemplateRecord::decodeAll(QByteArray(100, 'x')).isEmpty());
}

TEST(TTypeList, AddGetDeleteKeepOrderAndTail)
{
    TTypeList list;
    for (const char* name : {"a", "b", "c", "d"})
        list.Add(TemplateRecord::make("k", name));
    EXPECT_EQ(list.Count, 4);
    EXPECT_EQ(list.Get(2).FileName, "c");
    list.Delete(0);
    EXPECT_EQ(list.Get(0).FileName, "b");
    list.Delete(2); // the tail
    list.Add(TemplateRecord::make("k", "e"));
    EXPECT_EQ(list.Count, 3);
    EXPECT_EQ(list.Get(2).FileName, "e");
    EXPECT_EQ(list.Get(1).FileName, "c"); // backwards after the cursor
    list.Delete(7);
    EXPECT_EQ(list.Get(-1).FileName, QString());
    EXPECT_EQ(list.Count, 3);
}

class Catalog : public testing::Test {
protected:
    void SetUp() override
    {
        QDir(folder.path()).mkpath(QStringLiteral("Templates"));
        catalog.setFolder(folder.path());
    }
    TempProgramFolder folder;
    TemplateCatalog catalog;
};

TEST_F(Catalog, LongCategoryStillListsItsTemplates)
{
    catalog.open();
    catalog.addCategory(QString(30, 'L'));
    catalog.currentCategory = 0;
    catalog.addRecord("/t/a.qtm");
    ASSERT_TRUE(catalog.close().ok());
    catalog.open();
    EXPECT_EQ(catalog.categories, QStringList{QString(30, 'L')});
    EXPECT_EQ(catalog.records()->Get(0).Category, QString(25, 'L'));
    EXPECT_EQ(catalog.shown, QStringList{"/t/a.qtm"});
}

TEST_F(Catalog, DeleteCategoryDropsItsRecordsAndWritesTheCategoriesAtOnce)
{
    folder.write(QStringLiteral("QuillCatelog.dat"), "Work\r\nHome\r\n");
    folder.write(QStringLiteral("QuillTemplateList.dat"),
                 TemplateRecord::make("Work", "/w1.qtm").encode() + TemplateRecord::make("Home", "/h.qtm").encode()
                     + TemplateRecord::make("Work", "/w2.qtm").encode());
    catalog.currentCategory = 0;
    catalog.open();
    EXPECT_EQ(catalog.shown, (QStringList{"/w1.qtm", "/w2.qtm"}));
    ASSERT_TRUE(catalog.deleteCurrentCategory().ok());
    EXPECT_EQ(folder.read(QStringLiteral("QuillCatelog.dat")), "Home\r\n");
    EXPECT_EQ(catalog.records()->Count, 1);
    ASSERT_TRUE(catalog.close().ok());
    EXPECT_EQ(folder.read(QStringLiteral("QuillTemplateList.dat")), TemplateRecord::make("Home", "/h.qtm").encode());
}

TEST_F(Catalog, SameFileTwiceGivesTwoRecordsAndRemoveTakesOne)
{
    catalog.open();
    catalog.addCategory("K");
    catalog.addFiles({"/x.qtm", "/x.qtm"});
    EXPECT_EQ(catalog.records()->Count, 2);
    catalog.removeRows({1});
    EXPECT_EQ(catalog.records()->Count, 1);
    EXPECT_EQ(catalog.shown, QStringList{"/x.qtm"});
}

// Regression: after the opened path went on top, the selected rows were deleted at
// their old indices, which now named the rows above them.
TEST_F(Catalog, OpenTakesTheSelectedRowsNotTheirNeighbours)
{
    catalog.shown = {"a", "b", "c", "d"};
    EXPECT_EQ(catalog.takeForOpen({3, 1}), "b");
    EXPECT_EQ(catalog.shown, (QStringList{"b", "a", "c"}));
}

TEST_F(Catalog, SavedTemplateGoesOnTopOnce)
{
    catalog.addSavedTemplate("/i.qtm");
    catalog.addSavedTemplate("/i.qtm");
    EXPECT_EQ(catalog.shown, QStringList{"/i.qtm"});
}

// Regression: a name with a separator or ".." wrote the template outside the
// Templates folder.
TEST_F(Catalog, TemplateNamesThatLeaveTheFolderAreRefused)
{
    EXPECT_EQ(catalog.templatePathFor("Letter"), QDir(folder.path()).filePath("Templates/Letter.qtm"));
    EXPECT_EQ(catalog.templatePathFor("My letter v2.1"), QDir(folder.path()).filePath("Templates/My letter v2.1.qtm"));
    for (const char* bad : {"", "../evil", "a/b", "a\\b", "..", "C:x", "."})
        EXPECT_TRUE(catalog.templatePathFor(bad).isEmpty()) << bad;
}

// An unreadable record file stays as it was; the category file is still written.
TEST_F(Catalog, UnreadableRecordFileIsLeftAlone)
{
    folder.write(QStringLiteral("QuillCatelog.dat"), "Work\r\n");
    QDir(folder.path()).mkpath(QStringLiteral("QuillTemplateList.dat"));
    catalog.open();
    catalog.addCategory("New");
    EXPECT_FALSE(catalog.close().ok());
    EXPECT_EQ(folder.read(QStringLiteral("QuillCatelog.dat")), "Work\r\nNew\r\n");
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("QuillTemplateList.dat"))).isDir());
}

} // namespace
