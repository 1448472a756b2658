// Developer probe: opens the print preview on a 30-page document through the document
// window's own command, on the X server it runs on, and saves a screenshot at fit
// page, fit width and four pages a sheet. Beside each picture it writes where the
// preview put the sheet and its pages on the screen and what it counted, for a test
// to hold the pictures against.
//     on-xvfb.sh previewshots FOLDER
#include "ApplicationForms.h"
#include "MDIEdit.h"
#include "MDIFrame.h"
#include "ProbeProgramFolder.h"
#include "HeaderF.h"
#include "Preview.h"

#include "platform/printing/PageThumbnails.h"
#include "platform/printing/PrintPreviewView.h"
#include "platform/richtext/RichTextProperties.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

constexpr int kPages = 30;

void settle(QWidget& window)
{
    // A hang guard, not a goal: on until the window is on the screen.
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && !(window.windowHandle() && window.windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void fill(TEditForm& window)
{
    window.Editor->clear();
    QTextCursor cursor(window.Editor->document());
    for (int page = 1; page <= kPages; ++page) {
        QTextBlockFormat block;
        platform::setHardPageBreak(block, page > 1);
        if (page > 1)
            cursor.insertBlock(block);
        cursor.insertText(QStringLiteral("Page %1 of the preview probe").arg(page));
        for (int line = 1; line <= 12; ++line) {
            cursor.insertBlock(QTextBlockFormat());
            cursor.insertText(QStringLiteral("Line %1 of page %2, some words to fill the line.").arg(line).arg(page));
        }
    }
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool shoot(TPrintPreviewForm& preview, const QString& folder, const char* name)
{
    settle(preview);
    QWidget* viewport = preview.PreviewView1->viewport();
    const QPoint origin = viewport->mapToGlobal(QPoint(0, 0));
    const QPixmap screen = preview.screen()->grabWindow(0);
    const QString base = QDir(folder).filePath(QString::fromLatin1(name));
    bool ok = screen.save(base + QStringLiteral(".png"));
    QFile layout(base + QStringLiteral(".txt"));
    ok = ok && layout.open(QIODevice::WriteOnly | QIODevice::Text);
    QByteArray text;
    text += "pages " + QByteArray::number(preview.GmPreview1->pageCount()) + "\n";
    text += "label " + preview.Label3->text().toUtf8() + "\n";
    text += "zoom " + QByteArray::number(preview.PreviewView1->zoom()) + "\n";
    text += "viewport " + rectText(QRect(origin, viewport->size())).toUtf8() + "\n";
    text += "sheet " + rectText(preview.PreviewView1->sheetRect().translated(origin)).toUtf8() + "\n";
    for (const QRect& page : preview.PreviewView1->pageRects())
        text += "page " + rectText(page.translated(origin)).toUtf8() + "\n";
    ok = ok && layout.write(text) == text.size();
    std::printf("%s %s\n", ok ? "saved" : "FAILED", qPrintable(base));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: previewshots FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir program;
    if (!prepareProbeProgramFolder(program, true))
        return 1;

    auto* frame = new TFrameForm;
    frame->NewOnFirstShow = true;
    ApplicationForms forms;
    forms.createAll(frame);
    frame->show();
    settle(*frame);
    TEditForm* window = frame->activeDocument();
    if (!window)
        return 1;
    fill(*window);

    bool ok = false;
    TPrintPreviewForm& preview = *PrintPreviewForm;
    // The shots are taken inside the preview's modal showing, once it is up.
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &preview, [&] {
        if (QApplication::activeModalWidget() != &preview)
            return;
        poll.stop();
        const QRect screen = preview.screen()->geometry();
        preview.setWindowState(Qt::WindowNoState);
        preview.setGeometry(screen);
        settle(preview);
        // Captions through the header and footer dialog, as a user gives them.
        HeaderFooterForm->Edit2->setText(QStringLiteral("Preview probe report"));
        HeaderFooterForm->Edit6->setText(QStringLiteral("Page {PAGE} of {NUMPAGES}"));
        QTimer::singleShot(0, HeaderFooterForm, [] {
            HeaderFooterForm->dxCheckBox1->setChecked(true);
            HeaderFooterForm->btnApply->click();
        });
        preview.btnHeaderClick();
        preview.FormActivate();
        ok = shoot(preview, out, "fit-page");
        preview.PreviewView1->fitWidth();
        ok &= shoot(preview, out, "fit-width");
        preview.PreviewView1->fitPage();
        preview.setPagesPerSheet(4);
        ok &= shoot(preview, out, "four-per-sheet");
        // The two page-setup dialogs over the preview, for a person to look at.
        for (const auto& [dialog, name] : {std::pair<QDialog*, const char*>{MarginsForm, "margins-dialog"},
                                           std::pair<QDialog*, const char*>{HeaderFooterForm, "header-footer-dialog"}}) {
            dialog->show();
            dialog->move(preview.geometry().center() - dialog->rect().center());
            settle(*dialog);
            ok &= preview.screen()->grabWindow(0).save(QDir(out).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
            dialog->hide();
        }
        preview.btnCloseClick();
    });
    poll.start();
    window->btnPreviewClick();
    forms.destroyAll();
    delete frame;
    return ok ? 0 : 1;
}
