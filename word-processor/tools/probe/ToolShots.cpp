// Developer probe: shows every tool window on the X server it runs on, filled with
// sample content, and saves a screenshot of the screen for each into a folder.
//     xvfb-run -a -s "-screen 0 1280x1024x24" toolshots FOLDER
#include "AddTemplate.h"
#include "CharMaps.h"
#include "CustomTextPhrases.h"
#include "EmotIcons.h"
#include "EquationBuilder.h"
#include "FormSelector.h"
#include "History.h"
#include "PageDividers.h"
#include "SymbolFont.h"
#include "TemplateLibrary.h"
#include "ToolHost.h"
#include "tests/FakeToolHost.h"
#include "TypeList.h"

#include "platform/core/ProgramFolder.h"
#include "platform/richedit/RichEdit.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>

#include <cstdio>

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Waits until the window is on the screen and painted; a hang guard, not a goal.
void waitShown(QWidget& window)
{
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && !(window.windowHandle() && window.windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool shoot(QWidget& window, const QString& folder, const char* name)
{
    window.show();
    window.raise();
    waitShown(window);
    const QPixmap screen = window.screen()->grabWindow(0);
    const QString path = QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    const bool saved = screen.save(path);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
    window.hide();
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: toolshots FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    installSymbolFont();

    QTemporaryDir program;
    platform::ProgramFolder::setOverride(program.path());
    QDir(program.path()).mkpath(QStringLiteral("Templates"));
    QByteArray history;
    for (const char* name : {"Annual report 2026.rtf", "Minutes of the board meeting.doc", "Letters/Offer.rtc",
                             "Notes/todo.txt", "Site/index.htm", "Tools/sorter.cpp"})
        history += QDir(program.path()).filePath(QString::fromLatin1(name)).toUtf8() + "\r\n";
    write(program.filePath(QStringLiteral("QuillFileList.dat")), history);
    write(program.filePath(QStringLiteral("QuillTextPhrasesList.dat")),
          "Kind regards,\r\nWith best wishes for the new year\r\nPlease find the signed contract attached.\r\n");
    write(program.filePath(QStringLiteral("QuillCatelog.dat")), "Letters\r\nInvoices\r\nReports\r\n");
    write(program.filePath(QStringLiteral("QuillTemplateList.dat")),
          TemplateRecord::make(QStringLiteral("Letters"), program.filePath(QStringLiteral("Templates/Formal letter.qtm"))).encode()
              + TemplateRecord::make(QStringLiteral("Letters"), program.filePath(QStringLiteral("Templates/Thank you note.qtm"))).encode());

    FakeToolHost host;
    host.setWindowTitle(QStringLiteral("Tavrel Scrivora Editor"));
    host.resize(1200, 900);
    host.area->resize(host.size());
    for (const char* caption : {"C:\\Docs\\Annual report 2026.rtf", "Untitled", "C:\\Docs\\A rather long document name.rtf"}) {
        auto* document = new QTextEdit;
        document->setWindowTitle(QString::fromLatin1(caption));
        host.area->addSubWindow(document)->show();
    }
    host.show();
    waitShown(host);

    bool ok = true;
    {
        THistoryForm form(&host);
        form.FormShow();
        form.ListBox1->item(1)->setSelected(true);
        ok &= shoot(form, out, "history");
    }
    {
        TfrmTemplateLibrary library(&host);
        TfrmAddTemplate add(&host);
        library.show();
        library.FormShow();
        ok &= shoot(library, out, "template-library");
        add.rdbAddCurrentClick();
        ok &= shoot(add, out, "add-template");
        library.FormClose();
    }
    {
        TfrmCustomText form(&host);
        ok &= shoot(form, out, "phrases");
    }
    {
        TFormSelectorForm selector(&host);
        (void)selector.SetContainer(&host);
        selector.BuildThumbnails();
        ok &= shoot(selector, out, "open-documents");
    }
    {
        TfrmEBuilder builder(&host);
        builder.FormShow();
        for (int button : {82, 3, 75, 149, 42, 155, 54, 27, 43})
            builder.paletteButton(button)->click();
        ok &= shoot(builder, out, "equation-builder");
    }
    {
        TDLLForm map(&host);
        map.FontComboBox1->setCurrentFont(QFont(QStringLiteral("Symbol")));
        map.FontComboBox1Change();
        map.FormShow();
        map.StringGrid1SelectCell(7, 3);
        ok &= shoot(map, out, "character-map");
    }
    {
        TfrmEmoticons picker(&host);
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picker.item(29), &move);
        ok &= shoot(picker, out, "emoticons");
    }
    {
        TfrmPageDividers picker(&host);
        ok &= shoot(picker, out, "dividers");
    }
    return ok ? 0 : 1;
}
