#pragma once
// The papers a preview offers, by the names its paper list shows ("A4", "Letter",
// "Envelope_DL"), and how a paper and an orientation become a preview's paper in
// twips or a printer's page. The preview holds the paper as one size in twips, wider
// than high in landscape; the name and the orientation are read back from it.

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <optional>

class QPrinter;

namespace platform {

struct Paper {
    QString name;
    QPageSize size; // portrait
};

// The paper list in the order its box shows it. "Custom" is not a size: choosing it
// keeps the paper as it is.
const QStringList& paperListNames();
inline const QString kCustomPaper = QStringLiteral("Custom");

// A named paper: those of the list and the two envelopes of the paper menu
// ("Envelope_DL", "Envelope_DL_Maxi"); empty for "Custom" and unknown names.
std::optional<QPageSize> paperByName(const QString& name);

// The paper in twips, turned for landscape (width above height).
QSizeF paperTwips(const QPageSize& paper, QPageLayout::Orientation orientation);
QPageLayout::Orientation orientationOf(QSizeF paperTwips);
// The name of a paper in twips, whichever way it is turned; "Custom" for a size no
// name has.
QString paperNameOf(QSizeF paperTwips);

// Sets the printer's page to the paper in twips: its size and orientation, with no
// margins of ours (the printer keeps its own unprintable border).
void setPrinterPaper(QPrinter& printer, QSizeF paperTwips);

} // namespace platform
