// What the formatting commands write, as another word processor reads it: the window
// saves its RTF, LibreOffice converts it to flat ODF, and each paragraph shows the
// format its command gave it.
#include "FakeHost.h"

#include "TestSupport.h"
#include "platform/richtext/Formats.h"
#include "platform/widgets/SpinEdit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct PeerCase {
    const char* name;
    std::function<void(TEditForm&)> command; // run with the paragraph's text selected
    const char* property;                    // the ODF property LibreOffice gives it
};

// Colours and dialogs come from the scripted answers. (LibreOffice reads no underline
// colour from RTF, so that one is checked in the window's own tests only.)
testing_support::ScriptedDialogs* answers = nullptr;

const PeerCase kPeerCases[] = {
    {"Bold", [](TEditForm& w) { w.Bold1Click(); }, "fo:font-weight=\"bold\""},
    {"Italic", [](TEditForm& w) { w.Italic1Click(); }, "fo:font-style=\"italic\""},
    {"Underline", [](TEditForm& w) { w.Underline1Click(); }, "style:text-underline-style=\"solid\""},
    {"UnderlineWave", [](TEditForm& w) { w.UnderlineTypeClick(2); }, "style:text-underline-style=\"wave\""},
    {"UnderlineDotted", [](TEditForm& w) { w.UnderlineTypeClick(6); }, "style:text-underline-style=\"dotted\""},
    {"UnderlineDash", [](TEditForm& w) { w.UnderlineTypeClick(5); }, "style:text-underline-style=\"dash\""},
    {"UnderlineDashDot", [](TEditForm& w) { w.UnderlineTypeClick(4); }, "style:text-underline-style=\"dot-dash\""},
    {"UnderlineThick", [](TEditForm& w) { w.UnderlineTypeClick(1); }, "style:text-underline-width=\"bold\""},
    {"Superscript", [](TEditForm& w) { w.Superscript1Click(); }, "style:text-position=\"super"},
    {"Subscript", [](TEditForm& w) { w.Subscript1Click(); }, "style:text-position=\"sub"},
    {"Size",
     [](TEditForm& w) {
         w.FontSize1->setValue(17);
         w.FontSize1Change(); // odd: on to 18
     },
     "fo:font-size=\"18pt\""},
    {"TextColour",
     [](TEditForm& w) {
         answers->colors.push_back(QColor(0x12, 0x80, 0x40));
         w.btnTextColourClick();
     },
     "fo:color=\"#128040\""},
    {"Highlight",
     [](TEditForm& w) {
         answers->colors.push_back(QColor(Qt::yellow));
         w.btnBackColourClick();
     },
     "fo:background-color=\"#ffff00\""},
    {"Hidden", [](TEditForm& w) { w.HiddenText1Click(); }, "text:display=\"none\""},
    {"Centre", [](TEditForm& w) { w.btnLeftClick(w.btnCenter); }, "fo:text-align=\"center\""},
    {"Justify", [](TEditForm& w) { w.btnLeftClick(w.btnJustify); }, "fo:text-align=\"justify\""},
    {"Right", [](TEditForm& w) { w.btnLeftClick(w.btnRight); }, "fo:text-align=\"end\""},
    {"IndentTwice",
     [](TEditForm& w) {
         w.btnIndentClick();
         w.btnIndentClick();
     },
     "fo:margin-left=\"40pt\""},
    {"DoubleSpacing", [](TEditForm& w) { w.DoubleLineSpacing1Click(); }, "fo:line-height=\"200%\""},
    {"OneAndHalfSpacing",
     [](TEditForm& w) {
         w.FontSize1->setValue(12);
         w.FontSize1KeyDown();
         w.OneAndHalfLineSpacing1Click();
     },
     "style:line-height-at-least=\"18pt\""},
    {"HeadingSpaceBefore", [](TEditForm& w) { w.HeadingClick(1); }, "fo:margin-top=\"12pt\""},
    {"PageBreakBefore", [](TEditForm& w) { w.PageBreak1Click(); }, "fo:break-before=\"page\""},
    {"RightToLeft", [](TEditForm& w) { w.SetRightToLeft(); }, "style:writing-mode=\"rl-tb\""},
    {"Bullets", [](TEditForm& w) { w.btnBulletClick(); }, "text:bullet-char="},
    {"Numbering", [](TEditForm& w) { w.btnNumberingClick(); }, "style:num-format=\"1\""},
    {"UpperRoman", [](TEditForm& w) { w.NumberingItemClick(6); }, "style:num-format=\"I\""},
};

QString paragraphText(int row) { return QStringLiteral("Row%1 %2 text").arg(row).arg(QLatin1String(kPeerCases[row].name)); }

// Every ODF property that applies to the paragraph holding `text`: those of its
// automatic paragraph style, of a span around it, and of the list style of a list
// around it. Lengths are turned into points so that the checks need no unit.
QString propertiesOf(const QString& fodt, const QString& text)
{
    const qsizetype at = fodt.indexOf(text);
    if (at < 0)
        return {};
    QStringList names;
    static const QRegularExpression paragraph(QStringLiteral("<text:[ph] [^>]*text:style-name=\"([^\"]+)\"[^>]*>"));
    static const QRegularExpression span(QStringLiteral("<text:span text:style-name=\"([^\"]+)\">$"));
    static const QRegularExpression listOpen(QStringLiteral("<text:list [^>]*text:style-name=\"([^\"]+)\""));
    const QString before = fodt.left(at);
    QRegularExpressionMatch last;
    for (auto it = paragraph.globalMatch(before); it.hasNext();)
        last = it.next();
    if (last.hasMatch())
        names << last.captured(1);
    const QRegularExpressionMatch s = span.match(before);
    if (s.hasMatch())
        names << s.captured(1);
    const qsizetype listStart = before.lastIndexOf(QLatin1String("<text:list "));
    if (listStart >= 0 && before.indexOf(QLatin1String("</text:list>"), listStart) < 0) {
        const QRegularExpressionMatch l = listOpen.match(before, listStart);
        if (l.hasMatch())
            names << l.captured(1);
    }
    QString properties;
    for (const QString& name : names) {
        const QRegularExpression style(QStringLiteral("<(style:style|text:list-style) style:name=\"%1\".*?</\\1>")
                                           .arg(QRegularExpression::escape(name)),
                                       QRegularExpression::DotMatchesEverythingOption);
        properties += style.match(fodt).captured(0);
    }
    // "0.5in" and "1.27cm" as points, rounded.
    static const QRegularExpression length(QStringLiteral("=\"(-?[0-9.]+)(in|cm|mm|pt)\""));
    QString normalised;
    qsizetype from = 0;
    for (auto it = length.globalMatch(properties); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const double v = m.captured(1).toDouble();
        const QString unit = m.captured(2);
        const double pt = unit == QLatin1String("in") ? v * 72 : unit == QLatin1String("cm") ? v * 72 / 2.54
            : unit == QLatin1String("mm") ? v * 72 / 25.4 : v;
        normalised += properties.mid(from, m.capturedStart() - from) + QStringLiteral("=\"%1pt\"").arg(qRound(pt));
        from = m.capturedEnd();
    }
    return normalised + properties.mid(from);
}

TEST(FormattingPeerTest, LibreOfficeReadsEachFormatFromTheSavedDocument)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    testing_support::TempProgramFolder folder;
    testing_support::ScriptedDialogs dialogs;
    answers = &dialogs;
    FakeHost host;
    TEditForm* w = host.makeWindow();
    const int rows = int(std::size(kPeerCases));
    QStringList lines;
    for (int i = 0; i < rows; ++i)
        lines << paragraphText(i);
    w->Editor->setPlainText(lines.join(u'\n'));
    for (int i = 0; i < rows; ++i) {
        const QTextBlock block = w->Editor->document()->findBlockByNumber(i);
        w->Editor->setSelection(block.position(), block.length() - 1);
        w->EditorSelectionChange();
        kPeerCases[i].command(*w);
    }
    const QString saved = folder.file(QStringLiteral("formats.rtf"));
    w->documentFile().rename(saved);
    w->Editor->setModified(true);
    ASSERT_TRUE(w->Save1Click());

    QTemporaryDir out;
    QProcess convert;
    convert.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + out.path() + QStringLiteral("/profile"),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("fodt"),
                            QStringLiteral("--outdir"), out.path(), saved});
    ASSERT_TRUE(convert.waitForFinished(180000)) << "LibreOffice did not finish";
    QFile fodtFile(QDir(out.path()).filePath(QStringLiteral("formats.fodt")));
    ASSERT_TRUE(fodtFile.open(QIODevice::ReadOnly)) << "LibreOffice could not read the saved document";
    const QString fodt = QString::fromUtf8(fodtFile.readAll());
    for (int i = 0; i < rows; ++i) {
        const QString properties = propertiesOf(fodt, paragraphText(i));
        EXPECT_TRUE(properties.contains(QLatin1String(kPeerCases[i].property)))
            << kPeerCases[i].name << ": " << properties.toStdString();
    }
    answers = nullptr;
}

} // namespace
