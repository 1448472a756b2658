// Peer checks: what LibreOffice makes of the same RTF. The reader is compared with
// LibreOffice's own text conversion of files LibreOffice wrote (committed beside
// them); the writer's output is opened by LibreOffice and pandoc when they are
// installed, and must give the same text.

#include "RtfTestSupport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>

namespace {

// Lines of text as both sides show them: list labels (which only LibreOffice prints),
// trailing blanks and empty lines aside.
QStringList comparable(QString text)
{
    static const QRegularExpression label(QStringLiteral("^\\s*(?:(?:\\d+[.)])+|[a-zA-Z][.)]|[ivxlcIVXLC]+[.)]|\\([0-9a-zA-Z]+\\)|[\u2022\u00b7\u25aa\u25e6])\\s+"));
    text.remove(QChar::ObjectReplacementCharacter);
    text.remove(QChar(0xFEFF));
    text.remove(QLatin1Char('\r'));
    QStringList out;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(label);
        line = line.trimmed();
        if (!line.isEmpty())
            out.append(line);
    }
    return out;
}

QString ourText(const QByteArray& rtf)
{
    QTextDocument d;
    rtftest::read(rtf, d);
    return rtftest::textOf(d);
}

struct KnownDifference {
    const char* fixture;
    const char* theirs;
    const char* ours;
    const char* why;
};

// LibreOffice recomputes field results (a PAGE field shows 0 in its text export); we
// show the result the file holds.
const KnownDifference kKnown[] = {
    {"lo-features.rtf", "a link and 0", "a link and 3", "PAGE field result"},
    {"lo-fidelity.rtf", "Intro with a note1.", "Intro with a note.", "a footnote's mark is an object with us"},
};

QStringList withKnownDifferences(QStringList theirs, const char* fixture)
{
    for (const KnownDifference& k : kKnown)
        if (QLatin1String(k.fixture) == QLatin1String(fixture))
            theirs.replaceInStrings(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(QString::fromUtf8(k.theirs)) + QStringLiteral("$")),
                                    QString::fromUtf8(k.ours));
    return theirs;
}

const char* const kPeerFixtures[] = {"lo-features.rtf", "lo-lists.rtf", "lo-tables.rtf", "lo-pandoc-basic.rtf",
                                     "lo-fidelity.rtf", "lo-nested.rtf", "lo-merged.rtf"};

TEST(RtfPeer, ReaderAgreesWithLibreOfficesTextOfItsOwnFiles)
{
    for (const char* name : kPeerFixtures) {
        QByteArray txtName(name);
        txtName.replace(".rtf", ".txt");
        const QStringList theirs = withKnownDifferences(comparable(QString::fromUtf8(rtftest::fixture(txtName.constData()))), name);
        EXPECT_EQ(comparable(ourText(rtftest::fixture(name))), theirs) << name;
    }
}

// Converts every file with LibreOffice (`filter`, giving files ending in `extension`) and
// returns what it wrote; empty when it is not installed.
QMap<QString, QByteArray> libreOfficeConvert(const QStringList& files, const QString& outDir, const QString& filter,
                                             const QString& extension)
{
    QMap<QString, QByteArray> converted;
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return converted;
    QProcess p;
    p.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + outDir + QStringLiteral("/profile"),
                                 QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                                 QStringLiteral("--outdir"), outDir}
                        + files);
    if (!p.waitForFinished(120000))
        return converted;
    for (const QString& f : files) {
        QFile out(QDir(outDir).filePath(QFileInfo(f).completeBaseName() + extension));
        if (out.open(QIODevice::ReadOnly))
            converted.insert(f, out.readAll());
    }
    return converted;
}

// Converts every file to UTF-8 text with LibreOffice; empty when it is not installed.
QMap<QString, QString> libreOfficeText(const QStringList& files, const QString& outDir)
{
    QMap<QString, QString> texts;
    const QMap<QString, QByteArray> converted = libreOfficeConvert(files, outDir, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral(".txt"));
    for (auto it = converted.begin(); it != converted.end(); ++it)
        texts.insert(it.key(), QString::fromUtf8(it.value()));
    return texts;
}

// LibreOffice's RTF of what we write of each fixture, by the fixture's name; empty when
// it is not installed.
std::map<std::string, QByteArray> libreOfficeRtfOfOurs(const std::vector<std::string>& names, const QString& dir)
{
    QStringList files;
    std::map<QString, std::string> nameOf;
    for (const std::string& name : names) {
        QTextDocument d;
        rtftest::read(rtftest::fixture(name.c_str()), d);
        files.append(QDir(dir).filePath(QStringLiteral("ours-") + QString::fromStdString(name)));
        nameOf[files.back()] = name;
        QFile f(files.back());
        if (f.open(QIODevice::WriteOnly))
            f.write(platform::writeRichText(d, platform::StreamFormat::Rtf));
    }
    QDir(dir).mkdir(QStringLiteral("theirs"));
    const QMap<QString, QByteArray> converted = libreOfficeConvert(files, QDir(dir).filePath(QStringLiteral("theirs")),
                                                                   QStringLiteral("rtf"), QStringLiteral(".rtf"));
    std::map<std::string, QByteArray> theirs;
    for (auto it = converted.begin(); it != converted.end(); ++it)
        theirs[nameOf[it.key()]] = it.value();
    return theirs;
}

const char* const kWrittenFixtures[] = {"features.rtf", "lists.rtf", "tables.rtf", "pandoc-basic.rtf",
                                        "lo-features.rtf", "lo-tables.rtf", "lo-fidelity.rtf", "lo-nested.rtf",
                                        "merged-cells.rtf"};

TEST(RtfPeer, LibreOfficeReadsWhatWeWriteWithTheSameText)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    QStringList files;
    QMap<QString, QString> expected;
    for (const char* name : kWrittenFixtures) {
        QTextDocument d;
        rtftest::read(rtftest::fixture(name), d);
        const QString path = dir.filePath(QStringLiteral("ours-") + QLatin1String(name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(platform::writeRichText(d, platform::StreamFormat::Rtf));
        f.close();
        files.append(path);
        expected.insert(path, rtftest::textOf(d));
    }
    const QMap<QString, QString> theirs = libreOfficeText(files, dir.path());
    for (const QString& path : files) {
        ASSERT_TRUE(theirs.contains(path)) << "LibreOffice could not open " << path.toStdString();
        QStringList ours = comparable(expected[path]);
        const QByteArray fixtureName = QFileInfo(path).fileName().mid(5).toLatin1(); // without "ours-"
        QStringList seen = withKnownDifferences(comparable(theirs[path]), fixtureName.constData());
        // Symbol-font runs keep their 8-bit codes with us; LibreOffice maps them to
        // other characters. Compare the lines that hold none.
        for (qsizetype i = ours.size() - 1; i >= 0; --i)
            if (ours[i].startsWith(QLatin1String("Symbol ")) || ours[i].contains(QLatin1String("a link and"))) {
                ours.removeAt(i);
                if (i < seen.size())
                    seen.removeAt(i);
            }
        EXPECT_EQ(seen, ours) << path.toStdString();
    }
}

// What we keep without showing it (headers, footers, notes, a shape around a picture)
// LibreOffice finds in what we write: its own RTF of our file holds them.
TEST(RtfPeer, LibreOfficeFindsWhatWeKeep)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    const std::map<std::string, std::vector<const char*>> expected = {
        {"lo-fidelity.rtf", {"Header text", "Footer text", "Footnote body.", "\\footnote", "\\titlepg", "\\fldlock", "\\deftab1134"}},
        {"lo-nested.rtf", {"{\\shp", "\\pngblip", "\\nestcell", "Inner B"}},
    };
    std::vector<std::string> names;
    for (const auto& entry : expected)
        names.push_back(entry.first);
    const std::map<std::string, QByteArray> theirs = libreOfficeRtfOfOurs(names, dir.path());
    for (const auto& [name, parts] : expected) {
        ASSERT_TRUE(theirs.count(name)) << "LibreOffice could not open ours of " << name;
        for (const char* part : parts)
            EXPECT_TRUE(theirs.at(name).contains(part)) << name << ": " << part;
    }
}

// Merged cells go both ways: what we write of a merged table LibreOffice opens merged
// (its RTF of our file, a horizontal merge as a wide cell, reads here as the same table).
TEST(RtfPeer, LibreOfficeKeepsTheMergesWeWrite)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    const std::vector<std::string> names = {"merged-cells.rtf", "lo-merged.rtf"};
    const std::map<std::string, QByteArray> theirs = libreOfficeRtfOfOurs(names, dir.path());
    for (const std::string& name : names) {
        ASSERT_TRUE(theirs.count(name)) << "LibreOffice could not open ours of " << name;
        EXPECT_TRUE(theirs.at(name).contains("\\clvmgf") && theirs.at(name).contains("\\clvmrg")) << name;
        QTextDocument ours, back;
        rtftest::read(rtftest::fixture(name.c_str()), ours);
        rtftest::read(theirs.at(name), back);
        EXPECT_EQ(rtftest::layoutOf(back).toStdString(), rtftest::layoutOf(ours).toStdString()) << name;
    }
}

TEST(RtfPeer, PandocReadsWhatWeWrite)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc is not installed";
    for (const char* name : {"pandoc-basic.rtf", "lo-pandoc-basic.rtf", "pandoc-notes.rtf"}) {
        QTextDocument d;
        rtftest::read(rtftest::fixture(name), d);
        QProcess p;
        p.start(pandoc, {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"), QStringLiteral("plain"),
                         QStringLiteral("--wrap=none")});
        ASSERT_TRUE(p.waitForStarted());
        p.write(platform::writeRichText(d, platform::StreamFormat::Rtf));
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        static const QRegularExpression punctuation(QStringLiteral("\\p{P}"));
        // pandoc's plain text marks up emphasis and tables, and it drops the character
        // after a \u escape's fallback: every word of ours must be there, punctuation aside
        // on both sides. (pandoc 2.17 shows no footnotes, of our files or its own.)
        const QString theirs = QString::fromUtf8(p.readAllStandardOutput()).remove(punctuation);
        for (const QString& line : comparable(rtftest::textOf(d)))
            for (QString word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                word.remove(punctuation);
                if (!word.isEmpty()) {
                    EXPECT_TRUE(theirs.contains(word)) << name << ": " << word.toStdString();
                }
            }
    }
}

} // namespace
