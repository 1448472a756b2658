// A document copied in slices must be the document QTextDocument::clone() gives: the
// same paragraphs, formats, lists, tables, pictures and defaults, and so the same page
// starts, however small the slices.
#include "DocumentCopy.h"
#include "PageLayout.h"
#include "PageStarts.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace platform;

namespace {

const QRect kPage(0, 0, 9000, 2880);

QString words(int i)
{
    return QStringLiteral("Paragraph %1 with enough words to wrap once or twice on a narrow page.").arg(i);
}

std::vector<int> pageStarts(PageLayout& layout) { return pageStartsOf(layout, kPage); }

QVariantMap withoutObject(const QTextFormat& f)
{
    QVariantMap m;
    const QMap<int, QVariant> all = f.properties();
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (it.key() != QTextFormat::ObjectIndex)
            m.insert(QString::number(it.key()), it.value());
    return m;
}

// The document as lines of text: paragraphs with their formats and runs, which list
// (by order of first appearance) and which table cell they stand in.
QStringList describe(const QTextDocument& doc)
{
    QStringList out;
    std::map<const QTextList*, int> lists;
    std::map<const QTextFrame*, int> frames;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString line = b.text() + QStringLiteral(" | ");
        if (const QTextList* l = b.textList())
            line += QStringLiteral("list %1 ").arg(lists.try_emplace(l, int(lists.size())).first->second);
        if (const QTextTable* t = QTextCursor(b).currentTable()) {
            const QTextTableCell cell = t->cellAt(b.position());
            line += QStringLiteral("table %1 cell %2,%3 ")
                        .arg(frames.try_emplace(t, int(frames.size())).first->second)
                        .arg(cell.row())
                        .arg(cell.column());
        }
        QDebug(&line) << withoutObject(b.blockFormat()) << withoutObject(b.charFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it)
            QDebug(&line) << it.fragment().text() << withoutObject(it.fragment().charFormat());
        out << line;
    }
    return out;
}

struct Case {
    const char* name;
    std::function<void(QTextDocument&)> build;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

void plain(QTextDocument& doc)
{
    QTextCursor c(&doc);
    for (int i = 0; i < 120; ++i) {
        if (i)
            c.insertBlock();
        c.insertText(words(i));
    }
}

void numberedList(QTextDocument& doc)
{
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Before the list"));
    c.insertBlock();
    QTextListFormat numbered;
    numbered.setStyle(QTextListFormat::ListDecimal);
    c.createList(numbered);
    for (int i = 0; i < 80; ++i) {
        if (i)
            c.insertBlock();
        c.insertText(words(i));
    }
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("After the list"));
}

void interleavedLists(QTextDocument& doc)
{
    QTextCursor c(&doc);
    QTextListFormat bullets, letters;
    bullets.setStyle(QTextListFormat::ListDisc);
    letters.setStyle(QTextListFormat::ListLowerAlpha);
    QTextList* a = nullptr;
    QTextList* b = nullptr;
    for (int i = 0; i < 60; ++i) {
        if (i)
            c.insertBlock(QTextBlockFormat());
        c.insertText(words(i));
        QTextList*& list = i % 2 ? a : b;
        if (!list)
            list = c.createList(i % 2 ? bullets : letters);
        else
            list->add(c.block());
    }
}

void tables(QTextDocument& doc)
{
    QTextCursor c(&doc);
    for (int t = 0; t < 3; ++t) {
        c.insertText(words(t));
        QTextTableFormat format;
        format.setBorder(1);
        format.setCellPadding(3);
        QTextTable* table = c.insertTable(6, 3, format);
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 3; ++col)
                table->cellAt(r, col).firstCursorPosition().insertText(words(r * 3 + col));
        c.movePosition(QTextCursor::End);
    }
    c.insertText(QStringLiteral("After the tables"));
}

void tableFirstAndLast(QTextDocument& doc)
{
    QTextCursor c(&doc);
    QTextTable* first = c.insertTable(4, 2);
    first->cellAt(0, 0).firstCursorPosition().insertText(words(0));
    c.movePosition(QTextCursor::End);
    for (int i = 0; i < 40; ++i) {
        c.insertText(words(i));
        c.insertBlock();
    }
    QTextTable* last = c.insertTable(3, 2);
    last->cellAt(2, 1).firstCursorPosition().insertText(words(1));
}

void pictures(QTextDocument& doc)
{
    QTextCursor c(&doc);
    for (int i = 0; i < 30; ++i) {
        QImage image(80 + i, 40, QImage::Format_RGB32);
        image.fill(QColor(i * 8, 40, 200));
        const QString name = QStringLiteral("test:pic%1").arg(i);
        doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        if (i)
            c.insertBlock();
        c.insertText(words(i));
        c.insertImage(name);
    }
}

void formats(QTextDocument& doc)
{
    QTextCursor c(&doc);
    for (int i = 0; i < 80; ++i) {
        QTextBlockFormat para;
        para.setAlignment(i % 3 ? Qt::AlignLeft : Qt::AlignRight);
        para.setLeftMargin(i % 4 * 10);
        para.setTopMargin(i % 5);
        para.setLineHeight(100 + i % 3 * 25, QTextBlockFormat::ProportionalHeight);
        if (i % 17 == 0)
            para.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (i)
            c.insertBlock(para);
        else
            c.setBlockFormat(para);
        QTextCharFormat run;
        run.setFontPointSize(8 + i % 9);
        run.setFontWeight(i % 2 ? QFont::Bold : QFont::Normal);
        run.setForeground(QColor(i, 0, 0));
        c.insertText(words(i), run);
    }
}

void defaults(QTextDocument& doc)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSize(15);
    doc.setDefaultFont(font);
    QTextOption option = doc.defaultTextOption();
    option.setTabStopDistance(90);
    option.setAlignment(Qt::AlignJustify);
    doc.setDefaultTextOption(option);
    doc.setIndentWidth(22);
    doc.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Report"));
    QTextFrameFormat root = doc.rootFrame()->frameFormat();
    root.setPadding(7);
    doc.rootFrame()->setFrameFormat(root);
    plain(doc);
}

void listFromTheStart(QTextDocument& doc, bool emptyFirst)
{
    QTextCursor c(&doc);
    QTextListFormat numbered;
    numbered.setStyle(QTextListFormat::ListUpperRoman);
    c.createList(numbered);
    for (int i = 0; i < 30; ++i) {
        if (i)
            c.insertBlock();
        if (i || !emptyFirst)
            c.insertText(words(i));
    }
}

void empty(QTextDocument&) {}

const Case kCases[] = {
    {"LongPlainText", plain},       {"NumberedListAcrossSlices", numberedList},
    {"InterleavedLists", interleavedLists}, {"Tables", tables},
    {"TablesFirstAndLast", tableFirstAndLast}, {"Pictures", pictures},
    {"ParagraphAndCharacterFormats", formats}, {"DocumentDefaults", defaults},
    {"EmptyDocument", empty},
    {"ListFromTheFirstParagraph", [](QTextDocument& doc) { listFromTheStart(doc, false); }},
};

std::unique_ptr<QTextDocument> copyInSlices(const QTextDocument& doc, int characters)
{
    SlicedDocumentCopy copier(doc);
    int slices = 0;
    while (!copier.copyMore(characters))
        EXPECT_LT(++slices, 100000) << "the copy does not end";
    return copier.take();
}

class DocumentCopyCase : public ::testing::TestWithParam<Case> {};

TEST_P(DocumentCopyCase, IsTheDocumentAsCloned)
{
    QTextDocument doc;
    GetParam().build(doc);
    const std::unique_ptr<QTextDocument> cloned(doc.clone());
    for (const int characters : {1, 200, 5000, 1 << 30}) {
        SCOPED_TRACE(characters);
        std::unique_ptr<QTextDocument> copy = copyInSlices(doc, characters);
        ASSERT_TRUE(copy);
        EXPECT_EQ(describe(*copy), describe(doc));
        EXPECT_EQ(copy->defaultFont(), doc.defaultFont());
        EXPECT_EQ(copy->defaultTextOption().tabStopDistance(), doc.defaultTextOption().tabStopDistance());
        EXPECT_EQ(copy->defaultTextOption().alignment(), doc.defaultTextOption().alignment());
        EXPECT_EQ(copy->indentWidth(), doc.indentWidth());
        EXPECT_EQ(copy->rootFrame()->frameFormat(), doc.rootFrame()->frameFormat());
        EXPECT_EQ(copy->metaInformation(QTextDocument::DocumentTitle), doc.metaInformation(QTextDocument::DocumentTitle));
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QUrl name(it.fragment().charFormat().toImageFormat().name());
                    EXPECT_EQ(copy->resource(QTextDocument::ImageResource, name),
                              doc.resource(QTextDocument::ImageResource, name));
                }
        PageLayout sliced(std::move(copy));
        PageLayout direct(*cloned);
        EXPECT_EQ(pageStarts(sliced), pageStarts(direct));
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentCopyCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// An edit while the copy is under way starts it again: the copy is the edited text,
// never half of each.
TEST(DocumentCopy, AnEditStartsTheCopyAgain)
{
    QTextDocument doc;
    plain(doc);
    SlicedDocumentCopy copier(doc);
    ASSERT_FALSE(copier.copyMore(500));
    ASSERT_FALSE(copier.copyMore(500));
    QTextCursor(&doc).insertText(QStringLiteral("Edited "));
    QTextCursor end(&doc);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(" and at the end"));
    EXPECT_FALSE(copier.complete());
    while (!copier.copyMore(500)) {
    }
    EXPECT_EQ(copier.restarts(), 1);
    const std::unique_ptr<QTextDocument> copied = copier.take();
    EXPECT_EQ(copied->toPlainText(), doc.toPlainText());
}

// Fault: a copy from the start drops the format of an empty first paragraph (Qt's
// clone does too), so its space and page break vanished from the pages.
TEST(DocumentCopy, KeepsTheFormatOfAnEmptyFirstParagraph)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat spaced;
    spaced.setBottomMargin(300);
    spaced.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(spaced);
    QTextCharFormat big;
    big.setFontPointSize(30); // the empty line's height
    c.setBlockCharFormat(big);
    c.insertBlock(QTextBlockFormat());
    c.insertText(words(1));
    const std::unique_ptr<QTextDocument> copied = copyInSlices(doc, 1 << 30);
    EXPECT_EQ(copied->begin().blockFormat(), doc.begin().blockFormat());
    EXPECT_EQ(copied->begin().charFormat(), doc.begin().charFormat());
}

TEST(DocumentCopy, KeepsAnEmptyFirstParagraphInItsList)
{
    QTextDocument doc;
    listFromTheStart(doc, true);
    // And the one item of its list.
    QTextDocument alone;
    QTextCursor c(&alone);
    c.createList(QTextListFormat::ListDisc);
    c.insertBlock(QTextBlockFormat());
    c.insertText(words(1));
    for (const QTextDocument* source : {&doc, &alone})
        for (const int characters : {1, 1 << 30}) {
            const std::unique_ptr<QTextDocument> copied = copyInSlices(*source, characters);
            EXPECT_EQ(describe(*copied), describe(*source));
        }
}

TEST(DocumentCopy, EndsWithItsDocument)
{
    auto doc = std::make_unique<QTextDocument>();
    plain(*doc);
    SlicedDocumentCopy copier(*doc);
    ASSERT_FALSE(copier.copyMore(500));
    doc.reset();
    EXPECT_FALSE(copier.copyMore(500));
    EXPECT_FALSE(copier.complete());
    EXPECT_EQ(copier.take(), nullptr);
}

} // namespace
