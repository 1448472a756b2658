// Developer probe: shows one of the word processor's tool windows with sample
// content, for looking at it on a real display.
//
//     toolprobe table | art [gray | stroke]
#include "CreativeArt.h"
#include "DllFormU.h"
#include "StringGrid.h"

#include <QApplication>
#include <QRadioButton>
#include <QTextEdit>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (which == QLatin1String("table")) {
        TDllForms form;
        const char* cells[5][5] = {{"", "Item", "Qty", "Price", "Notes & more"},
                                   {"1", "Apples", "12", "3.40", "fresh from the market this morning"},
                                   {"2", "Pears", "7", "2.10", ""},
                                   {"3", "Plums", "30", "5.00", "ripe"},
                                   {"4", "A very long item name", "1", "9.99", ""}};
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                form.StringGrid1->setCell(c, r, QString::fromUtf8(cells[r][c]));
        form.StringGrid1->setColWidth(4, 160);
        form.Styles.SetCellColor(2, 2, QColor(255, 200, 200));
        form.Styles.SetCellAlignment(1, 2, AlignRightCell);
        form.Styles.SetCellAlignment(3, 2, AlignCentreCell);
        form.StringGrid1->setCurrentCell(1, 1);
        form.FitRowHeights();
        form.show();
        return app.exec();
    }
    if (which == QLatin1String("art")) {
        TfrmCreativeArt form;
        form.show();
        const QString mode = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
        if (mode == QLatin1String("gray"))
            form.rdbGrayString->click();
        else if (mode == QLatin1String("stroke"))
            form.rdbStrokeFill->click();
        return app.exec();
    }
    std::fprintf(stderr, "usage: toolprobe table | art [gray | stroke]\n");
    return 2;
}
