#include "DocumentFormats.h"
#include "HistoryList.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace DocumentFormats;

namespace {

TEST(DocumentFormats, ExtensionAndKindFollowTheCaseRules)
{
    struct Case { const char* path; const char* ext; DocumentKind kind; };
    const Case cases[] = {
        {"/d/a.rtf", ".rtf", DocumentKind::RichText},
        {"/d/a.doc", ".doc", DocumentKind::RichText},
        {"/d/a.odd", ".odd", DocumentKind::RichText},
        {"/d/a.rtc", ".rtc", DocumentKind::Compressed},
        {"/d/x.RTC", ".RTC", DocumentKind::RichText},   // only the exact ".rtc" is compressed
        {"/d/a.qtm", ".qtm", DocumentKind::Template},
        {"/d/a.QTM", ".QTM", DocumentKind::RichText},
        {"/d/Notes.TXT", ".TXT", DocumentKind::Text},   // text extensions in any case
        {"/d/Code.PAS", ".PAS", DocumentKind::Text},
        {"/d/page.html", ".html", DocumentKind::Text},
        {"/d/a.h", ".h", DocumentKind::Text},
        {"/d.x/noext", "", DocumentKind::RichText},
        {"C:\\d.x\\noext", "", DocumentKind::RichText},
        {"noext", "", DocumentKind::RichText},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(extensionOf(QString::fromLatin1(c.path)), QString::fromLatin1(c.ext)) << c.path;
        EXPECT_EQ(kindForLoad(QString::fromLatin1(c.path)), c.kind) << c.path;
    }
    EXPECT_TRUE(isTextExtensionExact(QStringLiteral(".txt")));
    EXPECT_FALSE(isTextExtensionExact(QStringLiteral(".TXT")));
}

TEST(DocumentFormats, StreamSettingsSequences)
{
    // A text file loaded, then saved as ".doc" with the first type: still plain text.
    StreamSettings s;
    EXPECT_EQ(encodingFor(s, QStringLiteral("/d/new.doc")), Encoding::Rtf);
    applyLoad(s, QStringLiteral("/d/in.txt"));
    EXPECT_EQ(encodingFor(s, QStringLiteral("/d/in.txt")), Encoding::AnsiText);
    applySave(s, QStringLiteral("/d/Report.doc"), 1);
    EXPECT_EQ(encodingFor(s, QStringLiteral("/d/Report.doc")), Encoding::AnsiText);
    afterSave(s);
    EXPECT_EQ(encodingFor(s, QStringLiteral("/d/Report.doc")), Encoding::AnsiText);
    EXPECT_EQ(encodingFor(s, QStringLiteral("/d/Report.rtc")), Encoding::AnsiText);
    // ".rtf" is rich text whatever the settings.
    EXPECT_EQ(encodingFor(s, QStringLiteral("/d/Report.rtf")), Encoding::Rtf);
    EXPECT_EQ(encodingFor(s, QStringLiteral("/d/Report.RTF")), Encoding::Rtf);

    // Unicode file type with ".txt", and with ".doc".
    StreamSettings u;
    applySave(u, QStringLiteral("/d/u.txt"), kUnicodeTextFilter);
    EXPECT_EQ(encodingFor(u, QStringLiteral("/d/u.txt")), Encoding::UnicodeText);
    StreamSettings d;
    applySave(d, QStringLiteral("/d/u.doc"), kUnicodeTextFilter);
    EXPECT_EQ(encodingFor(d, QStringLiteral("/d/u.doc")), Encoding::UnicodeText);

    // A rich-text load changes nothing; an exact-case rule on save.
    StreamSettings r;
    applyLoad(r, QStringLiteral("/d/a.rtf"));
    EXPECT_EQ(r, StreamSettings());
    applySave(r, QStringLiteral("/d/a.TXT"), 1);
    EXPECT_EQ(r, StreamSettings());
}

TEST(DocumentFormats, SaveFileTypesAreThirteenInOrder)
{
    ASSERT_EQ(saveFileTypes().size(), 13);
    EXPECT_STREQ(saveFileTypes()[4].description, "Plain Text File UniCode (*.txt)");
    EXPECT_STREQ(saveFileTypes()[10].pattern, "*.htm");
}

TEST(DocumentFormats, RtcIsOneFastZlibStreamThatInflatesIndependently)
{
    const QByteArray rtf = "{\\rtf1\\ansi Hello, compressed world. Hello, compressed world.}";
    const QByteArray rtc = compressRtc(rtf).value();
    ASSERT_GE(rtc.size(), 2);
    EXPECT_EQ(quint8(rtc[0]), 0x78);
    EXPECT_EQ(quint8(rtc[1]), 0x01);

    // Checked by a zlib we did not call: Python's.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QStringLiteral("import sys,zlib; sys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read()))")});
    ASSERT_TRUE(python.waitForStarted());
    python.write(rtc);
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished());
    EXPECT_EQ(python.readAllStandardOutput(), rtf);

    auto back = inflateRtc(rtc);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value(), rtf);
}

TEST(DocumentFormats, LevelNineStreamFromOutsideLoads)
{
    const QByteArray rtf(100000, 'a');
    uLongf len = compressBound(uLong(rtf.size()));
    QByteArray z(qsizetype(len), Qt::Uninitialized);
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(z.data()), &len, reinterpret_cast<const Bytef*>(rtf.data()), uLong(rtf.size()), 9), Z_OK);
    z.truncate(qsizetype(len));
    auto back = inflateRtc(z);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value(), rtf);
}

TEST(DocumentFormats, DamagedOrOversizedRtcFailsClearly)
{
    const QByteArray rtc = compressRtc(QByteArray(50000, 'x')).value();
    struct Case { QByteArray bytes; qsizetype max; };
    const Case cases[] = {
        {rtc.left(rtc.size() / 2), qsizetype(1) << 20}, // truncated
        {QByteArray("not zlib at all"), qsizetype(1) << 20},
        {QByteArray(), qsizetype(1) << 20},
        {rtc, 1000},                                    // bomb guard
    };
    for (const Case& c : cases) {
        auto r = inflateRtc(c.bytes, c.max);
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error().isEmpty());
    }
}

TEST(DocumentFormats, SuggestedSaveAsName)
{
    EXPECT_EQ(suggestedSaveAsName(QStringLiteral("Untitled")), QStringLiteral("Untitled"));
    EXPECT_EQ(suggestedSaveAsName(QStringLiteral("C:\\Docs\\page.html")), QStringLiteral("C:\\Docs\\page."));
    EXPECT_EQ(suggestedSaveAsName(QStringLiteral("/d/a.rtf")), QStringLiteral("/d/a"));
    EXPECT_EQ(suggestedSaveAsName(QStringLiteral("ab")), QString());
}

TEST(DocumentFormats, LinkDecisionTable)
{
    struct Case { const char* link; bool left; LinkAction action; const char* target; const char* caption; };
    const Case cases[] = {
        {"file:C:\\My%Docs\\Plan.rtf", true, LinkAction::OpenDocument, "C:\\My Docs\\Plan.rtf", "Plan.rtf"},
        {"file:///home/u/My%Docs/Plan.rtf", true, LinkAction::OpenDocument, "/home/u/My Docs/Plan.rtf", "Plan.rtf"},
        {"file:///home/u/notes.txt", true, LinkAction::OpenDocument, "/home/u/notes.txt", "notes.txt"},
        {"file:///home/u/notes.rtf", false, LinkAction::None, "", ""},
        {"https://example.org/a%20b", true, LinkAction::OpenAddress, "https://example.org/a%20b", ""},
        {"http://example.org/x.doc", true, LinkAction::OpenAddress, "http://example.org/x.doc", ""},
        {"mailto:someone@example.org", true, LinkAction::OpenAddress, "mailto:someone@example.org", ""},
        {"file:///home/u/Report.doc", true, LinkAction::None, "", ""}, // not a document kind: never run
        {"file:///usr/bin/xterm", true, LinkAction::None, "", ""},
        {"javascript:alert(1)", true, LinkAction::None, "", ""},
        {"ftp://example.org/a", true, LinkAction::None, "", ""},
    };
    for (const Case& c : cases) {
        const LinkDecision d = decideLink(QString::fromLatin1(c.link), c.left);
        EXPECT_EQ(d.action, c.action) << c.link;
        EXPECT_EQ(d.target, QString::fromLatin1(c.target)) << c.link;
        if (c.action == LinkAction::OpenDocument) {
            EXPECT_EQ(d.tabCaption, QString::fromLatin1(c.caption)) << c.link;
        }
    }
}

TEST(DocumentFormats, HistoryMembershipIsCaseSensitive)
{
    DocumentHistory lists;
    lists.master = {QStringLiteral("/d/A.rtf"), QStringLiteral("/d/b.rtf")};
    EXPECT_TRUE(lists.isInHistory(QStringLiteral("/d/A.rtf")));
    EXPECT_FALSE(lists.isInHistory(QStringLiteral("/d/a.rtf")));
}

} // namespace

namespace {

// Regression: a zlib failure gave empty data, saved as a 0-byte document and reported
// as saved. An invalid level is the one failure a caller can bring about.
TEST(DocumentFormats, CompressionFailureIsAnError)
{
    const auto failed = DocumentFormats::compressRtc(QByteArray("{\\rtf1 x}"), 10);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.error().isEmpty());
}

} // namespace
