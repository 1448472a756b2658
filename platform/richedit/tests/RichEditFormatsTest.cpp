#include "RichEdit.h"

#include "platform/graphics/EmfDevice.h"

#include <QPainter>
#include <QTextDocument>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Fixture {
    RichEdit edit;
    Fixture()
    {
        edit.setDefaultFont("DejaVu Sans", 10);
        EXPECT_TRUE(edit.streamIn(QByteArray("plain bold\r\nsecond para\r\nthird"), StreamFormat::AnsiText).ok());
        // "bold" (6..9) is bold and red.
        edit.setSelection(6, 4);
        CharAttributes a;
        a.mask = CharAttributes::Bold | CharAttributes::Color;
        a.bold = true;
        a.color = Qt::red;
        EXPECT_TRUE(edit.setCharAttributes(CharScope::Selection, a));
    }
};

} // namespace

TEST(RichEditFormats, ReadReportsWhatIsTheSameOverTheSelection)
{
    Fixture f;
    f.edit.setSelection(6, 4);
    CharAttributes a = f.edit.charAttributes(CharScope::Selection);
    EXPECT_TRUE(a.has(CharAttributes::Bold | CharAttributes::Color | CharAttributes::Size));
    EXPECT_TRUE(a.bold);
    EXPECT_EQ(a.color, QColor(Qt::red));
    EXPECT_EQ(a.sizeTwips, 200);
    EXPECT_EQ(a.face, QString("DejaVu Sans"));

    f.edit.setSelection(2, 6); // across plain and bold
    a = f.edit.charAttributes(CharScope::Selection);
    EXPECT_FALSE(a.has(CharAttributes::Bold));
    EXPECT_FALSE(a.has(CharAttributes::Color));
    EXPECT_TRUE(a.has(CharAttributes::Italic | CharAttributes::Size | CharAttributes::Face));
}

TEST(RichEditFormats, WriteChangesOnlyTheMaskedFields)
{
    Fixture f;
    f.edit.setSelection(0, 10);
    CharAttributes a;
    a.mask = CharAttributes::Italic | CharAttributes::Size;
    a.italic = true;
    a.sizeTwips = 280;
    a.bold = false; // outside the mask: must not clear the bold word
    ASSERT_TRUE(f.edit.setCharAttributes(CharScope::Selection, a));
    f.edit.setSelection(6, 4);
    const CharAttributes bold = f.edit.charAttributes(CharScope::Selection);
    EXPECT_TRUE(bold.bold);
    EXPECT_TRUE(bold.italic);
    EXPECT_EQ(bold.sizeTwips, 280);
    EXPECT_EQ(bold.color, QColor(Qt::red));
    f.edit.setSelection(0, 5);
    EXPECT_FALSE(f.edit.charAttributes(CharScope::Selection).bold);

    // Automatic colour clears the colour again.
    f.edit.setSelection(6, 4);
    CharAttributes automatic;
    automatic.mask = CharAttributes::Color;
    ASSERT_TRUE(f.edit.setCharAttributes(CharScope::Selection, automatic));
    EXPECT_FALSE(f.edit.charAttributes(CharScope::Selection).color.isValid());
}

TEST(RichEditFormats, WordScopeAtTheCaretAndTheInsertionFormat)
{
    Fixture f;
    f.edit.setSelection(13, 0); // inside "second"
    CharAttributes a;
    a.mask = CharAttributes::UnderlineType;
    a.underlineKind = UnderlineKind::Double;
    a.underlineColourCode = 5;
    ASSERT_TRUE(f.edit.setCharAttributes(CharScope::Word, a));
    f.edit.setSelection(11, 6);
    const CharAttributes word = f.edit.charAttributes(CharScope::Selection);
    EXPECT_TRUE(word.has(CharAttributes::UnderlineType));
    EXPECT_EQ(word.underlineKind, UnderlineKind::Double);
    EXPECT_EQ(word.underlineColourCode, 5);
    f.edit.setSelection(18, 4); // "para" untouched
    EXPECT_EQ(f.edit.charAttributes(CharScope::Selection).underlineKind, UnderlineKind::None);

    // With the selection scope and no selection only what is typed next changes.
    f.edit.setSelection(29, 0);
    CharAttributes sup;
    sup.mask = CharAttributes::ScriptPosition;
    sup.script = Script::Superscript;
    ASSERT_TRUE(f.edit.setCharAttributes(CharScope::Selection, sup));
    EXPECT_EQ(f.edit.charAttributes(CharScope::Selection).script, Script::Superscript);
    f.edit.setSelection(24, 5);
    EXPECT_EQ(f.edit.charAttributes(CharScope::Selection).script, Script::None);
}

TEST(RichEditFormats, DefaultAttributes)
{
    Fixture f;
    CharAttributes d = f.edit.charAttributes(CharScope::Default);
    EXPECT_EQ(d.face, QString("DejaVu Sans"));
    EXPECT_EQ(d.sizeTwips, 200);
    d.mask = CharAttributes::Size;
    d.sizeTwips = 240;
    ASSERT_TRUE(f.edit.setCharAttributes(CharScope::Default, d));
    EXPECT_EQ(f.edit.defaultFontSize(), 12);
}

TEST(RichEditFormats, ParagraphFormatReadFromTheFirstWrittenToAll)
{
    Fixture f;
    f.edit.setSelection(0, 0);
    ParaAttributes first;
    first.mask = ParaAttributes::Alignment | ParaAttributes::SpaceAfter | ParaAttributes::StartIndent
        | ParaAttributes::Offset;
    first.alignment = ParaAlignment::Center;
    first.spaceAfter = 240;
    first.startIndent = 720;
    first.offset = -360;
    ASSERT_TRUE(f.edit.setParaAttributes(first));

    f.edit.setSelection(3, 12); // first and second paragraph
    ParaAttributes read = f.edit.paraAttributes();
    EXPECT_EQ(read.alignment, ParaAlignment::Center);
    EXPECT_EQ(read.spaceAfter, 240);
    EXPECT_EQ(read.startIndent, 720);
    EXPECT_EQ(read.offset, -360);

    ParaAttributes spacing;
    spacing.mask = ParaAttributes::LineSpacing | ParaAttributes::SpaceBefore;
    spacing.lineSpacingRule = LineSpacingRule::Exactly;
    spacing.lineSpacing = 300;
    spacing.spaceBefore = 100;
    ASSERT_TRUE(f.edit.setParaAttributes(spacing));
    const QTextDocument* doc = f.edit.document();
    for (int i : {0, 1}) {
        const QTextBlockFormat bf = doc->findBlockByNumber(i).blockFormat();
        EXPECT_EQ(lineSpacingRule(bf), LineSpacingRule::Exactly) << i;
        EXPECT_EQ(lineSpacingValue(bf), 300) << i;
        EXPECT_EQ(spaceBeforeTwips(bf), 100) << i;
    }
    // The first paragraph keeps what the mask left out; the third is untouched.
    EXPECT_EQ(spaceAfterTwips(doc->findBlockByNumber(0).blockFormat()), 240);
    EXPECT_EQ(lineSpacingRule(doc->findBlockByNumber(2).blockFormat()), LineSpacingRule::Single);
}

TEST(RichEditFormats, SelectionEndingAtAParagraphStartLeavesThatParagraph)
{
    Fixture f;
    f.edit.setSelection(0, 11); // "plain bold" and its break, caret at the start of "second"
    ParaAttributes right;
    right.mask = ParaAttributes::Alignment;
    right.alignment = ParaAlignment::Right;
    ASSERT_TRUE(f.edit.setParaAttributes(right));
    f.edit.setSelection(12, 0);
    EXPECT_EQ(f.edit.paraAttributes().alignment, ParaAlignment::Left);
}

TEST(RichEditFormats, PastedPictureKeepsItsBytes)
{
    RichEdit edit;
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    auto* mime = new QMimeData;
    mime->setImageData(image);
    QApplication::clipboard()->setMimeData(mime);
    ASSERT_TRUE(edit.canPaste());
    edit.paste();
    EXPECT_EQ(edit.undoKind(), UndoKind::Paste);
    ASSERT_EQ(edit.length(), 1);
    QTextCursor c(edit.document());
    c.setPosition(1);
    const QTextImageFormat f = c.charFormat().toImageFormat();
    ASSERT_TRUE(f.isValid());
    EXPECT_EQ(f.width(), 20);
    EXPECT_EQ(f.intProperty(RichTextProperty::PictureType), int(PictureType::Png));
    EXPECT_FALSE(QImage::fromData(f.property(RichTextProperty::PictureData).toByteArray()).isNull());
}

// A tool's picture: its enhanced metafile beside the same picture as an image.
QMimeData* toolPicture(const QByteArray& emf, const QImage& shown)
{
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("image/x-emf"), emf);
    mime->setImageData(shown);
    return mime;
}

QTextImageFormat pastedPicture(RichEdit& edit)
{
    QTextCursor c(edit.document());
    c.setPosition(1);
    return c.charFormat().toImageFormat();
}

// Regression: the paste took the image beside the metafile, so the document saved a
// PNG where the tool had handed over an enhanced metafile.
TEST(RichEditFormats, PastedMetafileKeepsItsOwnBytesThroughASave)
{
    platform::EmfDevice device(QSize(40, 20));
    {
        QPainter p(&device);
        p.fillRect(QRect(0, 0, 40, 20), Qt::blue);
    }
    const QByteArray emf = device.data();
    QImage shown(40, 20, QImage::Format_RGB32);
    shown.fill(Qt::blue);
    RichEdit edit;
    QApplication::clipboard()->setMimeData(toolPicture(emf, shown));
    edit.paste();
    ASSERT_EQ(edit.length(), 1);
    const QTextImageFormat f = pastedPicture(edit);
    ASSERT_TRUE(f.isValid());
    EXPECT_EQ(f.intProperty(RichTextProperty::PictureType), int(PictureType::Emf));
    EXPECT_EQ(f.property(RichTextProperty::PictureData).toByteArray(), emf);
    EXPECT_EQ(f.width(), 40); // shown as the image that came with it
    // The frame in 0.01 mm: 40 by 20 pixels at 96 dpi.
    EXPECT_NEAR(f.intProperty(RichTextProperty::PictureWidth), 40 * 2540 / 96, 3);
    EXPECT_NEAR(f.intProperty(RichTextProperty::PictureHeight), 20 * 2540 / 96, 3);

    const QByteArray rtf = writeRichText(*edit.document(), StreamFormat::Rtf);
    EXPECT_TRUE(rtf.contains("\\emfblip")) << rtf.left(300).constData();
    EXPECT_TRUE(rtf.contains("\\picwgoal600\\pichgoal300"));
    QTextDocument back;
    ASSERT_TRUE(readRichText(rtf, back, StreamFormat::Rtf).ok());
    QTextCursor c(&back);
    c.setPosition(1);
    const QTextImageFormat read = c.charFormat().toImageFormat();
    EXPECT_EQ(read.intProperty(RichTextProperty::PictureType), int(PictureType::Emf));
    EXPECT_EQ(read.property(RichTextProperty::PictureData).toByteArray(), emf);
    EXPECT_DOUBLE_EQ(read.width(), 40);
}

TEST(RichEditFormats, BytesThatAreNoMetafileLeaveTheImage)
{
    QImage shown(12, 8, QImage::Format_RGB32);
    shown.fill(Qt::red);
    RichEdit edit;
    QApplication::clipboard()->setMimeData(toolPicture(QByteArray("not a metafile at all, just bytes of text"), shown));
    edit.paste();
    const QTextImageFormat f = pastedPicture(edit);
    ASSERT_TRUE(f.isValid());
    EXPECT_EQ(f.intProperty(RichTextProperty::PictureType), int(PictureType::Png));
    EXPECT_FALSE(QImage::fromData(f.property(RichTextProperty::PictureData).toByteArray()).isNull());
}

TEST(RichEditFormats, NumberingShowsAsAListAndGoesAgain)
{
    Fixture f;
    f.edit.setSelection(0, 15); // first two paragraphs
    ParaAttributes n;
    n.mask = ParaAttributes::NumberingKind | ParaAttributes::NumberingStyleField;
    n.numbering = Numbering::Arabic;
    n.numberingStyle = NumberingStyle::Period;
    ASSERT_TRUE(f.edit.setParaAttributes(n));
    const QTextDocument* doc = f.edit.document();
    const QTextBlock first = doc->findBlockByNumber(0);
    const QTextBlock second = doc->findBlockByNumber(1);
    ASSERT_NE(first.textList(), nullptr);
    EXPECT_EQ(first.textList(), second.textList());
    EXPECT_EQ(first.textList()->itemText(second), QString("2."));
    EXPECT_EQ(doc->findBlockByNumber(2).textList(), nullptr);
    EXPECT_EQ(f.edit.paraAttributes().numbering, Numbering::Arabic);

    n.numbering = Numbering::None;
    ASSERT_TRUE(f.edit.setParaAttributes(n));
    EXPECT_EQ(doc->findBlockByNumber(0).textList(), nullptr);
    EXPECT_EQ(doc->findBlockByNumber(1).textList(), nullptr);
    EXPECT_EQ(f.edit.paraAttributes().numbering, Numbering::None);
}

TEST(RichEditFormats, CopyAndPasteKeepWhatHtmlCannot)
{
    Fixture f;
    f.edit.setSelection(6, 4);
    CharAttributes a;
    a.mask = CharAttributes::UnderlineType | CharAttributes::Hidden;
    a.underlineKind = UnderlineKind::Double;
    a.hidden = true;
    ASSERT_TRUE(f.edit.setCharAttributes(CharScope::Selection, a));
    f.edit.setSelection(0, 10);
    f.edit.copy();
    RichEdit other;
    other.paste();
    EXPECT_EQ(other.textRange(0, -1), QString("plain bold"));
    other.setSelection(6, 4);
    const CharAttributes pasted = other.charAttributes(CharScope::Selection);
    EXPECT_TRUE(pasted.hidden);
    EXPECT_TRUE(pasted.bold);
    EXPECT_EQ(pasted.underlineKind, UnderlineKind::Double);
    EXPECT_EQ(other.undoKind(), UndoKind::Paste);
}
