// Every control word of the shared vocabulary changes what the reader builds, and what
// it built survives the writer: written and read again, the model is the same. A word
// the reader learns without the writer learning to write it back fails here.

#include "RtfTestSupport.h"
#include "RtfVocabulary.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextFrame>
#include <QTextTable>
#include <map>

using namespace platform;
using namespace rtftest;
using rtf::Group;
using rtf::Op;

namespace {

const QByteArray kHeader =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2 Courier New;}}"
    "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}{\\*\\revtbl{Unknown;}{Bob;}}"
    "{\\stylesheet{\\s3 Heading;}}";
const QByteArray kListTable =
    "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat3{\\leveltext\\'02\\'00.;}}"
    "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01);}}\\listid7}"
    "{\\list{\\listlevel\\levelnfcn2{\\leveltext\\'02\\'00.;}}\\listid8}}";
const QByteArray kOverrides = "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}{\\listoverride\\listid8\\ls2}}";
const QByteArray kLists = kListTable + kOverrides;

struct Sample {
    QByteArray rtf;      // uses the word
    QByteArray baseline; // the same without it
    const char* exempt = nullptr; // why the word changes nothing on its own
};

// The RTF `text` with "@" standing for the word and its parameter; the baseline drops it.
Sample around(const QByteArray& text, const QByteArray& word)
{
    QByteArray with = text, without = text;
    with.replace("@", word);
    without.replace("@", "");
    return {with, without};
}

QByteArray paramOf(const rtf::Word& w)
{
    static const std::map<std::string, const char*> params = {
        {"f", "2"}, {"fs", "28"}, {"cf", "1"}, {"highlight", "1"}, {"cb", "1"}, {"chcbpat", "1"},
        {"revauth", "1"}, {"kerning", "24"}, {"expndtw", "40"}, {"expnd", "8"}, {"ulc", "1"},
        {"li", "720"}, {"lin", "720"}, {"ri", "360"}, {"rin", "360"}, {"fi", "-360"}, {"sb", "120"},
        {"sa", "240"}, {"sl", "360"}, {"s", "3"}, {"tx", "1440"}, {"tb", "1440"}, {"ls", "1"},
        {"ilvl", "1"}, {"picw", "40"}, {"pich", "30"}, {"picwgoal", "600"}, {"pichgoal", "450"},
        {"picscalex", "50"}, {"picscaley", "50"}, {"wbmbitspixel", "24"}, {"wbmwidthbytes", "12"},
        {"wmetafile", "8"}, {"dibitmap", "0"}, {"wbitmap", "0"}, {"objw", "1440"}, {"objh", "720"},
        {"pnstart", "3"}, {"pnf", "2"}, {"levelstartat", "3"}, {"levelnfc", "4"}, {"levelnfcn", "2"},
        {"cellx", "3000"}, {"trleft", "100"}, {"trgaph", "108"}, {"uc", "2"}, {"ansicpg", "1251"},
        {"listid", "8"}, {"red", "200"}, {"green", "200"}, {"blue", "200"}, {"fcharset", "2"},
        {"cpg", "1251"}, {"u", "8364"}, {"itap", "2"}, {"cbpat", "1"}, {"cfpat", "2"}, {"shading", "2000"}, {"deftab", "1134"},
    };
    auto it = params.find(w.name.toByteArray().toStdString());
    return it == params.end() ? QByteArray() : QByteArray(it->second);
}

Sample sampleOf(const rtf::Word& w)
{
    const QByteArray word = '\\' + w.name.toByteArray() + paramOf(w);
    const QByteArray name = w.name.toByteArray();
    const QByteArray body = kHeader + kLists;
    switch (w.group) {
    case Group::Character:
        if (w.op == Op::Ignored)
            return {{}, {}, "a style's number: its formats follow it"};
        if (w.op == Op::UnderlineColour)
            return around(body + "\\pard a{\\ul@ b}c\\par}", word);
        if (w.op == Op::Plain)
            return around(body + "\\pard a{\\b\\ul\\super@ b}c\\par}", word);
        if (w.op == Op::UnderlineNone)
            return around(body + "\\pard a{\\ul@ b}c\\par}", word);
        if (w.op == Op::NoSuperSub)
            return around(body + "\\pard a{\\super@ b}c\\par}", word);
        return around(body + "\\pard a{@ b}c\\par}", word);
    case Group::Paragraph:
        switch (w.op) {
        case Op::ParagraphDefaults: return around(body + "\\qc a\\par@ b\\par}", word);
        case Op::Align: return around(body + (name == "qr" ? "\\pard\\qc" : "\\pard\\qr") + "@ a\\par}", word);
        case Op::Direction: return around(body + (name == "ltrpar" ? "\\pard\\rtlpar" : "\\pard") + "@ a\\par}", word);
        case Op::LineMultiple: return around(body + "\\pard\\sl360@ a\\par}", word);
        case Op::TabKind:
        case Op::TabLeader: return around(body + "\\pard@\\tx1440 a\\tab b\\par}", word);
        case Op::ListLevelNumber: return around(body + "\\pard\\ls1@ a\\par}", word);
        default: return around(body + "\\pard@ a\\par}", word);
        }
    case Group::Special:
        if (w.op == Op::NoteMark)
            return around(body + "\\pard a{\\super@}{\\footnote\\pard Note}b\\par}", word);
        if (w.op == Op::SectionEnd)
            return around(body + "\\pard a@\\sectd\\sbknone\\pard b\\par}", word);
        return around(body + "\\pard a@ b\\par}", word);
    case Group::Field: return around("{\\rtf1{\\field@{\\*\\fldinst DATE}{\\fldrslt 1 May}}}", word);
    case Group::Section: return around("{\\rtf1@ a\\par}", word + (paramOf(w).isEmpty() ? QByteArray("1") : QByteArray()));
    case Group::Note: return around("{\\rtf1 a{\\super\\chftn}{\\footnote\\pard@{\\super\\chftn} Note}b}", word);
    case Group::Table: {
        const QByteArray table = "\\trowd\\trgaph108\\trleft100\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
                                 "\\trowd\\cellx1000\\cellx3000\\pard\\intbl c\\cell d\\cell\\row\\pard e\\par}";
        if (w.op == Op::NestedCellEnd || w.op == Op::NestedRowEnd || w.op == Op::NestingLevel) {
            // A table in the first cell of another, as other writers put it.
            QByteArray nested = "\\trowd\\cellx1000\\cellx2000\\pard\\intbl x\\par\\pard\\intbl\\itap2 a\\nestcell"
                                "\\pard\\intbl\\itap2 b\\nestcell{\\*\\nesttableprops\\trowd\\cellx500\\cellx900\\nestrow}"
                                "{\\nonesttables\\par}\\pard\\intbl y\\cell z\\cell\\row\\pard after\\par}";
            nested.replace(word, "@");
            return around(body + nested, word);
        }
        if (w.op == Op::CellMerge) { // each word undone alone leaves its partner merging nothing
            QByteArray merged = "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\clvmgf\\cellx3000\\pard\\intbl a\\cell\\cell b\\cell\\row"
                                "\\trowd\\cellx1000\\cellx2000\\clvmrg\\cellx3000\\pard\\intbl c\\cell d\\cell\\cell\\row\\pard e\\par}";
            merged.replace(word, "@");
            return around(body + merged, word);
        }
        QByteArray with = body + table, without = with;
        // Dropping the second \\trowd merges the rows' edges; any other word the first time.
        const QByteArray mark = '\\' + name + (w.op == Op::CellEdge ? QByteArray("2000") : paramOf(w));
        const qsizetype at = w.op == Op::RowDefaults ? without.lastIndexOf(mark) : without.indexOf(mark, body.size());
        if (at >= 0)
            without.remove(at, mark.size());
        return {with, without};
    }
    case Group::Document:
        if (w.op == Op::CodePage) {
            static const std::map<std::string, QByteArray> text = {
                {"ansicpg", "{\\rtf1\\mac@ \\'cf}"}, {"ansi", "{\\rtf1\\mac@ \\'8e}"}, {"mac", "{\\rtf1@ \\'8e}"},
                {"pc", "{\\rtf1@ \\'82}"}, {"pca", "{\\rtf1@ \\'9f}"}};
            return around(text.at(name.toStdString()), word);
        }
        if (w.op == Op::DefaultFont)
            return around("{\\rtf1@{\\fonttbl{\\f0 Arial;}{\\f2 Courier New;}}a}", word);
        if (w.op == Op::DefaultTab)
            return around("{\\rtf1@ a\\tab b}", word);
        return around("{\\rtf1@\\u8212\\'97\\'97x}", word);
    case Group::FontTable:
        if (w.op == Op::FontNumber)
            return around("{\\rtf1{\\fonttbl{\\f0 Arial;}{@ Courier New;}}\\f2 a}", word);
        return around("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f2@ Symbol;}}\\f2 \\'cf}", word);
    case Group::ColourTable: return around("{\\rtf1{\\colortbl;@;}\\cf1 a}", word);
    case Group::StyleSheet:
        if (w.op == Op::ParagraphStyle)
            return around("{\\rtf1{\\stylesheet{@ Heading;}}\\pard\\s3 a\\par}", word);
        return around("{\\rtf1{\\stylesheet{\\s3 Heading;}{@4 Char;}}\\pard\\s3 a\\par}", word);
    case Group::ListTable:
    case Group::ListOverrideTable: {
        // The word's own table of the two.
        QByteArray table = w.group == Group::ListTable ? kListTable : kOverrides;
        const QByteArray mark = w.op == Op::LevelFont ? word : '\\' + name + paramOf(w);
        if (w.op == Op::LevelFont)
            table.replace("\\levelnfcn2", "\\levelnfcn2" + word);
        QByteArray without = table;
        const qsizetype at = without.lastIndexOf(mark);
        if (at < 0)
            return {{}, {}, "the sample lists do not use it"};
        without.remove(at, mark.size());
        const QByteArray text = "\\pard\\ls2 a\\par\\pard\\ls1\\ilvl1 b\\par\\pard\\ls1 c\\par}";
        auto lists = [&](const QByteArray& t) { return w.group == Group::ListTable ? t + kOverrides : kListTable + t; };
        return {kHeader + lists(table) + text, kHeader + lists(without) + text};
    }
    case Group::Picture:
        if (w.op == Op::PictureKind)
            return around("{\\rtf1 a{\\pict@ " + pngHex() + "}b}", word);
        if (name.startsWith("wbm")) // device-dependent bitmaps only
            return around("{\\rtf1 a{\\pict\\wbitmap0@ " + pngHex() + "}b}", word);
        return around("{\\rtf1 a{\\pict\\pngblip@ " + pngHex() + "}b}", word);
    case Group::Object: return around("{\\rtf1 x{\\object\\objemb@{\\*\\objdata 0102}}y}", word);
    case Group::ParagraphNumbering:
        if (w.op == Op::NumberingKind && w.argument != int(Numbering::None))
            return around(body + "\\pard{\\*\\pn\\pnlvlbody@{\\pntxta .}}a\\par}", word);
        return around(body + "\\pard{\\*\\pn\\pnlvlbody\\pndec@{\\pntxta .}}a\\par}", word);
    case Group::Destination:
        switch (w.op) {
        case Op::FontTable: return around("{\\rtf1{@{\\f0 Arial;}{\\f2 Courier New;}}\\f2 a}", word);
        case Op::ColourTable: return around("{\\rtf1{@;\\red255\\green0\\blue0;}\\cf1 a}", word);
        case Op::StyleSheet: return around("{\\rtf1{@{\\s3 Heading;}}\\pard\\s3 a\\par}", word);
        case Op::RevisionTable: return around("{\\rtf1{\\*@{Unknown;}{Bob;}}{\\revised\\revauth1 a}}", word);
        case Op::ListTable:
        case Op::ListOverrideTable: {
            QByteArray lists = kLists;
            lists.replace(word, "@");
            return around(kHeader + lists + "\\pard\\ls1 a\\par}", word);
        }
        case Op::Picture: return around("{\\rtf1 a{@\\pngblip " + pngHex() + "}b}", word);
        case Op::PictureContainer: return {{}, {}, "holds a picture, which shows either way"};
        case Op::UnicodeAlternative: return around("{\\rtf1 a{@{b?}{\\*\\ud{b\\u8364?}}}c}", word);
        case Op::UnicodeCopy: return {{}, {}, "its content is text either way"};
        case Op::Object: return around("{\\rtf1 x{@\\objemb\\objw1440\\objh720{\\*\\objdata 0102}}y}", word);
        case Op::ObjectResult: return around("{\\rtf1 x{\\object\\objemb{\\*\\objdata 0102}{@ r}}y}", word);
        case Op::Field: return around("{\\rtf1{@{\\*\\fldinst PAGE}{\\fldrslt 7}}}", word);
        case Op::FieldInstruction: return around("{\\rtf1{\\field{\\*@ PAGE}{\\fldrslt 7}}}", word);
        case Op::FieldResult: return around("{\\rtf1{\\field{\\*\\fldinst PAGE}{@ 7}}}", word);
        case Op::ParagraphNumbering: return around(body + "\\pard{\\*@\\pnlvlbody\\pndec{\\pntxta .}}a\\par}", word);
        case Op::NumberingAfter: return around(body + "\\pard{\\*\\pn\\pnlvlbody\\pndec{@ )}}a\\par}", word);
        case Op::NumberingBefore: return around(body + "\\pard{\\*\\pn\\pnlvlbody\\pndec{@ (}}a\\par}", word);
        case Op::Unicode: return around("{\\rtf1 a@?b}", word);
        case Op::Shape: return around("{\\rtf1 a{@{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + pngHex() + "}}}}}b}", word);
        case Op::ShapeInstructions: return {{}, {}, "inside a shape its content is the shape's either way"};
        case Op::ShapeResult: // shown for a shape without a picture
            return around("{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}}{@ fallback}}b}", word);
        case Op::Note: return around("{\\rtf1 a{\\super\\chftn}{@\\pard Note}b}", word);
        case Op::SectionGroup: return around("{\\rtf1{@ \\pard hidden\\par}a\\par}", word);
        case Op::NestedTableProperties:
            return around(body + "\\trowd\\cellx1000\\cellx2000\\pard\\intbl\\itap2 a\\nestcell b\\nestcell"
                                 "{\\*@\\trowd\\cellx500\\cellx900\\nestrow}\\pard\\intbl y\\cell z\\cell\\row}", word);
        default: return around("{\\rtf1 a{@ x}b}", word);
        }
    }
    return {{}, {}, "no sample"};
}

// The model, with its tables and the document-wide values the writer writes.
void describeTables(const QTextFrame* frame, QString& out)
{
    for (const QTextFrame* child : frame->childFrames()) {
        if (const auto* table = qobject_cast<const QTextTable*>(child)) {
            out += QStringLiteral("[T %1x%2 ").arg(table->rows()).arg(table->columns()) + describe(table->format()) + QStringLiteral("]\n");
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c)
                    if (const QTextTableCell cell = table->cellAt(r, c); cell.row() == r && cell.column() == c
                        && (cell.rowSpan() > 1 || cell.columnSpan() > 1))
                        out += QStringLiteral("[merged %1,%2 %3x%4]\n").arg(r).arg(c).arg(cell.rowSpan()).arg(cell.columnSpan());
        }
        describeTables(child, out);
    }
}

QString model(const QByteArray& rtf)
{
    QTextDocument d;
    read(rtf, d, true);
    QString out = dump(d);
    describeTables(d.rootFrame(), out);
    out += QStringLiteral("font ") + d.defaultFont().family() + QLatin1Char('\n');
    out += QStringLiteral("tab ") + d.property(kDefaultTabProperty).toString() + QLatin1Char(' ')
        + QString::number(d.defaultTextOption().tabStopDistance()) + QLatin1Char('\n');
    out += d.property(kRevisionAuthorsProperty).toStringList().join(QLatin1Char('|')) + QLatin1Char('\n');
    QTextCharFormat section;
    section.setProperty(RichTextProperty::SectionRtf, d.property(kSectionRtfProperty));
    out += describe(section) + QLatin1Char('\n');
    const QVariantMap styles = d.property(kStyleNamesProperty).toMap();
    for (auto it = styles.begin(); it != styles.end(); ++it)
        out += it.key() + QLatin1Char('=') + it.value().toString() + QLatin1Char('\n');
    return out;
}

QString writtenAndRead(const QByteArray& rtf)
{
    QTextDocument d;
    read(rtf, d, true);
    return model(writeRichText(d, StreamFormat::Rtf));
}

struct Entry {
    const rtf::Word* word;
    std::string name;
};

std::vector<Entry> entries()
{
    std::vector<Entry> out;
    std::map<std::string, int> seen;
    for (const rtf::Word& w : rtf::vocabulary()) {
        std::string name = std::string(w.name.data(), size_t(w.name.size()));
        if (seen[name]++)
            name += "_" + std::to_string(seen[name]);
        out.push_back({&w, name});
    }
    return out;
}

class RtfVocabulary : public ::testing::TestWithParam<Entry> {};

TEST_P(RtfVocabulary, ChangesTheModelAndSurvivesWriteThenRead)
{
    const rtf::Word& w = *GetParam().word;
    const Sample s = sampleOf(w);
    if (s.exempt)
        GTEST_SKIP() << s.exempt;
    const QString with = model(s.rtf);
    EXPECT_NE(with.toStdString(), model(s.baseline).toStdString()) << "no effect: " << s.rtf.constData();
    EXPECT_EQ(writtenAndRead(s.rtf).toStdString(), with.toStdString()) << s.rtf.constData();
}

INSTANTIATE_TEST_SUITE_P(Words, RtfVocabulary, ::testing::ValuesIn(entries()),
                         [](const auto& info) { return RowName::clean(info.param.name); });

TEST(RtfVocabularyTable, EachNameOnceInEachScopeAndFound)
{
    std::map<std::pair<std::string, int>, int> count;
    for (const rtf::Word& w : rtf::vocabulary()) {
        ++count[{w.name.toByteArray().toStdString(), int(rtf::scopeOf(w.group))}];
        const rtf::Word* destination = rtf::findWord(w.name, rtf::Scope::Other);
        const rtf::Word* found = rtf::findWord(w.name, rtf::scopeOf(w.group));
        // A destination's name opens it everywhere; any other word is found in its scope.
        EXPECT_EQ(found, destination ? destination : &w) << w.name.toByteArray().toStdString();
    }
    for (const auto& [key, n] : count)
        EXPECT_EQ(n, 1) << key.first;
}

// The fuzz run's dictionary is the vocabulary's words: regenerate it with
// `rtfprobe dict > tools/fuzz_rtf.dict` when the table changes.
TEST(RtfVocabularyTable, FuzzDictionaryListsEveryWord)
{
    QFile f(QStringLiteral(SUITE_TEST_DATA_DIR "/../../../../tools/fuzz_rtf.dict"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), rtf::fuzzDictionary().toStdString());
}

} // namespace
