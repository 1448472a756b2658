#include "FormatCommands.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace FormatCommands {

namespace P = platform::RichTextProperty;

std::uint8_t underlineTypeByte(int type, int colour) { return std::uint8_t((type | colour) & 0xFF); }

platform::UnderlineKind underlineKindOf(std::uint8_t typeByte) { return platform::UnderlineKind(typeByte & 0x0F); }

int underlineColourCodeOf(std::uint8_t typeByte) { return typeByte >> 4; }

int evenFontSize(int value) { return value % 2 != 0 ? value + 1 : value; }

QPoint dialogPlacement(QPoint clientOrigin, QSize window, QSize dialog)
{
    return {clientOrigin.x() + window.width() / 2 - dialog.width() / 2,
            clientOrigin.y() + window.height() / 3 - dialog.height() / 2};
}

IndentStepResult stepIndent(IndentStep step, int cached)
{
    switch (step) {
    case IndentStep::Increase:
        if (cached > 400)
            return {true, QStringLiteral("Maximum Indentation."), cached};
        return {false, {}, cached + 20};
    case IndentStep::Decrease:
        if (cached <= 0)
            return {true, QStringLiteral("Minimum Indentation."), cached};
        return {false, {}, cached - 20};
    case IndentStep::IncreaseHanging:
        if (cached > 300)
            return {true, QStringLiteral("Maximum Hanging Indentation."), cached};
        return {false, {}, cached + 20};
    case IndentStep::DecreaseHanging:
        if (cached <= 0)
            return {true, QStringLiteral("Minimum Hanging Indentation."), cached};
        return {false, {}, cached - 20};
    }
    return {true, {}, cached};
}

int oneAndHalfSpacing(int points)
{
    // Twice the size is exact, so halves are decided on whole numbers: 3n/2 with ties
    // to the even neighbour.
    const qint64 doubled = qint64(points) * 3;
    qint64 q = doubled / 2;
    if (doubled % 2 != 0 && q % 2 != 0)
        ++q;
    return int(std::clamp<qint64>(q, INT_MIN, INT_MAX));
}

void setParagraphNumbering(QTextCursor& range, platform::Numbering numbering)
{
    QTextCursor edit(range.document());
    edit.beginEditBlock();
    for (const QTextBlock& block : platform::paragraphsOf(range)) {
        QTextCursor at(block);
        platform::ParaAttributes a = platform::readParaAttributes(at);
        a.mask = platform::ParaAttributes::NumberingKind | platform::ParaAttributes::Offset;
        a.numbering = numbering;
        a.offset = numbering == platform::Numbering::None ? 0 : std::max(a.offset, 10 * 20);
        platform::writeParaAttributes(at, a);
    }
    edit.endEditBlock();
}

ParagraphSnapshot saveParagraphs(const QTextCursor& range)
{
    ParagraphSnapshot snapshot;
    const QVector<QTextBlock> blocks = platform::paragraphsOf(range);
    if (blocks.isEmpty())
        return snapshot;
    snapshot.firstBlock = blocks.first().blockNumber();
    for (const QTextBlock& block : blocks)
        snapshot.formats.push_back(block.blockFormat());
    return snapshot;
}

void restoreParagraphs(QTextDocument& document, const ParagraphSnapshot& snapshot)
{
    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (int i = 0; i < snapshot.formats.size(); ++i) {
        const QTextBlock block = document.findBlockByNumber(snapshot.firstBlock + i);
        if (!block.isValid())
            break;
        QTextCursor at(block);
        at.setBlockFormat(snapshot.formats[i]);
    }
    edit.endEditBlock();
}

namespace {

struct Piece {
    int start;
    int end;
    QTextCharFormat format;
};

// The runs of the range, cut at its ends; in document order.
QVector<Piece> piecesOf(const QTextCursor& range)
{
    QVector<Piece> pieces;
    const int start = range.selectionStart();
    const int end = range.selectionEnd();
    if (start >= end)
        return pieces;
    const QTextDocument* doc = range.document();
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = std::max(start, f.position());
            const int to = std::min(end, f.position() + f.length());
            if (from < to)
                pieces.push_back({from, to, f.charFormat()});
        }
    }
    return pieces;
}

void setPieceFormat(QTextDocument* doc, const Piece& piece, const QTextCharFormat& format)
{
    QTextCursor c(doc);
    c.setPosition(piece.start);
    c.setPosition(piece.end, QTextCursor::KeepAnchor);
    c.setCharFormat(format);
}

} // namespace

void markRevised(QTextCursor& range, int author)
{
    QTextDocument* doc = range.document();
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (const Piece& piece : piecesOf(range)) {
        QTextCharFormat f = piece.format;
        // Marking twice keeps the colour from before the first mark.
        if (!f.boolProperty(P::Revised)) {
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                f.setProperty(P::RevisionPriorColour, f.foreground().color());
            else
                f.clearProperty(P::RevisionPriorColour);
        }
        f.setProperty(P::Revised, true);
        f.setProperty(P::RevisionAuthor, author);
        f.setForeground(QColor(0xFF, 0, 0));
        setPieceFormat(doc, piece, f);
    }
    edit.endEditBlock();
}

void acceptRevisions(QTextCursor& range)
{
    QTextDocument* doc = range.document();
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (const Piece& piece : piecesOf(range)) {
        QTextCharFormat f = piece.format;
        if (!f.boolProperty(P::Revised))
            continue;
        const QColor prior = f.property(P::RevisionPriorColour).value<QColor>();
        if (prior.isValid())
            f.setForeground(prior);
        else
            f.clearForeground(); // automatic: the theme's text colour
        f.clearProperty(P::Revised);
        f.clearProperty(P::RevisionAuthor);
        f.clearProperty(P::RevisionPriorColour);
        setPieceFormat(doc, piece, f);
    }
    edit.endEditBlock();
}

void rejectRevisions(QTextCursor& range)
{
    QTextDocument* doc = range.document();
    const QVector<Piece> pieces = piecesOf(range);
    QTextCursor edit(doc);
    edit.beginEditBlock();
    // From the end, so the earlier positions stay where they were.
    for (auto it = pieces.crbegin(); it != pieces.crend(); ++it) {
        if (!it->format.boolProperty(P::Revised))
            continue;
        QTextCursor c(doc);
        c.setPosition(it->start);
        c.setPosition(it->end, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    edit.endEditBlock();
}

} // namespace FormatCommands
