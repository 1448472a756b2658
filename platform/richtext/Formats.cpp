#include "Formats.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

namespace platform {

namespace {

void setOrClear(QTextFormat& format, int property, bool on)
{
    if (on)
        format.setProperty(property, true);
    else
        format.clearProperty(property);
}

void setOrClearInt(QTextFormat& format, int property, int value)
{
    if (value != 0)
        format.setProperty(property, value);
    else
        format.clearProperty(property);
}

// Bits of `mask` whose fields differ between a and b.
std::uint32_t charDifferences(const CharAttributes& a, const CharAttributes& b)
{
    using F = CharAttributes;
    std::uint32_t diff = 0;
    if (a.bold != b.bold) diff |= F::Bold;
    if (a.italic != b.italic) diff |= F::Italic;
    if (a.underline != b.underline) diff |= F::Underline;
    if (a.strikeOut != b.strikeOut) diff |= F::StrikeOut;
    if (a.sizeTwips != b.sizeTwips) diff |= F::Size;
    if (a.face != b.face) diff |= F::Face;
    if (a.charset != b.charset) diff |= F::Charset;
    if (a.color != b.color) diff |= F::Color;
    if (a.backColor != b.backColor) diff |= F::BackColor;
    if (a.isProtected != b.isProtected) diff |= F::Protected;
    if (a.hidden != b.hidden) diff |= F::Hidden;
    if (a.disabled != b.disabled) diff |= F::Disabled;
    if (a.script != b.script) diff |= F::ScriptPosition;
    if (a.underlineKind != b.underlineKind || a.underlineColourCode != b.underlineColourCode)
        diff |= F::UnderlineType;
    if (a.revised != b.revised) diff |= F::Revised;
    if (a.revAuthor != b.revAuthor) diff |= F::RevAuthor;
    if (a.kerningHalfPoints != b.kerningHalfPoints) diff |= F::Kerning;
    return diff;
}

QTextCharFormat resolved(const QTextCharFormat& format, const QTextDocument* document)
{
    QTextCharFormat f = format;
    if (document) {
        const QFont def = document->defaultFont();
        if (!f.hasProperty(QTextFormat::FontPointSize) && !f.hasProperty(QTextFormat::FontPixelSize))
            f.setFontPointSize(def.pointSizeF());
        if (!f.hasProperty(QTextFormat::FontFamilies) && !f.hasProperty(QTextFormat::FontFamily))
            f.setFontFamilies({def.family()});
    }
    return f;
}

} // namespace

CharAttributes charAttributesOf(const QTextCharFormat& f)
{
    CharAttributes a;
    a.mask = CharAttributes::All;
    a.bold = f.fontWeight() >= QFont::Bold;
    a.italic = f.fontItalic();
    a.underlineKind = underlineKind(f);
    a.underline = a.underlineKind != UnderlineKind::None;
    a.underlineColourCode = f.intProperty(RichTextProperty::UnderlineColourCode);
    a.strikeOut = f.fontStrikeOut();
    a.sizeTwips = qRound(f.fontPointSize() * 20);
    a.face = fontFace(f);
    a.charset = f.hasProperty(RichTextProperty::CharSet) ? f.intProperty(RichTextProperty::CharSet) : 1;
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        a.color = f.foreground().color();
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        a.backColor = f.background().color();
    a.isProtected = f.boolProperty(RichTextProperty::Protected);
    a.hidden = f.boolProperty(RichTextProperty::Hidden);
    a.disabled = f.boolProperty(RichTextProperty::Disabled);
    switch (f.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript: a.script = Script::Superscript; break;
    case QTextCharFormat::AlignSubScript: a.script = Script::Subscript; break;
    default: a.script = Script::None; break;
    }
    a.revised = f.boolProperty(RichTextProperty::Revised);
    a.revAuthor = f.intProperty(RichTextProperty::RevisionAuthor);
    a.kerningHalfPoints = f.intProperty(RichTextProperty::KerningThreshold);
    return a;
}

void applyCharAttributes(QTextCharFormat& f, const CharAttributes& a)
{
    using F = CharAttributes;
    if (a.mask & F::Bold)
        f.setFontWeight(a.bold ? QFont::Bold : QFont::Normal);
    if (a.mask & F::Italic)
        f.setFontItalic(a.italic);
    if (a.mask & F::UnderlineType)
        setUnderline(f, a.underlineKind, a.underlineColourCode);
    else if (a.mask & F::Underline) {
        if (!a.underline)
            setUnderline(f, UnderlineKind::None);
        else if (underlineKind(f) == UnderlineKind::None)
            setUnderline(f, UnderlineKind::Single, f.intProperty(RichTextProperty::UnderlineColourCode));
    }
    if (a.mask & F::StrikeOut)
        f.setFontStrikeOut(a.strikeOut);
    if ((a.mask & F::Size) && a.sizeTwips > 0)
        f.setFontPointSize(a.sizeTwips / 20.0);
    if ((a.mask & F::Face) && !a.face.isEmpty())
        f.setFontFamilies({a.face});
    if (a.mask & F::Charset)
        f.setProperty(RichTextProperty::CharSet, a.charset);
    if (a.mask & F::Color) {
        if (a.color.isValid())
            f.setForeground(a.color);
        else
            f.clearForeground();
    }
    if (a.mask & F::BackColor) {
        if (a.backColor.isValid())
            f.setBackground(a.backColor);
        else
            f.clearBackground();
    }
    if (a.mask & F::Protected)
        setOrClear(f, RichTextProperty::Protected, a.isProtected);
    if (a.mask & F::Hidden)
        setOrClear(f, RichTextProperty::Hidden, a.hidden);
    if (a.mask & F::Disabled)
        setOrClear(f, RichTextProperty::Disabled, a.disabled);
    if (a.mask & F::ScriptPosition) {
        f.setVerticalAlignment(a.script == Script::Superscript ? QTextCharFormat::AlignSuperScript
                               : a.script == Script::Subscript ? QTextCharFormat::AlignSubScript
                                                               : QTextCharFormat::AlignNormal);
    }
    if (a.mask & F::Revised)
        setOrClear(f, RichTextProperty::Revised, a.revised);
    if (a.mask & F::RevAuthor)
        setOrClearInt(f, RichTextProperty::RevisionAuthor, a.revAuthor);
    if (a.mask & F::Kerning) {
        setOrClearInt(f, RichTextProperty::KerningThreshold, a.kerningHalfPoints);
        f.setFontKerning(a.kerningHalfPoints > 0);
    }
}

QTextCursor charScopeCursor(const QTextCursor& cursor, CharScope scope)
{
    QTextCursor c = cursor;
    if (scope == CharScope::Word && !c.hasSelection()) {
        QTextCursor word = c;
        word.select(QTextCursor::WordUnderCursor);
        if (word.hasSelection())
            return word;
    }
    return c;
}

CharAttributes readCharAttributes(const QTextCursor& range)
{
    const QTextDocument* doc = range.document();
    if (!range.hasSelection()) {
        // The insertion format: what is typed next.
        return charAttributesOf(resolved(range.charFormat(), doc));
    }
    const int start = range.selectionStart();
    const int end = range.selectionEnd();
    bool first = true;
    CharAttributes result;
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.position() + frag.length() <= start || frag.position() >= end)
                continue;
            const CharAttributes a = charAttributesOf(resolved(frag.charFormat(), doc));
            if (first) {
                result = a;
                first = false;
            } else {
                result.mask &= ~charDifferences(result, a);
            }
        }
    }
    if (first) // only paragraph breaks selected
        return charAttributesOf(resolved(range.charFormat(), doc));
    // Style bits are reported as one field when any of them differ.
    return result;
}

void writeCharAttributes(QTextCursor& range, const CharAttributes& attributes)
{
    if (!range.hasSelection()) {
        QTextCharFormat f = range.charFormat();
        applyCharAttributes(f, attributes);
        range.setCharFormat(f);
        return;
    }
    QTextDocument* doc = range.document();
    const int start = range.selectionStart();
    const int end = range.selectionEnd();
    struct Run { int from, to; QTextCharFormat format; };
    QVector<Run> runs;
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const int from = std::max(start, frag.position());
            const int to = std::min(end, frag.position() + frag.length());
            if (from < to)
                runs.push_back({from, to, frag.charFormat()});
        }
    }
    QTextCursor c(doc);
    c.beginEditBlock();
    for (Run& run : runs) {
        applyCharAttributes(run.format, attributes);
        c.setPosition(run.from);
        c.setPosition(run.to, QTextCursor::KeepAnchor);
        c.setCharFormat(run.format);
    }
    c.endEditBlock();
}

CharAttributes readDefaultCharAttributes(const QTextDocument& document)
{
    QTextCharFormat f;
    f.setFont(document.defaultFont());
    return charAttributesOf(resolved(f, &document));
}

void writeDefaultCharAttributes(QTextDocument& document, const CharAttributes& attributes)
{
    QTextCharFormat f;
    f.setFont(document.defaultFont());
    applyCharAttributes(f, attributes);
    document.setDefaultFont(f.font());
}

// --- paragraphs -------------------------------------------------------------------------

namespace {

ParaAttributes paraAttributesOf(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    ParaAttributes a;
    a.mask = ParaAttributes::All;
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignJustify)
        a.alignment = ParaAlignment::Justify;
    else if (h & Qt::AlignHCenter)
        a.alignment = ParaAlignment::Center;
    else if (h & Qt::AlignRight)
        a.alignment = ParaAlignment::Right;
    else
        a.alignment = ParaAlignment::Left;
    // The control's first-line start and the offset of the other lines from it.
    a.startIndent = leftIndentTwips(f) + firstLineIndentTwips(f);
    a.offset = -firstLineIndentTwips(f);
    a.rightIndent = rightIndentTwips(f);
    a.spaceBefore = spaceBeforeTwips(f);
    a.spaceAfter = spaceAfterTwips(f);
    a.lineSpacingRule = lineSpacingRule(f);
    a.lineSpacing = lineSpacingValue(f);
    a.numbering = numbering(block);
    a.numberingStyle = numberingStyle(block);
    a.numberingStart = numberingStart(block);
    for (const TabStop& tab : tabStops(f))
        a.tabs.push_back(tab.twips);
    a.keepNext = f.boolProperty(RichTextProperty::KeepWithNext);
    a.pageBreakBefore = f.boolProperty(RichTextProperty::PageBreakBefore);
    a.rtl = f.layoutDirection() == Qt::RightToLeft;
    a.style = f.headingLevel();
    return a;
}

void applyParaAttributes(QTextBlockFormat& f, const ParaAttributes& a, const QTextBlock& block)
{
    using F = ParaAttributes;
    if (a.mask & F::Alignment) {
        Qt::Alignment al = Qt::AlignLeft;
        switch (a.alignment) {
        case ParaAlignment::Left: al = Qt::AlignLeft; break;
        case ParaAlignment::Right: al = Qt::AlignRight; break;
        case ParaAlignment::Center: al = Qt::AlignHCenter; break;
        case ParaAlignment::Justify: al = Qt::AlignJustify; break;
        }
        f.setAlignment(al | Qt::AlignAbsolute);
    }
    if (a.mask & (F::StartIndent | F::Offset | F::RightIndent)) {
        const int first = firstLineIndentTwips(f);
        const int start = (a.mask & F::StartIndent) ? a.startIndent : leftIndentTwips(f) + first;
        const int offset = (a.mask & F::Offset) ? a.offset : -first;
        const int right = (a.mask & F::RightIndent) ? a.rightIndent : rightIndentTwips(f);
        // The control's first-line start and offset are the model's left indent
        // (start + offset) and first-line indent (-offset).
        setIndents(f, start + offset, -offset, right);
    }
    if (a.mask & F::SpaceBefore)
        setSpaceBefore(f, a.spaceBefore);
    if (a.mask & F::SpaceAfter)
        setSpaceAfter(f, a.spaceAfter);
    if (a.mask & F::LineSpacing)
        setLineSpacing(f, a.lineSpacingRule, a.lineSpacing);
    if (a.mask & (F::NumberingKind | F::NumberingStyleField | F::NumberingStartField)) {
        const Numbering kind = (a.mask & F::NumberingKind) ? a.numbering : numbering(block);
        const NumberingStyle style = (a.mask & F::NumberingStyleField) ? a.numberingStyle : numberingStyle(block);
        const int start = (a.mask & F::NumberingStartField) ? a.numberingStart : numberingStart(block);
        setNumbering(f, kind, style, start);
    }
    if (a.mask & F::TabStops) {
        // A stop that stays where it was keeps its kind and leader.
        const QList<TabStop> old = tabStops(f);
        QList<TabStop> stops;
        for (int t : a.tabs) {
            TabStop stop;
            stop.twips = t;
            for (const TabStop& o : old)
                if (o.twips == t)
                    stop = o;
            stops.push_back(stop);
        }
        setTabStops(f, stops);
    }
    if (a.mask & F::KeepNext)
        setOrClear(f, RichTextProperty::KeepWithNext, a.keepNext);
    if (a.mask & F::PageBreakBefore)
        setPageBreakBefore(f, a.pageBreakBefore);
    if (a.mask & F::Rtl)
        f.setLayoutDirection(a.rtl ? Qt::RightToLeft : Qt::LeftToRight);
    if (a.mask & F::StyleIndex)
        f.setHeadingLevel(a.style);
}

// Qt shows numbering through a QTextList; keep the paragraph's list in step with the
// numbering the properties hold.
void syncList(QTextCursor& c, const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    const Numbering kind = Numbering(f.intProperty(RichTextProperty::Numbering));
    QTextList* current = block.textList();
    if (kind == Numbering::None) {
        if (current) {
            current->remove(block);
            QTextBlockFormat plain = block.blockFormat();
            plain.setIndent(0);
            c.setPosition(block.position());
            c.setBlockFormat(plain);
        }
        return;
    }
    const auto style = QTextListFormat::Style(qtListStyle(kind));
    QTextListFormat lf;
    lf.setStyle(style);
    lf.setIndent(1);
    const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare;
    if (!bullet) {
        const auto ns = NumberingStyle(f.intProperty(RichTextProperty::NumberingStyle));
        lf.setNumberPrefix(ns == NumberingStyle::Enclosed ? QStringLiteral("(") : QString());
        lf.setNumberSuffix(ns == NumberingStyle::Period ? QStringLiteral(".")
                           : ns == NumberingStyle::Plain || ns == NumberingStyle::NoNumber ? QString()
                                                                                           : QStringLiteral(")"));
    }
    if (current && current->format().style() == style && current->format().numberSuffix() == lf.numberSuffix())
        return;
    if (current)
        current->remove(block);
    const QTextBlock prev = block.previous();
    if (prev.isValid() && prev.textList() && prev.textList()->format().style() == style
        && prev.textList()->format().numberSuffix() == lf.numberSuffix()) {
        prev.textList()->add(block);
        return;
    }
    c.setPosition(block.position());
    c.createList(lf);
}

} // namespace

ParaAttributes readParaAttributes(const QTextCursor& range)
{
    return paraAttributesOf(range.document()->findBlock(range.selectionStart()));
}

QVector<QTextBlock> paragraphsOf(const QTextCursor& range)
{
    QTextDocument* doc = range.document();
    const int start = range.selectionStart();
    const int end = range.selectionEnd();
    QVector<QTextBlock> blocks;
    const QTextBlock first = doc->findBlock(start);
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        if (b.position() > end || (b.position() == end && end > start && b != first))
            break;
        blocks.push_back(b);
    }
    return blocks;
}

void writeParaAttributes(QTextCursor& range, const ParaAttributes& attributes)
{
    QTextCursor c(range.document());
    c.beginEditBlock();
    for (const QTextBlock& b : paragraphsOf(range)) {
        QTextBlockFormat f = b.blockFormat();
        applyParaAttributes(f, attributes, b);
        c.setPosition(b.position());
        c.setBlockFormat(f);
        if (attributes.mask & (ParaAttributes::NumberingKind | ParaAttributes::NumberingStyleField))
            syncList(c, b);
    }
    c.endEditBlock();
}

} // namespace platform
