#include "ContactCsv.h"
#include "ContactFixtures.h"
#include "ContactStore.h"
#include "TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace address_book;
using namespace address_book::fixtures;

namespace {

class ContactStoreTest : public ::testing::Test {
protected:
    testing_support::TempProgramFolder folder;
    QString path = folder.file(QStringLiteral("Data/Contavo.cds"));
};

TEST_F(ContactStoreTest, MissingFileAndFolderGiveAnEmptyStoreThatTheFirstPostCreates)
{
    ContactStore store;
    ASSERT_TRUE(store.open(path).ok());
    EXPECT_EQ(store.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Data"))));
    add(store, contact(QStringLiteral("Ann"), QStringLiteral("Smith")));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(store.at(0).number, 1);
}

TEST_F(ContactStoreTest, RoundTripKeepsEveryFieldAndTheStoreOrder)
{
    ContactRecord full = contact(QStringLiteral("Zoë"), QStringLiteral("Ångström"), QStringLiteral("z@example.org"));
    for (int f = Internet_Contact; f <= WebPage; ++f)
        full.setText(f, QStringLiteral("v%1").arg(f));
    full.notes = QByteArray("{\\rtf1 notes\\par}");
    full.image = QByteArray("BM\0\1\2", 5);
    {
        ContactStore store;
        ASSERT_TRUE(store.open(path).ok());
        append(store, full);
        append(store, contact(QStringLiteral("B"), QStringLiteral("Second")));
        store.first();
        add(store, contact(QStringLiteral("C"), QStringLiteral("Inserted before the first")));
    }
    ContactStore again;
    ASSERT_TRUE(again.open(path).ok());
    ASSERT_EQ(again.count(), 3);
    EXPECT_EQ(again.at(0).textOf(Surname), QStringLiteral("Inserted before the first"));
    full.number = 1;
    EXPECT_EQ(again.at(1), full);
    EXPECT_EQ(again.at(2).textOf(Surname), QStringLiteral("Second"));
    EXPECT_EQ(again.at(0).number, 3);
}

TEST_F(ContactStoreTest, PostCutsTextsToTheirFieldSizes)
{
    ContactStore store;
    ASSERT_TRUE(store.open(path).ok());
    ContactRecord r = contact(QString(60, QLatin1Char('n')), QString(), QString(120, QLatin1Char('e')));
    r.setText(Phone, QString(30, QLatin1Char('9')));
    append(store, r);
    EXPECT_EQ(store.at(0).textOf(Name).size(), 50);
    EXPECT_EQ(store.at(0).textOf(Email).size(), 100);
    EXPECT_EQ(store.at(0).textOf(Phone).size(), 20);
}

// Regression: the cut to the field size counted UTF-16 units and could keep the first
// half of a character outside the Basic Multilingual Plane.
TEST_F(ContactStoreTest, TheCutToTheFieldSizeKeepsWholeCharacters)
{
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two units
    const struct {
        const char* what;
        QString name;
        QString stored;
    } cases[] = {
        {"pair across the limit", QString(49, u'a') + face + u'b', QString(49, u'a')},
        {"pair ending at the limit", QString(48, u'a') + face + u'b', QString(48, u'a') + face},
        {"pair before a plain cut", face + QString(60, u'a'), face + QString(48, u'a')},
    };
    ContactStore store;
    ASSERT_TRUE(store.open(path).ok());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        append(store, contact(c.name, QString()));
        EXPECT_EQ(store.at(store.count() - 1).textOf(Name), c.stored);
    }
    ContactStore again;
    ASSERT_TRUE(again.open(path).ok());
    for (int i = 0; i < again.count(); ++i)
        EXPECT_EQ(again.at(i).textOf(Name), store.at(i).textOf(Name));
}

TEST_F(ContactStoreTest, NumbersAreNotReusedAfterADelete)
{
    ContactStore store;
    ASSERT_TRUE(store.open(path).ok());
    append(store, contact(QStringLiteral("A"), QStringLiteral("A")));
    append(store, contact(QStringLiteral("B"), QStringLiteral("B")));
    ASSERT_TRUE(store.deleteNumber(2).ok());
    append(store, contact(QStringLiteral("C"), QStringLiteral("C")));
    EXPECT_EQ(store.at(1).number, 3);
}

TEST_F(ContactStoreTest, ManyInsertsAtOnePlaceKeepTheirOrder)
{
    // Repeated halving of the order keys runs out of room; the store renumbers.
    ContactStore store;
    ASSERT_TRUE(store.open(path).ok());
    append(store, contact(QStringLiteral("first"), QString()));
    append(store, contact(QStringLiteral("last"), QString()));
    for (int i = 0; i < 80; ++i) {
        store.setCurrent(1);
        add(store, contact(QString::number(i), QString()));
    }
    ContactStore again;
    ASSERT_TRUE(again.open(path).ok());
    ASSERT_EQ(again.count(), 82);
    EXPECT_EQ(again.at(0).textOf(Name), QStringLiteral("first"));
    EXPECT_EQ(again.at(1).textOf(Name), QStringLiteral("79"));
    EXPECT_EQ(again.at(80).textOf(Name), QStringLiteral("0"));
    EXPECT_EQ(again.at(81).textOf(Name), QStringLiteral("last"));
}

TEST_F(ContactStoreTest, BatchesGoInAtTheCursorInReverseAndKeepTheirOrder)
{
    ContactStore store;
    ASSERT_TRUE(store.open(path).ok());
    append(store, contact(QStringLiteral("first"), QString()));
    append(store, contact(QStringLiteral("last"), QString()));
    auto batch = [](const QString& prefix, int n) {
        std::vector<ContactRecord> out;
        for (int i = 0; i < n; ++i)
            out.push_back(contact(prefix + QString::number(i), QString()));
        return out;
    };
    // Two batches at one place: the second needs the keys spread out again.
    for (const QString& prefix : {QStringLiteral("a"), QStringLiteral("b")}) {
        store.setCurrent(1);
        ASSERT_TRUE(store.insertBatch(batch(prefix, 3000)).ok());
    }
    ContactStore again;
    ASSERT_TRUE(again.open(path).ok());
    ASSERT_EQ(again.count(), 6002);
    EXPECT_EQ(again.at(0).textOf(Name), QStringLiteral("first"));
    EXPECT_EQ(again.at(1).textOf(Name), QStringLiteral("b2999"));
    EXPECT_EQ(again.at(3000).textOf(Name), QStringLiteral("b0"));
    EXPECT_EQ(again.at(3001).textOf(Name), QStringLiteral("a2999"));
    EXPECT_EQ(again.at(6000).textOf(Name), QStringLiteral("a0"));
    EXPECT_EQ(again.at(6001).textOf(Name), QStringLiteral("last"));
    for (int i = 0; i < store.count(); ++i)
        ASSERT_EQ(store.at(i).number, again.at(i).number) << i;
}

TEST_F(ContactStoreTest, AnUnchangedRunLeavesTheFileBytesAndTime)
{
    {
        ContactStore store;
        ASSERT_TRUE(store.open(path).ok());
        append(store, contact(QStringLiteral("Ann"), QStringLiteral("Smith")));
    }
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const QByteArray before = fileBytes(path);
    {
        ContactStore store;
        ASSERT_TRUE(store.open(path).ok());
        store.locate(Surname, QStringLiteral("sm"), ContactStore::Match::PrefixIgnoringCase);
        ASSERT_TRUE(store.edit().ok());
        ASSERT_TRUE(store.settle().ok()); // unmodified: dropped, nothing written
        ASSERT_TRUE(store.insert().ok());
        store.cancel();
    }
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("Contavo.cds")});
}

TEST_F(ContactStoreTest, SettlePostsAModifiedRecord)
{
    ContactStore store;
    ASSERT_TRUE(store.open(path).ok());
    ASSERT_TRUE(store.insert().ok());
    store.setField(Name, QStringLiteral("Left open"));
    ASSERT_TRUE(store.settle().ok());
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(store.state(), ContactStore::State::Browse);
}

TEST_F(ContactStoreTest, AFileThatIsNotAStoreIsReportedAndNeverWritten)
{
    QByteArray valid;
    {
        ContactStore store;
        ASSERT_TRUE(store.open(path).ok());
        for (int i = 0; i < 50; ++i)
            append(store, contact(QStringLiteral("N%1").arg(i), QString(40, QLatin1Char('s'))));
    }
    valid = fileBytes(path);
    QByteArray damaged = valid;
    for (qsizetype i = 4096; i < damaged.size(); ++i)
        damaged[i] = char(0xA5);

    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"text file", QByteArray("Name,Surname\r\nAnn,Smith\r\n")},
        {"empty file", QByteArray()},
        {"truncated store", valid.left(valid.size() / 2)},
        {"overwritten pages", damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write(QStringLiteral("Data/Contavo.cds"), c.bytes);
        ContactStore store;
        const platform::Status s = store.open(path);
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(s.error().contains(QStringLiteral("not a contact store or is damaged")));
        EXPECT_FALSE(store.isOpen());
        EXPECT_FALSE(store.insert().ok());
        EXPECT_EQ(store.post().error(), ContactStore::closedError());
        EXPECT_FALSE(store.insertBatch({contact(QStringLiteral("x"), QStringLiteral("y"))}).ok());
        store.close();
        EXPECT_EQ(fileBytes(path), c.bytes);
    }
}

TEST_F(ContactStoreTest, AForeignDatabaseIsNotTakenForAStore)
{
    {
        ContactStore store;
        ASSERT_TRUE(store.open(path).ok());
        append(store, contact(QStringLiteral("Ann"), QStringLiteral("Smith")));
    }
    // Same layout, other application id: a different program's file.
    QByteArray bytes = fileBytes(path);
    bytes[68] = 0; bytes[69] = 0; bytes[70] = 0; bytes[71] = 1; // header: application id
    folder.write(QStringLiteral("Data/Contavo.cds"), bytes);
    ContactStore store;
    EXPECT_FALSE(store.open(path).ok());
    EXPECT_EQ(fileBytes(path), bytes);
}

TEST_F(ContactStoreTest, AKilledSessionLosesNoPostedContact)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ContactStore store;
        if (!store.open(path).ok())
            _exit(2);
        store.toEnd();
        store.insert().ok();
        store.setField(Name, QStringLiteral("Posted"));
        if (!store.post().ok())
            _exit(3);
        store.insert().ok();
        store.setField(Name, QStringLiteral("Pending"));
        raise(SIGKILL); // no close, no destructor
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);
    ContactStore store;
    ASSERT_TRUE(store.open(path).ok());
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(store.at(0).textOf(Name), QStringLiteral("Posted"));
}

// Runs an import in a child process and kills it, without any clean-up, late in the
// import's one transaction: late enough that SQLite has spilled changed pages into
// the store file, so only the journal holds the old ones.
void killDuringImport(const QString& store, const QString& csv)
{
    QByteArray lines = "Name,Surname\r\n";
    for (int i = 0; i < 100000; ++i)
        lines += "Imported" + QByteArray::number(i) + ",Surname with some length " + QByteArray::number(i) + "\r\n";
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines);
    f.close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ContactStore s;
        if (!s.open(store).ok())
            _exit(2);
        s.toEnd();
        FieldMapping m;
        m[0] = QStringLiteral("Name");
        m[1] = QStringLiteral("Surname");
        (void)importCsvFile(s, csv, {0, 1}, m, [](qint64 done, qint64 total) {
            if (done > total / 4 * 3)
                raise(SIGKILL);
        });
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);
}

// Regression: a run killed during a write (an import) left a hot rollback journal;
// every later start opened the store read-only, could not roll the journal back, and
// reported the intact store as "not a contact store or is damaged" with an empty list.
TEST_F(ContactStoreTest, AnImportKilledHalfwayIsRolledBackAtTheNextStart)
{
    {
        ContactStore store;
        ASSERT_TRUE(store.open(path).ok());
        for (const char* name : {"Ann", "Bo", "Cy"})
            append(store, contact(QString::fromLatin1(name), QStringLiteral("Smith")));
    }
    killDuringImport(path, folder.file(QStringLiteral("big.csv")));
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));

    ContactStore store;
    const platform::Status s = store.open(path);
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    ASSERT_EQ(store.count(), 3);
    EXPECT_EQ(store.at(2).textOf(Name), QStringLiteral("Cy"));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
    append(store, contact(QStringLiteral("Di"), QStringLiteral("Jones"))); // writable again
    ContactStore again;
    ASSERT_TRUE(again.open(path).ok());
    EXPECT_EQ(again.count(), 4);
}

// A journal beside a file that is not ours is never played into it.
TEST_F(ContactStoreTest, AJournalBesideAForeignFileIsLeftAlone)
{
    {
        ContactStore store;
        ASSERT_TRUE(store.open(path).ok());
        append(store, contact(QStringLiteral("Ann"), QStringLiteral("Smith")));
    }
    killDuringImport(path, folder.file(QStringLiteral("big.csv")));
    const QString journal = path + QStringLiteral("-journal");
    const QByteArray journalBytes = fileBytes(journal);
    QByteArray foreign = fileBytes(path);
    foreign[68] = 0; foreign[69] = 0; foreign[70] = 0; foreign[71] = 1; // header: another application id
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"another program's database", foreign},
        {"text file", QByteArray("Name,Surname\r\nAnn,Smith\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write(QStringLiteral("Data/Contavo.cds"), c.bytes);
        folder.write(QStringLiteral("Data/Contavo.cds-journal"), journalBytes);
        ContactStore store;
        const platform::Status s = store.open(path);
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(s.error().contains(QStringLiteral("not a contact store or is damaged")));
        store.close();
        EXPECT_EQ(fileBytes(path), c.bytes);
        EXPECT_EQ(fileBytes(journal), journalBytes);
    }
}

TEST_F(ContactStoreTest, LocateAndTheFilter)
{
    ContactStore store;
    ASSERT_TRUE(store.open(path).ok());
    append(store, contact(QStringLiteral("Jo"), QStringLiteral("Brown"), QStringLiteral("jo@x")));
    append(store, contact(QStringLiteral("jonas"), QStringLiteral("Adams")));
    append(store, contact(QStringLiteral("Jo"), QStringLiteral("brown"), QStringLiteral("jo@x")));
    EXPECT_EQ(store.locate(Name, QStringLiteral("JON"), ContactStore::Match::PrefixIgnoringCase), 1);
    EXPECT_EQ(store.locate(Surname, QStringLiteral("brown"), ContactStore::Match::Exact), 2);
    EXPECT_EQ(store.locate(Surname, QStringLiteral("Bro"), ContactStore::Match::Exact), -1);

    store.setFilter({1, 3});
    const auto view = store.view();
    ASSERT_EQ(view.size(), 2u);
    EXPECT_EQ(view[0].number, 1);
    EXPECT_EQ(view[1].number, 3);
    store.clearFilter();
    EXPECT_EQ(store.view().size(), 3u);
}

} // namespace
