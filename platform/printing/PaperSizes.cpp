#include "PaperSizes.h"

#include <QPrinter>
#include <cmath>

namespace platform {
namespace {

constexpr double kTwipsPerPoint = 20.0;

struct NamedPaper {
    const char* name;
    QPageSize size;
};

const QList<NamedPaper>& namedPapers()
{
    static const QList<NamedPaper> papers{
        {"A3", QPageSize(QPageSize::A3)},
        {"A4", QPageSize(QPageSize::A4)},
        {"A5", QPageSize(QPageSize::A5)},
        {"A6", QPageSize(QPageSize::A6)},
        {"B5", QPageSize(QPageSize::B5)},
        {"C5", QPageSize(QPageSize::C5E)},
        {"Legal", QPageSize(QPageSize::Legal)},
        {"Letter", QPageSize(QPageSize::Letter)},
        {"B4", QPageSize(QPageSize::B4)},
        {"Envelope_09", QPageSize(QPageSize::Envelope9)},
        {"Envelope_10", QPageSize(QPageSize::Envelope10)},
        {"Envelope_11", QPageSize(QPageSize::Envelope11)},
        {"Envelope_12", QPageSize(QPageSize::Envelope12)},
        {"Envelope_14", QPageSize(QPageSize::Envelope14)},
        {"Tabloid", QPageSize(QPageSize::Tabloid)},
        {"Ledger", QPageSize(QPageSize::Ledger)},
        // 7 1/4 by 10 1/2 inches, the printers' Executive.
        {"Executive", QPageSize(QPageSize::ExecutiveStandard)},
        {"Envelope_DL", QPageSize(QPageSize::DLE)},
        // Qt has no DL Maxi envelope: 120 by 235 millimetres.
        {"Envelope_DL_Maxi", QPageSize(QSizeF(120, 235), QPageSize::Millimeter, QStringLiteral("Envelope DL Maxi"),
                                       QPageSize::ExactMatch)},
    };
    return papers;
}

QSizeF twipsOf(const QPageSize& size)
{
    const QSizeF points = size.size(QPageSize::Point);
    return QSizeF(points.width() * kTwipsPerPoint, points.height() * kTwipsPerPoint);
}

// Sizes in twips match when they differ by less than a point on each side.
bool sameSize(QSizeF a, QSizeF b)
{
    return std::abs(a.width() - b.width()) < kTwipsPerPoint && std::abs(a.height() - b.height()) < kTwipsPerPoint;
}

struct Match {
    const NamedPaper* paper = nullptr;
    bool turned = false;
};

// The named paper of a size: one as it stands first, then one turned.
Match matchPaper(QSizeF twips)
{
    for (const NamedPaper& p : namedPapers())
        if (sameSize(twipsOf(p.size), twips))
            return {&p, false};
    for (const NamedPaper& p : namedPapers())
        if (sameSize(twipsOf(p.size).transposed(), twips))
            return {&p, true};
    return {};
}

} // namespace

const QStringList& paperListNames()
{
    static const QStringList names{
        QStringLiteral("A3"),          QStringLiteral("A4"),          QStringLiteral("A5"),
        QStringLiteral("A6"),          QStringLiteral("B5"),          QStringLiteral("C5"),
        QStringLiteral("Legal"),       QStringLiteral("Letter"),      kCustomPaper,
        QStringLiteral("B4"),          QStringLiteral("Envelope_09"), QStringLiteral("Envelope_10"),
        QStringLiteral("Envelope_11"), QStringLiteral("Envelope_12"), QStringLiteral("Envelope_14"),
        QStringLiteral("Tabloid"),     QStringLiteral("Ledger"),      QStringLiteral("Executive"),
    };
    return names;
}

std::optional<QPageSize> paperByName(const QString& name)
{
    for (const NamedPaper& p : namedPapers())
        if (name == QLatin1String(p.name))
            return p.size;
    return std::nullopt;
}

QSizeF paperTwips(const QPageSize& paper, QPageLayout::Orientation orientation)
{
    const QSizeF twips = twipsOf(paper);
    const bool wide = twips.width() > twips.height();
    const bool landscape = orientation == QPageLayout::Landscape;
    return wide == landscape ? twips : twips.transposed();
}

QPageLayout::Orientation orientationOf(QSizeF paperTwips)
{
    return paperTwips.width() > paperTwips.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QString paperNameOf(QSizeF paperTwips)
{
    const Match match = matchPaper(paperTwips);
    return match.paper ? QString::fromLatin1(match.paper->name) : kCustomPaper;
}

void setPrinterPaper(QPrinter& printer, QSizeF paperTwips)
{
    const Match match = matchPaper(paperTwips);
    QPageSize size;
    bool turned = false;
    if (match.paper) {
        size = match.paper->size;
        turned = match.turned;
    } else {
        // Any other size, upright, and turned when it is wider than high.
        const QSizeF upright = orientationOf(paperTwips) == QPageLayout::Landscape ? paperTwips.transposed() : paperTwips;
        size = QPageSize(upright / kTwipsPerPoint, QPageSize::Point, QString(), QPageSize::ExactMatch);
        turned = upright != paperTwips;
    }
    printer.setPageSize(size);
    printer.setPageOrientation(turned ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace platform
