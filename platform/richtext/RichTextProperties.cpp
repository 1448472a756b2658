#include "RichTextProperties.h"

#include <QTextCursor>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <array>

namespace platform {

namespace {
// Qt lays block lengths out as screen pixels (1/96 inch) in the editor.
constexpr double kTwipsPerScreenPixel = 15.0;
} // namespace
namespace {

constexpr std::array<QRgb, 16> kUnderlineColours = {
    0,        0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0xFFFF00, 0xFFFFFF,
    0x000080, 0x008080, 0x008000, 0x800080, 0x800000, 0x808000, 0x808080, 0xC0C0C0,
};

QTextCharFormat::UnderlineStyle qtUnderline(UnderlineKind kind)
{
    switch (kind) {
    case UnderlineKind::None: return QTextCharFormat::NoUnderline;
    case UnderlineKind::Dotted:
    case UnderlineKind::ThickDotted: return QTextCharFormat::DotLine;
    case UnderlineKind::Dash:
    case UnderlineKind::LongDash:
    case UnderlineKind::ThickDash:
    case UnderlineKind::ThickLongDash: return QTextCharFormat::DashUnderline;
    case UnderlineKind::DashDot:
    case UnderlineKind::ThickDashDot: return QTextCharFormat::DashDotLine;
    case UnderlineKind::DashDotDot:
    case UnderlineKind::ThickDashDotDot: return QTextCharFormat::DashDotDotLine;
    case UnderlineKind::Wave:
    case UnderlineKind::DoubleWave:
    case UnderlineKind::HeavyWave: return QTextCharFormat::WaveUnderline;
    default: return QTextCharFormat::SingleUnderline;
    }
}

} // namespace

QColor underlineColourForCode(int code)
{
    if (code <= 0 || code >= int(kUnderlineColours.size()))
        return {};
    return QColor(kUnderlineColours[size_t(code)]);
}

int underlineCodeForColour(const QColor& colour)
{
    if (!colour.isValid())
        return 0;
    const QRgb rgb = colour.rgb() & 0xFFFFFF;
    for (size_t i = 1; i < kUnderlineColours.size(); ++i)
        if (kUnderlineColours[i] == rgb)
            return int(i);
    return -1;
}

void setUnderline(QTextCharFormat& format, UnderlineKind kind, int colourCode)
{
    if (kind == UnderlineKind::None) {
        format.clearProperty(RichTextProperty::UnderlineKind);
        format.clearProperty(RichTextProperty::UnderlineColourCode);
        format.setUnderlineStyle(QTextCharFormat::NoUnderline);
        format.clearProperty(QTextFormat::TextUnderlineColor);
        return;
    }
    format.setProperty(RichTextProperty::UnderlineKind, int(kind));
    format.setUnderlineStyle(qtUnderline(kind));
    if (colourCode > 0) {
        format.setProperty(RichTextProperty::UnderlineColourCode, colourCode);
        format.setUnderlineColor(underlineColourForCode(colourCode));
    } else {
        format.clearProperty(RichTextProperty::UnderlineColourCode);
        format.clearProperty(QTextFormat::TextUnderlineColor);
    }
}

UnderlineKind underlineKind(const QTextCharFormat& format)
{
    if (format.hasProperty(RichTextProperty::UnderlineKind))
        return UnderlineKind(format.intProperty(RichTextProperty::UnderlineKind));
    switch (format.underlineStyle()) {
    case QTextCharFormat::NoUnderline: return UnderlineKind::None;
    case QTextCharFormat::DashUnderline: return UnderlineKind::Dash;
    case QTextCharFormat::DotLine: return UnderlineKind::Dotted;
    case QTextCharFormat::DashDotLine: return UnderlineKind::DashDot;
    case QTextCharFormat::DashDotDotLine: return UnderlineKind::DashDotDot;
    case QTextCharFormat::WaveUnderline: return UnderlineKind::Wave;
    default: return UnderlineKind::Single;
    }
}

void setSpaceBefore(QTextBlockFormat& format, int twips)
{
    format.setProperty(RichTextProperty::SpaceBeforeTwips, twips);
    format.setTopMargin(twips / kTwipsPerScreenPixel);
}

void setSpaceAfter(QTextBlockFormat& format, int twips)
{
    format.setProperty(RichTextProperty::SpaceAfterTwips, twips);
    format.setBottomMargin(twips / kTwipsPerScreenPixel);
}

int spaceBeforeTwips(const QTextBlockFormat& format)
{
    if (format.hasProperty(RichTextProperty::SpaceBeforeTwips))
        return format.intProperty(RichTextProperty::SpaceBeforeTwips);
    return qRound(format.topMargin() * kTwipsPerScreenPixel);
}

int spaceAfterTwips(const QTextBlockFormat& format)
{
    if (format.hasProperty(RichTextProperty::SpaceAfterTwips))
        return format.intProperty(RichTextProperty::SpaceAfterTwips);
    return qRound(format.bottomMargin() * kTwipsPerScreenPixel);
}

void setLineSpacing(QTextBlockFormat& format, LineSpacingRule rule, int value)
{
    format.setProperty(RichTextProperty::LineSpacingRule, int(rule));
    format.setProperty(RichTextProperty::LineSpacingValue, value);
    switch (rule) {
    case LineSpacingRule::Single: format.setLineHeight(100, QTextBlockFormat::SingleHeight); break;
    case LineSpacingRule::OneAndHalf: format.setLineHeight(150, QTextBlockFormat::ProportionalHeight); break;
    case LineSpacingRule::Double: format.setLineHeight(200, QTextBlockFormat::ProportionalHeight); break;
    case LineSpacingRule::AtLeast: format.setLineHeight(value / kTwipsPerScreenPixel, QTextBlockFormat::MinimumHeight); break;
    case LineSpacingRule::Exactly: format.setLineHeight(value / kTwipsPerScreenPixel, QTextBlockFormat::FixedHeight); break;
    case LineSpacingRule::Multiple: format.setLineHeight(value * 5.0, QTextBlockFormat::ProportionalHeight); break;
    }
}

LineSpacingRule lineSpacingRule(const QTextBlockFormat& format)
{
    if (format.hasProperty(RichTextProperty::LineSpacingRule))
        return LineSpacingRule(format.intProperty(RichTextProperty::LineSpacingRule));
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (qFuzzyCompare(format.lineHeight(), 150.0)) return LineSpacingRule::OneAndHalf;
        if (qFuzzyCompare(format.lineHeight(), 200.0)) return LineSpacingRule::Double;
        if (qFuzzyCompare(format.lineHeight(), 100.0)) return LineSpacingRule::Single;
        return LineSpacingRule::Multiple;
    case QTextBlockFormat::MinimumHeight: return LineSpacingRule::AtLeast;
    case QTextBlockFormat::FixedHeight: return LineSpacingRule::Exactly;
    default: return LineSpacingRule::Single;
    }
}

int lineSpacingValue(const QTextBlockFormat& format)
{
    if (format.hasProperty(RichTextProperty::LineSpacingValue))
        return format.intProperty(RichTextProperty::LineSpacingValue);
    switch (lineSpacingRule(format)) {
    case LineSpacingRule::AtLeast:
    case LineSpacingRule::Exactly: return qRound(format.lineHeight() * kTwipsPerScreenPixel);
    case LineSpacingRule::Multiple: return qRound(format.lineHeight() / 5);
    case LineSpacingRule::OneAndHalf: return 30;
    case LineSpacingRule::Double: return 40;
    default: return 0;
    }
}

static void syncQtPageBreak(QTextBlockFormat& format)
{
    if (startsNewPage(format))
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    else
        format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
}

void setPageBreakBefore(QTextBlockFormat& format, bool on)
{
    if (on)
        format.setProperty(RichTextProperty::PageBreakBefore, true);
    else
        format.clearProperty(RichTextProperty::PageBreakBefore);
    syncQtPageBreak(format);
}

void setHardPageBreak(QTextBlockFormat& format, bool on)
{
    if (on)
        format.setProperty(RichTextProperty::HardPageBreak, true);
    else
        format.clearProperty(RichTextProperty::HardPageBreak);
    syncQtPageBreak(format);
}

bool startsNewPage(const QTextBlockFormat& format)
{
    return format.boolProperty(RichTextProperty::PageBreakBefore)
        || format.boolProperty(RichTextProperty::HardPageBreak);
}

void setNumbering(QTextBlockFormat& format, Numbering kind, NumberingStyle style, int start)
{
    if (format.intProperty(RichTextProperty::Numbering) != int(kind)
        || format.intProperty(RichTextProperty::NumberingStyle) != int(style)) {
        format.clearProperty(RichTextProperty::ListLevelText);
        format.clearProperty(RichTextProperty::ListLabelFont);
    }
    if (kind == Numbering::None) {
        format.clearProperty(RichTextProperty::Numbering);
        format.clearProperty(RichTextProperty::NumberingStyle);
        format.clearProperty(RichTextProperty::NumberingStart);
        if (format.hasProperty(RichTextProperty::FirstLineIndentTwips))
            format.setTextIndent(format.intProperty(RichTextProperty::FirstLineIndentTwips) / kTwipsPerScreenPixel);
        return;
    }
    format.setProperty(RichTextProperty::Numbering, int(kind));
    format.setProperty(RichTextProperty::NumberingStyle, int(style));
    format.setProperty(RichTextProperty::NumberingStart, start);
    format.setTextIndent(0); // see setIndents
}

Numbering numbering(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    if (format.hasProperty(RichTextProperty::Numbering))
        return Numbering(format.intProperty(RichTextProperty::Numbering));
    const QTextList* list = block.textList();
    if (!list)
        return Numbering::None;
    switch (list->format().style()) {
    case QTextListFormat::ListDecimal: return Numbering::Arabic;
    case QTextListFormat::ListLowerAlpha: return Numbering::LowerLetter;
    case QTextListFormat::ListUpperAlpha: return Numbering::UpperLetter;
    case QTextListFormat::ListLowerRoman: return Numbering::LowerRoman;
    case QTextListFormat::ListUpperRoman: return Numbering::UpperRoman;
    case QTextListFormat::ListSquare: return Numbering::HollowBlock;
    case QTextListFormat::ListCircle: return Numbering::SmallBullet;
    default: return Numbering::Bullet;
    }
}

NumberingStyle numberingStyle(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    if (format.hasProperty(RichTextProperty::NumberingStyle))
        return NumberingStyle(format.intProperty(RichTextProperty::NumberingStyle));
    return NumberingStyle::Period;
}

int numberingStart(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    if (format.hasProperty(RichTextProperty::NumberingStart))
        return format.intProperty(RichTextProperty::NumberingStart);
    return 1;
}

int qtListStyle(Numbering kind)
{
    switch (kind) {
    case Numbering::Arabic: return QTextListFormat::ListDecimal;
    case Numbering::LowerLetter: return QTextListFormat::ListLowerAlpha;
    case Numbering::UpperLetter: return QTextListFormat::ListUpperAlpha;
    case Numbering::LowerRoman: return QTextListFormat::ListLowerRoman;
    case Numbering::UpperRoman: return QTextListFormat::ListUpperRoman;
    case Numbering::HollowBlock: return QTextListFormat::ListSquare;
    case Numbering::SmallBullet: return QTextListFormat::ListCircle;
    default: return QTextListFormat::ListDisc;
    }
}

bool isBulletKind(Numbering kind)
{
    return kind == Numbering::Bullet || kind == Numbering::SmallBullet || kind == Numbering::HollowBlock;
}

QChar bulletOf(Numbering kind)
{
    if (kind == Numbering::SmallBullet) return QChar(0x25E6);
    if (kind == Numbering::HollowBlock) return QChar(0x25A1);
    return QChar(0x2022);
}

QString defaultListLevelText(Numbering kind, NumberingStyle style, int level)
{
    if (kind == Numbering::None)
        return {};
    if (isBulletKind(kind))
        return QString(bulletOf(kind));
    const QString number = QLatin1Char('%') + QString::number(std::clamp(level, 0, 8) + 1);
    switch (style) {
    case NumberingStyle::Parenthesis: return number + QLatin1Char(')');
    case NumberingStyle::Enclosed: return QLatin1Char('(') + number + QLatin1Char(')');
    case NumberingStyle::Period: return number + QLatin1Char('.');
    case NumberingStyle::Plain: return number;
    case NumberingStyle::NoNumber: return {};
    }
    return number;
}

QList<ListLevelTextPiece> splitListLevelText(const QString& levelText)
{
    QList<ListLevelTextPiece> pieces;
    QString pending;
    auto literal = [&] {
        if (!pending.isEmpty())
            pieces.append({std::exchange(pending, QString()), -1});
    };
    for (qsizetype i = 0; i < levelText.size(); ++i) {
        const QChar c = levelText[i];
        if (c == QLatin1Char('%') && i + 1 < levelText.size()) {
            const QChar d = levelText[i + 1];
            if (d == QLatin1Char('%')) { pending += d; ++i; continue; }
            if (d >= QLatin1Char('1') && d <= QLatin1Char('9')) {
                literal();
                pieces.append({QString(), d.unicode() - '1'});
                ++i;
                continue;
            }
        }
        pending += c;
    }
    literal();
    return pieces;
}

namespace {

bool hasPlaceholder(const QList<ListLevelTextPiece>& pieces)
{
    return std::any_of(pieces.begin(), pieces.end(), [](const ListLevelTextPiece& p) { return p.level >= 0; });
}

} // namespace

QString ListLabel::prefix() const
{
    const QList<ListLevelTextPiece> pieces = splitListLevelText(levelText);
    return hasPlaceholder(pieces) && pieces.front().level < 0 ? pieces.front().text : QString();
}

QString ListLabel::suffix() const
{
    const QList<ListLevelTextPiece> pieces = splitListLevelText(levelText);
    return hasPlaceholder(pieces) && pieces.back().level < 0 ? pieces.back().text : QString();
}

QString ListLabel::bullet() const
{
    const QList<ListLevelTextPiece> pieces = splitListLevelText(levelText);
    return hasPlaceholder(pieces) || pieces.isEmpty() ? QString() : pieces.front().text;
}

ListLabel listLabel(const QTextBlock& block)
{
    ListLabel label;
    label.kind = numbering(block);
    if (label.kind == Numbering::None)
        return label;
    const QTextBlockFormat f = block.blockFormat();
    label.style = numberingStyle(block);
    label.level = std::clamp(f.intProperty(RichTextProperty::NumberingLevel), 0, 8);
    label.start = numberingStart(block);
    label.levelText = f.hasProperty(RichTextProperty::ListLevelText)
        ? f.stringProperty(RichTextProperty::ListLevelText)
        : defaultListLevelText(label.kind, label.style, label.level);
    label.font = f.stringProperty(RichTextProperty::ListLabelFont);
    return label;
}

QString formatListNumber(qint64 n, Numbering kind)
{
    const bool inRange = n >= 1 && n <= 3999;
    switch (kind) {
    case Numbering::LowerLetter:
    case Numbering::UpperLetter: {
        if (!inRange)
            break;
        QString value;
        for (qint64 v = n; v > 0; v = (v - 1) / 26)
            value.prepend(QChar(char16_t('a' + (v - 1) % 26)));
        return kind == Numbering::UpperLetter ? value.toUpper() : value;
    }
    case Numbering::LowerRoman:
    case Numbering::UpperRoman: {
        if (!inRange)
            break;
        static const std::pair<int, const char*> romans[] = {
            {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"},
            {50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
        QString value;
        qint64 v = n;
        for (const auto& [amount, digits] : romans)
            for (; v >= amount; v -= amount)
                value += QLatin1String(digits);
        return kind == Numbering::UpperRoman ? value.toUpper() : value;
    }
    default:
        break;
    }
    return QString::number(n);
}

QString expandListLevelText(const QString& levelText, const std::array<qint64, 9>& numbers,
                            const std::array<Numbering, 9>& kinds)
{
    QString out;
    for (const ListLevelTextPiece& piece : splitListLevelText(levelText))
        out += piece.level < 0 ? piece.text : formatListNumber(numbers[size_t(piece.level)], kinds[size_t(piece.level)]);
    return out;
}

namespace {

// The table cell a paragraph sits in (or none): lists do not run from cell to cell.
std::pair<const QTextFrame*, int> cellOf(const QTextBlock& block)
{
    QTextCursor c(block);
    const QTextFrame* frame = c.currentFrame();
    if (QTextTable* table = c.currentTable()) {
        const QTextTableCell cell = table->cellAt(block.position());
        return {table, cell.row() * 64 + cell.column()};
    }
    return {frame, -1};
}

} // namespace

ListCounter::Step ListCounter::next(const QTextBlock& block)
{
    Step step;
    const QTextBlock previous = std::exchange(last_, block);
    if (numbering(block) == Numbering::None) {
        running_ = false;
        return step;
    }
    const ListLabel label = listLabel(block);
    const bool consecutive = running_ && previous.isValid() && previous.next() == block && cellOf(previous) == cellOf(block);
    Level& own = levels_[size_t(label.level)];
    const bool sameDefinition = own.kind == label.kind && own.style == label.style
        && own.start == label.start && own.levelText == label.levelText;
    step.newList = !consecutive || (own.used && !sameDefinition);
    if (step.newList)
        levels_.fill(Level{});
    if (!own.used) {
        own.used = true;
        own.kind = label.kind;
        own.style = label.style;
        own.start = label.start;
        own.levelText = label.levelText;
    }
    own.number = own.counting ? own.number + 1 : own.start;
    own.counting = true;
    for (size_t deeper = size_t(label.level) + 1; deeper < levels_.size(); ++deeper)
        levels_[deeper].counting = false;
    running_ = true;

    std::array<qint64, 9> numbers{};
    std::array<Numbering, 9> kinds{};
    for (size_t i = 0; i < levels_.size(); ++i) {
        const Level& l = levels_[i];
        numbers[i] = l.counting ? l.number : (l.used ? l.start : 1);
        kinds[i] = l.used ? l.kind : Numbering::Arabic;
    }
    step.label = expandListLevelText(label.levelText, numbers, kinds);
    step.level = label.level;
    step.number = own.number;
    return step;
}

} // namespace platform

namespace platform {

void setIndents(QTextBlockFormat& format, int left, int firstLine, int right)
{
    format.setProperty(RichTextProperty::LeftIndentTwips, left);
    format.setProperty(RichTextProperty::FirstLineIndentTwips, firstLine);
    format.setProperty(RichTextProperty::RightIndentTwips, right);
    format.setLeftMargin(std::max(0, left) / kTwipsPerScreenPixel);
    // A numbered paragraph's label stands in the first-line indent, its text of every
    // line at the left indent (the control draws the label).
    const bool numbered = format.intProperty(RichTextProperty::Numbering) != int(Numbering::None);
    format.setTextIndent(numbered ? 0 : firstLine / kTwipsPerScreenPixel);
    format.setRightMargin(std::max(0, right) / kTwipsPerScreenPixel);
}

int leftIndentTwips(const QTextBlockFormat& format)
{
    if (format.hasProperty(RichTextProperty::LeftIndentTwips))
        return format.intProperty(RichTextProperty::LeftIndentTwips);
    return qRound(format.leftMargin() * kTwipsPerScreenPixel);
}

int firstLineIndentTwips(const QTextBlockFormat& format)
{
    if (format.hasProperty(RichTextProperty::FirstLineIndentTwips))
        return format.intProperty(RichTextProperty::FirstLineIndentTwips);
    return qRound(format.textIndent() * kTwipsPerScreenPixel);
}

int rightIndentTwips(const QTextBlockFormat& format)
{
    if (format.hasProperty(RichTextProperty::RightIndentTwips))
        return format.intProperty(RichTextProperty::RightIndentTwips);
    return qRound(format.rightMargin() * kTwipsPerScreenPixel);
}

// Stored as "720,1440r.,2160c": position, then the kind and leader letters when not plain.
void setTabStops(QTextBlockFormat& format, const QList<TabStop>& stops)
{
    if (stops.isEmpty()) {
        format.clearProperty(RichTextProperty::TabStops);
        format.clearProperty(QTextFormat::TabPositions);
        return;
    }
    QString text;
    QList<QTextOption::Tab> qtTabs;
    for (const TabStop& t : stops) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QString::number(t.twips);
        if (t.kind != TabStop::Left || t.leader != TabStop::NoLeader)
            text += QLatin1Char(char(t.kind));
        if (t.leader != TabStop::NoLeader)
            text += QLatin1Char(char(t.leader));
        QTextOption::TabType type = QTextOption::LeftTab;
        if (t.kind == TabStop::Center) type = QTextOption::CenterTab;
        else if (t.kind == TabStop::Right) type = QTextOption::RightTab;
        else if (t.kind == TabStop::Decimal) type = QTextOption::DelimiterTab;
        qtTabs.append(QTextOption::Tab(t.twips / kTwipsPerScreenPixel, type, type == QTextOption::DelimiterTab ? QLatin1Char('.') : QChar()));
    }
    format.setProperty(RichTextProperty::TabStops, text);
    format.setTabPositions(qtTabs);
}

QList<TabStop> tabStops(const QTextBlockFormat& format)
{
    QList<TabStop> out;
    if (!format.hasProperty(RichTextProperty::TabStops)) {
        for (const QTextOption::Tab& t : format.tabPositions()) {
            TabStop s;
            s.twips = qRound(t.position * kTwipsPerScreenPixel);
            if (t.type == QTextOption::CenterTab) s.kind = TabStop::Center;
            else if (t.type == QTextOption::RightTab) s.kind = TabStop::Right;
            else if (t.type == QTextOption::DelimiterTab) s.kind = TabStop::Decimal;
            out.append(s);
        }
        return out;
    }
    const QString text = format.stringProperty(RichTextProperty::TabStops);
    for (QStringView item : QStringView(text).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        qsizetype digits = 0;
        while (digits < item.size() && (item[digits].isDigit() || (digits == 0 && item[0] == QLatin1Char('-'))))
            ++digits;
        TabStop s;
        s.twips = item.left(digits).toInt();
        if (digits < item.size()) {
            const char k = char(item[digits].unicode());
            if (k == 'c' || k == 'r' || k == 'd' || k == 'b' || k == 'l')
                s.kind = TabStop::Kind(k);
        }
        if (digits + 1 < item.size()) {
            const char l = char(item[digits + 1].unicode());
            if (l == '.' || l == '-' || l == '_' || l == 't' || l == '=')
                s.leader = TabStop::Leader(l);
        }
        out.append(s);
    }
    return out;
}

QString fontFace(const QTextCharFormat& format)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.first();
    return format.stringProperty(QTextFormat::FontFamily);
}

} // namespace platform
